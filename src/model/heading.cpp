#include "model/heading.h"

#include <algorithm>

#include "common/drawing.h"
#include "common/units.h"
#include "framework/control.h"
#include "framework/font_holder.h"
#include "model/row_list.h"

namespace lattix {

void Heading::Paint(const LayoutLink& link, Canvas& canvas, const RECT& clip, const CQVStyleSetData* styles) {
    if (!Intersects(area.GetRect(), clip)) return;
    const CQVGridSettings& settings = link.Settings();

    HFONT font = FirstFontHandle({styles});
    if (!font && settings.GetHeadFontHolder()) font = settings.GetHeadFontHolder()->Handle();
    const FontScope fontScope(canvas, font);
    const PictureScope picture(area, styles);

    settings.ApplyBevelObjects(area);
    settings.ApplyText3DColors(area);
    if (const std::optional<OLE_COLOR> color = FirstBackColor({styles}); color || backColor.inUse) {
        area.SetBackBrush(Brush::Solid(Control::TranslateColor(color.value_or(backColor.value))));
    }
    if (IsPaintedDisabled(settings)) {
        area.SetForeColor(DisabledTextColor(area.GetBackBrush()));
        area.SetFont3D(Font3D::None);
    } else {
        const OLE_COLOR color = FirstForeColor({styles}).value_or(foreColor.Or(link.Rows().GetForeColor()));
        area.SetForeColor(Control::TranslateColor(color));
        area.SetFont3D(settings.GetHeadFont3D());
    }
    area.SetButtonWidth(swapButtonShown ? QVVScrollWidth() : 0);
    area.Paint(canvas, clip);

    if (swapButtonShown) {
        CQVPictureArea button = MakeCornerButton(settings, true);
        button.SetRect(CornerButtonRect(area.GetRect()));
        button.SetPressed(swapButtonPressed);
        button.Paint(canvas, clip);
    }
}

bool Heading::HitTestSwapButton(POINT point) const {
    return swapButtonShown && Contains(CornerButtonRect(area.GetRect()), point);
}

int HimetricWidthFrom(const LayoutLink& link, float containerWidth) {
    constexpr int kLeastWidth = 20;
    return std::max(QVContainerToHimetricX(link.GetControl(), containerWidth, Measure::Size), kLeastWidth);
}

void InvalidateInGrid(const CQVGridSettings& settings, const RECT& rect) {
    const RECT shown = Intersection(rect, settings.GetGridRect());
    if (!IsEmpty(shown)) settings.GetGridWindow().Invalidate(shown, false);
}

RECT StripBelow(const CQVRowList& rows, const RECT& heading) {
    return {heading.left, heading.top, heading.right + 1, rows.GetRowsAreaHeight()};
}

RECT CornerButtonRect(const RECT& owner) {
    return {std::max<int>(owner.right - QVVScrollWidth() - 1, owner.left + 1), owner.top + 1, owner.right - 1,
            std::min<int>(owner.top + 1 + QVHScrollHeight(), owner.bottom - 1)};
}

CQVPictureArea MakeCornerButton(const CQVGridSettings& settings, bool comboBox) {
    CQVPictureArea button;
    settings.ApplyBevelObjects(button);
    button.SetFrameIndex(0);
    button.SetBitmap(comboBox ? settings.GetComboButtonBitmap() : settings.GetButtonBitmap());
    button.SetFrameSize(comboBox ? settings.GetComboButtonBitmapSize() : settings.GetButtonBitmapSize());
    button.SetOpaque(comboBox ? settings.IsComboButtonPictureSet() : settings.IsButtonPictureSet());
    button.SetAlignBottom(!comboBox);
    return button;
}

bool IsPaintedDisabled(const CQVGridSettings& settings) {
    const Control* control = settings.GetControl();
    return control && !control->GetEnabled() && control->AmbientUserMode();
}

COLORREF DisabledTextColor(const Brush& background) {
    const COLORREF gray = Control::TranslateColor(kSystemColorFlag | COLOR_GRAYTEXT);
    if (background != Brush::Solid(gray)) return gray;
    return gray == kLightGray ? kDarkGray : kLightGray;
}

PictureScope::PictureScope(CQVTextArea& area, const CQVStyleSetData* styleSet) : area_(area) {
    if (!styleSet || !styleSet->HasPicture()) return;
    area.SetPicture(styleSet->GetPictureHolder());
    area.SetPictureAlignment(static_cast<PictureAlignment>(styleSet->GetAlignmentPicture()));
    area.SetPictureMetaWidth(styleSet->GetPictureMetaWidthPixels());
    area.SetPictureMetaHeight(styleSet->GetPictureMetaHeightPixels());
}

}  // namespace lattix
