// How much room a text takes, and where a box goes inside a rectangle.
#pragma once

#include <string>
#include <string_view>

#include "platform/canvas.h"

namespace lattix {

enum class BoxAlignment : int16_t {
    LeftTop,
    LeftMiddle,
    LeftBottom,
    RightTop,
    RightMiddle,
    RightBottom,
    CenterTop,
    CenterMiddle,
    CenterBottom,
};

// Whether "&" marks an access key, and so takes no room, or is a character like any other.
enum class Ampersand { Mnemonic, Literal };

// Right and bottom are inclusive, in `rect` and in the answer. An unknown alignment answers `rect`.
RECT QVAlignRectInRect(const RECT& rect, SIZE size, BoxAlignment alignment);

// The box that the text takes inside `rect` in the selected font. Wrapped text of several lines takes the whole width.
RECT QVMeasureCellText(const Canvas& canvas, const RECT& rect, std::string_view text, BoxAlignment alignment,
                       bool wordWrap, Ampersand ampersand = Ampersand::Mnemonic);

SIZE QVGetTextExtentNoMnemonic(const Canvas& canvas, std::string_view text);

// "&x" becomes "x" and "&&" becomes "&".
std::string QVStripMnemonics(std::string_view text);

}  // namespace lattix
