#include "output/print_text.h"

#include <algorithm>
#include <cmath>

#include "platform/printer_canvas.h"
#include "platform/text.h"

namespace lattix {
namespace {

constexpr int kPointsPerInch = 72;
constexpr int kTenths = 10;
constexpr int kHeaviestPlainWeight = (FW_NORMAL + FW_BOLD) / 2;

}  // namespace

Font QVPrinterFont(const Canvas& canvas, IFont* font) {
    if (!font) return {};
    FontDescription description = Describe(*font, {.name = "Arial"});
    description.weight = description.weight > kHeaviestPlainWeight ? FW_BOLD : 0;

    // In tenths, by way of the printer's dots.
    const int dotsPerInch = std::max<int>(canvas.PixelsPerInch().cy, 1);
    const int64_t points = description.size * kTenths / FontDescription::kSizeUnitsPerPoint;
    const int himetric =
        MulDiv(static_cast<int>(points * dotsPerInch / kPointsPerInch), kPrinterUnitsPerInch, dotsPerInch);
    return {description, -std::abs((himetric - kTenths / 2) / kTenths)};
}

std::string ClipText(const Canvas& canvas, std::string_view text, const RECT& rect) {
    const int lineHeight = canvas.TextExtent(" ").cy;
    std::string kept;
    POINT next{rect.left, rect.top};
    bool dropping = false;
    for (size_t start = 0; start < text.size() && next.y >= rect.bottom;) {
        const std::string_view character = text.substr(start, NextCharacter(text, start) - start);
        start += character.size();
        const int width = canvas.TextExtent(character).cx;
        const bool fits = !dropping && next.x + width < rect.right;

        if (character == "\n" || (character == " " && !fits)) {
            kept += character;
            next = {rect.left, next.y - lineHeight};
            dropping = false;
        } else if (fits) {
            kept += character;
            next.x += width;
        } else if (!std::exchange(dropping, true)) {
            kept += ' ';
        }
    }
    return kept;
}

}  // namespace lattix
