// What the desktop offers beside windows: measures, colours, keys, the pointer, clocks, the clipboard, message boxes
// and the thread's message queue.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/window.h"

namespace lattix::desktop {

// `index` is an SM_ number.
int Metric(int index);
SIZE ScreenSize();
SIZE PixelsPerInch();

struct SystemVersion {
    int major = 0;
    int minor = 0;
};
SystemVersion Version();

// `index` is a COLOR_ number.
COLORREF SystemColor(int index);
// Resolves a system colour. Nothing for a value that is no colour.
std::optional<COLORREF> TranslateColor(OLE_COLOR color);

// As of the message being handled.
bool IsKeyDown(int virtualKey);
// At this very moment.
bool IsKeyDownNow(int virtualKey);

struct KeyStroke {
    int virtualKey = 0;
    bool shift = false;
};
// Nothing when the keyboard has no key for the character.
std::optional<KeyStroke> KeyForCharacter(char character);

// In screen coordinates.
POINT CursorPosition();
// Cursors are shared with the system and never freed. `id` is an IDC_ value.
HCURSOR SystemCursor(LPCSTR id);
HCURSOR ResourceCursor(int id);
HCURSOR CurrentCursor();
// Answers the cursor that it replaced.
HCURSOR ShowPointer(HCURSOR cursor);

// Shows the hourglass while it exists.
class WaitCursor {
public:
    WaitCursor() : previous_(ShowPointer(SystemCursor(IDC_WAIT))) {}
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
    ~WaitCursor() { ShowPointer(previous_); }

private:
    HCURSOR previous_;
};

// Lines to scroll for one notch of the wheel.
constexpr int kWheelScrollsPage = -1;
std::optional<int> WheelScrollLines();

// Milliseconds. The first two wrap around, so only differences mean anything.
DWORD TickCount();
DWORD MessageTime();
DWORD DoubleClickTime();

// `type` is an MB_ICON value.
void Beep(UINT type = MB_OK);

// Nothing when the clipboard is busy or holds no text.
std::optional<std::string> ClipboardText();
bool SetClipboardText(WindowRef owner, std::string_view text);

// Modal: any message, and so any host code, can run meanwhile. `style` holds MB_ flags; the answer is IDOK, IDYES, ...
int ShowMessageBox(WindowRef owner, const std::string& text, const std::string& caption, UINT style);

// The number that this name has in every process.
UINT RegisterMessage(const std::string& name);
WindowRef FindTopLevelWindow(const std::string& className, const std::string& title);

// The first message from `first` to `last` (0 and 0: any) that waits for the window or its children (none: for the
// thread). `PeekWaiting` leaves it in the queue.
std::optional<MSG> PeekWaiting(HWND window = nullptr, UINT first = 0, UINT last = 0);
std::optional<MSG> TakeWaiting(HWND window = nullptr, UINT first = 0, UINT last = 0);
// Returns when something new is in the queue or the time has passed.
void AwaitMessage(UINT milliseconds);
// Posts the character that a key message stands for.
void Translate(const MSG& message);
void Dispatch(const MSG& message);

inline void DispatchWaitingPaints() {
    while (const auto paint = TakeWaiting(nullptr, WM_PAINT, WM_PAINT)) Dispatch(*paint);
}

}  // namespace lattix::desktop
