// The interfaces and classes that the type library describes.
#pragma once

#include <span>

#include "framework/library_type.h"

namespace lattix {

// In the library's order.
std::span<const LibraryType> LibraryTypes();

}  // namespace lattix
