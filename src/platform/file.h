// Files, with the system's ERROR_ numbers for what goes wrong.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/types.h"

namespace lattix {

// Unbuffered. Each operation answers ERROR_SUCCESS or the system's error.
class File {
public:
    enum class Mode {
        Read,       // an existing file, which others may read meanwhile
        Overwrite,  // created or emptied; not shared
        Append,     // created or continued; not shared
    };

    File() = default;
    File(File&& other) noexcept : handle_(std::exchange(other.handle_, kClosed)) {}
    File& operator=(File&& other) noexcept {
        std::swap(handle_, other.handle_);
        return *this;
    }
    ~File() { Close(); }

    // Closes what was open.
    [[nodiscard]] DWORD Open(const std::string& path, Mode mode);
    bool IsOpen() const { return handle_ != kClosed; }
    // Appends the rest of the file; after an error `bytes` keeps what was read.
    [[nodiscard]] DWORD ReadToEnd(std::vector<uint8_t>& bytes);
    // Writes everything or fails.
    [[nodiscard]] DWORD Write(const void* bytes, size_t count);
    DWORD Close();

private:
    static constexpr intptr_t kClosed = -1;

    // A count of 0 is the end of the file.
    DWORD ReadSome(std::span<uint8_t> buffer, size_t& count);

    intptr_t handle_ = kClosed;
};

struct FileContents {
    DWORD error = ERROR_SUCCESS;
    std::vector<uint8_t> bytes;
};
FileContents ReadWholeFile(const std::string& path);
[[nodiscard]] DWORD WriteWholeFile(const std::string& path, std::span<const uint8_t> bytes);

bool FileExists(const std::string& path);
bool RemoveFile(const std::string& path);

// In the user's temporary folder, named by up to three characters of prefix, the number in hexadecimal and ".TMP".
struct TemporaryFile {
    std::string path;
    UINT number = 0;
};
// Number 0 makes a new empty file, which the caller removes; any other number only composes the name.
std::optional<TemporaryFile> MakeTemporaryFile(const std::string& prefix, UINT number = 0);

}  // namespace lattix
