// The mouse goes through the system's own input queue, so hooks, capture, activation and modal loops are the real ones.
#include "support/devices.h"

#include <utility>

#include "platform/desktop.h"

namespace lattix::test {
namespace {

// Marks our input. The display adds moves of its own whenever a window appears under the pointer.
constexpr ULONG_PTR kOurInput = 0x51560001;
// Absolute mouse input divides the primary screen into 65536 steps in each direction, whatever its
// size in pixels.
constexpr int kAbsoluteRange = 0x10000;
constexpr int kKeyCount = 256;
constexpr BYTE kKeyIsDown = 0x80;
constexpr int kMessageBoxTextId = 0xFFFF;
constexpr ULONG_PTR kDialogClassAtom = 0x8002;

// A key that is given to HoldModifier has to be in this list to be pressed again after such a
// release.
constexpr int kModifiers[] = {VK_SHIFT, VK_CONTROL, VK_MENU, VK_ESCAPE};

// Under Wine the display reports the real keyboard whenever the pointer enters a window, which lets go of our
// modifiers. They are pressed again before they matter.
thread_local bool heldModifiers[kKeyCount] = {};
// The creation hook stays as long as message boxes are watched. The dialog hook lasts from the
// creation of a dialog to its WM_INITDIALOG. Null means that the hook is not installed.
thread_local HHOOK creationHook = nullptr;
thread_local HHOOK dialogHook = nullptr;

// Half the range is added to aim at the middle of the pixel, so that rounding does not reach its
// neighbour: on a screen 1024 wide, x = 10 gives 672, which stands for 10.5. Without
// MOUSEEVENTF_MOVE the system ignores the point, and a button acts where the pointer already is.
void SendMouse(DWORD flags, POINT point = {}, DWORD data = 0, ULONG_PTR mark = kOurInput) {
    const SIZE screen = desktop::ScreenSize();
    INPUT input{.type = INPUT_MOUSE};
    input.mi.dx = (point.x * kAbsoluteRange + kAbsoluteRange / 2) / screen.cx;
    input.mi.dy = (point.y * kAbsoluteRange + kAbsoluteRange / 2) / screen.cy;
    input.mi.mouseData = data;
    input.mi.dwFlags = flags;
    input.mi.dwExtraInfo = mark;
    SendInput(1, &input, sizeof input);
}

// A click of another button, which no window gets to see, keeps two presses from counting as a double click.
void PressAfresh(DWORD flag) {
    // The mark 0 is what lets SwallowStrayInput tell this click from ours and drop it.
    SendMouse(MOUSEEVENTF_XDOWN, {}, XBUTTON2, 0);
    SendMouse(MOUSEEVENTF_XUP, {}, XBUTTON2, 0);
    SendMouse(flag);
}

void SendModifier(int virtualKey, bool down) {
    INPUT input{.type = INPUT_KEYBOARD};
    input.ki.wVk = static_cast<WORD>(virtualKey);
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    SendInput(1, &input, sizeof input);
    // The input is there to change the key state. Its key messages are taken off the queue, or a
    // window under test would get them as typing.
    desktop::TakeWaiting(nullptr, WM_KEYFIRST, WM_KEYLAST);
}

// The input can be undone while it is being sent, hence several rounds. A key that is still down
// is skipped, so a later round sends only what was let go since.
void PressModifiersForMouse() {
    constexpr int kAttempts = 3;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        for (const int key : kModifiers) {
            if (heldModifiers[key] && !desktop::IsKeyDownNow(key)) SendModifier(key, true);
        }
    }
}

// Runs as the thread takes a message, before a window handles it. It mends the thread's own key
// table and sends no input, which would queue further messages.
LRESULT CALLBACK PressModifiersForMessage(int code, WPARAM removal, LPARAM message) {
    for (const int key : kModifiers) {
        if (heldModifiers[key] && !desktop::IsKeyDown(key)) devices::HoldKey(key, true);
    }
    return CallNextHookEx(nullptr, code, removal, message);
}

// A result other than 0 from a mouse hook discards the message. Negative codes must be passed on
// without a look at the details.
LRESULT CALLBACK SwallowStrayInput(int code, WPARAM message, LPARAM details) {
    if (code >= 0 && reinterpret_cast<const MOUSEHOOKSTRUCT*>(details)->dwExtraInfo != kOurInput) return 1;
    return CallNextHookEx(nullptr, code, message, details);
}

// A message box gets its own description with WM_INITDIALOG.
LRESULT CALLBACK AnswerMessageBox(int code, WPARAM wParam, LPARAM details) {
    const auto* handled = reinterpret_cast<const CWPRETSTRUCT*>(details);
    // This hook runs after the window procedure has returned, so the box has already filled in its
    // text by now.
    if (code == HC_ACTION && handled->message == WM_INITDIALOG) {
        UnhookWindowsHookEx(std::exchange(dialogHook, nullptr));
        const auto* description = reinterpret_cast<const MSGBOXPARAMSW*>(handled->lParam);
        // Any dialog can get here, and its lParam is whatever its creator passed. It counts as a
        // message box only if lParam can be read as a description whose size field fits.
        if (!IsBadReadPtr(description, sizeof *description) && description->cbSize == sizeof *description) {
            const WindowRef box = handled->hwnd;
            // Posted rather than sent, so that the box gets the answer from its modal loop, like a
            // pressed button.
            box.Post(WM_COMMAND,
                     MessageBoxes::Respond({box.Child(kMessageBoxTextId).Text(), box.Text(), description->dwStyle}));
        }
    }
    return CallNextHookEx(nullptr, code, wParam, details);
}

// Watching every sent message is slow, so that lasts only while a dialog is coming up.
LRESULT CALLBACK NoticeDialog(int code, WPARAM window, LPARAM details) {
    // While one dialog is still coming up, another does not install a second hook, whose handle
    // would overwrite the first.
    if (code == HCBT_CREATEWND && !dialogHook &&
        GetClassLongPtrA(reinterpret_cast<HWND>(window), GCW_ATOM) == kDialogClassAtom) {
        dialogHook = SetWindowsHookExA(WH_CALLWNDPROCRET, &AnswerMessageBox, nullptr, GetCurrentThreadId());
    }
    return CallNextHookEx(nullptr, code, window, details);
}

}  // namespace

