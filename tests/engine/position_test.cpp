// The properties and methods that tell or change where the grid stands.
#include <climits>

#include "data/cursor_calls.h"
#include "support/grid_fixture.h"
#include "support/row_sources.h"

namespace lattix::test {
namespace {

// Tests compare row numbers in the whole list, which the helpers get by turning bookmarks into row
// indexes. The grid's own Row can't serve for that: it counts slots from the top row shown and is
// -1 while the current row is scrolled out of view.
class PositionTest : public GridTest {
protected:
    Value BookmarkOf(int row) const { return Grid().Call("AddItemBookmark", row); }
    int RowOf(const Value& bookmark) const { return Grid().Call("AddItemRowIndex", bookmark).Int(); }
    int TopRow() const { return RowOf(Grid().Get("FirstRow")); }
    int CurrentRow() const { return RowOf(Grid().Get("Bookmark")); }

    Value At(const char* method, const Spot& spot) const {
        return Grid().Call(method, static_cast<float>(spot.point.x), static_cast<float>(spot.point.y));
    }

    // The cell in slot 0 stands for the whole column. Both its edges must lie between the selector
    // and x = 400, so a column that is cut off at the right does not count as in view.
    bool IsInView(int column) const {
        const RECT cell = CellRect(Grid(), 0, column);
        return cell.left > Selector(0).point.x && cell.right < 400;
    }
};

TEST_F(PositionTest, ColCountsInCollectionOrderAndScrollsTheColumnIntoView) {
    MakeGrid(30, 9);
    Column(1).Put("Position", 8);
    // Positions of nine columns run from 0 to 8, so these three leave the order as it is.
    for (const int ignored : {9, 99, -1}) Column(2).Put("Position", ignored);
    // Col takes the index in the collection, not the position. Column 1 now stands last, so the
    // grid has to scroll to show it.
    Grid().Put("Col", 1);
    Grid().Put("Row", 2);
    EXPECT_EQ(Grid().Get("Col"), 1);
    EXPECT_EQ(Grid().Get("Grp"), 1);
    EXPECT_EQ(Editor().Text(), "r2c1");
    EXPECT_TRUE(IsInView(1));
    // ColPosition goes from a position to an index: position 8 holds column 1, and position 1
    // holds column 2, which moved up. A position without a column gives -1.
    EXPECT_EQ(Grid().Call("ColPosition", 8), 1);
    EXPECT_EQ(Grid().Call("ColPosition", 1), 2);
    EXPECT_EQ(Grid().Call("ColPosition", 9), -1);
    EXPECT_EQ(Grid().Call("GrpPosition", 0), -1);

    Column(3).Put("Visible", false);
    // Two are out of range and column 3 is hidden, so Col stays 1.
    for (const int refused : {-1, 9, 3}) Grid().Put("Col", refused);
    // Row 2 leaves the screen here. The Put that follows is then ignored too, although column 0 is
    // a valid one.
    Grid().Call("Scroll", 0, 10);
    Grid().Put("Col", 0);
    EXPECT_EQ(Grid().Get("Col"), 1);
    EXPECT_EQ(Grid().Get("Row"), -1);
}

TEST_F(PositionTest, FirstRowScrollsWithoutMovingTheCurrentRow) {
    MakeGrid(500);
    // The order covers long jumps, a single step back (300 to 299) and the last row, which
    // FirstRow puts at the top even though Scroll would stop a full page before the end.
    for (const int row : {3, 300, 299, 499, 40, 0}) {
        Grid().Put("FirstRow", BookmarkOf(row));
        EXPECT_EQ(TopRow(), row);
        EXPECT_EQ(TextInSlot(Grid(), 0), CellName(row, 0));
        EXPECT_EQ(CurrentRow(), 0);
    }
    // An empty bookmark changes nothing: row 0 is still at the top, so the current row is still in
    // slot 0.
    Grid().Put("FirstRow", Value());
    EXPECT_EQ(Grid().Get("Row"), 0);
}

TEST_F(PositionTest, FirstRowIgnoresThePlaceBeforeTheRowsInAWebPage) {
    Form page({.browser = FormOptions::Browser::Document2});
    const HostedControl& grid = AddFilledGrid(page, 50, 1);
    grid.Call("Scroll", 0, 30);
    grid.Put("FirstRow", Variant::Bytes(AsBookmark(StandardBookmark::Beginning).Bytes()));
    EXPECT_EQ(TextInSlot(grid, 0), "r30c0");
}

TEST_F(PositionTest, ANegativeSplitterPosFromDesignTimeFreezesNothing) {
    // The value comes with the properties that the grid is made with and reads back as 0, whereas
    // putting a negative one later raises an error.
    MakeGrid(2, 9, {{"SplitterPos", -2}}).Call("Scroll", 3, 0);
    EXPECT_EQ(Grid().Get("SplitterPos"), 0);
    EXPECT_EQ(Column(0).Get("Position"), 0);
}

TEST_F(PositionTest, TheMoveMethodsAndBookmarkMoveTheCurrentRowAndStopAtTheEnds) {
    MakeGrid(100);
    const auto expectRow = [&](int row) {
        EXPECT_EQ(CurrentRow(), row);
        EXPECT_EQ(Column(0).Get("Text"), CellName(row, 0));
        // Row must name a slot on the screen for this to hold, so each move also has to scroll the
        // current row into view.
        EXPECT_EQ(Grid().Call("RowBookmark", Grid().Get("Row")), BookmarkOf(row));
    };
    // Each step starts from the row that the step before it reached, so the order matters.
    for (const auto& [method, row] : {std::pair{"MovePrevious", 0},
                                      {"MoveNext", 1},
                                      {"MoveLast", 99},
                                      {"MoveNext", 99},
                                      {"MovePrevious", 98},
                                      {"MoveFirst", 0}}) {
        Grid().Call(method);
        expectRow(row);
    }
    // These add up as well: 0 + 50 = 50, then 50 - 3 = 47. From 47, INT_MAX would overflow a plain
    // sum and must end on row 99.
    for (const auto& [rows, row] : {std::pair{50, 50}, {-3, 47}, {INT_MAX, 99}, {INT_MIN, 0}}) {
        Grid().Call("MoveRecords", rows);
        expectRow(row);
    }
    Grid().Put("Bookmark", BookmarkOf(70));
    expectRow(70);
}

// The add-new row shows below the last row where there is room for both; a grid with room for one row shows the last.
TEST_F(PositionTest, MoveLastShowsTheLastRowAlsoWhereTheAddNewRowHasNoRoomBelowIt) {
    MakeGrid(100, 3, {{"AllowAddNew", true}});
    const int rowHeight = Grid().Get("RowHeight").Int();
    for (const int wholeRows : {1, 2, 5}) {
        Grid().Host().Place({0, 0, 400, (wholeRows + 1) * rowHeight + rowHeight / 2});
        user::Pump();
        // Going back to the top makes MoveLast scroll anew at each height.
        Grid().Call("MoveFirst");
        Grid().Call("MoveLast");
        EXPECT_EQ(CurrentRow(), 99) << wholeRows;
        EXPECT_EQ(Grid().Call("RowBookmark", Grid().Get("Row")), BookmarkOf(99)) << wholeRows;
        // With five whole rows the top is 100 - 5 + 1 = 96: rows 96 to 99 and the add-new row. For
        // one row the sum would give 100, which is past the last row.
        if (wholeRows > 1) {
            EXPECT_EQ(TopRow(), 100 - wholeRows + 1) << wholeRows;
        }
    }
}

TEST_F(PositionTest, GetBookmarkCountsFromTheCurrentRowAndMovesNothing) {
    MakeGrid(100).Call("MoveRecords", 50);
    const int top = TopRow();
    // The last offset reaches row 50 + top - 51 = top - 1, just above the screen, while -50 and 49
    // reach the first and last rows.
    for (const int rows : {0, -1, 1, -50, 49, top - 51}) EXPECT_EQ(RowOf(Grid().Call("GetBookmark", rows)), 50 + rows);
    for (const int rows : {-51, 50, INT_MAX}) EXPECT_EQ(Grid().Call("GetBookmark", rows).Type(), VT_EMPTY);
    // Scrolling up by one shows the row just asked for, which proves that reading it did not upset
    // the rows held for the screen.
    Grid().Call("Scroll", 0, -1);
    EXPECT_EQ(TextInSlot(Grid(), 0), CellName(top - 1, 0));
    EXPECT_EQ(CurrentRow(), 50);
}

TEST_F(PositionTest, GetBookmarkWorksInsideRowLoaded) {
    MakeGrid(100);
    // The current row stays 0 throughout, so an offset equals a row number. The handler asks for
    // distant rows while the grid is still loading its own.
    Grid().On("RowLoaded", [&](const FiredEvent&) {
        for (const int row : {33, 80}) EXPECT_EQ(RowOf(Grid().Call("GetBookmark", row)), row);
    });
    for (const int rows : {30, 1, -1, 20}) {
        // The expected top is worked out before scrolling: 30, 31, 30 and then 50. Every slot must
        // hold its own row despite the handler's reads.
        const int top = TopRow() + rows;
        Grid().Call("Scroll", 0, rows);
        for (int slot = 0; slot < 5; ++slot) EXPECT_EQ(RowOf(Grid().Call("RowBookmark", slot)), top + slot);
    }
}

TEST_F(PositionTest, ScrollStopsAtTheEnds) {
    MakeGrid(100, 9).Call("Scroll", 2, 5);
    EXPECT_EQ(Grid().Get("LeftCol"), 2);
    EXPECT_EQ(TopRow(), 5);
    // Of nine columns the last four fit, so LeftCol stops at 5, and the rows stop where the last
    // page is full.
    Grid().Call("Scroll", 100, INT_MAX);
    EXPECT_EQ(Grid().Get("LeftCol"), 5);
    EXPECT_EQ(TopRow(), 100 - Grid().Get("VisibleRows").Int());
    Grid().Call("Scroll", -100, INT_MIN);
    EXPECT_EQ(Grid().Get("LeftCol"), 0);
    EXPECT_EQ(TopRow(), 0);
}

TEST_F(PositionTest, LeftColScrollsPastFrozenColumnsWhichStay) {
    MakeGrid(5, 9).Put("LeftCol", 3);
    EXPECT_EQ(Grid().Get("LeftCol"), 3);
    Grid().Put("LeftCol", 0);
    const int left = Column(0).Get("Left").Int();

    Grid().Put("SplitterPos", 2);
    Grid().Put("LeftCol", 5);
    // Column 1 is frozen, so this scrolls nothing and column 5 stays first after the frozen ones.
    // Those two take 160 together, hence left + 160.
    Grid().Put("LeftCol", 1);
    EXPECT_EQ(Column(0).Get("Left").Int(), left);
    EXPECT_EQ(Column(5).Get("Left").Int(), left + 160);
    Grid().Put("LeftCol", 3);
    EXPECT_EQ(Column(3).Get("Left").Int(), left + 160);
}

TEST_F(PositionTest, SplitterPosIsCheckedAndCutToWhatFits) {
    MakeGrid(5, 9).Put("SplitterPos", 8);
    EXPECT_EQ(Grid().Get("SplitterPos"), 4);
    for (const int position : {-1, 9}) EXPECT_EQ(ErrorOf([&] { Grid().Put("SplitterPos", position); }), 380);
    // Columns are 80 wide by default: 250 + 80 = 330 fits within 400, while a third would make
    // 410.
    Column(0).Put("Width", 250);
    EXPECT_EQ(Grid().Get("SplitterPos"), 2);
}

// Removing columns leaves the count as it was, and the grid lowers it by itself when it next lays them out.
TEST_F(PositionTest, AFrozenCountLeftAboveTheColumnsIsCutWithoutAnError) {
    MakeGrid(5, 4).Put("SplitterPos", 3);
    // The higher index goes first, so that the second removal is not shifted by it.
    for (const int column : {3, 2}) Grid().Get("Columns").Call("Remove", column);
    // Setting a width makes the grid lay out its columns, with three still frozen and two left.
    // ErrorOf gives 0 where nothing is raised.
    EXPECT_EQ(ErrorOf([&] { Column(0).Put("Width", 90); }), 0);
    EXPECT_EQ(Grid().Get("SplitterPos"), 2);
}

TEST_F(PositionTest, TabbingKeepsTheCurrentColumnInViewAlsoBesideFrozenOnes) {
    MakeGrid(5, 9).Focus();
    Grid().Put("Col", 0);
    for (const int frozen : {0, 2}) {
        Grid().Put("SplitterPos", frozen);
        for (int step = 1; step <= 16; ++step) {
            user::Press(VK_TAB, step > 8 ? kShift : 0);
            // Eight Tabs lead to column 8 and eight with Shift lead back: step 9 expects 16 - 9 =
            // 7 and step 16 expects 0, where the next round starts.
            const int column = step > 8 ? 16 - step : step;
            ASSERT_EQ(Grid().Get("Col"), column) << frozen << " frozen, step " << step;
            EXPECT_TRUE(IsInView(column)) << frozen << " frozen, step " << step;
        }
    }
}

TEST_F(PositionTest, WhereIsNamesThePartUnderAPointAlsoWhenScrolled) {
    MakeGrid(3, 9, {{"Caption", "Title"}});
    for (const int left : {0, 2}) {
        Grid().Put("LeftCol", left);
        // The points follow the leftmost column shown. Slot 3 lies below the three rows and gives
        // 6 both at the selectors and at the cells; area 2, a group heading, needs a group and is
        // tested with the containing methods.
        const std::pair<Spot, int> cases[] = {
            {Grid().At(500, Cell(0, left).point.y), 0},
            {Grid().At(200, 4), 1},
            {Heading(left), 3},
            {Grid().At(Selector(0).point.x, Heading(left).point.y), 4},
            {Selector(2), 5},
            {Selector(3), 6},
            {Cell(3, left), 6},
            {Cell(2, left), 7},
        };
        for (const auto& [spot, area] : cases) EXPECT_EQ(At("WhereIs", spot), area) << left;
    }
}

TEST_F(PositionTest, TheContainingMethodsAnswerIndexesAndSlots) {
    MakeGrid(3, 3);
    // Index and position now differ, so an answer that gave positions would fail below.
    Column(0).Put("Position", 2);
    EXPECT_EQ(At("ColContaining", Heading(0)), 0);
    EXPECT_EQ(At("ColContaining", Cell(1, 2)), 2);
    EXPECT_EQ(At("ColContaining", Cell(3, 2)), -1);
    // Without a y, only the horizontal place decides.
    EXPECT_EQ(Grid().Call("ColContaining", Heading(1).point.x), 1);
    EXPECT_EQ(Grid().Call("ColContaining", 390), -1);
    EXPECT_EQ(Grid().Call("GrpContaining", Heading(1).point.x), -1);
    EXPECT_EQ(Grid().Call("RowContaining", Grid().Call("RowTop", 2)), 2);
    EXPECT_EQ(Grid().Call("RowContaining", Grid().Call("RowTop", 3)), -1);
    EXPECT_EQ(Grid().Call("RowBookmark", 3).Type(), VT_EMPTY);

    // The new group takes in the existing columns, so column 2's heading now answers group 0
    // instead of -1.
    Grid().Get("Groups").Call("Add", 0);
    EXPECT_EQ(At("WhereIs", GroupHeadingSpot(Grid(), 0)), 2);
    EXPECT_EQ(At("WhereIs", Heading(1)), 3);
    EXPECT_EQ(Grid().Call("GrpContaining", Heading(2).point.x), 0);
}

TEST_F(PositionTest, CoordinatesAreInTheContainersUnits) {
    Form form({.units = FormOptions::Units::Twips});
    HostedControl& grid = form.AddDesigned(ControlType::Grid, {{"DataMode", 2}, {"Cols", 2}});
    for (const char* item : {"a\tb", "c\td"}) grid.Call("AddItem", item);
    // The added 60 twips, 4 pixels at 96 dpi, move the point off the edge and into the cell.
    const float x = static_cast<float>(grid.Get("Columns").Item(1).Get("Left").Number()) + 60;
    const float y = static_cast<float>(grid.Call("RowTop", 1).Number()) + 60;
    // The top of the second row is far less than 400 in pixels, so this shows that the answer is
    // in twips.
    EXPECT_GT(y, 400);
    EXPECT_EQ(grid.Call("ColContaining", x, y), 1);
    EXPECT_EQ(grid.Call("RowContaining", y), 1);
    // Widths are held in whole pixels: at 15 twips each, 1507 becomes 100 pixels and reads back as
    // about 1500.
    grid.Put("ResizeWidth", 1507);
    EXPECT_NEAR(grid.Get("ResizeWidth").Number(), 1500, 1);
}

TEST_F(PositionTest, IsAddRowHoldsOnTheRowAfterTheLastBeforeAnythingIsTyped) {
    MakeGrid(2, 2, {{"AllowAddNew", true}}).Put("Row", 1);
    EXPECT_EQ(Grid().Call("IsAddRow"), false);
    Grid().Put("Row", 2);
    EXPECT_EQ(Grid().Call("IsAddRow"), true);
}

TEST_F(PositionTest, ForbiddingUpdatesClosesTheEditorWithoutWritingItsText) {
    MakeGrid().Focus();
    Grid().Put("Col", 0);
    user::Type("new");
    // Clearing after the typing leaves only what the change of AllowUpdate fires.
    Grid().Events().Clear();
    Grid().Put("AllowUpdate", false);
    EXPECT_FALSE(Editor().Exists());
    EXPECT_EQ(Grid().Get("Col"), -1);
    EXPECT_EQ(Grid().Events().Count("BeforeColUpdate"), 0);
}

using DistantRowsTest = RowSourceTest;

TEST_P(DistantRowsTest, BookmarksTheTopRowAndRangesReachBeyondTheScreen) {
    HostedControl& grid = Add(ControlType::Grid, NumberedRows(90, 2), {{"SelectTypeRow", 3}});
    const auto textAt = [&](const Value& bookmark) { return grid.Get("Columns").Item(0).Call("CellText", bookmark); };
    // This row is the start of the range that the Shift click ends. It is also the current row, so
    // the offset 60 means row 60.
    user::Click(SelectorSpot(grid, 0));
    const Value distant = grid.Call("GetBookmark", 60);
    EXPECT_EQ(textAt(distant), "r60c0");

    grid.Put("FirstRow", distant);
    EXPECT_EQ(TextInSlot(grid, 1), "r61c0");
    // Slot 2 now shows row 62, so the range covers rows 0 to 62, which makes 63, most of them
    // never shown.
    user::Click(SelectorSpot(grid, 2), Button::Left, kShift);
    const Value selected = grid.Get("SelBookmarks");
    ASSERT_EQ(selected.Get("Count"), 63);
    for (const int row : {0, 30, 62}) EXPECT_EQ(textAt(selected.Item(row)), CellName(row, 0));

    grid.Call("Scroll", 0, -20);
    EXPECT_EQ(TextInSlot(grid, 0), "r40c0");
    grid.Put("FirstRow", selected.Item(0));
    EXPECT_EQ(TextInSlot(grid, 0), "r0c0");
    // Row 30 is off the screen here, and its second column must still read that row's own text.
    grid.Put("Bookmark", selected.Item(30));
    EXPECT_EQ(grid.Get("Columns").Item(1).Get("Text"), "r30c1");
}

FROM_EACH_ROW_SOURCE(DistantRowsTest);

}  // namespace
}  // namespace lattix::test
