/*
 * Turns a test's actions into the messages that real input would cause, and runs the message loop
 * until they are handled. Keys are posted straight to a window, while mouse actions are queued as
 * steps of a gesture and fed to the device layer one at a time. Every message taken here is first
 * offered to the filters, newest first. Filters and message box recorders register themselves in
 * per-thread lists, so each must be destroyed on the thread that made it.
 */
#include "support/user.h"

#include <utility>

#include "platform/desktop.h"
#include "platform/thread_timer.h"
#include "support/devices.h"

namespace lattix::test {
namespace {

// Scrolling while a button is held posts one message after another without end.
constexpr int kMostMessagesAtOnce = 300;
// Small, so that Wait gets to look at the clock again even when messages keep coming.
constexpr int kMostMessagesInMoment = 10;
// A modal loop that still waits for the button this long after the last step gets it released.
constexpr DWORD kPatience = 2000;
constexpr UINT kStepInterval = 10;

// Plain pointers: MinGW cannot be trusted to destroy a thread's objects.
thread_local std::vector<MessageFilter*>* filters = nullptr;
// The innermost recorder; the others follow through outer_.
thread_local MessageBoxes* currentMessageBoxes = nullptr;

// Stops when the queue is empty or after `most` messages. A message that a filter takes counts
// too, but is neither translated nor dispatched.
void RunMessages(int most) {
    devices::Undisturbed([&] {
        for (int count = 0; count < most; ++count) {
            auto message = desktop::TakeWaiting();
            if (!message) return;
            if (MessageFilter::Offer(*message)) continue;
            desktop::Translate(*message);
            desktop::Dispatch(*message);
        }
    });
}

// Holds the modifiers for the length of a scope. Copying is ruled out because a copy would release
// them a second time.
class HeldModifiers {
public:
    explicit HeldModifiers(int modifiers) : modifiers_(modifiers) {
        // Messages that are already waiting are handled first, so that they do not run with the
        // modifiers down.
        user::Pump();
        Hold(true);
    }
    HeldModifiers(const HeldModifiers&) = delete;
    ~HeldModifiers() { Hold(false); }

private:
    void Hold(bool down) const {
        if (modifiers_ & kShift) devices::HoldModifier(VK_SHIFT, down);
        if (modifiers_ & kCtrl) devices::HoldModifier(VK_CONTROL, down);
        if (modifiers_ & kAlt) devices::HoldModifier(VK_MENU, down);
    }

    int modifiers_;
};

void SendKey(int virtualKey, int modifiers, bool down) {
    // Ctrl cancels Alt, as Windows does for AltGr: Ctrl+Alt+Q arrives as WM_KEYDOWN, but Alt+Q as
    // WM_SYSKEYDOWN.
    const bool alt = ((modifiers & kAlt) || (virtualKey == VK_MENU && down)) && !(modifiers & kCtrl);
    // F10 and Alt itself send system messages even without a modifier, and so does any key when no
    // window has the focus. The message then goes to the active window.
    const bool system = alt || virtualKey == VK_MENU || virtualKey == VK_F10 || !WindowRef::Focused().Exists();
    const UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    // These bits form the high word of lParam. A release reports that the key was down before and
    // is now going up.
    const int flags = (alt ? KF_ALTDOWN : 0) | (down ? 0 : KF_REPEAT | KF_UP);
    // Comes before the message is handled, so that a handler asking for the key's state finds it
    // changed.
    devices::HoldKey(virtualKey, down);
    const WindowRef window = WindowRef::Focused().Exists() ? WindowRef::Focused() : WindowRef::Active();
    window.Post(message, virtualKey, MAKELPARAM(1, flags));
    user::Pump();
}

struct ButtonMessages {
    UINT down, up, doubleClick;
};

ButtonMessages MessagesOf(Button button) {
    if (button == Button::Right) return {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK};
    if (button == Button::Middle) return {WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK};
    return {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK};
}

// Mouse input step by step. While a step is stuck in a modal loop, a timer takes the next ones.
class Gesture {
public:
    // Turns the spot into screen coordinates at once, so a window that moves during the gesture
    // does not take the later steps along. A press or release away from the previous point gets a
    // move put before it: a click elsewhere becomes move, press, release, as the release finds the
    // pointer in place.
    Gesture& Then(UINT message, const Spot& spot, int rest = 0) {
        const POINT point = spot.window.ToScreen(spot.point);
        const POINT before = steps_.empty() ? desktop::CursorPosition() : steps_.back().point;
        if (message != WM_MOUSEMOVE && point != before) steps_.push_back({WM_MOUSEMOVE, point});
        steps_.push_back({message, point, static_cast<DWORD>(rest)});
        return *this;
    }