// Changes the key table of this thread alone; the rest of the table is read first and written back
// as it was.
void devices::HoldKey(int virtualKey, bool down) {
    BYTE keys[kKeyCount] = {};
    GetKeyboardState(keys);
    keys[virtualKey] = down ? kKeyIsDown : 0;
    SetKeyboardState(keys);
}

// The record is changed first: when a key is let go, a hook that runs during the next steps could
// otherwise press it again. HoldKey comes last because the messages that would have updated the
// thread's table were taken away.
void devices::HoldModifier(int virtualKey, bool down) {
    heldModifiers[virtualKey] = down;
    SendModifier(virtualKey, down);
    HoldKey(virtualKey, down);
}

// Buttons ignore the point, so a move has to come before them. A double click is a plain press
// that the system pairs with the one before: down, up, double click, up. Any message without a
// case of its own counts as a move.
void devices::QueueMouse(UINT message, POINT screenPoint) {
    PressModifiersForMouse();
    switch (message) {
        case WM_LBUTTONDOWN: return PressAfresh(MOUSEEVENTF_LEFTDOWN);
        case WM_RBUTTONDOWN: return PressAfresh(MOUSEEVENTF_RIGHTDOWN);
        case WM_MBUTTONDOWN: return PressAfresh(MOUSEEVENTF_MIDDLEDOWN);
        case WM_LBUTTONDBLCLK: return SendMouse(MOUSEEVENTF_LEFTDOWN);
        case WM_RBUTTONDBLCLK: return SendMouse(MOUSEEVENTF_RIGHTDOWN);
        case WM_MBUTTONDBLCLK: return SendMouse(MOUSEEVENTF_MIDDLEDOWN);
        case WM_LBUTTONUP: return SendMouse(MOUSEEVENTF_LEFTUP);
        case WM_RBUTTONUP: return SendMouse(MOUSEEVENTF_RIGHTUP);
        case WM_MBUTTONUP: return SendMouse(MOUSEEVENTF_MIDDLEUP);
        default: return SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, screenPoint);
    }
}

void devices::ReleaseButtonsAndPark(POINT screenPoint) {
    if (desktop::IsKeyDownNow(VK_LBUTTON)) SendMouse(MOUSEEVENTF_LEFTUP, {}, 0, 0);
    if (desktop::IsKeyDownNow(VK_RBUTTON)) SendMouse(MOUSEEVENTF_RIGHTUP, {}, 0, 0);
    if (desktop::IsKeyDownNow(VK_MBUTTON)) SendMouse(MOUSEEVENTF_MIDDLEUP, {}, 0, 0);
    SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, screenPoint, 0, 0);
    // The events above carry the mark 0, so the hook drops them while the queue is being emptied,
    // and no window sees a release or a move.
    Undisturbed([] { desktop::TakeWaiting(nullptr, WM_MOUSEFIRST, WM_MOUSELAST); });
}

void devices::Undisturbed(const std::function<void()>& work) {
    HHOOK mouse = SetWindowsHookExA(WH_MOUSE, &SwallowStrayInput, nullptr, GetCurrentThreadId());
    HHOOK messages = SetWindowsHookExA(WH_GETMESSAGE, &PressModifiersForMessage, nullptr, GetCurrentThreadId());
    work();
    UnhookWindowsHookEx(messages);
    UnhookWindowsHookEx(mouse);
}

void devices::LetMomentPass() {
    Sleep(1);
}

// Both hooks are removed first, so a repeated call with true still leaves a single creation hook.
void devices::WatchMessageBoxes(bool watch) {
    if (dialogHook) UnhookWindowsHookEx(std::exchange(dialogHook, nullptr));
    if (creationHook) UnhookWindowsHookEx(std::exchange(creationHook, nullptr));
    if (watch) creationHook = SetWindowsHookExA(WH_CBT, &NoticeDialog, nullptr, GetCurrentThreadId());
}

Spot devices::EntrySpot(WindowRef comboBox, int index) {
    COMBOBOXINFO info{.cbSize = sizeof info};
    GetComboBoxInfo(comboBox.Handle(), &info);
    const WindowRef list = info.hwndList;
    RECT entry{};
    // Scrolling comes first because the rectangle depends on what is at the top. An entry near the
    // end may not reach the top, but its rectangle is still the right one.
    list.Send(LB_SETTOPINDEX, index);
    list.Send(LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&entry));
    return {list, {entry.left + 1, entry.top + 1}};
}

}  // namespace lattix::test
