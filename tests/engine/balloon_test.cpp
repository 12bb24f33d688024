/*
 * Checks when the balloon with a cell's text appears, how large it gets and what makes it go. A
 * balloon is found by asking which window lies at a spot on the screen. RestOn sends the hover
 * ticks itself, so that the size and content tests need no waiting, while the first test relies on
 * the real timer.
 */
#include "common/messages.h"
#include "platform/desktop.h"
#include "resources/enumerations.h"
#include "support/grid_fixture.h"

namespace lattix::test {
namespace {

constexpr int kTick = 340;
constexpr int kTicksToShow = 7;

class BalloonTest : public GridTest {
protected:
    BalloonTest() { MakeGrid(5).Focus(); }

    // Gives an empty reference, for which Exists is false, when some other window lies at the
    // spot.
    static WindowRef BalloonAt(const Spot& spot) {
        const WindowRef window = WindowRef::At(spot.window.ToScreen(spot.point));
        return window.ClassName() == "QVBalloon" ? window : WindowRef();
    }

    // Without waiting for the timer.
    WindowRef RestOn(const Spot& spot) const {
        user::MoveTo(spot);
        for (int tick = 0; tick < kTicksToShow; ++tick) {
            // The tick carries the cursor's position, so the mouse has to be moved first.
            Grid().Window().Send(QVM_HoverTick, 0, PackPoint(desktop::CursorPosition()));
        }
        user::Pump();
        return BalloonAt(spot);
    }
};

TEST_F(BalloonTest, ComesOverTheCellAfterARestAndGoesWhenTheMouseLeaves) {
    user::MoveTo(Cell(2, 1));
    // Four ticks are too few and eight are enough, as the balloon needs seven.
    user::Wait(4 * kTick);
    EXPECT_FALSE(BalloonAt(Cell(2, 1)).Exists());
    user::Wait(4 * kTick);
    const WindowRef balloon = BalloonAt(Cell(2, 1));
    EXPECT_EQ(balloon.Text(), "r2c1");
    EXPECT_EQ(Width(balloon.ScreenRect()), Width(CellRect(Grid(), 2, 1)) + 1);
    EXPECT_NE(WindowRef::Focused(), balloon);

    user::MoveTo(Cell(4, 0));
    user::Wait(kTick + 60);
    EXPECT_FALSE(balloon.Exists());
}

TEST_F(BalloonTest, GrowsForALongWordAndPassesAClickOn) {
    // A word without spaces cannot be wrapped, so the balloon has to widen. It then covers the
    // cell that is clicked below.
    Grid().Call("AddItem", std::string(40, 'w'), 0);
    const WindowRef balloon = RestOn(Cell(0, 0));
    EXPECT_GT(Width(balloon.ScreenRect()), 2 * Width(CellRect(Grid(), 0, 0)));

    user::Click(Cell(0, 1));
    EXPECT_FALSE(balloon.Exists());
    EXPECT_EQ(Grid().Get("Row"), 0);
    EXPECT_EQ(Grid().Get("Col"), 1);
}

TEST_F(BalloonTest, WidensUntilItEndsAboveTheBottomOfTheScreen) {
    std::string words;
    for (int count = 0; count < 120; ++count) words += "w ";
    // The tab puts the words into column 1, which is too narrow to show them in a short balloon.
    Grid().Call("AddItem", "a\t" + words, 0);
    Column(1).Put("Width", 16);
    const RECT balloon = RestOn(Cell(0, 1)).ScreenRect();
    EXPECT_EQ(balloon.top, Grid().Window().ToScreen(CellRect(Grid(), 0, 1)).top);
    EXPECT_GT(Height(balloon), desktop::ScreenSize().cy / 3);
    EXPECT_LE(balloon.bottom, desktop::ScreenSize().cy);
}

TEST_F(BalloonTest, StaysAwayFromTheEditorCheckBoxesAndEmptyCells) {
    // The new row 5 has text in column 0 only, so Cell(5, 1) is empty.
    Grid().Call("AddItem", "only");
    Column(2).Put("Style", CellStyle::CheckBox);
    user::Click(Cell(1, 0));
    for (const Spot& spot : {Cell(1, 0), Cell(2, 2), Cell(5, 1), Heading(1)}) EXPECT_FALSE(RestOn(spot).Exists());
}

TEST_F(BalloonTest, GoesWithAKeyWithThePropertyAndWithTheGrid) {
    const std::function<void()> endings[] = {
        [] { user::Press(VK_SHIFT); },
        [&] {
            Grid().Put("BalloonHelp", false);
            Grid().Put("BalloonHelp", true);
        },
        [&] { Grid().Release(); },
    };
    int slot = 1;
    for (const auto& end : endings) {
        // A new row each time, so that the mouse really moves to another cell.
        const WindowRef balloon = RestOn(Cell(slot++, 1));
        ASSERT_TRUE(balloon.Exists());
        end();
        EXPECT_FALSE(balloon.Exists());
    }
    // Gives a tick left over from the released grid the time to arrive.
    user::Wait(kTick + 60);
}

}  // namespace
}  // namespace lattix::test
