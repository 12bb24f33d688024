// A press of the left button, and the mode that it starts.
#include <utility>

#include "common/errors.h"
#include "common/messages.h"
#include "common/shell.h"
#include "engine/edit_window.h"
#include "engine/grid_engine.h"
#include "engine/sel_bookmarks.h"
#include "model/groups.h"
#include "platform/desktop.h"
#include "platform/scoped_value.h"

namespace lattix {
namespace {

using Zone = MouseZone::Kind;

constexpr RECT kOffScreen{-10000, -10000, -9996, -9996};

}  // namespace

bool CQVGridEngine::OnLButtonDown(UINT keys, POINT point, bool hadFocus) {
    const bool leftToControl = OnButtonPress(keys, point, hadFocus);
    editorState_.fresh = false;
    return leftToControl;
}

// The control has fired DblClick for this press, and fires MouseUp for its release.
void CQVGridEngine::OnLButtonDblClk(UINT keys, POINT point) {
    const ScopedValue second(mouse_.inDoubleClick, true);
    OnButtonPress(keys, point, true);
}

bool CQVGridEngine::OnButtonPress(UINT keys, POINT point, bool hadFocus) {
    // A mode is still on when its release went to another window.
    OnCancelMode();
    UpdateGridWindow();

    MouseZone zone = FindZone(point);
    if ((zone.kind == Zone::DragEdge || zone.kind == Zone::CellButton || zone.kind == Zone::Cell) &&
        CellsSelectRows()) {
        zone.kind = Zone::RecordSelector;
    }
    switch (zone.kind) {
        case Zone::Nothing:
        case Zone::Dead: break;
        case Zone::Sizer:
        case Zone::RowSizer:
            mouse_.sizing = SizingOf(zone);
            TrackSizingLine(point);
            break;
        case Zone::Splitter: TrackSplitterLine(point.x); break;
        case Zone::SwapButton:
            // The press that has just closed the list does not open it again.
            if (std::exchange(cellList_.swapListGroup, -1) >= 0) break;
            PressSwapButton(zone.place.position, keys, point);
            return false;
        case Zone::Heading: PressHeading(zone.place.position, keys, point); break;
        case Zone::RecordSelector: return PressRow(zone.place.slot, keys, point);
        case Zone::DragEdge: PressDragEdge(zone.place); return false;
        case Zone::CellButton: return PressCellButton(zone.place, keys, point);
        case Zone::Cell: return PressCell(zone.place, point, hadFocus);
    }
    return true;
}

// The combo box leaves the cell it may stand over before the host hears of the click.
void CQVGridEngine::PressSwapButton(CellPosition heading, UINT keys, POINT point) {
    FlashSwapButton(heading);
    inCellCombo_.Move(kOffScreen);
    control_.FireMouseDown(kLeftButton, QVGetShiftState(), point);
    control_.FireMouseUp(kLeftButton, QVGetShiftState(), point);
    control_.FireClick();
    PrimeInCellCombo(keys);
    if (heading.HasColumn() ? groups_->HasCell(heading) : groups_->Entries().Has(heading.group)) ShowSwapList(heading);
}

// The list is going to take the mouse, so the host hears of the whole click now: the release of a double click is
// MouseUp alone, as on a cell.
void CQVGridEngine::ClickInCellCombo(UINT keys, POINT point) {
    control_.FireMouseUp(kLeftButton, QVGetShiftState(), point);
    if (!mouse_.inDoubleClick) control_.FireClick();
    inCellCombo_.Move(kOffScreen);
    PrimeInCellCombo(keys);
}

// Before the version-4 shell the combo box is given a press of its own before its list drops.
void CQVGridEngine::PrimeInCellCombo(UINT keys) {
    if (!QVIsNewShell()) inCellCombo_.Send(WM_LBUTTONDOWN, keys, PackPoint({1, 1}));
}

void CQVGridEngine::PressHeading(CellPosition heading, UINT keys, POINT point) {
    ShowEditor(false);
    groups_->SaveHighlight();
    heading.HasColumn() ? SelectColumn(heading, keys) : SelectGroup(heading.group, keys);

    const bool isGroup = settings_.GetUseGroups() && !heading.HasColumn();
    const bool mayMove = isGroup ? options_.allowGroupMoving : options_.allowColumnMoving != Relocate::NotAllowed;
    if (mayMove && (heading.HasColumn() || groups_->GetGroupCount() > 1)) {
        mouse_.moving = {heading, {point.x, heading.HasColumn() ? point.y : 0}};
    }
    mouse_.headingClick = heading;

    if (options_.selectTypeCol == SelectionType::None) return;
    GridWindow().CaptureMouse();
    if (control_.FireSelChange(isGroup ? SelType::Group : SelType::Column) == Answer::Cancel)
        groups_->RestoreHighlight();
}

bool CQVGridEngine::PressRow(int slot, UINT keys, POINT point) {
    if (!source_.attached) return false;
    if (options_.selectTypeRow == SelectionType::SingleSelect) mouse_.selectionStart = selBookmarks_->GetAt(0);

    focus_.leftControl = false;
    ShowEditor(false);
    mouse_.tracking = true;
    GridWindow().CaptureMouse();
    focus_.cameByClick = false;
    if (!MoveCurrentCell(kNoCell, slot)) {
        mouse_.tracking = false;
        if (GridWindow().HasCapture()) WindowRef::ReleaseMouse();
        ShowEditor(true);
        return false;
    }
    // The focus may have been parked during the move, which ends tracking although the button is still held.
    mouse_.tracking = GridWindow().HasCapture();
    // The editor that the move took away had no part in the press, so the control fires MouseDown for it as for a
    // press on a cell, and its release makes a click.
    const bool focusStayed = !focus_.cameByClick;

    SelectPressedRow(keys, point);
    if (!focus_.leftControl) return focusStayed;
    control_.Send(WM_LBUTTONUP, keys, PackPoint(point));
    if (control_.HasCapture()) WindowRef::ReleaseMouse();
    return false;
}

// A single selection is reported at the release instead.
void CQVGridEngine::SelectPressedRow(UINT keys, POINT point) {
    CQVSelBookmarks::Saved before = selBookmarks_->SaveForCancel();
    SelectCurrentRow(keys);
    const bool tooMany = options_.maxSelectedRows != 0 && selBookmarks_->GetSize() > options_.maxSelectedRows;

    bool cancelled = false;
    if (options_.selectTypeRow == SelectionType::MultiSelect ||
        options_.selectTypeRow == SelectionType::MultiSelectRange) {
        bool showMessage = tooMany;
        cancelled = control_.FireSelChange(SelType::Row, showMessage) == Answer::Cancel;
        if (tooMany && showMessage && !cancelled) {
            control_.ShowMessageBox(QVLoadString(MessageId::SelectionTooLarge),
                                    QVLoadString(MessageId::SelectedRowsTitle), MB_ICONEXCLAMATION);
            PostButtonRelease(point);
        }
    }
    if (!cancelled && !tooMany) return;
    selBookmarks_->RestoreSelection(std::move(before));
    UpdateSelectedRowMarks(true);
    UpdateGridWindow();
}

// Stands in for the real release, which will not reach the control.
void CQVGridEngine::PostButtonRelease(POINT point) {
    control_.Post(WM_LBUTTONUP, 0, PackPoint(point));
    editor_->SetFireMouseEvents(false);
}

void CQVGridEngine::PressDragEdge(const ScreenCell& cell) {
    if (settings_.GetAllowUpdate()) ClearSelection(true);
    const int rows = rows_.GetFirstRow() + cell.slot - rows_.GetCurrentRow();
    if (rows != 0 && MoveCurrentRowBy(rows) == 0) return;
    if (groups_->HasCell(cell.position)) BeginDrag(cell.position);
}

bool CQVGridEngine::PressCellButton(const ScreenCell& cell, UINT keys, POINT point) {
    const ScopedValue pressing(mouse_.inButtonPress, true);
    // A press that closes a list does not open it again.
    if (cellList_.dropDownOpen) {
        CloseLinkedDropDown();
        return true;
    }
    if (std::exchange(cellList_.comboGroup, -1) >= 0) return true;

    const ComPtr<CQVColumn> column = groups_->GetColumnAt(cell.position);
    ClearSelection(true);
    if (!MoveCurrentCell(cell.position, cell.slot)) return false;
    editor_->TakeFocus();

    const auto opensList = [&] { return column->GetDropDownHwnd() || column->IsComboBoxStyle(); };
    mouse_.pressedButton = groups_->FindObjectPosition(*column);
    // The release has to be seen even when it comes over the editor or outside the window.
    if (mouse_.pressedButton.HasColumn() && !opensList()) GridWindow().CaptureMouse();
    TrackCellButtonPress(mouse_.pressedButton, point);
    // The control fired DblClick in place of MouseDown for the second press of a double click.
    if (!mouse_.inDoubleClick) control_.FireMouseDown(kLeftButton, QVGetShiftState(), point);
    mouse_.buttonDoubleClicked = mouse_.inDoubleClick && !opensList();
    if (!opensList()) return false;

    if (column->GetDropDownHwnd()) {
        // Only a list that is open takes the rest of the press. A hidden one would keep the mouse after a release that
        // came while the host handled MouseDown, and swallow the next click.
        if (CurrentColumn() == column.Get()) OpenLinkedDropDown();
        GetOpenDropDownWnd().Send(QVM_CaptureList);
    } else {
        ClickInCellCombo(keys, point);
        if (CurrentColumn() == column.Get() && column->IsComboBoxStyle()) ShowInCellCombo();
    }
    mouse_.pressedButton = kNoCell;
    TrackCellButtonPress(groups_->FindObjectPosition(*column), kNoPoint);
    return false;
}

bool CQVGridEngine::PressCell(const ScreenCell& cell, POINT point, bool hadFocus) {
    const ComPtr<CQVColumn> column = groups_->GetColumnAt(cell.position);
    const bool editable = settings_.GetAllowUpdate();
    const bool toggles = editable && column->IsCheckBoxStyle() && !column->GetLocked();
    if (editable) ClearSelection(true);

    // The focus rectangle is about to shrink from the row to the cell.
    const bool hideFocus =
        (toggles || column->IsButtonStyle()) && !currentCell_.HasColumn() && cell.slot == rows_.GetCurrentSlot();
    if (hideFocus) DrawFocusFrame();
    focus_.cameByClick = focus_.leftControl = false;
    const bool moved = MoveCurrentCell(editable ? cell.position : kNoCell, cell.slot);
    if (hideFocus && (toggles || !moved)) DrawFocusFrame();
    if (!moved) {
        editorState_.checkBoxCell = CurrentColumn() && CurrentColumn()->IsCheckBoxStyle();
        return false;
    }

    if (editorState_.checkBoxCell) {
        mouse_.checkBoxPress = toggles && CurrentColumn() == column.Get();
        if (mouse_.checkBoxPress) TrackCheckBoxPress(point);
        return true;
    }
    if (!editor_->Exists()) return true;
    if (focus_.cameByClick || focus_.leftControl) {
        editor_->TakeFocus();
    } else {
        PassPressToEditor(point, hadFocus);
    }
    return false;
}

// So that the caret lands where the user pressed.
void CQVGridEngine::PassPressToEditor(POINT point, bool hadFocus) {
    const POINT pointer = desktop::CursorPosition();
    if (!hadFocus) PostButtonRelease(point);
    ShowEditor(true);
    const LPARAM place = PackPoint(editor_->FromScreen(pointer));
    if (editor_->IsMaskActive()) {
        editor_->SetFireMouseEvents(false);
        editor_->Send(WM_LBUTTONDOWN);
        editor_->SetFireMouseEvents(true);
    }
    if (hadFocus) {
        editor_->Post(WM_LBUTTONDOWN, 0, place);
    } else {
        editor_->Send(WM_LBUTTONDOWN, 0, place);
    }
}

}  // namespace lattix
