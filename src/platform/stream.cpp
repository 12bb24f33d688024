/*
 * Moves raw bytes and persistent COM objects through an IStream. Everything goes through
 * `ReadExactly` and `WriteExactly`, which turn a short transfer into an error code, and positions
 * are found with `Seek`. `SaveObject` writes a class id followed by the object's data, and
 * `LoadFontOrPicture` reads the id first to choose the loader for the rest.
 */
#include "platform/stream.h"

#include <algorithm>

#include "platform/font.h"
#include "platform/picture.h"

namespace lattix {
namespace {

std::optional<uint64_t> Seek(IStream& stream, uint64_t offset, DWORD origin) {
    LARGE_INTEGER move{};
    move.QuadPart = static_cast<LONGLONG>(offset);
    ULARGE_INTEGER position{};
    if (FAILED(stream.Seek(move, origin, &position))) return std::nullopt;
    return position.QuadPart;
}

ComPtr<IFont> FontFromStream(IStream& stream) {
    auto font = CreateStandardFont();
    // `font` may be null here only if creation failed; a load that returns anything but S_OK, even
    // another success code, also gives null.
    const auto persistent = Query<IPersistStream>(font);
    return persistent && persistent->Load(&stream) == S_OK ? font : nullptr;
}

}  // namespace

std::vector<uint8_t> StreamBytes(IStream& stream) {
    // Rewinds first, so the count from `BytesLeft` covers the whole stream and not just what
    // follows the current position.
    Seek(stream, 0, STREAM_SEEK_SET);
    return ReadBytes(stream, static_cast<size_t>(BytesLeft(stream).value_or(0))).value_or(std::vector<uint8_t>());
}

std::optional<uint64_t> BytesLeft(IStream& stream) {
    const auto position = Seek(stream, 0, STREAM_SEEK_CUR);
    if (!position) return std::nullopt;
    // The end is found by going there, so the old position must be restored even when this seek
    // fails; hence `end` is tested last.
    const auto end = Seek(stream, 0, STREAM_SEEK_END);
    if (!Seek(stream, *position, STREAM_SEEK_SET) || !end) return std::nullopt;
    // A stream may stand beyond its end: position 12 of 8 bytes gives 0 instead of wrapping round.
    return *end - std::min(*position, *end);
}

HRESULT ReadExactly(IStream& stream, void* bytes, size_t count) {
    if (count == 0) return S_OK;
    ULONG read = 0;
    if (const HRESULT result = stream.Read(bytes, static_cast<ULONG>(count), &read); FAILED(result)) return result;
    return read == count ? S_OK : STG_E_READFAULT;
}

std::optional<std::vector<uint8_t>> ReadBytes(IStream& stream, size_t count) {
    // With a `count` of 1,000,000 and ten bytes in the stream, the first piece fails after 65,536
    // bytes were reserved.
    constexpr size_t kPiece = 0x10000;
    std::vector<uint8_t> bytes;
    while (bytes.size() < count) {
        const size_t done = bytes.size();
        const size_t piece = std::min(count - done, kPiece);
        bytes.resize(done + piece);
        if (FAILED(ReadExactly(stream, &bytes[done], piece))) return std::nullopt;
    }
    return bytes;
}

HRESULT WriteExactly(IStream& stream, const void* bytes, size_t count) {
    if (count == 0) return S_OK;
    ULONG written = 0;
    if (const HRESULT result = stream.Write(bytes, static_cast<ULONG>(count), &written); FAILED(result)) return result;
    return written == count ? S_OK : STG_E_MEDIUMFULL;
}

HRESULT SaveObject(IUnknown* object, IStream& stream) {
    const auto persistent = Query<IPersistStream>(object);
    if (!persistent) return E_NOINTERFACE;
    CLSID classId{};
    HRESULT result = persistent->GetClassID(&classId);
    if (SUCCEEDED(result)) result = WriteExactly(stream, &classId, sizeof classId);
    return SUCCEEDED(result) ? persistent->Save(&stream, TRUE) : result;
}

ComPtr<IDispatch> LoadFontOrPicture(IStream& stream) {
    CLSID classId{};
    if (FAILED(ReadExactly(stream, &classId, sizeof classId))) return nullptr;
    if (classId == CLSID_StdFont) return Query<IDispatch>(FontFromStream(stream));
    if (classId == CLSID_StdPicture) return Query<IDispatch>(PictureFromStream(stream));
    return nullptr;
}

}  // namespace lattix
