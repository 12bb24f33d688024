#include <memory>
#include <stdexcept>

#include "platform/canvas.h"
#include "platform/desktop.h"
#include "platform/mouse_hook.h"
#include "platform/thread_timer.h"
#include "probe_window.h"

namespace lattix::test {
namespace {

using WindowTest = ProbeForm;

TEST_F(WindowTest, ChildrenGoWithTheirParentWhichHandsOnTheFocus) {
    ProbeWindow inner("inner", log_);
    inner.Open({0, 0, 10, 10}, left_);
    EXPECT_EQ(TakeLog(), "inner:create inner:size ");
    left_.TakeFocus();
    EXPECT_EQ(TakeLog(), "form:blur left:focus ");

    const WindowRef former = inner;
    left_.Destroy();
    EXPECT_EQ(TakeLog(), "left:blur form:focus left:destroy inner:destroy inner:gone left:gone ");
    EXPECT_FALSE(former.Exists());
    EXPECT_EQ(inner.Handle(), nullptr);
}

TEST_F(WindowTest, HandlerMayDestroyItsObjectOrThrow) {
    auto doomed = std::make_unique<ProbeWindow>("doomed", log_);
    doomed->Open({0, 0, 10, 10}, left_);
    doomed->onMessage = [&](const Message&) { doomed.reset(); };
    const WindowRef window = *doomed;
    window.Send(WM_USER);
    EXPECT_FALSE(window.Exists());

    right_.onMessage = [](const Message&) { throw std::runtime_error("failed"); };
    right_.Invalidate();
    right_.Update();
    EXPECT_FALSE(desktop::PeekWaiting(right_.Handle(), WM_PAINT, WM_PAINT));
}

TEST_F(WindowTest, PaintsWhatWasInvalidatedOrScrolledIn) {
    RECT painted{};
    left_.onMessage = [&](const Message& message) {
        if (message.id == WM_PAINT) painted = PaintCanvas(left_.Handle()).Invalid();
    };
    left_.Invalidate({10, 10, 20, 20});
    left_.Invalidate({30, 30, 400, 40});
    user::Pump();
    EXPECT_EQ(painted, (RECT{10, 10, 100, 40}));

    left_.Scroll(0, -15, left_.ClientRect(), left_.ClientRect());
    left_.Update();
    EXPECT_EQ(painted, (RECT{0, 85, 100, 100}));

    left_.InvalidateLater(10);
    user::Wait(300);
    EXPECT_EQ(painted, left_.ClientRect());
    left_.onMessage = nullptr;
}

TEST_F(WindowTest, MouseFollowsPositionAndCapture) {
    user::Click({form_, {150, 50}});
    user::DoubleClick({right_, {50, 50}});
    EXPECT_EQ(TakeLog(), "right:move right:down right:up right:down right:up right:double right:up ");
    EXPECT_EQ(desktop::CursorPosition(), (POINT{250, 150}));

    Message press;
    left_.onMessage = [&](const Message& message) {
        if (message.id == WM_LBUTTONDOWN) {
            press = message;
            left_.CaptureMouse();
        }
        if (message.id == WM_LBUTTONUP) WindowRef::ReleaseMouse();
    };
    user::Drag({left_, {7, 9}}, {right_, {20, 20}}, kCtrl);
    EXPECT_EQ(TakeLog(), "left:move left:down left:move left:up left:uncapture ");
    EXPECT_EQ(press.wParam, WPARAM{MK_LBUTTON | MK_CONTROL});
    EXPECT_EQ(UnpackPoint(press.lParam), (POINT{7, 9}));
    left_.onMessage = nullptr;

    user::MouseDown({right_, {1, 1}}, Button::Middle);
    EXPECT_TRUE(desktop::IsKeyDownNow(VK_MBUTTON));
    user::Reset();
    EXPECT_FALSE(desktop::IsKeyDownNow(VK_MBUTTON));
}

TEST_F(WindowTest, HookSeesTheMouseFirstAndMayRemoveItself) {
    MouseHook hook;
    hook.Install([&](const MouseEvent& event) {
        if (event.message != WM_LBUTTONDOWN) return MouseHook::Verdict::Pass;
        hook.Remove();
        EXPECT_EQ(event.window, left_);
        EXPECT_EQ(event.screenPoint, (POINT{105, 106}));
        return MouseHook::Verdict::Swallow;
    });
    user::Click({left_, {5, 6}});
    user::Click({left_, {5, 6}});
    EXPECT_EQ(TakeLog(), "left:move left:up left:down left:up ");
}

TEST_F(WindowTest, KeysPassTheContainerAndReachTheFocus) {
    left_.TakeFocus();
    TakeLog();
    const MessageFilter container([](MSG& message) {
        return message.message == WM_KEYDOWN && message.wParam == VK_TAB && desktop::IsKeyDown(VK_SHIFT);
    });
    user::Press(VK_TAB, kShift);
    EXPECT_EQ(TakeLog(), "");
    user::Press(VK_TAB);
    user::Press(VK_DOWN, kAlt);
    user::Wheel(WHEEL_DELTA);
    EXPECT_EQ(TakeLog(), "left:key left:char left:syskey left:wheel form:wheel ");
}

TEST_F(WindowTest, TimersTickUntilStopped) {
    int ticks = 0;
    ThreadTimer timer;
    timer.Start(10, [&] {
        if (++ticks == 2) timer.Stop();
    });
    left_.onMessage = [&](const Message&) { left_.StopTimer(1); };
    left_.StartTimer(1, 10);
    user::Wait(300);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(TakeLog(), "left:timer ");
}

TEST_F(WindowTest, MessageBoxIsAnsweredAndTakesTheFocusMeanwhile) {
    left_.TakeFocus();
    TakeLog();
    MessageBoxes boxes;
    boxes.Answer(IDNO);
    EXPECT_EQ(desktop::ShowMessageBox(left_, "Sure?", "Title", MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(TakeLog(), "left:blur form:focus ");
    EXPECT_EQ(desktop::ShowMessageBox(left_, "Done.", "Title", MB_OK), IDOK);
    ASSERT_EQ(boxes.Texts(), (std::vector<std::string>{"Sure?", "Done."}));
    EXPECT_EQ(boxes.Shown()[0].caption, "Title");
    EXPECT_EQ(boxes.Shown()[0].style, UINT{MB_YESNO | MB_ICONQUESTION});
}

}  // namespace
}  // namespace lattix::test
