// The standard picture object. It also answers IPictureDisp and IPersistStream; each maker gives null when it fails.
#pragma once

#include <cstdint>
#include <span>

#include "platform/canvas.h"
#include "platform/com.h"

namespace lattix {

// Of type PICTYPE_NONE.
ComPtr<IPicture> CreateEmptyPicture();
ComPtr<IPicture> PictureFromBitmap(Bitmap bitmap);
// A picture of a copy of the bitmap, icon or metafile that a host names by its number.
ComPtr<IPicture> PictureFromHandle(OLE_HANDLE handle);
// From the contents of a picture file.
ComPtr<IPicture> PictureFromBytes(std::span<const uint8_t> bytes);

// A PICTYPE_ number; PICTYPE_UNINITIALIZED for no picture.
int PictureType(IPicture* picture);
// In HIMETRIC; 0 x 0 for no picture.
SIZE PictureSize(IPicture* picture);
// The picture owns these. Null for a picture of another type.
HBITMAP BitmapOf(IPicture* picture);
HICON IconOf(IPicture* picture);

}  // namespace lattix
