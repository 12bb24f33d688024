// What only a canvas on a printer's page needs.
#pragma once

#include "platform/canvas.h"

namespace lattix {

inline constexpr int kPrinterUnitsPerInch = 2540;

// From now on the canvas counts in HIMETRIC from this pixel, and y grows upwards.
void MapToHimetric(Canvas& canvas, POINT origin);

// Hands what has been drawn to the printer.
void EndDocument(Canvas& canvas);

}  // namespace lattix
