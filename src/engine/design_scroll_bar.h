// The picture of a scroll bar, for a control that is being designed and has no windows for real ones.
#pragma once

#include "platform/canvas.h"

namespace lattix {

// Right and bottom are inclusive.
void QVDrawDesignScrollBar(Canvas& canvas, const RECT& area, bool horizontal);

}  // namespace lattix
