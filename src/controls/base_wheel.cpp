// Scrolling with the mouse wheel, and panning with the middle button.
#include <algorithm>
#include <cstdlib>

#include "common/locks.h"
#include "controls/base.h"
#include "platform/desktop.h"
#include "resources/cursors.h"

namespace lattix {
namespace {

// Used when neither a support program nor the system tells a number.
constexpr int kDefaultWheelLines = 3;

constexpr UINT kPanningTimer = 4;
// Windows raises so short a period to its own minimum, so this means as soon as a timer can fire.
constexpr UINT kAtOnce = 1;
// An offset of 16 is still at rest, and 17 is the first that pulls.
constexpr int kPanningDeadZone = 16;

// The program that drives the wheel where Windows itself does not.
struct WheelSupport {
    static WheelSupport Find() {
        const std::scoped_lock lock(QVLibraryLock);
        desktop::RegisterMessage("MSWHEEL_ROLLMSG");
        // A registered message has the same number in every program that registers the same text,
        // which is how the two sides understand each other.
        return {desktop::FindTopLevelWindow("MouseZ", "Magellan MSWHEEL"),
                desktop::RegisterMessage("MSH_WHEELSUPPORT_MSG"), desktop::RegisterMessage("MSH_SCROLL_LINES_MSG")};
    }

