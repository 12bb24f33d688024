// The person at the keyboard and the mouse. Every action has been handled, with all that it posted, when it returns.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window.h"

namespace lattix::test {

// Modifier keys, to be combined with `|`.
enum Modifier { kShift = 1, kCtrl = 2, kAlt = 4 };

enum class Button { Left, Right, Middle };

// A point in a window's client coordinates. The message goes to whatever is there, or to the window with the capture.
struct Spot {
    WindowRef window;
    POINT point{};
};

// Gives the container the first look at each message that `Pump` takes, while it exists; true means "handled". The
// filter made last comes first.
class MessageFilter {
public:
    explicit MessageFilter(std::function<bool(MSG&)> filter);
    MessageFilter(const MessageFilter&) = delete;
    ~MessageFilter();

    static bool Offer(MSG& message);

private:
    std::function<bool(MSG&)> filter_;
};

struct ShownMessageBox {
    std::string text;
    std::string caption;
    UINT style = 0;  // the buttons and the icon
};

// Notes and answers every message box of this thread while it exists; the one made last does.
class MessageBoxes {
public:
    MessageBoxes();
    MessageBoxes(const MessageBoxes&) = delete;
    ~MessageBoxes();

    // Queues an answer such as IDNO. Without one a box gets IDOK or IDYES.
    void Answer(int button) { answers_.push_back(button); }
    const std::vector<ShownMessageBox>& Shown() const { return shown_; }
    std::vector<std::string> Texts() const;

    // For the platform's side: notes the box and answers it.
    static int Respond(const ShownMessageBox& box);

private:
    MessageBoxes* outer_;
    std::deque<int> answers_;
    std::vector<ShownMessageBox> shown_;
};

namespace user {

// Runs the message loop until the queue is empty, or for a while when messages keep coming.
void Pump();
// Runs the message loop while the time passes: at once in the headless build, in earnest on Windows.
void Wait(int milliseconds);
// Lets go of every key and button without a message, and puts the pointer in the screen's far corner.
void Reset();

// To the window with the focus. Modifiers count as held, but send no messages of their own.
void KeyDown(int virtualKey, int modifiers = 0);
void KeyUp(int virtualKey, int modifiers = 0);
void Press(int virtualKey, int modifiers = 0);
void Type(std::string_view text);

// A press or a release begins with a move only when the pointer is elsewhere.
void MoveTo(const Spot& spot, int modifiers = 0);
// Never taken for the second half of a double click.
void MouseDown(const Spot& spot, Button button = Button::Left, int modifiers = 0);
void MouseUp(const Spot& spot, Button button = Button::Left, int modifiers = 0);
void Click(const Spot& spot, Button button = Button::Left, int modifiers = 0);
void DoubleClick(const Spot& spot, Button button = Button::Left, int modifiers = 0);
// That many clicks in quick succession, such as a triple click; the system decides which presses pair.
void ClickRepeatedly(const Spot& spot, int presses, Button button = Button::Left, int modifiers = 0);
// Presses the left button, moves and releases it; also when the press starts a modal drag of text.
void Drag(const Spot& from, const Spot& to, int modifiers = 0);
// The same through every spot of the path, resting that many milliseconds at each after the first.
void DragAlong(const std::vector<Spot>& path, int rest, int modifiers = 0);
// To the window with the focus. A positive `delta` rolls away from the user; WHEEL_DELTA is one notch.
void Wheel(int delta, int modifiers = 0);

// `code` is an SB_ value; `position` counts for the thumb codes.
void Scroll(WindowRef scrollBar, int code, int position = 0);
// Clicks an entry of a combo box whose list is dropped.
void Choose(WindowRef comboBox, int index);

}  // namespace user

}  // namespace lattix::test
