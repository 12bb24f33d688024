#include "model/cell_style.h"

#include "framework/font_holder.h"

namespace lattix {
namespace {

const CQVStyleSetData* FirstWith(StyleSetChain chain, bool (CQVStyleSetData::*hasAttribute)() const) {
    for (const CQVStyleSetData* styleSet : chain) {
        if (styleSet && (styleSet->*hasAttribute)()) return styleSet;
    }
    return nullptr;
}

}  // namespace

std::optional<OLE_COLOR> FirstForeColor(StyleSetChain chain) {
    const CQVStyleSetData* styleSet = FirstWith(chain, &CQVStyleSetData::HasForeColor);
    if (!styleSet) return std::nullopt;
    return styleSet->GetForeColor();
}

std::optional<OLE_COLOR> FirstBackColor(StyleSetChain chain) {
    const CQVStyleSetData* styleSet = FirstWith(chain, &CQVStyleSetData::HasBackColor);
    if (!styleSet) return std::nullopt;
    return styleSet->GetBackColor();
}

std::optional<CaptionAlignment> FirstAlignment(StyleSetChain chain) {
    const CQVStyleSetData* styleSet = FirstWith(chain, &CQVStyleSetData::HasAlignmentText);
    if (!styleSet) return std::nullopt;
    return static_cast<CaptionAlignment>(styleSet->GetAlignmentText());
}

HFONT FirstFontHandle(StyleSetChain chain) {
    const CQVStyleSetData* styleSet = FirstWith(chain, &CQVStyleSetData::HasFont);
    return styleSet ? styleSet->GetFontHandle() : nullptr;
}

const CQVStyleSetData* FirstWithPicture(StyleSetChain chain) {
    return FirstWith(chain, &CQVStyleSetData::HasPicture);
}

ComPtr<IFont> FirstFont(StyleSetChain chain, const FontHolder* fallback) {
    if (const CQVStyleSetData* styleSet = FirstWith(chain, &CQVStyleSetData::HasFont)) {
        return Query<IFont>(styleSet->GetFontDispatch());
    }
    return fallback ? fallback->Font() : nullptr;
}

}  // namespace lattix