    WindowRef window;
    UINT askPresence = 0;
    UINT askLines = 0;
};

int Sign(int value) {
    return (value > 0) - (value < 0);
}

// The offset is not shortened by the zone: 17 stays 17.
int BeyondDeadZone(int offset) {
    return std::abs(offset) > kPanningDeadZone ? offset : 0;
}

// Both in milliseconds: the further the pointer is from where the button went down, the faster the grid goes.
UINT StepPeriod(int distance) {
    // A distance of 17 gives 250 / 3, or 83 milliseconds; 80 gives 250 / 11, or 22.
    return 250 / (distance / 8 + 1);
}

DWORD ColumnStepInterval(int distance) {
    // The division rounds up, so 17 counts as 2 and gives 150 milliseconds. The distance must not
    // be 0, which would divide by zero; the caller steps only for a pull.
    return 300 / ((distance + 15) / 16);
}

void ShowPanningPointer(const CQVGridEngine& engine, POINT pull) {
    int resting = kPanHorizontalCursor;
    if (engine.NeedsScrollBar(true)) resting = engine.NeedsScrollBar(false) ? kPanAnyWayCursor : kPanVerticalCursor;
    // Rows go by the vertical pull and columns by the horizontal one. Screen coordinates grow
    // downward, so a pull of {0, -20} picks the first row, middle column: up.
    const int ids[3][3] = {{kPanUpLeftCursor, kPanUpCursor, kPanUpRightCursor},
                           {kPanLeftCursor, resting, kPanRightCursor},
                           {kPanDownLeftCursor, kPanDownCursor, kPanDownRightCursor}};
    const HCURSOR cursor = desktop::ResourceCursor(ids[Sign(pull.y) + 1][Sign(pull.x) + 1]);
    if (cursor != desktop::CurrentCursor()) desktop::ShowPointer(cursor);
}

}  // namespace

// The program hears both questions first, and is asked again about a wheel when the system knows of none.
void CQVDBBase::InitMouseWheel() {
    const WheelSupport support = WheelSupport::Find();
    support.window.Send(support.askPresence);
    support.window.Send(support.askLines);
    wheel_.present = desktop::Metric(SM_MOUSEWHEELPRESENT) != 0 ||
                     (support.window.Exists() && support.window.Send(support.askPresence) != 0);
    wheel_.supportWindow = support.window;
    wheel_.askLines = support.askLines;
}

int CQVDBBase::GetWheelScrollLines() const {
    // The program is asked at each turn of the wheel, so a changed setting takes effect at once.
    if (wheel_.supportWindow.Exists() && wheel_.askLines != 0)
        return static_cast<int>(wheel_.supportWindow.Send(wheel_.askLines));
    return desktop::WheelScrollLines().value_or(kDefaultWheelLines);
}

LRESULT CQVDBBase::OnMouseWheel(const Message& message) {
    if (!AmbientUserMode()) return FALSE;
    // With Shift or Ctrl held the message counts as handled, but nothing scrolls and nothing is
    // accumulated.
    if (LOWORD(message.wParam) & (MK_SHIFT | MK_CONTROL)) return TRUE;

    // Turning the wheel away from the user gives a positive delta but has to move to earlier rows,
    // hence the subtraction.
    wheel_.accumulator -= GET_WHEEL_DELTA_WPARAM(message.wParam);
    // Fine wheels send parts of a notch. Three deltas of -50 add up to 150, which is one notch
    // with 30 left over. Both operators round toward zero, so the rest keeps its sign in either
    // direction.
    const int notches = wheel_.accumulator / WHEEL_DELTA;
    wheel_.accumulator %= WHEEL_DELTA;
    const int lines = GetWheelScrollLines();
    if (notches == 0 || lines == 0) return TRUE;

    const bool byPage = lines == desktop::kWheelScrollsPage;
    const int slots = engine_.Rows().GetSlotCount();
    // A page is one slot less than there are, so 10 slots scroll by 9 rows, and several notches at
    // once still make one page.
    ScrollByWheel(byPage ? Sign(notches) * (slots > 1 ? slots - 1 : slots) : notches * lines, byPage);
    return TRUE;
}

void CQVDBBase::ScrollByWheel(int rows, bool /*byPage*/) {
    if (rows != 0) ScrollWithEvents(0, rows);
}

// The host may cancel before anything moves, and then the second event is not fired either.
Answer CQVDBBase::ScrollWithEvents(int columns, int rows) {
    if (FireScroll() == Answer::Cancel) return Answer::Cancel;
    engine_.Scroll(columns, rows, false);
    FireScrollAfter();
    return Answer::Proceed;
}

void CQVDBBase::OnMButtonDown(const Message* message) {
    if (message) Control::WindowProc(*message);
    if (!wheel_.present || !Exists()) return;

    engine_.HideBalloon();
    // This comes before the capture, because cancelling a mode releases the mouse.
    Send(WM_CANCELMODE);
    if (engine_.IsGrid() && !engine_.HasFocus()) TakeFocus();
    // Cancelling and taking the focus can run code of the host, which may have destroyed the
    // window.
    if (!Exists()) return;
    CaptureMouse();
    // The last horizontal step starts at 0, so the first column step is due at once.
    panning_ = {.active = true, .origin = desktop::CursorPosition()};
    ShowPanningPointer(engine_, {});
    StartTimer(kPanningTimer, kAtOnce);
}

void CQVDBBase::OnMButtonUp(const Message* message) {
    // Noted first, since EndPanning clears it. Without a message only the panning ends, and no
    // event is fired.
    const bool wasPanning = panning_.active;
    EndPanning(message ? std::optional(ToScreen(UnpackPoint(message->lParam))) : std::nullopt);
    if (!message) return;
    // Starting to pan cancelled the control's memory of the press.
    if (wasPanning) FireMouseUp(kMiddleButton, QVGetShiftState(), UnpackPoint(message->lParam));
    Control::WindowProc(*message);
}

void CQVDBBase::OnPanningMouseMove() {
    // Starting a timer that has the same number replaces it, so a move cuts short the wait for the
    // next step.
    StartTimer(kPanningTimer, kAtOnce);
}

void CQVDBBase::EndPanning(std::optional<POINT> release) {
    // The flag is cleared before the capture is released, so a call that the release brings about
    // returns here.
    if (!std::exchange(panning_.active, false)) return;
    StopTimer(kPanningTimer);
    if (HasCapture()) ReleaseMouse();
    RefreshPointer(release);
}

void CQVDBBase::RefreshPointer(std::optional<POINT> place) {
    // Plays a mouse move to the window, so that it chooses the pointer for that place as usual.
    const LRESULT part = Send(WM_NCHITTEST, 0, PackPoint(place.value_or(desktop::CursorPosition())));
    Send(WM_SETCURSOR, reinterpret_cast<WPARAM>(Handle()), MAKELPARAM(part, WM_MOUSEMOVE));
}

void CQVDBBase::OnTimer(UINT id, LPARAM lParam) {
    // Outside panning, the ticks belong to the hover help.
    if (!panning_.active) return engine_.OnHoverTick(UnpackPoint(lParam));
    if (id != kPanningTimer) return;
    StopTimer(kPanningTimer);
    // Asking the key itself ends the panning even when the release of the button never reached
    // this window.
    desktop::IsKeyDownNow(VK_MBUTTON) ? TakePanningStep() : EndPanning();
}

// At rest the timer stays off until the mouse moves.
void CQVDBBase::TakePanningStep() {
    if (!HasCapture()) CaptureMouse();
    const POINT pointer = desktop::CursorPosition();
    // A direction without a scroll bar never pulls, however far the pointer goes.
    const POINT pull{engine_.NeedsScrollBar(false) ? BeyondDeadZone(pointer.x - panning_.origin.x) : 0,
                     engine_.NeedsScrollBar(true) ? BeyondDeadZone(pointer.y - panning_.origin.y) : 0};
    if (pull.x == 0) panning_.lastHorizontalStep = 0;
    ShowPanningPointer(engine_, pull);
    if (pull == POINT{}) return;

    if (pull.y != 0) ScrollWithEvents(0, Sign(pull.y));
    // Handlers of the vertical scroll may have ended the panning, so it is tested again here and
    // before the timer starts.
    if (pull.x != 0 && panning_.active) {
        const DWORD last = panning_.lastHorizontalStep;
        // The unsigned difference stays right when the tick count wraps around.
        const bool due = last == 0 || desktop::TickCount() - last > ColumnStepInterval(std::abs(pull.x));
        // A cancelled step leaves the time as it was, so the next tick tries again.
        if (due && ScrollWithEvents(Sign(pull.x), 0) == Answer::Proceed)
            panning_.lastHorizontalStep = desktop::TickCount();
    }
    // The longer pull sets the pace for both. With {17, 80} a tick comes about every 22
    // milliseconds, while the columns wait for their own 150.
    if (panning_.active) StartTimer(kPanningTimer, StepPeriod(std::max(std::abs(pull.x), std::abs(pull.y))));
}

}  // namespace lattix
