// What the headings of columns and the captions of groups have in common, and the drawing steps that cells share.
#pragma once

#include "common/text_area.h"
#include "model/cell_style.h"
#include "model/grid_settings.h"

namespace lattix {

// A text whose inverted look is the selected state, with its colours and the button that drops the swap list.
struct Heading {
    // `styles` is the style set in force, if any; it wins over the own colours of the heading.
    void Paint(const LayoutLink& link, Canvas& canvas, const RECT& clip, const CQVStyleSetData* styles);
    bool HitTestSwapButton(POINT point) const;

    CQVTextArea area;
    OwnColor foreColor;
    OwnColor backColor;
    StyleSetRef styleSet;
    bool swapButtonShown = false;
    bool swapButtonPressed = false;
};

// What a host's put of a column's or group's Width stores: never less than a hairline.
int HimetricWidthFrom(const LayoutLink& link, float containerWidth);

// Invalidates, without erasing, the part of the rectangle that lies in the grid.
void InvalidateInGrid(const CQVGridSettings& settings, const RECT& rect);
// From a heading down to the bottom of the rows, with the divider line at its right.
RECT StripBelow(const CQVRowList& rows, const RECT& heading);

// The place of a small button at the top right of a cell or heading.
RECT CornerButtonRect(const RECT& owner);
// A small button with the glyph or picture of a combo box, or else of an edit button.
CQVPictureArea MakeCornerButton(const CQVGridSettings& settings, bool comboBox);

// A disabled control draws its texts flat and grey, but only at run time.
bool IsPaintedDisabled(const CQVGridSettings& settings);
// The grey of such a text; never the colour of what lies behind it.
COLORREF DisabledTextColor(const Brush& background);

// Lends the area the picture of a style set, which may be null or have none, until the scope ends.
class PictureScope {
public:
    PictureScope(CQVTextArea& area, const CQVStyleSetData* styleSet);
    PictureScope(const PictureScope&) = delete;
    ~PictureScope() { area_.SetPicture(nullptr); }

private:
    CQVTextArea& area_;
};

}  // namespace lattix
