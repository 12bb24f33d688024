// The thread's queue: posted messages, then the mouse, then paints, then timers, on a clock that only tests advance.
#include <algorithm>
#include <bitset>
#include <deque>

#include "platform/desktop.h"
#include "platform/headless/input.h"
#include "platform/headless/window_table.h"
#include "platform/mouse_hook.h"
#include "platform/thread_timer.h"

namespace lattix {
namespace {

constexpr DWORD kStartOfTime = 100'000;
// Periods below this are raised to it. With a period of 0 a timer would be due again at once, and
// a loop that takes messages until none is left would never end.
constexpr UINT kShortestTimer = 10;
constexpr int kKeyCount = 256;
// The distance is 2 for the left, right and middle button alike, so it turns any of the three
// presses into its double click and back.
constexpr int kDoubleClickOffset = WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
// 0x200 - 0xA0 = 0x160. Taking it from a client message gives the non-client one: WM_LBUTTONDOWN
// 0x201 becomes WM_NCLBUTTONDOWN 0xA1.
constexpr int kNonClientOffset = WM_MOUSEMOVE - WM_NCMOUSEMOVE;

struct Timer {
    HWND window = nullptr;
    UINT_PTR id = 0;
    UINT period = 0;
    DWORD due = 0;
};

struct LateRepaint {
    HWND window = nullptr;
    DWORD due = 0;
};

// Posted messages have their window from the start. Mouse input is kept raw, with a null window,
// and gets its target only when somebody asks for it, so it follows windows and capture as they
// are by then.
struct Queue {
    std::deque<MSG> posted;
    std::deque<MSG> mouse;
    std::vector<Timer> timers;
    std::vector<LateRepaint> repaints;
    UINT_PTR lastThreadTimer = 0;
    DWORD now = kStartOfTime;
    DWORD messageTime = kStartOfTime;
    POINT cursor{};
    std::bitset<kKeyCount> keys;
};

Queue& TheQueue() {
    return headless::ThreadState<Queue>();
}

MSG Stamped(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return {window, message, wParam, lParam, TheQueue().now, TheQueue().cursor};
}

// A null window lets messages for any window through, and a window also lets through those of its
// descendants. The range counts only if one of its ends is not 0.
struct Filter {
    WindowRef window;
    UINT first = 0;
    UINT last = 0;

