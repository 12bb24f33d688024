#include "common/mouse_watch.h"

#include <utility>
#include <vector>

#include "common/locks.h"
#include "common/messages.h"
#include "common/thread_state.h"
#include "platform/combo_box.h"
#include "platform/desktop.h"
#include "platform/mouse_hook.h"
#include "platform/text.h"
#include "platform/thread_timer.h"

namespace lattix {
namespace {

constexpr UINT kHoverTickMilliseconds = 340;

struct MouseWatch {
    ThreadTimer hoverTimer;
    std::vector<WindowRef> hoverWindows;
    MouseHook inCellComboHook;
};

MouseWatch& OwnWatch() {
    return QVGetThreadState().Get<MouseWatch>();
}

HWND inCellComboOwner = nullptr;  // under QVSharedLock

void QVHoverTimerProc() {
    if (!WindowRef::Active().Exists()) return;

    // A handler may register or unregister windows, so the list is read afresh after each one.
    const LPARAM position = PackPoint(desktop::CursorPosition());
    const std::vector<WindowRef>& windows = OwnWatch().hoverWindows;
    for (size_t index = 0; index < windows.size(); ++index) {
        const WindowRef window = windows[index];
        window.Send(QVM_HoverTick, 0, position);
    }
}

// Another thread can take the hook from `owner`, but cannot remove it from this thread: it then just lets events pass.
MouseHook::Verdict QVInCellComboMouseProc(WindowRef owner, const MouseEvent& event) {
    const bool leftClick =
        event.message == WM_LBUTTONDOWN || event.message == WM_LBUTTONDBLCLK || event.message == WM_NCLBUTTONDOWN;
    if (leftClick && owner == QVInCellComboOwner() &&
        !EqualsIgnoringCase(event.window.ClassName(), ComboBox::kListClass)) {
        owner.Send(QVM_CloseInCellCombo, 0, PackPoint(event.screenPoint));
    }
    return MouseHook::Verdict::Pass;
}

}  // namespace

void QVRegisterHoverWindow(WindowRef window) {
    MouseWatch& watch = OwnWatch();
    if (watch.hoverWindows.empty()) watch.hoverTimer.Start(kHoverTickMilliseconds, QVHoverTimerProc);
    watch.hoverWindows.push_back(window);
}

void QVUnregisterHoverWindow(WindowRef window) {
    MouseWatch& watch = OwnWatch();
    std::erase_if(watch.hoverWindows, [&](WindowRef other) { return other == window || !other.Exists(); });
    if (watch.hoverWindows.empty()) watch.hoverTimer.Stop();
}

bool QVHookInCellCombo(WindowRef owner) {
    const std::scoped_lock lock(QVSharedLock);
    if (inCellComboOwner) return false;
    inCellComboOwner = owner.Handle();
    OwnWatch().inCellComboHook.Install(
        [owner](const MouseEvent& event) { return QVInCellComboMouseProc(owner, event); });
    return true;
}

bool QVUnhookInCellCombo() {
    const std::scoped_lock lock(QVSharedLock);
    OwnWatch().inCellComboHook.Remove();
    return std::exchange(inCellComboOwner, nullptr) != nullptr;
}

WindowRef QVInCellComboOwner() {
    const std::scoped_lock lock(QVSharedLock);
    return inCellComboOwner;
}

}  // namespace lattix
