#pragma once

#include "platform/headless/drawing_log.h"

namespace lattix::headless {

// Enters a drawing on this context in the current log, if there is one.
void Record(HDC dc, Drawing::Kind kind, const RECT& rect, COLORREF color = 0);

}  // namespace lattix::headless
