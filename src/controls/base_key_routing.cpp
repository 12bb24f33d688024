// Which keys the control claims before its container gets them.
#include "controls/base.h"

#include "engine/edit_window.h"
#include "model/groups.h"
#include "platform/desktop.h"

namespace lattix {
namespace {

// Decides key by key whether the control takes a message before its container does; true means
// that the message has been dealt with. PreTranslateMessage settles characters, Ctrl+F6 and arrow
// keys meant for another window, then offers the site those keys that IsOfferedToContainerFirst
// lets through. The rest goes to RouteKey, which lets the editor try its editing keys first and
// otherwise sends the message to the control, as a rule only if the control or its editor has the
// focus.
bool IsSystemKey(const MSG& message) {
    return message.message == WM_SYSKEYDOWN || message.message == WM_SYSKEYUP;
}

bool IsKey(const MSG& message) {
    return message.message == WM_KEYDOWN || message.message == WM_KEYUP || IsSystemKey(message);
}

// Page Up, Page Down, Delete, Home and End skip the container, so it cannot take them away from
// the editor or the rows.
bool IsOfferedToContainerFirst(WPARAM key) {
    return key != VK_PRIOR && key != VK_NEXT && key != VK_DELETE && key != VK_HOME && key != VK_END;
}

bool Forward(WindowRef window, const MSG& message) {
    window.Send(message.message, message.wParam, message.lParam);
    return true;
}

}  // namespace

bool CQVDBBase::PreTranslateMessage(MSG& message) {
    const WPARAM key = message.wParam;
    if (message.message == WM_CHAR) {
        const bool isEnter = key == VK_RETURN && !desktop::IsKeyDown(VK_CONTROL);
        return (isEnter || key == VK_BACK || key == VK_ESCAPE) && ForwardIfFocused(message);
    }
    if (!IsKey(message)) return false;

    if (message.message == WM_KEYDOWN && key == VK_F6 && desktop::IsKeyDown(VK_CONTROL) && Parent().Exists()) {
        Parent().Send(WM_SYSCOMMAND, SC_NEXTWINDOW);
        return true;
    }
    const WindowRef editor = Child(kEditorId);
    const WindowRef addressee = message.hwnd;
    // While the editor exists, a left or right arrow addressed to some other window goes straight
    // there, and neither the container nor RouteKey sees it.
    if ((key == VK_LEFT || key == VK_RIGHT) && editor.Exists() && addressee != editor && addressee != *this) {
        return Forward(addressee, message);
    }
    // A container takes a key by clearing it.
    if (Site() && IsOfferedToContainerFirst(key) && SUCCEEDED(Site()->TranslateKey(message, QVGetShiftState())) &&
        message.wParam == 0) {
        return true;
    }
    return RouteKey(message);
}

bool CQVDBBase::RouteKey(const MSG& message) {
    const auto editorTakesIt = [&] {
        const WindowRef child = Child(kEditorId);
        const auto* editor = dynamic_cast<const CQVEditWnd*>(FromHandle(child.Handle()));
        return editor && editor->HasFocus() && editor->PreTranslateMessage(message);
    };
    switch (message.wParam) {
        case VK_BACK: return editorTakesIt() || (IsSystemKey(message) && ForwardIfFocused(message));
        case VK_TAB: {
            // The tab state works once: a Tab message reads and clears it, so a later one can move
            // between cells again.
            const bool leaving = engine_.GetTabState();
            engine_.SetTabState(false);
            return !leaving && engine_.Options().tabNavigation == TabNavigation::MoveToNextCell &&
                   ForwardIfFocused(message);
        }
        case VK_PRIOR:
        case VK_NEXT:
        case VK_UP:
        case VK_DOWN:
        case VK_DELETE: {
            if (editorTakesIt() || ForwardIfFocused(message)) return true;
            // This point is reached only if neither the control nor its editor has the focus. A
            // combo box column still has the key sent to the control.
            const CQVColumn* column = engine_.CurrentColumn();
            return column && column->IsComboBoxStyle() && Forward(Handle(), message);
        }
        case VK_HOME:
        case VK_END:
        case VK_LEFT:
        case VK_RIGHT: return editorTakesIt() || ForwardIfFocused(message);
        default: return false;
    }
}

bool CQVDBBase::ForwardIfFocused(const MSG& message) {
    return (HasFocus() || Child(kEditorId).HasFocus()) && Forward(Handle(), message);
}

}  // namespace lattix