    // Takes a step, then pumps until it is handled. If the handler enters a modal loop, such as a
    // drag, the pump does not return until that loop ends, and the timer feeds it the steps it is
    // waiting for. One turn may therefore use up several steps.
    void Perform(int modifiers) {
        const HeldModifiers held(modifiers);
        while (!steps_.empty()) {
            TakeStep();
            ThreadTimer standIn;
            standIn.Start(kStepInterval, [this] { ContinueInModalLoop(); });
            user::Pump();
            // From here on this loop alone takes the steps.
            standIn.Stop();
            if (Rested() < last_.rest) user::Wait(static_cast<int>(last_.rest - Rested()));
        }
        user::Pump();
    }

private:
    struct Step {
        UINT message = 0;
        POINT point{};
        DWORD rest = 0;
    };

    // Unsigned subtraction gives the right span even when the tick count wraps around in between.
    DWORD Rested() const { return desktop::TickCount() - lastTakenAt_; }

    void TakeStep() {
        // The step is recorded and removed before it is queued, so that the timer goes on with the
        // one after it.
        last_ = steps_.front();
        steps_.pop_front();
        lastTakenAt_ = desktop::TickCount();
        devices::QueueMouse(last_.message, last_.point);
    }

    void ContinueInModalLoop() {
        // Ends a modal loop that a press without a release has started, as MouseDown can. The
        // release is added at the last point, and once it is taken last_ is a release itself, so
        // no second one follows.
        if (steps_.empty() && Rested() > kPatience && last_.message != WM_LBUTTONUP && desktop::IsKeyDown(VK_LBUTTON)) {
            steps_.push_back({WM_LBUTTONUP, last_.point});
        }
        if (!steps_.empty() && Rested() >= last_.rest) TakeStep();
    }

