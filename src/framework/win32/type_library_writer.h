// Writes the type library from the tables that also serve Invoke, so that the two cannot differ.
#pragma once

#include <span>
#include <string>

#include "framework/library_type.h"

namespace lattix {

// The library has our identity, our enumerations and these types, for programs of this program's own width. A failure
// throws std::runtime_error, which names the type or member at fault.
void WriteTypeLibrary(const std::string& path, std::span<const LibraryType> types);

}  // namespace lattix
