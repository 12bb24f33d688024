// The two style cascades: the screen's, read from what a paint leaves in the cells, and that of printing and export.
#include "common/drawing.h"
#include "model/layout_fixture.h"

namespace lattix::test {
namespace {

// Gives each test one column in the first group. The levels of a cascade get different small
// numbers as colours, so an expected pair tells which level supplied the text colour and which the
// background.
class ColumnStyleTest : public LayoutFixture {
protected:
    // A style set with `color` as both colours.
    const char* Colored(const char* name, OLE_COLOR color) {
        StyleSet(name).PutForeColor(color);
        StyleSet(name).PutBackColor(color);
        // Handed back so that the call can stand as the argument that assigns the set.
        return name;
    }

    void Paint() {
        const Bitmap bitmap(SIZE{kGridRect.right, kGridRect.bottom});
        BitmapCanvas canvas(bitmap.Handle());
        Rows().CreateGdiObjects();
        column_->DrawCells(canvas, kGridRect);
    }

    // Fore and back colour.
    using Colors = std::pair<OLE_COLOR, OLE_COLOR>;
    static Colors ColorsOf(const CQVTextArea& area) { return {area.GetForeColor(), area.GetBackBrush().color}; }
    // Paints before it reads, so the answer takes in whatever the test has changed since the last
    // call.
    Colors OnScreen(int row) {
        Paint();
        return ColorsOf(row == kHeadingRow ? column_->GetHeadingArea() : column_->GetSlotCell(row));
    }
    // Needs no paint: the style is worked out when it is asked for.
    Colors InOutput(int row) const {
        const QV_CELL_STYLE style = column_->GetCellStyle(row);
        return {style.foreColor, style.backColor};
    }

