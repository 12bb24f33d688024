// Turning what host code assigns to a picture property into a picture.
#pragma once

#include <string>

#include "platform/variant.h"

namespace lattix {

class Control;

// Takes a GDI handle, the path of a picture file, or an object, which is passed on unchecked. Null for Empty, Null,
// Nothing, 0, an empty path, and a handle or file that holds no picture. Any other type raises an error on the control.
ComPtr<IDispatch> QVPictureFromVariant(const Control* control, const VARIANT& value);

// A file that cannot be read raises an error on the control; one that holds no picture just gives null.
ComPtr<IPicture> QVLoadPictureFile(const Control* control, const std::string& path);

}  // namespace lattix
