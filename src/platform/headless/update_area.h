#pragma once

#include "platform/types.h"

namespace lattix::headless {

// The bounds of what the window has to repaint, which is valid from then on. Empty for a window that does not exist.
RECT TakeUpdateRect(HWND window);

}  // namespace lattix::headless
