// Characters: typing, Enter, undoing with Esc, and keeping a linked drop-down on what is typed.
#include <algorithm>
#include <string>
#include <utility>

#include "common/messages.h"
#include "engine/edit_window.h"
#include "engine/grid_engine.h"
#include "model/groups.h"
#include "platform/desktop.h"
#include "platform/scoped_value.h"

namespace lattix {
namespace {

constexpr UINT kSimpleBeep = static_cast<UINT>(-1);

// The text goes back as it was stored, whatever a mask makes of it in the editor.
void RestoreCell(CQVColumn& column, const std::string& text, int slot) {
    column.SetRowValueText(text);
    column.SetCellChanged(false);
    if (slot < 0) return;
    column.GetSlotCell(slot).SetText(text);
    column.FormatCellText(slot);
    column.InvalidateCell(slot);
}

}  // namespace

void CQVGridEngine::OnKeyPress(int character) {
    switch (character) {
        case VK_TAB: return;
        case VK_RETURN: return OnEnterCharacter();
        case VK_ESCAPE: return IsListOpen() ? AbandonOpenList() : UndoEdit();
        default: return TypeIntoEditor(character);
    }
}

void CQVGridEngine::OnEnterCharacter() {
    SendRowTextToOwner(false);
    if (IsListOpen()) {
        GetOpenDropDownWnd().Send(WM_CHAR, VK_RETURN);
        return CloseOpenList();
    }

    const CQVColumn* column = CurrentColumn();
    if (!column || !editor_->HasFocus()) return;
    if (column->GetCellDataType() == VT_BSTR) {
        TypeIntoEditor(VK_RETURN);
    } else {
        desktop::Beep(kSimpleBeep);
    }
}

void CQVGridEngine::TypeIntoEditor(int character) {
    if (!editor_->HasFocus()) return;
    editor_->TypeChar(character);

    if (const ComPtr<ICursorUpdateARow> update = source_.update; update && !rows_.IsEditingMarker()) {
        update->Cancel();
        // A locked cell never begins an edit, but its drop-down still follows the keys.
        const CQVColumn* column = CurrentColumn();
        if (!column || !column->GetLocked()) return;
    }
    FindAsTyped(character);
}

void CQVGridEngine::FindAsTyped(int character) {
    const CQVColumn* column = CurrentColumn();
    if (!column) return;
    const bool locked = column->GetLocked();
    const WindowRef dropDown = column->GetDropDownHwnd();
    if (!dropDown.Exists() || !(locked || cellList_.dropDownOpen)) return;

    const std::string text = locked ? std::string(1, static_cast<char>(character)) : MaskedEditorText();
    if (dropDown.Send(QVM_GetListAutoPosition) != 0) {
        dropDown.Send(QVM_PositionToText, locked, ToLParam(text.c_str()));
    } else {
        dropDown.Send(QVM_FirePositionList, 0, ToLParam(text.c_str()));
    }
}

void CQVGridEngine::CloseOpenList() {
    if (cellList_.dropDownOpen) {
        CloseLinkedDropDown();
    } else {
        inCellCombo_.ShowList(false);
    }
}

// Nothing is swapped, and a cell holds again what it held when its list opened.
void CQVGridEngine::AbandonOpenList() {
    const bool isSwapList = cellList_.swapSource.HasGroup();
    const CellPosition cell = currentCell_;
    if (isSwapList) cellList_.cancelled = true;
    CloseOpenList();
    if (isSwapList || currentCell_ != cell || !CurrentColumn()) return;

    const std::string text = cellList_.textAtOpen;
    if (editor_->Text() != text) EditText(text);
}

// The first Esc takes back the cell's edit, and the next one the row's.
void CQVGridEngine::UndoEdit() {
    const bool focused = editor_->HasFocus() || (editorState_.checkBoxCell && GridWindow().HasFocus());
    if (!CurrentColumn() || !focused || !rows_.IsEditingMarker()) return;

    if (groups_->CountChangedColumns() == 0 && groups_->CountUnflaggedEdits() > 0) BeginUpdateAfresh();
    if (const CQVColumn* column = CurrentColumn()) column->IsCellChanged() ? UndoCellEdit() : UndoRowEdit();
}

// After a write that did not go through, the data source holds the edits and the columns no longer count as changed.
// This takes the edits back from it.
void CQVGridEngine::BeginUpdateAfresh() {
    const ComPtr<ICursorUpdateARow> update = source_.update;
    EditMode mode = EditMode::None;
    if (!update || FAILED(update->GetEditMode(&mode))) return;
    if (mode != EditMode::Editing && mode != EditMode::Adding) return;

    {
        const ScopedValue own(rowEdit_.ownCancel, true);
        if (FAILED(update->Cancel())) return;
    }
    {
        const bool adding = mode == EditMode::Adding;
        const ScopedValue own(rowEdit_.ownAdd, adding);
        if (FAILED(update->BeginUpdate(adding ? RowAction::Add : RowAction::Edit))) return;
    }
    for (const auto& column : groups_->ColumnsInDisplayOrder()) {
        if (column->GetRowValueText() != column->GetOldValueText()) column->SetCellChanged(true);
    }
}

void CQVGridEngine::UndoCellEdit() {
    const ComPtr<CQVColumn> column = CurrentColumn();
    const std::string oldText = column->GetOldValueText();
    const int row = rows_.GetCurrentRow();
    EditText(oldText);
    FocusEditor();
    // The host may have left the row while it handled Change.
    if (rows_.GetCurrentRow() != row) return;

    RestoreCell(*column, oldText, rows_.GetCurrentSlot());
    if (groups_->CountChangedColumns() == 0 && groups_->CountUnflaggedEdits() == 0) ForgetUndoneRowEdit();
}

// Nothing of the row's edit is left, so there is nothing to write. The data source forgets it without a word, and the
// cell stays where it is: a new row is again the add-new row, as before anything was typed into it.
void CQVGridEngine::ForgetUndoneRowEdit() {
    if (!rows_.IsEditingMarker()) return;
    if (const ComPtr<ICursorUpdateARow> update = source_.update) {
        const ScopedValue own(rowEdit_.ownCancel, true);
        if (FAILED(update->Cancel())) return;
    }
    DropRowEdits();
    if (std::exchange(rowEdit_.adding, false)) {
        if (const int slot = rows_.GetCurrentSlot(); slot >= 0) groups_->ClearSlotTexts(slot);
        RemoveEmptySelBookmark();
        SetRowCount(std::max(rows_.GetRowCount() - 1, 0));
        InvalidateRowsArea();
    }
    groups_->InvalidateRow(rows_.GetCurrentSlot());
    UpdateGridWindow();
}

void CQVGridEngine::UndoRowEdit() {
    rowColChange_.lastCancelled = false;
    if (const ComPtr<ICursorUpdateARow> update = source_.update) update->Cancel();

    // Giving up a new row moves off it. When the host refuses that move, the cell is put right where it is.
    const ComPtr<CQVColumn> column = CurrentColumn();
    if (!rowColChange_.lastCancelled || !column) return;

    const std::string oldText = column->GetOldValueText();
    {
        const ScopedValue quiet(editorState_.internalText, true);
        editor_->SetText(oldText);
    }
    FocusEditor();
    RestoreCell(*column, oldText, rows_.GetCurrentSlot());
    rows_.SetEditingMarker(false);
    UpdateGridWindow();
}

}  // namespace lattix
