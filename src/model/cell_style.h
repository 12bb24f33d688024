// The appearance of a cell or heading that is printed or exported.
#pragma once

#include <initializer_list>
#include <optional>

#include "model/style_set_data.h"
#include "resources/enumerations.h"

namespace lattix {

class FontHolder;

// Colours are as stored: system colours are not translated.
struct QV_CELL_STYLE {
    ComPtr<IFont> font{};  // null when the control has no font
    OLE_COLOR foreColor = 0;
    OLE_COLOR backColor = 0;
    CaptionAlignment alignment = CaptionAlignment::Left;
};

constexpr bool IsValid(CaptionAlignment alignment) {
    return alignment >= CaptionAlignment::Left && alignment <= CaptionAlignment::Center;
}

// A colour of a column or group. It keeps its value while it is not in use.
struct OwnColor {
    OLE_COLOR Or(OLE_COLOR fallback) const { return inUse ? value : fallback; }

    OLE_COLOR value = 0;
    bool inUse = false;
};

// Style sets in falling order of precedence; null ones are passed over.
using StyleSetChain = std::initializer_list<const CQVStyleSetData*>;

// Each answers for the first style set that sets the attribute: nothing, or null, when none does.
std::optional<OLE_COLOR> FirstForeColor(StyleSetChain chain);
std::optional<OLE_COLOR> FirstBackColor(StyleSetChain chain);
std::optional<CaptionAlignment> FirstAlignment(StyleSetChain chain);
HFONT FirstFontHandle(StyleSetChain chain);
const CQVStyleSetData* FirstWithPicture(StyleSetChain chain);
// Falls back on the font of `fallback`, which may be null.
ComPtr<IFont> FirstFont(StyleSetChain chain, const FontHolder* fallback);

}  // namespace lattix
