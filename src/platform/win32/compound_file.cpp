#include "platform/compound_file.h"

#include "platform/stream.h"
#include "platform/variant.h"

namespace lattix {
namespace {

constexpr DWORD kOpenMode = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
constexpr DWORD kCreateMode = STGM_CREATE | kOpenMode;

bool WriteStream(IStorage& storage, std::string_view path, std::span<const uint8_t> bytes) {
    const size_t slash = path.find('/');
    const WideString name = ToWide(path.substr(0, slash));
    if (slash != path.npos) {
        ComPtr<IStorage> inner;
        return (SUCCEEDED(storage.OpenStorage(name.c_str(), nullptr, kOpenMode, nullptr, 0, inner.Put())) ||
                SUCCEEDED(storage.CreateStorage(name.c_str(), kCreateMode, 0, 0, inner.Put()))) &&
               WriteStream(*inner, path.substr(slash + 1), bytes);
    }
    ComPtr<IStream> stream;
    return SUCCEEDED(storage.CreateStream(name.c_str(), kCreateMode, 0, 0, stream.Put())) &&
           SUCCEEDED(WriteExactly(*stream, bytes.data(), bytes.size()));
}

// No stream is longer than the file that holds it, whatever it says of itself.
std::optional<std::vector<uint8_t>> ReadStream(IStorage& storage, std::string_view path, size_t fileSize) {
    const size_t slash = path.find('/');
    const WideString name = ToWide(path.substr(0, slash));
    if (slash != path.npos) {
        ComPtr<IStorage> inner;
        if (FAILED(storage.OpenStorage(name.c_str(), nullptr, kOpenMode, nullptr, 0, inner.Put()))) return std::nullopt;
        return ReadStream(*inner, path.substr(slash + 1), fileSize);
    }
    ComPtr<IStream> stream;
    if (FAILED(storage.OpenStream(name.c_str(), nullptr, kOpenMode, 0, stream.Put()))) return std::nullopt;
    const std::optional<uint64_t> size = BytesLeft(*stream);
    if (!size || *size > fileSize) return std::nullopt;
    return ReadBytes(*stream, static_cast<size_t>(*size));
}

}  // namespace

std::vector<uint8_t> PackCompoundFile(const NamedStreams& streams) {
    ComPtr<ILockBytes> file;
    ComPtr<IStorage> storage;
    if (FAILED(CreateILockBytesOnHGlobal(nullptr, TRUE, file.Put())) ||
        FAILED(StgCreateDocfileOnILockBytes(file.Get(), kCreateMode, 0, storage.Put()))) {
        return {};
    }
    for (const auto& [path, bytes] : streams) {
        if (!WriteStream(*storage, path, bytes)) return {};
    }
    if (FAILED(storage->Commit(STGC_DEFAULT))) return {};
    storage.Reset();

    STATSTG status{};
    if (FAILED(file->Stat(&status, STATFLAG_NONAME))) return {};
    std::vector<uint8_t> bytes(status.cbSize.LowPart);
    if (FAILED(file->ReadAt({}, bytes.data(), status.cbSize.LowPart, nullptr))) return {};
    return bytes;
}

std::optional<NamedStreams> UnpackCompoundFile(std::span<const uint8_t> bytes,
                                               std::initializer_list<std::string> wanted) {
    ComPtr<ILockBytes> file;
    ComPtr<IStorage> storage;
    if (FAILED(CreateILockBytesOnHGlobal(nullptr, TRUE, file.Put())) ||
        FAILED(file->WriteAt({}, bytes.data(), static_cast<ULONG>(bytes.size()), nullptr)) ||
        FAILED(StgOpenStorageOnILockBytes(file.Get(), nullptr, kOpenMode, nullptr, 0, storage.Put()))) {
        return std::nullopt;
    }
    NamedStreams streams;
    for (const std::string& path : wanted) {
        if (auto found = ReadStream(*storage, path, bytes.size())) streams[path] = std::move(*found);
    }
    return streams;
}

}  // namespace lattix
