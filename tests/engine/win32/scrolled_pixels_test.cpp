// Scrolling moves pixels and repaints little. Whatever it leaves on the screen must be what a full paint would draw.
#include "engine/grid_scroll_bar.h"
#include "support/grid_fixture.h"
#include "support/win32/pixels.h"

namespace lattix::test {
namespace {

class ScrolledPixels : public GridTest {
protected:
    // Runs the codes in one sequence, each from where the previous one left the grid, so a failure
    // at step 4 also depends on steps 0 to 3. The position is passed with every code, though in
    // Win32 only the thumb codes carry one.
    void ExpectCleanAfter(WindowRef bar, std::initializer_list<int> codes) const {
        int step = 0;
        for (const int code : codes) {
            user::Scroll(bar, code, CQVScrollBar::kLastThumb);
            // The snapshot has to come before Invalidate. Afterwards the window is painted afresh,
            // and whatever the scrolling left behind would no longer be in the picture.
            const Pixels scrolled(Grid().Window());
            Grid().Window().Invalidate();
            EXPECT_EQ(Difference(scrolled, Pixels(Grid().Window())), "") << "step " << step;
            ++step;
        }
    }
    void ExpectCleanRows() const {
        ExpectCleanAfter(VerticalBarOf(Grid()),
                         {SB_LINEDOWN, SB_LINEDOWN, SB_LINEUP, SB_LINEUP, SB_PAGEDOWN, SB_THUMBPOSITION, SB_LINEUP,
                          SB_LINEDOWN, SB_PAGEUP, SB_PAGEUP, SB_PAGEUP});
    }
    void ExpectCleanColumns() const {
        ExpectCleanAfter(HorizontalBarOf(Grid()),
                         {SB_LINERIGHT, SB_LINELEFT, SB_THUMBPOSITION, SB_LINELEFT, SB_LINELEFT});
    }

private:
    // Gives the bounds of all differing pixels as text, so that a failure says where to look, and
    // an empty string if there are none. Right and bottom are exclusive: a difference at (3, 5)
    // adds the rectangle {3, 5, 4, 6}.
    static std::string Difference(const Pixels& a, const Pixels& b) {
        RECT bounds{};
        for (int y = 0; y < a.Size().cy; ++y) {
            for (int x = 0; x < a.Size().cx; ++x) {
                if (a.At(x, y) != b.At(x, y)) bounds = Union(bounds, {x, y, x + 1, y + 1});
            }
        }
        return IsEmpty(bounds)
                   ? ""
                   : testing::PrintToString(std::vector{bounds.left, bounds.top, bounds.right, bounds.bottom});
    }
};

TEST_F(ScrolledPixels, PlainGrid) {
    MakeGrid(30, 8);
    ExpectCleanRows();
    ExpectCleanColumns();
}

TEST_F(ScrolledPixels, FocusSelectionAddNewRowAndSplitter) {
    MakeGrid(30, 8, {{"AllowAddNew", true}, {"SplitterVisible", true}}).Focus();
    Column(0).Put("Style", CellStyle::CheckBox);
    Grid().Put("Row", 1);
    Grid().Get("SelBookmarks").Call("Add", Grid().Call("RowBookmark", 3));
    ExpectCleanRows();
    ExpectCleanColumns();
    Grid().Put("SplitterPos", 1);
    // The columns are scrolled a second time because the first pass ran before SplitterPos was
    // set.
    ExpectCleanColumns();
}

// In many rows most pages leave the thumb where it was, and the others must still move it.
TEST_F(ScrolledPixels, ThumbInManyRows) {
    MakeGrid(3000, 2);
    ExpectCleanAfter(VerticalBarOf(Grid()), {SB_PAGEDOWN, SB_PAGEDOWN, SB_PAGEDOWN, SB_PAGEDOWN, SB_PAGEDOWN,
                                             SB_PAGEDOWN, SB_PAGEDOWN, SB_LINEUP, SB_PAGEUP, SB_PAGEUP, SB_LINEDOWN});
}

}  // namespace
}  // namespace lattix::test
