// Painting the grid. The groups paint their own headings and cells; here are the order and all that surrounds them.
#include "engine/grid_engine.h"

#include <algorithm>

#include "common/drawing.h"
#include "common/font_object.h"
#include "engine/grid_scroll_bar.h"
#include "model/groups.h"

namespace lattix {
namespace {

constexpr OLE_COLOR kDisabledGlyphColor = kSystemColorFlag | COLOR_GRAYTEXT;
// Taken off a button cell's frame after the one-pixel trim that check box cells get as well.
constexpr int kButtonFocusInset = 2;

// The colours of the control's HeadStyleSet stand in for its fore colour and its face colour while this exists.
class HeadColorsScope {
public:
    // The fore colour is read in the initialiser list, before the body replaces it. Each colour is
    // replaced only if the style set has one, so a set with just a back colour leaves the text
    // colour alone.
    HeadColorsScope(CQVGridSettings& settings, CQVRowList& rows)
        : settings_(settings), rows_(rows), foreColor_(rows.GetForeColor()) {
        const CQVStyleSetData* styleSet = settings.GetHeadStyleSetData();
        if (const auto color = FirstForeColor({styleSet})) rows.SetForeColor(*color);
        if (const auto color = FirstBackColor({styleSet})) settings.OverrideFaceColor(Control::TranslateColor(*color));
    }
    HeadColorsScope(const HeadColorsScope&) = delete;
    // The fore colour comes back from the saved copy. No copy of the face colour is kept;
    // ResolveBevelColors ends that override.
    ~HeadColorsScope() {
        rows_.SetForeColor(foreColor_);
        settings_.ResolveBevelColors();
    }

private:
    CQVGridSettings& settings_;
    CQVRowList& rows_;
    OLE_COLOR foreColor_;
};

// Even and odd rows get the same colour, so a colour from the style set does away with alternating
// rows. Fore and back are handled apart: what the set lacks stays as rows_ had it.
void ApplyRowColors(const CQVStyleSetData* styleSet, CQVRowList& rows) {
    if (const auto color = FirstForeColor({styleSet})) {
        rows.SetEffectiveForeColorEven(*color);
        rows.SetEffectiveForeColorOdd(*color);
    }
    if (const auto color = FirstBackColor({styleSet})) {
        rows.SetEffectiveBackColorEven(*color);
        rows.SetEffectiveBackColorOdd(*color);
    }
}

// A style set can lose its font or go at any time, so the font is shared into a holder of the engine's own.
FontHolder& ChooseFont(const CQVStyleSetData* styleSet, FontHolder& borrowed, FontHolder& own) {
    IFont* font = styleSet && styleSet->HasFont() ? styleSet->GetFontObject()->Holder().Font() : nullptr;
    // Null is passed on too, so the borrowed holder does not hang on to a font that the style set
    // no longer has. The comparison spares the holder a new font on calls where nothing changed.
    if (borrowed.Font() != font) borrowed.SetFont(font);
    return font ? borrowed : own;
}

// The area is taken by value: the button, divider and brush settings made here do not reach the
// area that layout_ keeps.
void DrawBlank(CQVArea area, const Brush& brush, Canvas& canvas, const RECT& clip) {
    area.SetButton(false);
    area.SetDividerPen(QVPenNull);
    area.SetBackBrush(brush);
    area.Draw(canvas, clip);
}

}  // namespace

// The settings are given the address of a holder, not a font, so both arguments must live as long
// as the settings use them. Body and heading borrow into separate holders, since their style sets
// can have different fonts.
void CQVGridEngine::UseFonts(FontHolder& font, FontHolder& headFont) {
    settings_.SetFontHolder(&ChooseFont(settings_.GetStyleSetData(), layout_.styleSetFont, font));
    settings_.SetHeadFontHolder(&ChooseFont(settings_.GetHeadStyleSetData(), layout_.headStyleSetFont, headFont));
}

void CQVGridEngine::Paint(Canvas& canvas, const RECT& bounds, const RECT& invalid) {
    // Leaving before the exchange below keeps source_.changed set for the first paint after the
    // rebinding.
    if (source_.rebinding) return;
    // A source that was taken away, with none to follow it, takes its columns along.
    if (std::exchange(source_.changed, false) && control_.GetDataMode() == DataMode::Bound) {
        groups_->RemoveAllGroups(true);
        UpdateHeadingFiller();
    }
    // Counted after the groups may have been removed above, so that the bar gets the page size of
    // what is left.
    if (const int page = groups_->CountGroupsInView(); page != horizontalBar_->GetPageSize()) {
        horizontalBar_->SetPageSize(page);
    }

    // The colours must be in rows_ before it creates its GDI objects, or an object made from a row
    // colour would lag behind a changed style set.
    ApplyRowColors(settings_.GetStyleSetData(), rows_);
    rows_.CreateGdiObjects();
    settings_.RefreshSystemColors();
    // One pixel wider at the left and top only: an invalid rectangle of 10, 20, 50, 60 gives a
    // clip of 9, 19, 50, 60. An area that merely touches the left or top edge from outside thus
    // still meets the clip.
    const RECT clip{invalid.left - 1, invalid.top - 1, invalid.right, invalid.bottom};
    {
        const FontHolder* font = settings_.GetFontHolder();
        const FontScope fontScope(canvas, font ? font->Handle() : nullptr);
        PaintHeadingsAndRows(canvas, clip);
    }
    DrawBlank(layout_.headingFiller, rows_.GetBackBrush(), canvas, clip);
    PaintScrollBars(canvas, clip);
    // From here on everything lies over the cells and bars, so it has to be drawn after them.
    QVDrawFrameRect(canvas, settings_.GetControlRect(), settings_.GetFramePen());
    groups_->PaintSplitter(canvas, clip);
    DrawFocusFrame(&canvas);
    DrawDragFeedback(canvas);
    // MoveSourceToRow and MoveWorkingCursor rely on the bookmarks of the slots only once this is
    // set. A paint that was cut short by a rebinding does not set it.
    layout_.painted = true;

    // The real scroll bars are windows of their own, so they are repainted separately, and only
    // when the whole control was invalid. Update makes them paint now instead of with a later
    // message.
    if (invalid == bounds && HasScrollBarWindows() && !groups_->IsPaintingUnclipped()) {
        for (const WindowRef bar : {horizontalBar_->GetWindow(), verticalBar_->GetWindow()}) {
            bar.Invalidate();
            bar.Update();
        }
    }
}

void CQVGridEngine::PaintHeadingsAndRows(Canvas& canvas, const RECT& clip) {
    // Lives to the end of the function, so the corners and record selectors are painted with the
    // heading colours in force too.
    const HeadColorsScope headColors(settings_, rows_);
    const bool hasGroups = groups_->GetGroupCount() > 0;
    // Has to follow headColors, so that the face brush is asked for while the style set's colour
    // is in force.
    settings_.UpdateButtonGlyphs(control_.GetEnabled(), kDisabledGlyphColor, control_.GetForeColor(),
                                 settings_.GetFaceBrush().color);
    groups_->PaintHeaders(canvas, clip);

    const bool realBars = settings_.IsUserMode() && HasScrollBarWindows();
    DrawBlank(layout_.scrollBarCorner, realBars ? QVBrushScrollBar() : rows_.GetBackBrush(), canvas, clip);
    if (hasGroups) {
        settings_.ApplyBevelObjects(layout_.headingCorner);
        layout_.headingCorner.Draw(canvas, clip);
    } else {
        DrawBlank(layout_.headingCorner, rows_.GetBackBrush(), canvas, clip);
    }
    rows_.PaintRecordSelectors(canvas, clip, hasGroups);
}

// The bars are chosen by exclusion. In user mode a style of None passes the first test and then
// both of the others, so both bars are asked to paint; outside user mode it paints neither.
void CQVGridEngine::PaintScrollBars(Canvas& canvas, const RECT& clip) const {
    const ScrollBarsStyle bars = options_.scrollBars;
    if (bars == ScrollBarsStyle::None && !settings_.IsUserMode()) return;
    if (bars != ScrollBarsStyle::Vertical) horizontalBar_->Paint(canvas, clip);
    if (bars != ScrollBarsStyle::Horizontal) verticalBar_->Paint(canvas, clip);
}

// With a canvas the frame becomes part of a paint; with null it is drawn straight onto the grid
// window, if there is one.
void CQVGridEngine::DrawFocusFrame(Canvas* canvas) {
    const int slot = rows_.GetCurrentSlot();
    if (!focus_.shown || navigation_.currentRowDeleted || slot < 0 || groups_->GetGroupCount() == 0 ||
        rows_.GetRowCount() == 0) {
        return;
    }
    const RECT band = layout_.dataBand;
    const RECT columns = groups_->GetColumnsExtent();
    const RECT row = rows_.GetSlotRect(slot);
    // The part of the columns that lies within the data band: a band from 20 to 300 and columns
    // from -50 to 250 give a frame from 20 to 250. Columns scrolled out of the band altogether
    // give an empty frame, and nothing is drawn.
    RECT frame{std::max(band.left, columns.left), row.top + 1, std::min(band.right, columns.right), row.bottom};
    // Kept before the frame shrinks to a single cell, because the clip below goes by the width of
    // the row.
    const int rowRight = frame.right;
    if (frame.right <= frame.left) return;

    // Only button and check box cells have the frame within the cell; for others it surrounds the
    // row.
    if (CQVColumn* column = CurrentColumn(); column && (column->IsButtonStyle() || column->IsCheckBoxStyle())) {
        frame = QVDeflateRectSides(column->GetSlotCell(slot).GetRect(), 1, true, true, false, false);
        if (column->IsButtonStyle()) frame = Inflate(frame, -kButtonFocusInset, -kButtonFocusInset);
    }

    // The grid window does not keep out of its children, and a cell may lie under the record selectors.
    const auto draw = [&](Canvas& target) {
        const ClipScope clip(target, {band.left, band.top, rowRight, band.bottom});
        target.FocusRect(frame);
    };
    if (canvas) {
        draw(*canvas);
    } else if (GridWindow().Exists()) {
        WindowCanvas window(GridWindow().Handle());
        draw(window);
    }
}

HBRUSH CQVGridEngine::OnCtlColorEditor(Canvas& canvas) {
    const int slot = rows_.GetCurrentSlot();
    const CQVColumn* column = CurrentColumn();
    // Without a current cell there are no colours to look up, and the text colours of the canvas
    // stay as they are.
    if (slot < 0 || !column) return canvas.LendBrush(QVBrushWhite);

    // From the narrowest scope to the widest; the first set that has a colour wins. Fore and back
    // are searched separately, so the cell's set may give the back colour while the column's gives
    // the text colour.
    const StyleSetChain styleSets{settings_.GetActiveCellStyleSetData(),
                                  rows_.GetActiveRowStyleSetData(),
                                  column->GetCellStyleSetData(slot),
                                  column->GetStyleSetData(),
                                  groups_->GetGroupAt(currentCell_.group)->GetStyleSetObject(),
                                  settings_.GetStyleSetData()};
    // Used only if no style set has the colour. The column's own colour goes before that of the
    // row.
    const OLE_COLOR plainFore = column->GetHasForeColor() ? column->GetForeColor() : rows_.GetRowForeColor(slot);
    const OLE_COLOR plainBack = column->GetHasBackColor() ? column->GetBackColor() : rows_.GetRowBackColor(slot);
    const COLORREF back = Control::TranslateColor(FirstBackColor(styleSets).value_or(plainBack));
    canvas.SetTextColor(Control::TranslateColor(FirstForeColor(styleSets).value_or(plainFore)));
    // The same colour as the brush, so that the background behind the text matches the rest of the
    // editor.
    canvas.SetBackColor(back);
    return canvas.LendBrush(Brush::Solid(back));
}

}  // namespace lattix
