/*
 * Carries out Windows-style file calls on POSIX descriptors and reports failures as Windows error
 * codes. Opening screens the path for what Windows would refuse, then opens, locks and only then
 * truncates. Reads, writes and closing work on the descriptor kept in handle_. The error mapping
 * reads errno, so it must run before another system call can change it.
 */
#include "platform/file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace lattix {
namespace {

namespace fs = std::filesystem;

constexpr mode_t kEveryoneMayWrite = 0666;
constexpr mode_t kOwnerMayWrite = 0600;

DWORD LastError() {
    switch (errno) {
        case ENOENT: return ERROR_FILE_NOT_FOUND;
        case ENOTDIR: return ERROR_PATH_NOT_FOUND;
        case EMFILE:
        case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
        case EACCES:
        case EPERM:
        case EISDIR:
        case EROFS: return ERROR_ACCESS_DENIED;
        case EBADF: return ERROR_INVALID_HANDLE;
        case EWOULDBLOCK: return ERROR_SHARING_VIOLATION;
        case ENOSPC:
        case EDQUOT: return ERROR_DISK_FULL;
        case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
        default: return ERROR_GEN_FAILURE;
    }
}

bool IsFolder(const fs::path& path) {
    std::error_code ignored;
    return fs::is_directory(path, ignored);
}

// The refusals in which Windows differs from this system.
DWORD CheckPath(const std::string& path) {
    if (path.find_first_of("*?\"<>|") != std::string::npos) return ERROR_INVALID_NAME;
    // A bare name such as a.txt has an empty parent, so the dot makes this test the current
    // folder. An absolute parent replaces the dot: /tmp/a.txt tests /tmp.
    if (path.empty() || !IsFolder("." / fs::path(path).parent_path())) return ERROR_PATH_NOT_FOUND;
    return IsFolder(path) ? ERROR_ACCESS_DENIED : ERROR_SUCCESS;
}

std::string TemporaryPath(const std::string& prefix, UINT number) {
    char suffix[16];
    // LOWORD leaves at most four hexadecimal digits, so the longest suffix, FFFF.TMP, fits the
    // buffer with its terminator.
    std::snprintf(suffix, sizeof suffix, "%X.TMP", LOWORD(number));
    return fs::temp_directory_path() / (prefix.substr(0, 3) + suffix);
}

}  // namespace

DWORD File::Open(const std::string& path, Mode mode) {
    Close();
    if (const DWORD error = CheckPath(path)) return error;
    const bool reading = mode == Mode::Read;
    const int descriptor = open(path.c_str(), reading ? O_RDONLY : O_WRONLY | O_CREAT | O_APPEND, kEveryoneMayWrite);
    if (descriptor < 0) return LastError();
    // A lock stands in for sharing, so the file is emptied only once the lock is held.
    const bool ready = flock(descriptor, LOCK_NB | (reading ? LOCK_SH : LOCK_EX)) == 0 &&
                       (mode != Mode::Overwrite || ftruncate(descriptor, 0) == 0 || errno == EINVAL);
    // Read before Close, whose own system call could change errno. An EINVAL from ftruncate counts
    // as ready, since some targets cannot be truncated.
    const DWORD error = ready ? ERROR_SUCCESS : LastError();
    handle_ = descriptor;
    if (!ready) Close();
    return error;
}

// Makes a single read, so count may be less than the buffer holds, and is 0 at the end of the
// file. On failure count keeps its old value.
DWORD File::ReadSome(std::span<uint8_t> buffer, size_t& count) {
    const ssize_t got = read(static_cast<int>(handle_), buffer.data(), buffer.size());
    if (got < 0) return LastError();
    count = got;
    return ERROR_SUCCESS;
}

// A short write is reported as a full disk, but the bytes that did fit stay in the file.
DWORD File::Write(const void* bytes, size_t count) {
    if (count == 0) return ERROR_SUCCESS;
    const ssize_t written = write(static_cast<int>(handle_), bytes, count);
    if (written < 0) return LastError();
    return static_cast<size_t>(written) == count ? ERROR_SUCCESS : ERROR_DISK_FULL;
}

DWORD File::Close() {
    // The handle is marked closed before close runs, so a failed close is not tried again on a
    // number that may since belong to another file. Closing twice succeeds.
    return !IsOpen() || close(static_cast<int>(std::exchange(handle_, kClosed))) == 0 ? ERROR_SUCCESS : LastError();
}

bool FileExists(const std::string& path) {
    return access(path.c_str(), F_OK) == 0 && !IsFolder(path);
}

bool RemoveFile(const std::string& path) {
    return unlink(path.c_str()) == 0;
}

std::optional<TemporaryFile> MakeTemporaryFile(const std::string& prefix, UINT number) {
    // With a number given only the path is built; no file is created and an existing one is not
    // noticed.
    if (number != 0) return TemporaryFile{TemporaryPath(prefix, number), number};
    constexpr UINT kNumbers = 0xFFFF;
    for (UINT attempt = 0; attempt < kNumbers; ++attempt) {
        // Starts from the process id so that processes tend to try different names. The result
        // runs from 1 to 65535 and is never 0, which asks for a choice: process 70000 starts at
        // 4466.
        number = (getpid() + attempt) % kNumbers + 1;
        const std::string path = TemporaryPath(prefix, number);
        if (const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, kOwnerMayWrite); descriptor >= 0) {
            close(descriptor);
            return TemporaryFile{path, number};
        }
        // Only a taken name is worth another attempt; a missing or read-only folder would fail for
        // each number.
        if (errno != EEXIST) break;
    }
    return std::nullopt;
}

}  // namespace lattix
