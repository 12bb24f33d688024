// The lists that a cell can drop: its column's values in the in-cell combo box, or a linked drop-down control. Also the
// other end of that link, where this engine is the list.
#include <algorithm>
#include <utility>

#include "common/messages.h"
#include "common/mouse_watch.h"
#include "common/shell.h"
#include "engine/edit_window.h"
#include "engine/grid_engine.h"
#include "engine/sel_bookmarks.h"
#include "framework/font_holder.h"
#include "model/groups.h"
#include "platform/desktop.h"
#include "platform/scoped_value.h"

namespace lattix {
namespace {

// In lines of text: the list is never longer than this, and never narrower.
constexpr int kListLines = 7;
// What the combo box of the newer shell draws around its field.
constexpr int kFieldFrame = 8;

void ReleaseHookOf(WindowRef grid) {
    if (QVInCellComboOwner() == grid) QVUnhookInCellCombo();
}

// The key that closes a list is seen here before its character is handled.
std::optional<WPARAM> PeekClosingKey(WindowRef control) {
    const auto key = desktop::PeekWaiting(control.Handle(), WM_KEYDOWN, WM_KEYLAST);
    if (key && (key->wParam == VK_ESCAPE || key->wParam == VK_RETURN)) return key->wParam;
    return std::nullopt;
}

// Of the same kind as the source's: a column's or a group's.
bool IsOnSwapButton(const CQVGroups& groups, CellPosition source, POINT point) {
    return source.HasColumn() ? groups.HitTestColumnSwapButton(point).has_value()
                              : groups.HitTestSwapButton(point).has_value();
}

}  // namespace

bool CQVGridEngine::IsListOpen() const {
    return cellList_.dropDownOpen || cellList_.closedByKey || inCellCombo_.IsDropped();
}

void CQVGridEngine::SetDroppedDown(std::optional<bool> dropped) {
    if (dropped == cellList_.dropDownOpen) return;
    if (cellList_.dropDownOpen) return CloseLinkedDropDown();

    const auto heading = groups_->FindSwapButtonOwner();
    const CQVColumn* column = CurrentColumn();
    if (!heading && !(column && column->HasCellButton() && column->IsCurrentCellButtonShown())) return;
    if (inCellCombo_.IsDropped()) return inCellCombo_.ShowList(false);
    if (heading) return ShowSwapList(*heading);
    if (!column->IsComboBoxStyle()) return control_.FireBtnClick();
    column->GetDropDownHwnd() ? OpenLinkedDropDown() : ShowInCellCombo();
}

void CQVGridEngine::SetComboDroppedDown(bool dropped) {
    const CQVColumn* column = CurrentColumn();
    if (!column || !column->IsComboBoxStyle() || rows_.GetCurrentSlot() < 0) return;
    if (dropped == cellList_.comboDroppedDown) return;
    if (dropped) return ShowInCellCombo();
    inCellCombo_.ShowList(false);
    TakeInCellComboChoice();
}

// The combo box itself stays hidden: its field is laid over the cell or heading so that the list drops just below.
void CQVGridEngine::PlaceInCellCombo(RECT anchor, ListUse use) {
    const bool values = use == ListUse::Values;
    const int lineHeight = values ? settings_.GetLineHeight() : settings_.GetHeadLineHeight();
    if (values) --anchor.top;
    int fieldHeight = Height(anchor) + 2;
    if (QVIsNewShell()) {
        ++anchor.top;
        ++anchor.right;
        fieldHeight -= kFieldFrame;
    }
    const int lines = std::min(inCellCombo_.Count(), kListLines);
    RECT place{std::min<int>(anchor.left + 1, anchor.right - kListLines * lineHeight), anchor.top, anchor.right,
               anchor.bottom + (lines + 1) * lineHeight};
    if (!values) place = Offset(place, std::max<int>(-GridWindow().ToScreen(place).left, 0), 0);

    inCellCombo_.SetFont((values ? settings_.GetFontHolder() : settings_.GetHeadFontHolder())->Handle());
    inCellCombo_.Move(place);
    inCellCombo_.SetFieldHeight(fieldHeight);
}

// The caller has taken the mouse hook, which is given back when the list does not stay open.
bool CQVGridEngine::DropInCellCombo() {
    const WindowRef grid = GridWindow();
    inCellCombo_.TakeFocus();  // first, because it can raise the form over the list
    inCellCombo_.ShowList(true);
    if (inCellCombo_.IsDropped()) return true;
    ReleaseHookOf(grid);
    return false;
}

void CQVGridEngine::ShowInCellCombo() {
    cellList_.valueListMode = true;
    const ComPtr<CQVColumn> column = CurrentColumn();
    const int row = rows_.GetCurrentRow();
    if (!column || !column->IsComboBoxStyle() || rows_.GetCurrentSlot() < 0 || !inCellCombo_.Exists()) return;

    const CQVCellArea& cell = column->GetSlotCell(rows_.GetCurrentSlot());
    const std::string text = cell.GetText();
    inCellCombo_.Clear();
    column->FillComboList(inCellCombo_, text);
    PlaceInCellCombo(cell.GetRect(), ListUse::Values);

    const WindowRef grid = GridWindow();
    if (inCellCombo_.IsDropped() || !QVHookInCellCombo(grid)) return;
    cellList_.textAtOpen = text;
    cellList_.skipNextPick = cellList_.cancelled = false;
    cellList_.comboDroppedDown = true;
    control_.FireComboDropDown();

    // The entries are no use to another cell that the host may have gone to.
    if (cellList_.comboDroppedDown && CurrentColumn() == column.Get() && rows_.GetCurrentRow() == row) {
        const ScopedValue handingOver(focus_.handingOver, true);
        cellList_.comboDroppedDown = DropInCellCombo();
        if (cellList_.comboDroppedDown) cellList_.comboGroup = currentCell_.group;
    } else {
        cellList_.comboDroppedDown = false;
        ReleaseHookOf(grid);
    }
}

void CQVGridEngine::OnComboSelChange() {
    const int selected = inCellCombo_.Selected();
    if (!cellList_.valueListMode || !currentCell_.HasGroup() || selected == ComboBox::kNoEntry) return;
    const std::string entry = inCellCombo_.EntryText(selected);
    const bool skip = std::exchange(cellList_.skipNextPick, false) || cellList_.cancelled;
    if (!skip && entry != editor_->GetValueText()) EditText(entry);
    editor_->SelectAll();
    if (cellList_.cancelled) inCellCombo_.ShowList(false);
}

void CQVGridEngine::OnComboCloseUp() {
    const bool swapping = cellList_.swapListGroup >= 0;
    const bool choosingValue = !swapping && cellList_.comboGroup >= 0;
    // Esc on the swap list only skips the swap: its character then reaches the cell as an undo.
    if (const auto key = PeekClosingKey(control_)) {
        if (swapping && key == VK_ESCAPE) {
            cellList_.cancelled = true;
        } else {
            cellList_.closedByKey = true;
        }
    }
    ReleaseHookOf(GridWindow());

    // A click on an entry is reported after the list has closed. It must not reach a cell that the host went to since.
    const auto listCell = std::pair(currentCell_, rows_.GetCurrentRow());
    const bool cancelled = cellList_.cancelled;
    if (swapping) {
        ApplySwapFromList();
        cellList_.swapListGroup = -1;
    } else if (choosingValue) {
        TakeInCellComboChoice();
        control_.FireComboCloseUp();
    }
    cellList_.skipNextPick = cancelled || listCell != std::pair(currentCell_, rows_.GetCurrentRow());
    editor_->Exists() ? editor_->TakeFocus() : GridWindow().TakeFocus();
}

void CQVGridEngine::TakeInCellComboChoice() {
    if (!cellList_.cancelled && cellList_.comboGroup >= 0) {
        const std::string entry = inCellCombo_.EntryText(inCellCombo_.Selected());
        if (!entry.empty() && entry != editor_->GetValueText()) EditText(entry);
        FocusEditor();
    }
    cellList_.comboDroppedDown = false;
    cellList_.comboGroup = -1;
    cellList_.cancelled = false;
}

// When the click is on the button that opened the list, that list's group stays set. The press that follows then knows
// that it has done its work, and does not open the list again.
void CQVGridEngine::OnCloseInCellCombo(POINT screenPoint) {
    const POINT point = GridWindow().FromScreen(screenPoint);
    if (!IsOnSwapButton(*groups_, cellList_.swapSource, point)) cellList_.swapListGroup = -1;

    const int comboGroup = cellList_.comboGroup;
    const int swapListGroup = cellList_.swapListGroup;
    inCellCombo_.ShowList(false);
    const CQVColumn* column = CurrentColumn();
    cellList_.comboGroup = column && column->HitTestCellButton(point) ? comboGroup : -1;
    cellList_.swapListGroup = swapListGroup;
    cellList_.swapSource = kNoCell;
    cellList_.closedByKey = false;
}

void CQVGridEngine::OpenLinkedDropDown() {
    const ComPtr<CQVColumn> column = CurrentColumn();
    if (!column) return;
    const RECT cell = column->GetSlotCell(rows_.GetCurrentSlot()).GetRect();
    const RECT button = column->IsButtonStyle() ? Inflate(cell, -1, -1) : CornerButtonRect(cell);
    QV_DROPDOWN_REQUEST request{.rcOwner = GridWindow().ToScreen(cell),
                                .rcButton = GridWindow().ToScreen(button),
                                .strText = MaskedEditorText(),
                                .pGridWnd = &control_};
    cellList_.textAtOpen = request.strText;

    const LRESULT answer = WindowRef(column->GetDropDownHwnd()).Send(CB_SHOWDROPDOWN, TRUE, ToLParam(&request));
    editor_->TakeFocus();
    if (answer == kDropDownHandled) cellList_.dropDownOpen = true;
}

// The drop-down reports back that it has closed, unless it has gone.
void CQVGridEngine::CloseLinkedDropDown() {
    const WindowRef dropDown = GetOpenDropDownWnd();
    if (!dropDown.Exists()) cellList_.dropDownOpen = false;
    dropDown.Send(CB_SHOWDROPDOWN, FALSE);
}

WindowRef CQVGridEngine::GetOpenDropDownWnd() const {
    const CQVColumn* column = cellList_.dropDownOpen ? CurrentColumn() : nullptr;
    const WindowRef dropDown = column ? column->GetDropDownHwnd() : nullptr;
    return dropDown.Exists() ? dropDown : WindowRef();
}

void CQVGridEngine::SetEditorTextFromList(const std::string& displayText) {
    if (editor_->Exists() && displayText != editor_->GetValueText()) EditTextThroughMask(displayText);
    FocusEditor();
}

void CQVGridEngine::EditTextThroughMask(const std::string& text) {
    const CQVColumn* column = CurrentColumn();
    const EditMask mask = column ? EditMask::Of(*column) : EditMask();
    ChangeEditorText([&] { editor_->SetValueText(text, mask); });
}

bool CQVGridEngine::HasSeparateDisplayField() const {
    return !list_.dataFieldToDisplay.empty() && list_.dataFieldToDisplay != list_.dataFieldList;
}

// Asking first keeps the row from overwriting what the user is typing.
void CQVGridEngine::SendRowTextToOwner(bool askFirst) {
    if (!list_.owner.Exists() || (askFirst && list_.owner.Send(QVM_IsTextEditable) != 0)) return;
    HandRowToOwner(false);
}

bool CQVGridEngine::HandRowToOwner(bool byMouse) {
    const auto columnOf = [&](const std::string& field) {
        return groups_->GetColumnAt(groups_->FindColumnByDataField(field));
    };
    CQVColumn* listColumn = columnOf(list_.dataFieldList);
    CQVColumn* displayColumn = HasSeparateDisplayField() ? columnOf(list_.dataFieldToDisplay) : listColumn;
    const int slot = rows_.GetCurrentSlot();
    if (!displayColumn || slot < 0) return false;
    if (byMouse && selBookmarks_->IsEmpty()) return true;

    ListChoice choice{.displayText = displayColumn->GetSlotCell(slot).GetText()};
    if (listColumn) choice.value = listColumn->GetSlotCell(slot).GetText();
    list_.owner.Send(QVM_SetEditText, byMouse, ToLParam(&choice));
    control_.Send(QVM_ListClick);
    return true;
}

}  // namespace lattix
