#include "engine/grid_scroll_bar.h"
#include "support/grid_fixture.h"

namespace lattix::test {
namespace {

class Scrolling : public GridTest {
protected:
    void Vertically(int code, int thumb = 0) const { user::Scroll(VerticalBarOf(Grid()), code, thumb); }
    void Horizontally(int code, int thumb = 0) const { user::Scroll(HorizontalBarOf(Grid()), code, thumb); }
    int VisibleRows() const { return Grid().Get("VisibleRows").Int(); }

    void ExpectRowsFrom(int first) const {
        for (int slot = 0; slot < VisibleRows(); ++slot) ASSERT_EQ(TextInSlot(Grid(), slot), CellName(first + slot, 0));
    }

    // The columns whose left edge is in view, from left to right.
    std::string ColumnsInView() const {
        std::map<int, std::string> byLeft;
        for (int index = 0; index < Grid().Get("Cols").Int(); ++index) {
            const int left = Column(index).Get("Left").Int();
            if (left > 0 && left < Grid().Window().ClientRect().right) byLeft[left] = std::to_string(index);
        }
        std::string columns;
        for (const auto& entry : byLeft) columns += entry.second;
        return columns;
    }
};

TEST_F(Scrolling, LinesAndPagesMoveTheViewAndStopAtBothEnds) {
    MakeGrid(30);
    const int page = VisibleRows();
    const int last = 30 - page;
    const std::pair<int, int> steps[] = {
        {SB_LINEUP, 0},          {SB_LINEDOWN, 1},    {SB_LINEDOWN, 2},    {SB_LINEUP, 1},
        {SB_PAGEDOWN, 1 + page}, {SB_PAGEDOWN, last}, {SB_LINEDOWN, last}, {SB_PAGEUP, last - page},
        {SB_TOP, last - page},   {SB_PAGEUP, 0},
    };
    for (const auto& [code, first] : steps) {
        SCOPED_TRACE("code " + std::to_string(code) + " to row " + std::to_string(first));
        Vertically(code);
        ExpectRowsFrom(first);
    }
    EXPECT_EQ(Column(0).Get("Text"), "r0c0");
}

TEST_F(Scrolling, OneLineReadsOneRowBetweenTheTwoEvents) {
    MakeGrid(50);
    for (const int code : {SB_LINEDOWN, SB_LINEDOWN, SB_LINEUP}) {
        Vertically(code);
        EXPECT_EQ(Grid().Events().TakeNames(), (Texts{"Scroll", "RowLoaded", "ScrollAfter"}));
    }
    Vertically(SB_THUMBTRACK, 9000);
    Vertically(SB_ENDSCROLL);
    EXPECT_EQ(Grid().Events().Take(), Texts{});

    Grid().On("Scroll", [](const FiredEvent& event) { event.Set("Cancel", 2); });
    Vertically(SB_PAGEDOWN);
    EXPECT_EQ(Grid().Events().TakeNames(), Texts{"Scroll"});
    ExpectRowsFrom(1);
}

TEST_F(Scrolling, TheThumbMapsOntoTheRows) {
    MakeGrid(0, 1).Put("Redraw", false);
    for (int row = 0; row < 40000; ++row) Grid().Call("AddItem", CellName(row, 0));
    Grid().Put("Redraw", true);
    const int last = 40000 - VisibleRows();

    Vertically(SB_THUMBPOSITION, CQVScrollBar::kLastThumb);
    ExpectRowsFrom(last);
    EXPECT_EQ(VerticalBarOf(Grid()).Send(SBM_GETPOS), CQVScrollBar::kLastThumb);
    Vertically(SB_THUMBPOSITION, CQVScrollBar::kLastThumb / 7);
    ExpectRowsFrom((last + 3) / 7);

    Grid().Events().Clear();
    Vertically(SB_THUMBPOSITION, CQVScrollBar::kLastThumb / 7);
    EXPECT_EQ(Grid().Events().Count("RowLoaded"), 0);
}

TEST_F(Scrolling, AutomaticBarsComeAndGoWithTheNeedForThem) {
    MakeGrid(3, 3);
    EXPECT_FALSE(VerticalBarOf(Grid()).IsVisible());
    EXPECT_FALSE(HorizontalBarOf(Grid()).IsVisible());

    for (int row = 0; row < 20; ++row) Grid().Call("AddItem", "more");
    Column(2).Put("Width", 300);
    user::Pump();
    EXPECT_TRUE(VerticalBarOf(Grid()).IsVisible());
    EXPECT_TRUE(HorizontalBarOf(Grid()).IsVisible());

    Grid().Host().Place({10, 10, 610, 510});
    user::Pump();
    EXPECT_FALSE(VerticalBarOf(Grid()).IsVisible());
    EXPECT_FALSE(HorizontalBarOf(Grid()).IsVisible());
    EXPECT_EQ(TextInSlot(Grid(), 22), "more");
}

TEST_F(Scrolling, TheScrollBarsPropertyChoosesTheBars) {
    MakeGrid(30, 8);
    for (const int style : {0, 1, 2, 3}) {
        Grid().Put("ScrollBars", style);
        user::Pump();
        EXPECT_EQ(HorizontalBarOf(Grid()).IsVisible(), (style & 1) != 0) << style;
        EXPECT_EQ(VerticalBarOf(Grid()).IsVisible(), (style & 2) != 0) << style;
    }
}

TEST_F(Scrolling, ColumnsScrollWholeAndPastTheFrozenOnes) {
    MakeGrid(3, 8);
    EXPECT_EQ(ColumnsInView(), "01234");
    Horizontally(SB_PAGERIGHT);
    EXPECT_EQ(ColumnsInView(), "12345");
    Horizontally(SB_LINELEFT);

    Grid().Put("Col", 3);
    Grid().Put("SplitterPos", 2);
    Horizontally(SB_LINERIGHT);
    EXPECT_EQ(ColumnsInView(), "01345");
    Horizontally(SB_THUMBPOSITION, CQVScrollBar::kLastThumb);
    EXPECT_EQ(ColumnsInView(), "0167");
    EXPECT_EQ(Grid().Get("Col"), 3);
    Horizontally(SB_LINELEFT);
    EXPECT_EQ(ColumnsInView(), "01567");
    Horizontally(SB_THUMBPOSITION, 0);
    EXPECT_EQ(ColumnsInView(), "01234");
    EXPECT_EQ(Grid().Get("Col"), 3);
}

TEST_F(Scrolling, AScrolledViewSurvivesANewLayout) {
    MakeGrid(30, 8);
    Horizontally(SB_LINERIGHT);
    Vertically(SB_LINEDOWN);
    Grid().Put("RecordSelectors", false);
    Grid().Put("RecordSelectors", true);
    Grid().Put("Caption", "Orders");
    user::Pump();
    EXPECT_EQ(ColumnsInView(), "12345");
    ExpectRowsFrom(1);
}

TEST_F(Scrolling, AHandlerMayPullTheGridFromUnderAScroll) {
    const std::function<void(HostedControl&)> deeds[] = {
        [](HostedControl& grid) { grid.Call("RemoveAll"); },
        [](HostedControl& grid) { grid.Get("Columns").Call("RemoveAll"); },
        [](HostedControl& grid) {
            grid.Host().Place({10, 10, 100, 40});
            user::Pump();
        },
        [](HostedControl& grid) { grid.Release(); },
    };
    for (const auto& deed : deeds) {
        for (const char* event : {"Scroll", "RowLoaded"}) {
            for (const int code : {SB_LINEDOWN, SB_PAGEDOWN}) {
                HostedControl& grid = MakeGrid(25, 2);
                grid.Host().Place({10, 10, 410, 210});
                bool done = false;
                grid.On(event, [&](const FiredEvent&) {
                    if (!std::exchange(done, true)) deed(grid);
                });
                Vertically(code);
                EXPECT_TRUE(done);
                grid.Release();
            }
        }
    }
}

}  // namespace
}  // namespace lattix::test
