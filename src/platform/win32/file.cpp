#include "platform/file.h"

namespace lattix {
namespace {

HANDLE AsHandle(intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

DWORD ErrorUnless(BOOL succeeded) {
    return succeeded ? ERROR_SUCCESS : GetLastError();
}

HANDLE OpenHandle(const std::string& path, File::Mode mode) {
    const bool reading = mode == File::Mode::Read;
    const DWORD whenWriting = mode == File::Mode::Append ? OPEN_ALWAYS : CREATE_ALWAYS;
    return CreateFileA(path.c_str(), reading ? GENERIC_READ : GENERIC_WRITE, reading ? FILE_SHARE_READ : 0, nullptr,
                       reading ? OPEN_EXISTING : whenWriting, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

DWORD File::Open(const std::string& path, Mode mode) {
    Close();
    handle_ = reinterpret_cast<intptr_t>(OpenHandle(path, mode));
    if (!IsOpen()) return GetLastError();
    return mode == Mode::Append ? ErrorUnless(SetFilePointerEx(AsHandle(handle_), {}, nullptr, FILE_END))
                                : ERROR_SUCCESS;
}

DWORD File::ReadSome(std::span<uint8_t> buffer, size_t& count) {
    DWORD read = 0;
    const DWORD error =
        ErrorUnless(ReadFile(AsHandle(handle_), buffer.data(), static_cast<DWORD>(buffer.size()), &read, nullptr));
    count = read;
    return error;
}

DWORD File::Write(const void* bytes, size_t count) {
    if (count == 0) return ERROR_SUCCESS;
    DWORD written = 0;
    if (!WriteFile(AsHandle(handle_), bytes, static_cast<DWORD>(count), &written, nullptr)) return GetLastError();
    return written == count ? ERROR_SUCCESS : ERROR_DISK_FULL;
}

DWORD File::Close() {
    return IsOpen() ? ErrorUnless(CloseHandle(AsHandle(std::exchange(handle_, kClosed)))) : ERROR_SUCCESS;
}

bool FileExists(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool RemoveFile(const std::string& path) {
    return DeleteFileA(path.c_str());
}

std::optional<TemporaryFile> MakeTemporaryFile(const std::string& prefix, UINT number) {
    char folder[MAX_PATH];
    const DWORD length = GetTempPathA(MAX_PATH, folder);
    if (length == 0 || length >= MAX_PATH) return std::nullopt;
    char path[MAX_PATH];
    const UINT made = GetTempFileNameA(folder, prefix.c_str(), number, path);
    if (made == 0) return std::nullopt;
    return TemporaryFile{path, made};
}

}  // namespace lattix
