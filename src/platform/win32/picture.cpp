#include "platform/picture.h"

#include "platform/stream.h"

namespace lattix {
namespace {

// A bare metafile handle does not tell its size.
constexpr int kMetafileHimetric = 100;

PICTDESC DescriptionOfType(UINT type) {
    PICTDESC description{};
    description.cbSizeofstruct = sizeof description;
    description.picType = type;
    return description;
}

// The picture owns the handle once it exists.
ComPtr<IPicture> CreatePicture(PICTDESC description) {
    ComPtr<IPicture> picture;
    OleCreatePictureIndirect(&description, IID_IPicture, TRUE, picture.PutVoid());
    return picture;
}

// The copy has 24 bits a pixel: Wine saves a picture in the screen's 32-bit format in a form that it cannot load.
ComPtr<IPicture> CopyBitmap(HBITMAP source) {
    const SIZE size = Bitmap::SizeOf(source);
    if (size == SIZE{}) return nullptr;
    BITMAPINFO format{{sizeof(BITMAPINFOHEADER), size.cx, size.cy, 1, 24, BI_RGB}};
    void* pixels = nullptr;
    Bitmap copy = Bitmap::Adopt(CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &pixels, nullptr, 0));
    if (!copy || !GetDIBits(WindowCanvas().Handle(), source, 0, size.cy, pixels, &format, DIB_RGB_COLORS))
        return nullptr;

    PICTDESC description = DescriptionOfType(PICTYPE_BITMAP);
    description.bmp.hbitmap = copy.Handle();
    auto picture = CreatePicture(description);
    if (picture) static_cast<void>(copy.Detach());
    return picture;
}

ComPtr<IPicture> AdoptIcon(HICON icon) {
    PICTDESC description = DescriptionOfType(PICTYPE_ICON);
    description.icon.hicon = icon;
    auto picture = CreatePicture(description);
    if (!picture) DestroyIcon(icon);
    return picture;
}

ComPtr<IPicture> AdoptMetafile(HMETAFILE metafile) {
    PICTDESC description = DescriptionOfType(PICTYPE_METAFILE);
    description.wmf = {metafile, kMetafileHimetric, kMetafileHimetric};
    auto picture = CreatePicture(description);
    if (!picture) DeleteMetaFile(metafile);
    return picture;
}

}  // namespace

ComPtr<IPicture> CreateEmptyPicture() {
    return CreatePicture(DescriptionOfType(PICTYPE_NONE));
}

ComPtr<IPicture> PictureFromBitmap(Bitmap bitmap) {
    return CopyBitmap(bitmap.Handle());
}

ComPtr<IPicture> PictureFromHandle(OLE_HANDLE handle) {
    if (auto picture = CopyBitmap(FromOleHandle<HBITMAP>(handle))) return picture;
    if (HICON icon = CopyIcon(FromOleHandle<HICON>(handle))) return AdoptIcon(icon);
    if (HMETAFILE metafile = CopyMetaFileA(FromOleHandle<HMETAFILE>(handle), nullptr)) return AdoptMetafile(metafile);
    return nullptr;
}

ComPtr<IPicture> PictureFromBytes(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return nullptr;
    const StoredPictureHeader header{.size = static_cast<uint32_t>(bytes.size())};
    const auto stream = CreateMemoryStream();
    if (FAILED(WriteExactly(*stream, &header, sizeof header)) ||
        FAILED(WriteExactly(*stream, bytes.data(), bytes.size()))) {
        return nullptr;
    }
    stream->Seek({}, STREAM_SEEK_SET, nullptr);
    void* picture = nullptr;
    if (FAILED(OleLoadPicture(stream.Get(), static_cast<LONG>(bytes.size()), FALSE, IID_IPicture, &picture)))
        return nullptr;
    return ComPtr<IPicture>::Adopt(static_cast<IPicture*>(picture));
}

}  // namespace lattix
