#include "platform/file.h"

namespace lattix {

DWORD File::ReadToEnd(std::vector<uint8_t>& bytes) {
    constexpr size_t kPiece = 0x10000;
    for (;;) {
        const size_t done = bytes.size();
        bytes.resize(done + kPiece);
        size_t count = 0;
        const DWORD error = ReadSome(std::span(bytes).subspan(done), count);
        bytes.resize(done + count);
        if (error != ERROR_SUCCESS || count == 0) return error;
    }
}

FileContents ReadWholeFile(const std::string& path) {
    File file;
    FileContents contents{file.Open(path, File::Mode::Read)};
    if (contents.error == ERROR_SUCCESS) contents.error = file.ReadToEnd(contents.bytes);
    return contents;
}

DWORD WriteWholeFile(const std::string& path, std::span<const uint8_t> bytes) {
    File file;
    DWORD error = file.Open(path, File::Mode::Overwrite);
    if (error == ERROR_SUCCESS) error = file.Write(bytes.data(), bytes.size());
    return error == ERROR_SUCCESS ? file.Close() : error;
}

}  // namespace lattix
