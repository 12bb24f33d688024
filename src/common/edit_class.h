#pragma once

#include <string>

namespace lattix {

// The window class of our edit windows: a copy of the system's, registered on first use, or the system's own when it
// cannot be copied.
const std::string& QVEditClassName();

}  // namespace lattix
