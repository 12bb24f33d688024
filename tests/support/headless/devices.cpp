#include "support/devices.h"

#include "platform/headless/input.h"
#include "platform/headless/window_table.h"

namespace lattix::test {
namespace {

thread_local HWND lastPressed = nullptr;

}  // namespace

void devices::HoldKey(int virtualKey, bool down) {
    headless::SetKeyDown(virtualKey, down);
}

void devices::HoldModifier(int virtualKey, bool down) {
    headless::SetKeyDown(virtualKey, down);
}

// Two presses make a double click only on one window; the first may have brought up another.
void devices::QueueMouse(UINT message, POINT screenPoint) {
    HWND window =
        WindowRef::Capturing().Exists() ? WindowRef::Capturing().Handle() : WindowRef::At(screenPoint).Handle();
    if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN) lastPressed = window;
    const bool second = message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK || message == WM_MBUTTONDBLCLK;
    if (second && window != lastPressed) message -= WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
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
