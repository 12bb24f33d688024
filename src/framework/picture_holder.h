// A picture property: no object at all, an empty picture, or a bitmap, icon or metafile.
#pragma once

#include "platform/picture.h"

namespace lattix {

class PictureHolder {
public:
    // Holds this very object. Null, or an object that is no picture, leaves the holder without one.
    void SetPicture(IUnknown* picture) { picture_ = Query<IPicture>(picture); }
    // Holds a picture object that shows nothing.
    void CreateEmpty() { picture_ = CreateEmptyPicture(); }

    // These answer null without an object.
    IPicture* Picture() const { return picture_.Get(); }
    ComPtr<IPictureDisp> Dispatch() const { return Query<IPictureDisp>(picture_); }

    // A PICTYPE_ value; PICTYPE_UNINITIALIZED without an object.
    int Type() const { return PictureType(picture_.Get()); }
    bool HasImage() const { return Type() > PICTYPE_NONE; }

private:
    ComPtr<IPicture> picture_;
};

}  // namespace lattix
