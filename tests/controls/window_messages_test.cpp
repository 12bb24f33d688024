#include "common/messages.h"
#include "platform/text.h"
#include "support/grid_fixture.h"

namespace lattix::test {
namespace {

using WindowMessages = GridTest;

TEST_F(WindowMessages, DataOfAnOldVersionHoldsBackTheLaterEvents) {
    SavedControl saved = Design(ControlType::Grid, [](HostedControl& grid) {
        grid.Put("DataMode", DataMode::AddItem);
        grid.Put("Cols", 2);
    });
    Variant version(0x00020000);
    saved.bag->Write(ToWide("_Version").c_str(), &version);
    HostedControl& grid = form_.Load(ControlType::Grid, saved);
    grid.Call("AddItem", "a\tb");
    user::Pump();
    grid.Events().Clear();

    grid.Window().Send(WM_VSCROLL, SB_LINEDOWN);
    grid.Put("Col", 1);
    user::Pump();
    EXPECT_EQ(grid.Events().TakeNames(), (Texts{"Scroll", "RowColChange"}));
}

TEST_F(WindowMessages, InitColumnPropsComesOnceWhenEventsThaw) {
    HostedControl& grid = form_.Create(ControlType::Grid);
    grid.Connect();
    grid.Host().FreezeEvents(true);
    grid.Host().Load(Design(ControlType::Grid, [](HostedControl& designed) {
        designed.Put("DataMode", DataMode::AddItem);
        designed.Put("Cols", 2);
    }));
    EXPECT_EQ(grid.Events().Count("InitColumnProps"), 0);
    grid.Host().FreezeEvents(false);
    grid.Show();
    EXPECT_EQ(grid.Events().Count("InitColumnProps"), 1);
    grid.Window().Send(QVM_FireInitColumnProps);
    EXPECT_EQ(grid.Events().Count("InitColumnProps"), 1);
}

TEST_F(WindowMessages, KeysGoToTheGridOrStayWithTheContainer) {
    MakeGrid().Focus();
    const auto claims = [&](UINT message, WPARAM key) {
        MSG record{.hwnd = WindowRef::Focused().Handle(), .message = message, .wParam = key};
        return Grid().Host().TranslateKey(record);
    };
    EXPECT_TRUE(claims(WM_KEYDOWN, VK_TAB));
    EXPECT_TRUE(claims(WM_KEYDOWN, VK_DOWN));
    EXPECT_TRUE(claims(WM_CHAR, VK_ESCAPE));
    EXPECT_FALSE(claims(WM_KEYDOWN, VK_F5));
    EXPECT_FALSE(claims(WM_CHAR, 'a'));

    Grid().Put("TabNavigation", TabNavigation::MoveToNextControl);
    Grid().Events().Clear();
    EXPECT_FALSE(claims(WM_KEYDOWN, VK_TAB));
    Grid().Window().Send(WM_KEYDOWN, VK_TAB);
    EXPECT_EQ(Grid().Events().Count("KeyDown"), 0);

    Grid().Host().onKey = [](MSG& message) { return (message.wParam = 0) == 0; };
    EXPECT_TRUE(claims(WM_KEYDOWN, VK_DOWN));
    EXPECT_EQ(Grid().Get("Row"), 1);
}

TEST_F(WindowMessages, PrivateQuestionsAreAnswered) {
    MakeGrid();
    Column(1).Put("Caption", std::string(300, 'x'));
    char caption[kColumnCaptionSize];
    Grid().Window().Send(QVM_GetColumnCaption, 1, ToLParam(caption));
    EXPECT_EQ(caption, std::string(255, 'x'));

    Grid().Put("Col", 0);
    EXPECT_EQ(Grid().Window().Send(QVM_IsTextEditable), 1);
    Column(0).Put("Locked", true);
    EXPECT_EQ(Grid().Window().Send(QVM_IsTextEditable), 0);

    // A grid has no list to find a row in, but answers as every control does.
    EXPECT_EQ(Grid().Window().Send(QVM_PositionToText, 1, ToLParam("r5c0")), 1);
    EXPECT_EQ(Grid().Get("Row"), 0);
}

TEST_F(WindowMessages, APostedMessageOutlivesAHandlerThatReleasesTheGrid) {
    HostedControl& grid = form_.Add(ControlType::Grid);
    const WindowRef window = grid.Window();
    grid.On("InitColumnProps", [&](const FiredEvent&) { grid.Release(); });
    window.Post(QVM_FireInitColumnProps);
    user::Pump();
    EXPECT_FALSE(window.Exists());
}

TEST_F(WindowMessages, MouseMoveGivesTheKeyFlagsAndItsHandlerMayReleaseTheGrid) {
    MakeGrid().On("MouseMove", [&](const FiredEvent&) { Grid().Release(); });
    Grid().Window().Send(WM_MOUSEMOVE, MK_CONTROL, PackPoint({50, 60}));
    EXPECT_EQ(Grid().Events().Take(), Texts{"MouseMove(8, 0, 50, 60)"});
}

}  // namespace
}  // namespace lattix::test
