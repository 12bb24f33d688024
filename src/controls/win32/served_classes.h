#pragma once

#include <span>

#include "framework/win32/class_factory.h"

namespace lattix {

// Every class that the library registers and creates.
std::span<const ComClass> ServedClasses();

}  // namespace lattix
