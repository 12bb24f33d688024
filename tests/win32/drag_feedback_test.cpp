// Lines and frames are drawn by inversion, so any slip in their bookkeeping stays on the screen.
#include "support/grid_fixture.h"
#include "support/win32/pixels.h"

namespace lattix::test {
namespace {

using DragFeedbackTest = GridTest;

TEST_F(DragFeedbackTest, ShowsDuringADragAndLeavesNoTraceEvenAfterARepaint) {
    MakeGrid(20, 3, {{"SplitterVisible", true}, {"SelectTypeCol", SelectionType::None}, {"AllowColumnSwapping", 0}});
    user::Click(Selector(0));
    const RECT cell = CellRect(Grid(), 1, 0);
    // Four places to start from: the right edge of a heading, the bottom edge of a row, the
    // heading itself and a point just inside a cell.
    for (const Spot& start : {Grid().At(cell.right - 1, Heading(0).point.y), Grid().At(10, cell.bottom - 1), Heading(0),
                              Grid().At(cell.left + 1, cell.top + 5)}) {
        const Pixels before(Grid().Window());
        user::MouseDown(start);
        user::MoveTo(Cell(3, 1));
        // Repaints part of the window in mid-drag without erasing it. A line that the repaint
        // wiped out would be inverted back into view by the next move if the control did not allow
        // for it.
        Grid().Window().Invalidate({0, 60, 150, 130}, false);
        user::MoveTo(Cell(4, 2));
        EXPECT_FALSE(Pixels(Grid().Window()) == before);
        // Cancels the drag before the button goes up, so that nothing is resized or moved and the
        // old picture must return exactly.
        Grid().Window().Send(WM_CANCELMODE);
        user::MouseUp(Cell(4, 2));
        EXPECT_TRUE(Pixels(Grid().Window()) == before) << start.point.x << ", " << start.point.y;
    }
}

TEST_F(DragFeedbackTest, TheFirstClickLeavesNoFocusFrameOnAStyledRow) {
    MakeGrid().Get("StyleSets").Item("Current").Put("BackColor", 0xCCF4FF);
    Grid().Put("ActiveRowStyleSet", "Current");
    user::Click(Cell(2, 1));
    Grid().Window().TakeFocus();
    const Pixels shown(Grid().Window());
    // A full repaint removes leftovers of an inverted frame, so the two pictures would differ if
    // there were one.
    Grid().Window().Invalidate();
    EXPECT_TRUE(Pixels(Grid().Window()) == shown);
}

}  // namespace
}  // namespace lattix::test