    bool Passes(const MSG& message) const {
        if (window.Handle() && window.Handle() != message.hwnd && !window.IsAncestorOf(message.hwnd)) return false;
        return (first == 0 && last == 0) || (message.message >= first && message.message <= last);
    }
};

bool IsDoubleClick(UINT message) {
    return message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK || message == WM_MBUTTONDBLCLK;
}

// A press is a double click itself or becomes one when moved up by 2. WM_LBUTTONUP, 0x202, becomes
// 0x204, which is no double click, so releases fail.
bool IsPress(UINT message) {
    return IsDoubleClick(message) || IsDoubleClick(message + kDoubleClickOffset);
}

// False when the window eats the click.
bool PrepareWindowForMouse(WindowRef window, UINT message, UINT hitTest) {
    const WindowRef topLevel = headless::TopLevelOf(window.Handle());
    const LPARAM details = MAKELPARAM(hitTest, message);
    LRESULT answer = MA_NOACTIVATE;
    // A press on the active window itself, and anything but a press, keeps MA_NOACTIVATE and so
    // activates nothing. A child of the active window is still asked, as it is not the active
    // window.
    if (IsPress(message) && window != WindowRef::Active()) {
        answer = window.Send(WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(topLevel.Handle()), details);
    }
    if (answer != MA_NOACTIVATE && answer != MA_NOACTIVATEANDEAT) topLevel.Activate();
    // Sent even when the click is about to be eaten. The low word of the details is the hit test,
    // the high word the mouse message.
    window.Send(WM_SETCURSOR, reinterpret_cast<WPARAM>(window.Handle()), details);
    return answer != MA_ACTIVATEANDEAT && answer != MA_NOACTIVATEANDEAT;
}

// Addresses raw input to its window, which is null when nobody is to get it.
MSG Addressed(MSG input, UINT& hitTest) {
    // A capturing window gets all input as client input, wherever the cursor is, and is not asked
    // for a hit test.
    const WindowRef capturing = WindowRef::Capturing();
    const WindowRef window = capturing.Exists() ? capturing : WindowRef::At(input.pt);
    hitTest = capturing.Exists() ? HTCLIENT : window.Send(WM_NCHITTEST, 0, PackPoint(input.pt));
    // The raw input still has a null window here, which tells NextMouse to drop it. This also
    // covers a point with no window under it.
    if (!window.IsEnabled()) return input;
    input.hwnd = window.Handle();
    input.lParam = PackPoint(window.FromScreen(input.pt));
    if (hitTest != HTCLIENT) {
        // Non-client messages have the hit test in wParam and keep screen coordinates, unlike
        // client messages, whose point was made relative to the window above.
        input = {input.hwnd, input.message - kNonClientOffset, hitTest, PackPoint(input.pt), input.time, input.pt};
    } else if (IsDoubleClick(input.message) && !(headless::RecordOf(input.hwnd)->classStyle & CS_DBLCLKS)) {
        // A window class without CS_DBLCLKS sees a second press instead: 0x203 - 2 = 0x201.
        input.message -= kDoubleClickOffset;
    }
    return input;
}

// Messages to windows that have gone are dropped first, even when only peeking. The filter may
// then pass over older messages that do not match.
std::optional<MSG> NextPosted(const Filter& filter, bool remove) {
    auto& posted = TheQueue().posted;
    std::erase_if(posted, [](const MSG& message) { return !WindowRef(message.hwnd).Exists(); });
    const auto found = std::ranges::find_if(posted, [&](const MSG& message) { return filter.Passes(message); });
    if (found == posted.end()) return std::nullopt;
    const MSG message = *found;
    if (remove) posted.erase(found);
    return message;
}

// Unlike posted messages, mouse input is never taken out of turn: if the oldest deliverable input
// fails the filter, the answer is none. Input that has no target is dropped on the way, even when
// peeking.
std::optional<MSG> NextMouse(const Filter& filter, bool remove) {
    auto& mouse = TheQueue().mouse;
    while (!mouse.empty()) {
        const MSG input = mouse.front();
        UINT hitTest = HTCLIENT;
        const MSG message = Addressed(input, hitTest);
        if (message.hwnd && !filter.Passes(message)) return std::nullopt;
        // Peeking ends here, so the hook is not asked and no window is activated until the input
        // is really taken.
        if (message.hwnd && !remove) return message;
        // Removed before the hook and the window are asked. Their code may ask for messages itself
        // and must not meet the same input again.
        mouse.pop_front();
        if (!message.hwnd) continue;
        if (MouseHook::Offer({message.message, message.pt, message.hwnd, hitTest}) == MouseHook::Verdict::Swallow)
            continue;
        // During a capture there is no activation and no cursor message. If the window eats the
        // click, the loop goes on with the next input.
        if (WindowRef::Capturing().Exists() || PrepareWindowForMouse(message.hwnd, input.message, hitTest))
            return message;
    }
    return std::nullopt;
}

// Paints are not stored but made from the windows' invalid areas, so taking one removes nothing.
// The same window is found again until its area is taken or validated.
std::optional<MSG> NextPaint(const Filter& filter) {
    HWND only = filter.window.Handle();
    const MSG paint =
        Stamped(headless::FirstToPaint(only ? std::vector{only} : headless::Windows().topLevel), WM_PAINT);
    return paint.hwnd && filter.Passes(paint) ? std::optional(paint) : std::nullopt;
}

std::optional<MSG> NextTick(const Filter& filter, bool remove) {
    Queue& queue = TheQueue();
    std::erase_if(queue.timers, [](const Timer& timer) { return timer.window && !WindowRef(timer.window).Exists(); });
    for (Timer& timer : queue.timers) {
        const MSG tick = Stamped(timer.window, WM_TIMER, timer.id);
        if (timer.due > queue.now || !filter.Passes(tick)) continue;
        // Counted from now and not from the time it was due, so missed ticks are not made up. With
        // a period of 10 and the clock moved on by 35 at once, there is one tick, and the next is
        // due at 45.
        if (remove) timer.due = queue.now + timer.period;
        return tick;
    }
    return std::nullopt;
}

// A source is asked only when those before it have nothing, so a timer waits until no paint that
// passes the filter is left. Peeking sets the message time too.
std::optional<MSG> NextMessage(const Filter& filter, bool remove) {
    auto message = NextPosted(filter, remove);
    if (!message) message = NextMouse(filter, remove);
    if (!message) message = NextPaint(filter);
    if (!message) message = NextTick(filter, remove);
    if (message) TheQueue().messageTime = message->time;
    return message;
}

void RemoveTimer(HWND window, UINT_PTR id) {
    std::erase_if(TheQueue().timers, [&](const Timer& timer) { return timer.window == window && timer.id == id; });
}

// The same window and id name the same timer, so starting it again replaces it and begins a new
// period.
void AddTimer(HWND window, UINT_PTR id, UINT milliseconds) {
    RemoveTimer(window, id);
    const UINT period = std::max(milliseconds, kShortestTimer);
    TheQueue().timers.push_back({window, id, period, TheQueue().now + period});
}

}  // namespace

void headless::SetKeyDown(int virtualKey, bool down) {
    TheQueue().keys[LOBYTE(virtualKey)] = down;
}

UINT headless::MouseKeys() {
    const auto& keys = TheQueue().keys;
    return (keys[VK_LBUTTON] ? MK_LBUTTON : 0) | (keys[VK_RBUTTON] ? MK_RBUTTON : 0) |
           (keys[VK_MBUTTON] ? MK_MBUTTON : 0) | (keys[VK_SHIFT] ? MK_SHIFT : 0) | (keys[VK_CONTROL] ? MK_CONTROL : 0);
}

// The order matters: the stamp copies the cursor, and MouseKeys reads the key states. So a press
// carries its own button in wParam, and a release does not.
void headless::QueueMouseInput(UINT message, POINT screenPoint) {
    PlaceCursor(screenPoint);
    if (message != WM_MOUSEMOVE) {
        // The message numbers of the left button lie below those of the right, and those below the
        // middle button's, so comparing from the top picks the button.
        const int button = message >= WM_MBUTTONDOWN ? VK_MBUTTON : message >= WM_RBUTTONDOWN ? VK_RBUTTON : VK_LBUTTON;
        SetKeyDown(button, IsPress(message));
    }
    TheQueue().mouse.push_back(Stamped(nullptr, message, MouseKeys()));
}

// The last valid coordinate is one less than the size: on a screen 800 wide, x = 900 becomes 799.
void headless::PlaceCursor(POINT screenPoint) {
    const SIZE screen = desktop::ScreenSize();
    TheQueue().cursor = {std::clamp(screenPoint.x, 0, screen.cx - 1), std::clamp(screenPoint.y, 0, screen.cy - 1)};
}

// Timers do not run here. They become due and are found by the next request for a message. Late
// repaints whose time has come invalidate their window at once and are forgotten.
void headless::AdvanceClock(UINT milliseconds) {
    Queue& queue = TheQueue();
    queue.now += milliseconds;
    std::erase_if(queue.repaints, [&](const LateRepaint& repaint) {
        if (repaint.due <= queue.now) WindowRef(repaint.window).Invalidate(false);
        return repaint.due <= queue.now;
    });
}

bool WindowRef::Post(UINT message, WPARAM wParam, LPARAM lParam) const {
    if (Exists()) TheQueue().posted.push_back(Stamped(handle_, message, wParam, lParam));
    return Exists();
}

void WindowRef::InvalidateLater(UINT milliseconds) const {
    TheQueue().repaints.push_back({handle_, TheQueue().now + milliseconds});
}

void WindowRef::StartTimer(UINT id, UINT milliseconds) const {
    if (Exists()) AddTimer(handle_, id, milliseconds);
}

void WindowRef::StopTimer(UINT id) const {
    if (handle_) RemoveTimer(handle_, id);
}

// Thread timers have a null window and ids counted up from 1. The null window keeps NextTick from
// dropping them and lets Dispatch tell them from window timers.
UINT_PTR ThreadTimer::StartSystemTimer(UINT milliseconds) {
    const UINT_PTR id = ++TheQueue().lastThreadTimer;
    AddTimer(nullptr, id, milliseconds);
    return id;
}

void ThreadTimer::StopSystemTimer(UINT_PTR id) {
    RemoveTimer(nullptr, id);
}

// The queue asks our hooks whether there are any or not.
HHOOK MouseHook::HookThread() {
    return reinterpret_cast<HHOOK>(&TheQueue());
}

void MouseHook::UnhookThread(HHOOK) {}

bool desktop::IsKeyDown(int virtualKey) {
    return TheQueue().keys[LOBYTE(virtualKey)];
}

// A key changes state when it is set or its mouse input is queued, not when a message is taken, so
// both questions have one answer.
bool desktop::IsKeyDownNow(int virtualKey) {
    return IsKeyDown(virtualKey);
}

POINT desktop::CursorPosition() {
    return TheQueue().cursor;
}

DWORD desktop::TickCount() {
    return TheQueue().now;
}

DWORD desktop::MessageTime() {
    return TheQueue().messageTime;
}

std::optional<MSG> desktop::PeekWaiting(HWND window, UINT first, UINT last) {
    return NextMessage({window, first, last}, false);
}

std::optional<MSG> desktop::TakeWaiting(HWND window, UINT first, UINT last) {
    return NextMessage({window, first, last}, true);
}

// Only a timer can bring anything new, so the clock runs up to the next.
void desktop::AwaitMessage(UINT milliseconds) {
    const Queue& queue = TheQueue();
    for (const Timer& timer : queue.timers) {
        // Only timers still to come count, which also keeps the unsigned difference from wrapping.
        // A wait of 500 with a timer due in 120 moves the clock by 120.
        if (timer.due > queue.now) milliseconds = std::min(milliseconds, timer.due - queue.now);
    }
    headless::AdvanceClock(milliseconds);
}

void desktop::Dispatch(const MSG& message) {
    if (!message.hwnd && message.message == WM_TIMER) return ThreadTimer::Tick(message.wParam);
    WindowRef(message.hwnd).Send(message.message, message.wParam, message.lParam);
}

}  // namespace lattix