    ComPtr<CQVColumn> column_ = AddColumn();
    CQVGroup& group_ = *groups_->GetGroupAt(0);
};

TEST_F(ColumnStyleTest, EachLevelOnScreenBeatsTheOneBefore) {
    EXPECT_EQ(OnScreen(0), Colors(Rows().GetForeColorEven(), Rows().GetBackColorEven()));
    EXPECT_EQ(OnScreen(1), Colors(Rows().GetForeColorOdd(), Rows().GetBackColorOdd()));
    Put(*column_, "ForeColor", 1);
    Put(*column_, "BackColor", 1);
    EXPECT_EQ(OnScreen(0), Colors(1, 1));
    group_.SetStyleSet(Colored("Group", 2));
    EXPECT_EQ(OnScreen(0), Colors(2, 2));

    // Even without attributes, the column's style set hides the group's back colour.
    StyleSet("Blank");
    // The text colour still comes from the group, 2, while the background falls back to the
    // column's own BackColor, 1.
    column_->SetStyleSet("Blank");
    EXPECT_EQ(OnScreen(0), Colors(2, 1));
    column_->SetStyleSet(Colored("Column", 3));
    EXPECT_EQ(OnScreen(0), Colors(3, 3));
    column_->SetRowCellStyleSet(0, Colored("Cell", 4));
    EXPECT_EQ(OnScreen(0), Colors(4, 4));

    // A selected column takes the highlight colours even in row 0, whose cell has a style set of
    // its own.
    column_->SetSelectedDisplay(true);
    const Colors highlight(QVGetSysColorIfSystem(kSystemColorFlag | COLOR_HIGHLIGHTTEXT), QVBrushHighlight().color);
    EXPECT_EQ(OnScreen(0), highlight);
    Rows().SetActiveRowStyleSet(Colored("Row", 5));
    // Both sets are assigned here, but the active cell's shows only once the column is told that
    // it contains that cell. Row 1 keeps the highlight throughout.
    Settings().SetActiveCellStyleSet(Colored("Active", 6));
    EXPECT_EQ(OnScreen(0), Colors(5, 5));
    column_->SetContainsActiveCell(true);
    EXPECT_EQ(OnScreen(0), Colors(6, 6));
    EXPECT_EQ(OnScreen(1), highlight);

    // A selected check box keeps the highlight as background but not its text colour. With the 3D
    // selection style it takes the face colour instead and is drawn inverted.
    column_->SetStyleBits(CellStyle::CheckBox);
    EXPECT_EQ(OnScreen(1), Colors(1, highlight.second));
    Settings().SetRowSelectionStyle(RowSelectionStyle::ThreeD);
    EXPECT_EQ(OnScreen(1), Colors(3, Settings().GetFaceBrush().color));
    EXPECT_TRUE(column_->GetSlotCell(1).IsInverted());
    EXPECT_FALSE(column_->GetSlotCell(1).IsButton());
}

TEST_F(ColumnStyleTest, DisabledTextNeverHasTheColorOfItsBackground) {
    const COLORREF gray = QVGetSysColorIfSystem(kSystemColorFlag | COLOR_GRAYTEXT);
    control_->SetEnabled(false);
    EXPECT_EQ(OnScreen(0).first, gray);
    // With the background as gray as disabled text, the text has to move: to light gray, or to
    // dark gray where the system's gray is light gray already.
    Put(*column_, "BackColor", static_cast<int>(gray));
    Put(*column_, "HeadBackColor", static_cast<int>(gray));
    EXPECT_EQ(OnScreen(0).first, gray == kLightGray ? kDarkGray : kLightGray);
    EXPECT_EQ(OnScreen(kHeadingRow).first, OnScreen(0).first);
}

TEST_F(ColumnStyleTest, HeadingsResolveDifferentlyOnScreenAndInOutput) {
    // Output keeps the system colour as a flagged index, without turning it into an RGB value.
    EXPECT_EQ(InOutput(kHeadingRow), Colors(Rows().GetForeColor(), kSystemColorFlag | COLOR_BTNFACE));
    group_.SetHeadStyleSet(Colored("Group", 1));
    // On screen the group's heading set beats the column's HeadForeColor; in output the column's 2
    // beats the group's 1.
    Put(*column_, "HeadForeColor", 2);
    EXPECT_EQ(OnScreen(kHeadingRow), Colors(1, 1));
    EXPECT_EQ(InOutput(kHeadingRow), Colors(2, 1));

    column_->SetHeadStyleSet(Colored("Column", 3));
    StyleSet("Grid").PutBackColor(4);
    Settings().HeadStyleSet().Set(Settings().GetStyleSets(), "Grid");
    EXPECT_EQ(OnScreen(kHeadingRow), Colors(3, 3));
    // The grid's heading set reaches the output alone, where its background, 4, beats even that of
    // the column's set.
    EXPECT_EQ(InOutput(kHeadingRow), Colors(3, 4));

    Put(*column_, "Alignment", 1);
    EXPECT_EQ(column_->GetCellStyle(kHeadingRow).alignment, CaptionAlignment::Right);
    // The set is already assigned to the group, so changing it takes effect without assigning it
    // again.
    StyleSet("Group").PutAlignmentText(2);
    EXPECT_EQ(column_->GetCellStyle(kHeadingRow).alignment, CaptionAlignment::Center);
}

TEST_F(ColumnStyleTest, EachLevelInOutputBeatsTheOneBefore) {
    EXPECT_EQ(InOutput(kOutputRow), Colors(Rows().GetForeColorOdd(), Rows().GetBackColorOdd()));
    Settings().SetOutputRowEven(true);
    EXPECT_EQ(InOutput(kOutputRow), Colors(Rows().GetForeColorEven(), Rows().GetBackColorEven()));
    Settings().StyleSet().Set(Settings().GetStyleSets(), Colored("Grid", 1));
    Put(*column_, "ForeColor", 2);
    EXPECT_EQ(InOutput(kOutputRow), Colors(2, 1));
    group_.SetStyleSet(Colored("Group", 3));
    // This set has a text colour only. In output the group's background, 3, still shows through,
    // whereas on screen a column's set hides it.
    StyleSet("Column").PutForeColor(4);
    column_->SetStyleSet("Column");
    EXPECT_EQ(InOutput(kOutputRow), Colors(4, 3));

    // CellStyleSet without a row means the row being loaded, so the slot has to be set first. Slot
    // 0 keeps 4 and 3.
    Settings().SetLoadingRowSlot(kOutputRow);
    Get(*column_, "CellStyleSet", {Colored("Cell", 5)});
    Rows().SetActiveRowStyleSet(Colored("Row", 6));
    EXPECT_EQ(InOutput(kOutputRow), Colors(5, 5));
    EXPECT_EQ(InOutput(0), Colors(4, 3));
    // The active row's set counts only from here on, when the output row is declared the current
    // one.
    Settings().SetOutputRowCurrent(true);
    EXPECT_EQ(InOutput(kOutputRow), Colors(6, 6));

    // The active cell's style set takes the place of the active row's.
    StyleSet("Active").PutForeColor(7);
    Settings().SetActiveCellStyleSet("Active");
    column_->SetContainsActiveCell(true);
    // The background is the cell's 5 and not the row's 6, although the active cell's set has no
    // background.
    EXPECT_EQ(InOutput(kOutputRow), Colors(7, 5));
}

}  // namespace
}  // namespace lattix::test
