// Opening and closing the combo's list, and taking a row from it.
#include "controls/combo.h"
#include "platform/scoped_value.h"

namespace lattix {

LRESULT CQVDBCombo::OnShowDropDown(bool show, QV_DROPDOWN_REQUEST* request) {
    if (!show) CloseList();
    return show && request && AmbientUserMode() && OpenList(*request) ? kDropDownHandled : 0;
}

// Each step can run host code that closes the list again.
bool CQVDBCombo::OpenList(QV_DROPDOWN_REQUEST& request) {
    if (IsDropped()) {
        DestroyScrollBars();
        SetButtonPressed(false);
        return false;
    }
    engine_.CreateScrollBars();
    layout_.listShown = true;
    FireDropDown();

    if (IsDropped() && HasListToShow()) {
        const SIZE size = ComputeListSize(Width(ClientRect()));
        if (IsDropped() && !frame_.Exists() && !MountList(request, size)) return false;
        if (IsDropped() && PositionList(request) && frame_.Exists()) {
            text_.atDrop = text_.current;
            text_.restoreAtDrop = text_.restore;
            ShowList();
            return true;
        }
    }
    TakeListDown();
    return false;
}

// False when the host has moved the focus away meanwhile.
bool CQVDBCombo::PositionList(QV_DROPDOWN_REQUEST& request) {
    if (engine_.Options().listAutoPosition) {
        request.nFound = static_cast<int16_t>(FindRowByValue(DisplayField(), request.strText, SearchMode::MoveList));
        return true;
    }
    request.nFound = 0;
    WakeUnboundCursor();
    input_.focusLost = false;
    const ScopedValue positioning(input_.positioningList, true);
    FirePositionList(request.strText);
    return !input_.focusLost;
}

// Even a fetch of no rows makes the unbound cursor find its place.
void CQVDBCombo::WakeUnboundCursor() {
    if (const auto cursor = engine_.GetCursor(); cursor && GetDataMode() == DataMode::Unbound)
        RowReader().Next(*cursor, 0);
}

void CQVDBCombo::DropList() {
    if (!Exists()) return;
    QV_DROPDOWN_REQUEST request{ToScreen(ClientRect()), ToScreen(WindowFace().button), text_.current.text};
    OnShowDropDown(true, &request);
}

void CQVDBCombo::CloseList() {
    if (!IsDropped()) return DestroyScrollBars();
    TakeListDown();
    FireCloseUp();
}

// A row chosen in the list is given up with it.
void CQVDBCombo::AbandonList() {
    text_.restore = text_.restoreAtDrop;
    CloseList();
    RestoreEntry(text_.atDrop);
}

void CQVDBCombo::TakeListDown() {
    layout_.listShown = false;
    DestroyScrollBars();
    ParkList();
    frame_.Destroy();
    SetButtonPressed(false);
}

void CQVDBCombo::ToggleDropDown() {
    IsDropped() ? CloseList() : DropList();
}

void CQVDBCombo::SetDroppedDown(bool dropped) {
    if (dropped != IsDropped() && (!dropped || IsVisible())) ToggleDropDown();
}

LRESULT CQVDBCombo::ListWindowProc(const Message& message) {
    switch (message.id) {
        case WM_SETCURSOR: return FALSE;
        case WM_MOUSEMOVE:
            if (!Contains(ToScreen(face_.button), listWindow_.ToScreen(UnpackPoint(message.lParam)))) {
                SetButtonPressed(false);
            }
            break;
        case WM_LBUTTONUP:
        case WM_CANCELMODE: SetButtonPressed(false); break;
        // As a press on the control window, though at the point in the list.
        case WM_LBUTTONDBLCLK: OnButtonDown(UnpackPoint(message.lParam)); return 0;
        case WM_COMMAND:
            if (!IsEditorChange(message)) break;
            OnEditChange();
            return 0;
    }
    return CQVListControl::ListWindowProc(message);
}

// A mouse release is followed by a Click of the list's own. A row with the same text may have another value. The row
// chosen is the text that an invalid one gives way to.
void CQVDBCombo::OnSetEditText(const ListChoice& choice, bool byMouse) {
    ComboEntry& entry = text_.current;
    const bool isOtherValue = choice.value && std::exchange(entry.value, *choice.value) != *choice.value;
    if (choice.value) entry.dirty = false;
    text_.restore = {choice.displayText, entry.value, !choice.value};

    if (choice.displayText != edit_.GetValueText(combo_.mask)) {
        PutEditText(choice.displayText, {.firesChange = false, .keepsValue = choice.value.has_value()});
    } else if (isOtherValue && engine_.HasSeparateDisplayField()) {
        AnnounceValue();
    }
    edit_.SelectAll();
    edit_.Update();
    if (!byMouse) FireClick();
}

}  // namespace lattix
