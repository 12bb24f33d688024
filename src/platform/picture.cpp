#include "platform/picture.h"

#include "platform/stream.h"

namespace lattix {
namespace {

OLE_HANDLE HandleIfType(IPicture* picture, int type) {
    OLE_HANDLE handle = 0;
    return PictureType(picture) == type && SUCCEEDED(picture->get_Handle(&handle)) ? handle : 0;
}

}  // namespace

ComPtr<IPicture> PictureFromStream(IStream& stream) {
    StoredPictureHeader header;
    if (FAILED(ReadExactly(stream, &header, sizeof header))) return nullptr;
    if (header.signature != StoredPictureHeader::kSignature) return nullptr;
    if (header.size == 0) return CreateEmptyPicture();
    const auto bytes = ReadBytes(stream, header.size);
    return bytes ? PictureFromBytes(*bytes) : nullptr;
}

int PictureType(IPicture* picture) {
    SHORT type = 0;
    return picture && SUCCEEDED(picture->get_Type(&type)) ? type : PICTYPE_UNINITIALIZED;
}

SIZE PictureSize(IPicture* picture) {
    SIZE size{};
    if (!picture || FAILED(picture->get_Width(&size.cx)) || FAILED(picture->get_Height(&size.cy))) return {};
    return size;
}

HBITMAP BitmapOf(IPicture* picture) {
    return FromOleHandle<HBITMAP>(HandleIfType(picture, PICTYPE_BITMAP));
}

HICON IconOf(IPicture* picture) {
    return FromOleHandle<HICON>(HandleIfType(picture, PICTYPE_ICON));
}

}  // namespace lattix
