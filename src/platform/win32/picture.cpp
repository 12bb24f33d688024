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

ComPtr<IPicture> CreateEmptyPicture() { return CreatePicture(DescriptionOfType(PICTYPE_NONE)); }

ComPtr<IPicture> PictureFromBitmap(Bitmap bitmap) {
    if (!bitmap) return nullptr;
    PICTDESC description = DescriptionOfType(PICTYPE_BITMAP);
    description.bmp.hbitmap = bitmap.Handle();
    auto picture = CreatePicture(description);
    if (picture) static_cast<void>(bitmap.Detach());
    return picture;
}

ComPtr<IPicture> PictureFromHandle(OLE_HANDLE handle) {
    if (const auto bitmap = FromOleHandle<HBITMAP>(handle); GetObjectType(bitmap) == OBJ_BITMAP) {
        return PictureFromBitmap(Bitmap::Adopt(static_cast<HBITMAP>(CopyImage(bitmap, IMAGE_BITMAP, 0, 0, 0))));
    }
    if (HICON icon = CopyIcon(FromOleHandle<HICON>(handle))) return AdoptIcon(icon);
    if (HMETAFILE metafile = CopyMetaFileA(FromOleHandle<HMETAFILE>(handle), nullptr)) return AdoptMetafile(metafile);
    return nullptr;
}

ComPtr<IPicture> PictureFromBytes(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return nullptr;
    const StoredPictureHeader header{.size = static_cast<uint32_t>(bytes.size())};
    const auto stream = CreateMemoryStream();
    if (FAILED(WriteExactly(*stream, &header, sizeof header)) || FAILED(WriteExactly(*stream, bytes.data(), bytes.size()))) {
        return nullptr;
    }
    stream->Seek({}, STREAM_SEEK_SET, nullptr);
    void* picture = nullptr;
    if (FAILED(OleLoadPicture(stream.Get(), static_cast<LONG>(bytes.size()), FALSE, IID_IPicture, &picture))) return nullptr;
    return ComPtr<IPicture>::Adopt(static_cast<IPicture*>(picture));
}

}  // namespace lattix
