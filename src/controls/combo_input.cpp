// How keys and the mouse are divided among the combo's edit part, its list and the combo itself.
#include "controls/combo.h"
#include "platform/desktop.h"

namespace lattix {
namespace {

enum class KeyRoute { Nowhere, Close, Toggle, Edit, List };

KeyRoute RouteOf(int key, int shift, bool dropped, bool multiLine) {
    const bool control = (shift & kCtrlMask) != 0;
    if (shift & kAltMask) {
        // Alt itself comes first, and may be the start of Alt+Up or Alt+Down.
        if (key == VK_MENU) return KeyRoute::Nowhere;
        if (key == VK_UP || key == VK_DOWN) return KeyRoute::Toggle;
        if (dropped) return KeyRoute::Close;
    }
    switch (key) {
        case VK_F4: return KeyRoute::Toggle;
        case VK_HOME:
        case VK_END: return dropped && control ? KeyRoute::List : KeyRoute::Edit;
        case VK_LEFT:
        case VK_RIGHT:
        case VK_DELETE:
        case VK_INSERT:
        case VK_BACK:
        case VK_F2: return KeyRoute::Edit;
        case VK_UP:
        case VK_DOWN:
        case VK_PRIOR:
        case VK_NEXT: return !dropped && multiLine && !control ? KeyRoute::Edit : KeyRoute::List;
        default: return dropped ? KeyRoute::List : KeyRoute::Nowhere;
    }
}

HCURSOR CursorOf(const ComboProperties& properties) {
    const LPCSTR systemCursors[] = {IDC_ARROW,    IDC_CROSS,  IDC_IBEAM,       IDC_ICON,   IDC_SIZE,
                                    IDC_SIZENESW, IDC_SIZENS, IDC_SIZENWSE,    IDC_SIZEWE, IDC_UPARROW,
                                    IDC_WAIT,     IDC_NO,     IDC_APPSTARTING, IDC_HELP,   IDC_SIZEALL};
    const MousePointer pointer = properties.mousePointer;
    if (pointer == MousePointer::Custom) return reinterpret_cast<HCURSOR>(IconOf(properties.mouseIcon.Picture()));
    if (pointer < MousePointer::Arrow || pointer > MousePointer::SizeAll) return nullptr;
    return desktop::SystemCursor(systemCursors[static_cast<int>(pointer) - 1]);
}

}  // namespace

bool CQVDBCombo::PreTranslateMessage(MSG& message) {
    const bool isSystemKey = message.message == WM_SYSKEYDOWN || message.message == WM_SYSKEYUP;
    if (!isSystemKey && message.message != WM_KEYDOWN && message.message != WM_KEYUP) return false;

    const auto take = [&] {
        Send(message.message, message.wParam, message.lParam);
        return true;
    };
    switch (message.wParam) {
        case VK_BACK: return isSystemKey && take();
        case VK_PRIOR:
        case VK_NEXT:
        case VK_UP:
        case VK_DOWN: return take();
        case VK_LEFT:
        case VK_RIGHT: return IsDropped() ? take() : edit_.PreTranslateMessage(message);
        case VK_ESCAPE:
            if (!IsDropped()) return false;
            AbandonList();
            return true;
        default: return false;
    }
}

void CQVDBCombo::OnKeyDownEvent(int key, int shift) {
    const KeyRoute route = RouteOf(key, shift, IsDropped(), combo_.multiLine);
    input_.keyToEdit = route == KeyRoute::Edit;
    input_.keyToList = route == KeyRoute::List;
    switch (route) {
        case KeyRoute::Nowhere: break;
        case KeyRoute::Close: CloseList(); break;
        case KeyRoute::Toggle: ToggleDropDown(); break;
        case KeyRoute::Edit: edit_.ToggleSelectAll(key); break;
        case KeyRoute::List: CQVDBBase::OnKeyDownEvent(key, shift); break;
    }
    if (key == VK_DELETE && IsDropped()) FollowTyping(edit_.GetValueText(combo_.mask));
}

void CQVDBCombo::OnKeyPressEvent(int character) {
    if (character == VK_RETURN) return OnEnterCharacter();
    if (character == VK_ESCAPE) return OnEscapeCharacter();

    input_.keyToEdit = true;
    edit_.TypeChar(character);
    if (!combo_.allowInput) {
        // The same letter again goes on to the next row that begins with it.
        const SearchStart start = edit_.Text().empty() ? SearchStart::Beginning : SearchStart::AfterCurrentRow;
        FollowTyping(std::string(1, static_cast<char>(character)), start);
    } else if (IsDropped()) {
        FollowTyping(edit_.GetValueText(combo_.mask));
    }
}

void CQVDBCombo::OnEnterCharacter() {
    if (IsDropped()) {
        CQVDBBase::OnKeyPressEvent(VK_RETURN);
        ToggleDropDown();
    } else if (combo_.multiLine) {
        edit_.TypeChar(VK_RETURN);
    }
}

void CQVDBCombo::OnEscapeCharacter() {
    if (IsDropped()) {
        AbandonList();
    } else if (combo_.autoRestore) {
        RestoreEntry(text_.restore);
    }
}

void CQVDBCombo::FollowTyping(const std::string& text, SearchStart start) {
    if (engine_.Options().listAutoPosition) {
        OnPositionToText(text, start);
    } else {
        FirePositionList(text);
    }
}

LRESULT CQVDBCombo::OnKeyUp(const Message& message) {
    if (input_.keyToEdit) {
        edit_.SendToClass(message);
        return Control::WindowProc(message);
    }
    return input_.keyToList ? CQVDBBase::WindowProc(message) : 0;
}

void CQVDBCombo::OnButtonDown(POINT point) {
    if (edit_.Exists() && !edit_.HasFocus()) TakeFocus();
    if (Contains(WindowFace().editArea, point)) return FireMouseDown(kLeftButton, QVGetShiftState(), point);
    if (!Contains(WindowFace().button, point)) return;
    if (IsDropped()) return CloseList();

    SetButtonPressed(true);
    input_.focusLost = false;
    DropList();
    // The mouse may be dragged from the button into the list.
    if (IsDropped() && !input_.focusLost) listWindow_.CaptureMouse();
}

void CQVDBCombo::OnButtonUp(POINT point) {
    SetButtonPressed(false);
    if (Contains(WindowFace().editArea, point)) FireMouseUp(kLeftButton, QVGetShiftState(), point);
}

// The stock events are for the edit area, but a release is followed wherever the press has taken the mouse.
LRESULT CQVDBCombo::OnOtherMouseMessage(const Message& message) {
    if (panning_.active) return CQVDBBase::WindowProc(message);
    if (Contains(WindowFace().editArea, UnpackPoint(message.lParam))) return Control::WindowProc(message);
    if (message.id == WM_RBUTTONUP || message.id == WM_MBUTTONUP) CancelButtons();
    return 0;
}

LRESULT CQVDBCombo::OnSetCursor(const Message& message) {
    const bool isOwnClientArea =
        reinterpret_cast<HWND>(message.wParam) == Handle() && LOWORD(message.lParam) == HTCLIENT;
    if (const HCURSOR cursor = isOwnClientArea && AmbientUserMode() ? CursorOf(combo_) : nullptr) {
        desktop::ShowPointer(cursor);
        return TRUE;
    }
    const bool isOverList = Contains(CQVDropDownHook::OfThread().GetListRect(), desktop::CursorPosition());
    return isOverList ? FALSE : CQVDBBase::WindowProc(message);
}

void CQVDBCombo::ScrollByWheel(int rows, bool /*byPage*/) {
    if (IsDropped()) {
        engine_.Scroll(0, rows, false);
    } else {
        CQVDBBase::OnKeyDownEvent(rows > 0 ? VK_DOWN : VK_UP, 0);
    }
}

}  // namespace lattix