    std::deque<Step> steps_;
    Step last_;
    DWORD lastTakenAt_ = 0;
};

}  // namespace

MessageFilter::MessageFilter(std::function<bool(MSG&)> filter) : filter_(std::move(filter)) {
    // The list exists only while there are filters: the first one makes it and the last one
    // deletes it.
    if (!filters) filters = new std::vector<MessageFilter*>();
    filters->push_back(this);
}

MessageFilter::~MessageFilter() {
    std::erase(*filters, this);
    // The pointer is cleared as well, so that Offer sees no list and the next filter makes a new
    // one.
    if (filters->empty()) delete std::exchange(filters, nullptr);
}

bool MessageFilter::Offer(MSG& message) {
    // A filter may destroy itself or others.
    for (size_t index = filters ? filters->size() : 0; index-- > 0;) {
        // The list may have shrunk or gone since the last turn. If the last of three filters
        // destroys itself and the second, index 1 is past the end and is skipped, and index 0
        // still gets its look.
        if (!filters || index >= filters->size()) continue;
        // Runs a copy, because a filter that destroys its own MessageFilter would otherwise
        // destroy the function being run.
        const auto filter = (*filters)[index]->filter_;
        if (filter(message)) return true;
    }
    return false;
}

MessageBoxes::MessageBoxes() : outer_(std::exchange(currentMessageBoxes, this)) {
    // Only the outermost recorder switches the watching on; nested ones find it running.
    if (!outer_) devices::WatchMessageBoxes(true);
}

MessageBoxes::~MessageBoxes() {
    // Finds the pointer that leads to this recorder, wherever it stands in the chain, so recorders
    // may go in any order. If the outer of two goes first, the inner one stays current and the
    // watching goes on.
    MessageBoxes** link = &currentMessageBoxes;
    while (*link != this) link = &(*link)->outer_;
    *link = outer_;
    if (!currentMessageBoxes) devices::WatchMessageBoxes(false);
}

std::vector<std::string> MessageBoxes::Texts() const {
    std::vector<std::string> texts;
    for (const ShownMessageBox& box : shown_) texts.push_back(box.text);
    return texts;
}

// Needs a living recorder on this thread. Queued answers are used up in order, and are not checked
// against the buttons that the box has.
int MessageBoxes::Respond(const ShownMessageBox& box) {
    // The low four bits of the style name the set of buttons: MB_YESNO with a question icon is
    // 0x24, which leaves 4, MB_YESNO.
    constexpr UINT kButtons = 0xF;
    MessageBoxes& boxes = *currentMessageBoxes;
    boxes.shown_.push_back(box);
    if (boxes.answers_.empty()) {
        return (box.style & kButtons) == MB_YESNO || (box.style & kButtons) == MB_YESNOCANCEL ? IDYES : IDOK;
    }
    const int answer = boxes.answers_.front();
    boxes.answers_.pop_front();
    return answer;
}

void user::Pump() {
    RunMessages(kMostMessagesAtOnce);
}

// Even a wait of 0 pumps. The time must not be negative, as it would turn into a huge unsigned
// number.
void user::Wait(int milliseconds) {
    Pump();
    for (const DWORD start = desktop::TickCount(); desktop::TickCount() - start < static_cast<DWORD>(milliseconds);) {
        devices::LetMomentPass();
        RunMessages(kMostMessagesInMoment);
    }
    Pump();
}

void user::Reset() {
    constexpr int kLastKey = 255;
    for (const int modifier : {VK_SHIFT, VK_CONTROL, VK_MENU}) {
        if (desktop::IsKeyDownNow(modifier)) devices::HoldModifier(modifier, false);
    }
    // On a screen of 1920 by 1080 the pointer ends at 1919, 1079.
    const SIZE screen = desktop::ScreenSize();
    devices::ReleaseButtonsAndPark({screen.cx - 1, screen.cy - 1});
    for (int key = 1; key <= kLastKey; ++key) {
        if (desktop::IsKeyDown(key)) devices::HoldKey(key, false);
    }
}

// The modifiers are let go on return, but the key itself stays down until KeyUp or Reset.
void user::KeyDown(int virtualKey, int modifiers) {
    const HeldModifiers held(modifiers);
    SendKey(virtualKey, modifiers, true);
}

void user::KeyUp(int virtualKey, int modifiers) {
    const HeldModifiers held(modifiers);
    SendKey(virtualKey, modifiers, false);
}

void user::Press(int virtualKey, int modifiers) {
    // One hold spans both halves, so the modifiers are still down when the release is handled.
    const HeldModifiers held(modifiers);
    SendKey(virtualKey, modifiers, true);
    SendKey(virtualKey, modifiers, false);
}

void user::Type(std::string_view text) {
    for (const char character : text) {
        if (const auto stroke = desktop::KeyForCharacter(character)) {
            Press(stroke->virtualKey, stroke->shift ? kShift : 0);
        } else {
            // For characters that no key gives. The cast stops sign extension where char is
            // signed: 0xE9 arrives as 233 and not as a huge number.
            WindowRef::Focused().Post(WM_CHAR, static_cast<BYTE>(character), 1);
            Pump();
        }
    }
}

void user::MoveTo(const Spot& spot, int modifiers) {
    Gesture().Then(WM_MOUSEMOVE, spot).Perform(modifiers);
}

void user::MouseDown(const Spot& spot, Button button, int modifiers) {
    Gesture().Then(MessagesOf(button).down, spot).Perform(modifiers);
}

void user::MouseUp(const Spot& spot, Button button, int modifiers) {
    Gesture().Then(MessagesOf(button).up, spot).Perform(modifiers);
}

void user::Click(const Spot& spot, Button button, int modifiers) {
    Gesture().Then(MessagesOf(button).down, spot).Then(MessagesOf(button).up, spot).Perform(modifiers);
}

void user::DoubleClick(const Spot& spot, Button button, int modifiers) {
    const auto [down, up, doubleClick] = MessagesOf(button);
    Gesture().Then(down, spot).Then(up, spot).Then(doubleClick, spot).Then(up, spot).Perform(modifiers);
}

void user::ClickRepeatedly(const Spot& spot, int presses, Button button, int modifiers) {
    const auto [down, up, doubleClick] = MessagesOf(button);
    Gesture gesture;
    // Three presses become down, up, double, up, double, up.
    for (int press = 0; press < presses; ++press) gesture.Then(press == 0 ? down : doubleClick, spot).Then(up, spot);
    gesture.Perform(modifiers);
}

void user::Drag(const Spot& from, const Spot& to, int modifiers) {
    DragAlong({from, to}, 0, modifiers);
}

// The path must not be empty. The release is at the last spot, where the pointer already is, so it
// adds no move; a path of one spot is a plain click.
void user::DragAlong(const std::vector<Spot>& path, int rest, int modifiers) {
    Gesture gesture;
    gesture.Then(WM_LBUTTONDOWN, path.front());
    for (size_t index = 1; index < path.size(); ++index) gesture.Then(WM_MOUSEMOVE, path[index], rest);
    gesture.Then(WM_LBUTTONUP, path.back()).Perform(modifiers);
}

void user::Wheel(int delta, int modifiers) {
    const HeldModifiers held(modifiers);
    const int keys = ((modifiers & kShift) ? MK_SHIFT : 0) | ((modifiers & kCtrl) ? MK_CONTROL : 0);
    // The delta travels as 16 bits, so -120 becomes 0xFF88. The point is in screen coordinates, as
    // this message expects.
    WindowRef::Focused().Post(WM_MOUSEWHEEL, MAKEWPARAM(keys, delta), PackPoint(desktop::CursorPosition()));
    Pump();
}

void user::Scroll(WindowRef scrollBar, int code, int position) {
    const UINT message = (scrollBar.Style() & SBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
    // The parent gets the message with the bar's handle, as from a real scroll bar control. The
    // position has 16 bits, so 70000 would arrive as 4464.
    scrollBar.Parent().Send(message, MAKEWPARAM(code, position), reinterpret_cast<LPARAM>(scrollBar.Handle()));
    Pump();
}

void user::Choose(WindowRef comboBox, int index) {
    Click(devices::EntrySpot(comboBox, index));
}

}  // namespace lattix::test
