// The standard picture object. It also answers IPictureDisp and IPersistStream; each maker gives null when it fails.
#pragma once

#include <cstdint>
#include <span>

#include "platform/canvas.h"
#include "platform/com.h"

namespace lattix {

// What precedes the contents of a picture file in a stream.
struct StoredPictureHeader {
    static constexpr uint32_t kSignature = 0x746C;

    uint32_t signature = kSignature;
    uint32_t size = 0;
};

// Of type PICTYPE_NONE.
ComPtr<IPicture> CreateEmptyPicture();
ComPtr<IPicture> PictureFromBitmap(Bitmap bitmap);
// A picture of a copy of the bitmap, icon or metafile that a host names by its number.
ComPtr<IPicture> PictureFromHandle(OLE_HANDLE handle);
// From the contents of a picture file.
ComPtr<IPicture> PictureFromBytes(std::span<const uint8_t> bytes);
// From what a picture saved. Reads no further than its header says.
ComPtr<IPicture> PictureFromStream(IStream& stream);

// A PICTYPE_ number; PICTYPE_UNINITIALIZED for no picture.
int PictureType(IPicture* picture);
// In HIMETRIC; 0 x 0 for no picture.
SIZE PictureSize(IPicture* picture);
// The picture owns these. Null for a picture of another type.
HBITMAP BitmapOf(IPicture* picture);
HICON IconOf(IPicture* picture);

// Handles travel through automation in 32 bits, which the system extends with their sign.
template <class Handle>
Handle FromOleHandle(OLE_HANDLE handle) {
    return reinterpret_cast<Handle>(static_cast<intptr_t>(static_cast<int32_t>(handle)));
}

}  // namespace lattix
