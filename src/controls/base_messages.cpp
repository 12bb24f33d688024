// The window messages of the three controls, and of the list windows that pass theirs on.
#include "controls/base.h"

#include "common/messages.h"
#include "engine/edit_window.h"
#include "model/groups.h"
#include "platform/desktop.h"
#include "platform/scoped_value.h"

namespace lattix {
namespace {

// The grid window clips its children only while it paints, so that scrolling moves the pixels beneath the editor too.
class ClipChildrenScope {
public:
    explicit ClipChildrenScope(WindowRef window) : window_(window), added_(!(window.Style() & WS_CLIPCHILDREN)) {
        if (added_) window_.SetStyle(window_.Style() | WS_CLIPCHILDREN);
    }
    ClipChildrenScope(const ClipChildrenScope&) = delete;
    ~ClipChildrenScope() {
        if (added_) window_.SetStyle(window_.Style() & ~WS_CLIPCHILDREN);
    }

private:
    WindowRef window_;
    bool added_;
};

UINT KeysOf(const Message& message) {
    return LOWORD(message.wParam);
}

POINT PointOf(const Message& message) {
    return UnpackPoint(message.lParam);
}

WindowRef OtherWindowOf(const Message& message) {
    return reinterpret_cast<HWND>(message.wParam);
}

void CopyCaption(const std::string& caption, char* buffer) {
    if (buffer) buffer[caption.copy(buffer, kColumnCaptionSize - 1)] = '\0';
}

}  // namespace

LRESULT CQVDBBase::WindowProc(const Message& message) {
    switch (message.id) {
        case WM_CREATE: return OnCreate(message);
        case WM_DESTROY: return OnDestroy(message);
        case WM_PAINT: return OnPaint(message);
        case WM_SETFOCUS: return OnSetFocus(message);
        case WM_KILLFOCUS: return OnKillFocus(message);
        case WM_KEYDOWN: return OnKeyDown(message);
        case WM_HSCROLL:
        case WM_VSCROLL: return OnScroll(message);
        case WM_LBUTTONDOWN: return OnLButtonDown(message);
        case WM_LBUTTONUP: return OnLButtonUp(message);
        case WM_LBUTTONDBLCLK: return OnLButtonDblClk(message);
        case WM_MOUSEMOVE: return OnMouseMove(message);
        case WM_MOUSEWHEEL: return OnMouseWheel(message);
        case WM_MBUTTONDOWN: OnMButtonDown(&message); return 0;
        case WM_MBUTTONUP: OnMButtonUp(&message); return 0;
        case WM_CANCELMODE: OnCancelMode(); return 0;
        case WM_TIMER: OnTimer(static_cast<UINT>(message.wParam), message.lParam); return 0;
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC: {
            Canvas canvas(reinterpret_cast<HDC>(message.wParam));
            return reinterpret_cast<LRESULT>(engine_.OnCtlColorEditor(canvas));
        }

        case WM_SIZE: Invalidate(false); break;
        case WM_KEYUP: engine_.OnKeyUp(); break;
        case WM_RBUTTONDOWN: engine_.OnRButtonDown(PointOf(message)); break;
        case WM_CAPTURECHANGED:
            if (!click_.releasing && reinterpret_cast<HWND>(message.lParam) != Handle()) AbandonGesture();
            break;
        case WM_SETCURSOR:
            if (panning_.active) return TRUE;
            break;
        case WM_COMMAND:
            if (OnChildCommand(LOWORD(message.wParam), HIWORD(message.wParam))) return 0;
            break;
        default:
            if (const auto answer = OnPrivateMessage(message)) return *answer;
            if (const auto answer = OnDesignerMessage(message)) return *answer;
    }
    return EngineHost::WindowProc(message);
}

bool CQVDBBase::OnChildCommand(int id, int code) {
    if (id == kEditorId && code == EN_CHANGE) {
        engine_.OnEditorChange();
    } else if (id == kEditorId && code == EN_KILLFOCUS) {
        engine_.OnEditorKillFocus();
    } else if (id == kInCellComboId && code == CBN_CLOSEUP) {
        engine_.OnComboCloseUp();
    } else if (id == kInCellComboId && code == CBN_SELCHANGE) {
        engine_.OnComboSelChange();
    } else {
        return false;
    }
    return true;
}

std::optional<LRESULT> CQVDBBase::OnPrivateMessage(const Message& message) {
    const auto [id, wParam, lParam] = message;
    const bool flag = wParam != 0;
    switch (id) {
        case QVM_IsTextEditable: return !engine_.CurrentColumn() || !engine_.CurrentColumn()->GetLocked();
        case QVM_GetEditWindow: return ToLParam(&engine_.Editor());
        case QVM_PositionToText:
            OnPositionToText(FromLParam<const char>(lParam),
                             flag ? SearchStart::AfterCurrentRow : SearchStart::Beginning);
            return TRUE;

        case QVM_HoverTick: OnTimer(static_cast<UINT>(wParam), lParam); break;
        case QVM_AutoRepeat: engine_.OnAutoRepeat(flag ? Direction::Forward : Direction::Back); break;
        case QVM_CloseInCellCombo: engine_.OnCloseInCellCombo(PointOf(message)); break;
        case QVM_ScrollRangeChanged: engine_.OnScrollRangeChanged(flag, lParam != 0); break;
        case QVM_SetEditText: engine_.SetEditorTextFromList(FromLParam<ListChoice>(lParam)->displayText); break;
        case QVM_SetDropDownOpen: engine_.SetDropDownOpen(flag); break;
        case QVM_DropDownModal: engine_.SetIgnoreFocusLoss(flag); break;
        case QVM_LayoutChanged: OnLayoutChanged(flag); break;
        case QVM_SetBookmarkType: engine_.Settings().SetBookmarkType(static_cast<VARTYPE>(lParam)); break;
        case QVM_FireRowColChange: engine_.FirePendingRowColChange(); break;
        case QVM_FireInitColumnProps: FireInitColumnProps(); break;
        case QVM_RepositionEditor: engine_.RepositionEditor(); break;
        case QVM_EditorUpdating: engine_.SetEditorUpdating(flag); break;
        case QVM_MaskedTextChange: engine_.OnEditorChange(); break;
        case QVM_GetColumnCaption:
            CopyCaption(engine_.GetColumnCaptionText(static_cast<int>(wParam)), FromLParam<char>(lParam));
            break;
        case QVM_DataFieldChanged:
            if (GetDataMode() == DataMode::Bound) engine_.OnDataFieldChanged(*FromLParam<CQVColumn>(lParam));
            break;
        case QVM_EditMButtonDown:
            if (engine_.IsGrid()) OnMButtonDown(nullptr);
            break;
        case QVM_EditMButtonUp:
            if (engine_.IsGrid()) OnMButtonUp(nullptr);
            break;
        default: return std::nullopt;
    }
    return 0;
}

LRESULT CQVDBBase::OnCreate(const Message& message) {
    if (EngineHost::WindowProc(message) == -1) return -1;
    engine_.Settings().SetGridWindow(Handle());
    BindWithWindow();
    engine_.OnCreateWindow();
    SetStyle(Style() & ~WS_CLIPCHILDREN);
    return 0;
}

LRESULT CQVDBBase::OnDestroy(const Message& message) {
    AbandonGesture();
    UnbindWithWindow();
    engine_.OnDestroy();
    return EngineHost::WindowProc(message);
}

// The box of the in-cell combo list shows through unless the cell is painted over it.
LRESULT CQVDBBase::OnPaint(const Message& message) {
    if (engine_.GetComboDroppedDown()) return EngineHost::WindowProc(message);
    const ClipChildrenScope clipChildren(Handle());
    return EngineHost::WindowProc(message);
}

void CQVDBBase::OnLayoutChanged(bool clearSelection) {
    const CQVGridSettings& settings = engine_.Settings();
    if (!engine_.IsRebinding() && !settings.IsLayoutSuspended() && settings.IsLayoutDirty()) SyncOwnCursorColumns();
    // Without a cursor the engine has no columns to rebind, and leaves the headings where they were.
    if (!engine_.GetCursor()) layout_.stale = true;

    // The first paint reads the rows anyway.
    const bool suspend = !layout_.painted && !engine_.DetectHtmlHost();
    if (suspend) engine_.SetFetchSuspended(true);
    engine_.OnLayoutChanged(clearSelection);
    if (suspend) engine_.SetFetchSuspended(false);
}

LRESULT CQVDBBase::OnSetFocus(const Message& message) {
    // An event or a message box has only borrowed the focus from a text that is being accepted.
    if (engine_.IsAcceptingEditorText() && click_.focusLost) return 0;
    engine_.OnSetFocus();
    const LRESULT answer = EngineHost::WindowProc(message);

    const WindowRef previous = OtherWindowOf(message);
    const CQVEditWnd& editor = engine_.Editor();
    const bool fromOutside =
        !previous.Exists() || (previous != editor && previous != Child(kInCellComboId) && previous != *this);
    if (fromOutside && editor.Exists()) {
        engine_.ShowEditor(true, !engine_.IsIgnoringFocusLoss());
        editor.TakeFocus();
        if (engine_.TakeFirstCellPlaced()) engine_.FocusEditor();
    }
    return answer;
}

LRESULT CQVDBBase::OnKillFocus(const Message& message) {
    wheel_.accumulator = 0;
    click_.focusLost = true;
    const LRESULT answer = EngineHost::WindowProc(message);
    engine_.OnKillFocus(OtherWindowOf(message));
    return answer;
}

LRESULT CQVDBBase::OnKeyDown(const Message& message) {
    const bool tabLeaves = engine_.IsGrid() && engine_.Options().tabNavigation == TabNavigation::MoveToNextControl;
    return message.wParam == VK_TAB && tabLeaves ? 0 : EngineHost::WindowProc(message);
}

void CQVDBBase::OnKeyDownEvent(int key, int shift) {
    engine_.OnKeyDown(key, shift);
}

void CQVDBBase::OnKeyPressEvent(int character) {
    engine_.OnKeyPress(character);
}

LRESULT CQVDBBase::OnScroll(const Message& message) {
    const int code = LOWORD(message.wParam);
    const int thumb = HIWORD(message.wParam);
    const bool announced = code != SB_THUMBTRACK && code != SB_ENDSCROLL;
    if (!announced || FireScroll() == Answer::Proceed) {
        message.id == WM_HSCROLL ? engine_.HScroll(code, thumb) : engine_.VScroll(code, thumb, {}, true);
        if (announced) FireScrollAfter();
    }
    return EngineHost::WindowProc(message);
}

// A press that brings the focus is announced before the engine sees it, and any other afterwards.
LRESULT CQVDBBase::OnLButtonDown(const Message& message) {
    if (!layout_.columnsSetUp) return 0;
    const bool hadFocus = !engine_.IsGrid() || engine_.HasFocus();
    if (!hadFocus) {
        Parent().SetPosition(HWND_TOP, {}, SWP_NOMOVE | SWP_NOSIZE);
        TakeFocus();
        EngineHost::WindowProc(message);
    }
    if (!engine_.OnLButtonDown(KeysOf(message), PointOf(message), hadFocus) || !engine_.IsGrid()) return 0;

    click_.cancelled = false;
    if (hadFocus) EngineHost::WindowProc(message);
    if (!click_.cancelled) engine_.GridWindow().CaptureMouse();
    return 0;
}

LRESULT CQVDBBase::OnLButtonUp(const Message& message) {
    const ScopedValue releasing(click_.releasing, true);
    EngineHost::WindowProc(message);
    engine_.OnLButtonUp(KeysOf(message), PointOf(message));
    return 0;
}

LRESULT CQVDBBase::OnLButtonDblClk(const Message& message) {
    click_.focusLost = false;
    EngineHost::WindowProc(message);
    if (Exists() && layout_.columnsSetUp && !click_.focusLost)
        engine_.OnLButtonDblClk(KeysOf(message), PointOf(message));
    return 0;
}

LRESULT CQVDBBase::OnMouseMove(const Message& message) {
    if (panning_.active) {
        OnPanningMouseMove();
        return 0;
    }
    const HWND window = Handle();
    engine_.OnMouseMove(KeysOf(message), PointOf(message));
    // Hosts rely on getting the message's key flags as Button.
    if (engine_.IsGrid()) FireMouseMove(static_cast<int16_t>(KeysOf(message)), QVGetShiftState(), PointOf(message));
    return window == Handle() ? Default(message) : 0;
}

void CQVDBBase::OnCancelMode() {
    AbandonGesture();
    click_.cancelled = true;
    CancelButtons();
}

void CQVDBBase::AbandonGesture() {
    EndPanning();
    engine_.OnCancelMode();
}

}  // namespace lattix
