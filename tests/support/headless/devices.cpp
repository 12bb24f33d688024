#include "support/devices.h"

#include "platform/headless/input.h"
#include "platform/headless/window_table.h"

namespace lattix::test {
namespace {

// The window of the last press, while that press may begin a double click.
thread_local HWND pairable = nullptr;

bool IsPress(UINT message) {
    return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
}

}  // namespace

void devices::HoldKey(int virtualKey, bool down) {
    headless::SetKeyDown(virtualKey, down);
}

void devices::HoldModifier(int virtualKey, bool down) {
    headless::SetKeyDown(virtualKey, down);
}

// Two presses make a double click only on one window, where the first may have brought up another, and as the system
// does, the press after a double click is a plain one.
void devices::QueueMouse(UINT message, POINT screenPoint) {
    HWND window =
        WindowRef::Capturing().Exists() ? WindowRef::Capturing().Handle() : WindowRef::At(screenPoint).Handle();
    const bool second = message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK || message == WM_MBUTTONDBLCLK;
    if (second && window != pairable) message -= WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
    if (IsPress(message)) {
        pairable = window;
    } else if (second) {
        pairable = nullptr;
    }
    headless::QueueMouseInput(message, screenPoint);
}

void devices::ReleaseButtonsAndPark(POINT screenPoint) {
    for (const int button : {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON}) headless::SetKeyDown(button, false);
    headless::PlaceCursor(screenPoint);
}

void devices::Undisturbed(const std::function<void()>& work) {
    work();
}

void devices::LetMomentPass() {
    headless::AdvanceClock(1);
}

void devices::WatchMessageBoxes(bool watch) {
    const auto respond = [](const std::string& text, const std::string& caption, UINT style) {
        return MessageBoxes::Respond({text, caption, style});
    };
    headless::SetMessageBoxResponder(watch ? headless::MessageBoxResponder(respond) : nullptr);
}

// A dropped list holds the capture.
Spot devices::EntrySpot(WindowRef, int index) {
    return {WindowRef::Capturing(), {1, index * headless::kComboEntryHeight + 1}};
}

}  // namespace lattix::test
