// The buffered writer under every file that the grid writes.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/file.h"
#include "resources/strings.h"

namespace lattix {

// The automation error for a file error of the system: S_OK for none, E_FAIL for one that has no error number.
HRESULT FileErrorResult(DWORD systemError);
// Raises a failure as the error of the current call. `otherwise` stands for each that has no error number.
void RaiseOnFileError(HRESULT result, MessageId otherwise);

// No operation throws: each answers S_OK or a result of `FileErrorResult`.
class CQVOutputFile {
public:
    // Flags of `Open`. With both or neither the file is overwritten.
    static constexpr uint32_t kOverwrite = 0x100;
    static constexpr uint32_t kAppend = 0x200;

    static constexpr size_t kBufferSize = 8096;

    CQVOutputFile() = default;
    CQVOutputFile(const CQVOutputFile&) = delete;
    CQVOutputFile& operator=(const CQVOutputFile&) = delete;
    // Flushes and closes. Whoever cares how that ends calls `Flush` and `Close` first.
    ~CQVOutputFile();

    // Finishes a file that is still open, ignoring its errors.
    HRESULT Open(const std::string& path, uint32_t flags = kOverwrite);
    // While no file is open the bytes go nowhere. After a failure the buffer keeps its bytes and the rest are dropped.
    HRESULT Write(std::string_view bytes);
    HRESULT Write(const void* bytes, size_t count) { return Write({static_cast<const char*>(bytes), count}); }
    HRESULT Flush();
    // Does not flush.
    HRESULT Close();

    // How this file's last call to the system ended.
    HRESULT GetErrorResult() const { return lastResult_; }

private:
    HRESULT Record(DWORD systemError) { return lastResult_ = FileErrorResult(systemError); }

    File file_;
    HRESULT lastResult_ = S_OK;
    size_t buffered_ = 0;
    std::array<char, kBufferSize> buffer_{};
};

}  // namespace lattix
