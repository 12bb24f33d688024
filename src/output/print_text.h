// Text on a printer's page, where the unit is HIMETRIC and y grows upwards.
#pragma once

#include <string>
#include <string_view>

#include "platform/canvas.h"
#include "platform/font.h"

namespace lattix {

// Between a cell's edge and its text.
inline constexpr int kPrintedTextInset = 50;

// The font at its size on this printer. Empty for null, which leaves the canvas its own font.
Font QVPrinterFont(const Canvas& canvas, IFont* font);

// For drivers that do not clip text: what is left when each word is cut off at the right edge, and the whole at the
// bottom. Drawn with word breaks, it goes on in a new line after each cut.
std::string ClipText(const Canvas& canvas, std::string_view text, const RECT& rect);

}  // namespace lattix
