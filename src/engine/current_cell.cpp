// Changing the current cell, and telling the host of it.
#include <algorithm>

#include "common/messages.h"
#include "engine/edit_window.h"
#include "engine/grid_engine.h"
#include "model/groups.h"
#include "platform/scoped_value.h"

namespace lattix {
namespace {

// What decides whether a cell's editor leaves room for a list button.
struct ListKind {
    explicit ListKind(const CQVColumn* column)
        : dropDown(column && column->GetDropDownHwnd()), comboBox(column && column->IsComboBoxStyle()) {}
    bool operator==(const ListKind&) const = default;

    bool dropDown;
    bool comboBox;
};

}  // namespace

// Host code runs at many points on the way and may move or remove columns, so the target is held as a column and its
// position is looked up each time.
bool CQVGridEngine::ChangeCurrentCell(CellPosition cell, int row, bool fireBeforeRowColChange) {
    const ComPtr<CQVColumn> column = Groups().GetColumnAt(cell);
    const auto target = [&] {
        return column && settings_.GetAllowUpdate() ? Groups().FindObjectPosition(*column) : kNoCell;
    };
    if (IsPressOnFirstRowsDropDown(target(), row)) return true;

    const bool staysInRow = row == rows_.GetCurrentRow();
    // An editor that still holds a new row left on the way is made anew also for the cell that it stands in.
    const bool sameCell =
        staysInRow && target() == currentCell_ && !navigation_.currentRowDeleted && !editorState_.holdsWrittenRow;
    if (sameCell && row != rows_.GetReturnRow()) {
        if (navigation_.sourceMove) ScrollRowIntoView(row);
        RefreshActiveCell(true);
        return true;
    }
    if (fireBeforeRowColChange && FireBeforeRowColChange() == Answer::Cancel) return false;

    // When the host moves on, neither a pressed check box nor an open value list acts on the new cell.
    if (cellList_.comboGroup >= 0) cellList_.cancelled = true;
    if (std::exchange(mouse_.checkBoxPress, false)) CancelCheckBoxPress({currentCell_, rows_.GetCurrentSlot()});
    const bool refocus = ParkFocus();
    Groups().ClearActiveCellMarks();
    RefreshActiveCell(false);
    ShowEditor(false);
    if (!staysInRow) DrawFocusFrame();
    MarkActiveCell(target());
    // A handler may have moved the data source, whose row the grid must not leave. A scroll on the way places the
    // editor, which holds the text of the row that is being left, or that the caller has left already, until it is made
    // anew.
    {
        const ScopedValue leaving(editorState_.holdsLeftRow,
                                  editorState_.holdsLeftRow || editorState_.holdsWrittenRow || !staysInRow);
        MakeRowCurrent(staysInRow ? rows_.GetCurrentRow() : row);
    }

    // A paint during the move may have drawn the focus frame already, and inverting would then take it away.
    const auto restoreFocusFrame = [this] {
        const RECT slot = rows_.GetSlotRect(rows_.GetCurrentSlot());
        if (focus_.shown) InvalidateGridRect({layout_.dataBand.left, slot.top, layout_.dataBand.right, slot.bottom});
    };
    if (!LeaveEditor(refocus)) {
        if (!staysInRow) restoreFocusFrame();
        return false;
    }
    if (sameCell) rows_.SetReturnRow(-1);
    const CellPosition lastCell = std::exchange(currentCell_, target());
    MarkActiveCell(currentCell_);
    CreateEditor();

    const bool wasDeleted = std::exchange(navigation_.currentRowDeleted, false);
    if (wasDeleted) rows_.ShowCurrentRowMarker(true);
    if (wasDeleted || !staysInRow) restoreFocusFrame();
    if (refocus) (Editor().Exists() && !editorState_.checkBoxCell ? Editor() : GridWindow()).TakeFocus();
    ShowEditor(true);

    if (rowColChange_.enabled) {
        // The row list takes the new row's bookmark only after the change.
        const bool keepLastRow = std::exchange(rowColChange_.keepLastRow, false) || drag_.started;
        PostRowColChange(keepLastRow ? rowColChange_.lastRow : rows_.GetCurrentBookmark(), lastCell);
    }
    RefreshActiveCell(true);
    return true;
}

bool CQVGridEngine::IsPressOnFirstRowsDropDown(CellPosition cell, int row) const {
    const CQVColumn* column = Groups().GetColumnAt(cell);
    return mouse_.inButtonPress && IsGrid() && !navigation_.sourceMove && column && column->GetDropDownHwnd() &&
           row == 0 && rows_.GetCurrentRow() == 0 && rows_.GetReturnRow() == 0;
}

// Moves the focus out of the editor that is about to go, without its leaving the control. Answers whether it did.
bool CQVGridEngine::ParkFocus() {
    const CQVColumn* column = CurrentColumn();
    const bool typesInGrid = column && (column->IsButtonStyle() || column->IsCheckBoxStyle());
    if (!Editor().HasFocus() && !(typesInGrid && GridWindow().HasFocus())) return false;
    const ScopedValue parking(focus_.parking, true);
    inCellCombo_.TakeFocus();
    return true;
}

void CQVGridEngine::MarkActiveCell(CellPosition cell) {
    Groups().ClearActiveCellMarks();
    if (CQVColumn* column = Groups().GetColumnAt(cell)) column->SetContainsActiveCell(true);
}

void CQVGridEngine::MakeRowCurrent(int row) {
    rows_.SetCurrentRow(row, true, true);
    const int slot = row - rows_.GetFirstRow();
    if (slot < 0 || slot >= rows_.GetSlotCount() - 1) UpdateGridWindow();
    if (!navigation_.noScrollOnMove) ScrollRowIntoView(row);
}

// Accepts the editor's text and destroys its window. When the text is refused the old cell is put back as it was.
bool CQVGridEngine::LeaveEditor(bool refocus) {
    if (!Editor().Exists()) return true;
    if (!currentCell_.HasColumn()) {
        if (refocus) Editor().TakeFocus();
        return false;
    }
    if (!rows_.IsEditingMarker() || AcceptEditorText(false)) {
        if (!CurrentColumn()) currentCell_ = kNoCell;
        DestroyEditor();
        return true;
    }
    MarkActiveCell(currentCell_);
    RefreshActiveCell(false);
    ShowEditor(true);
    if (refocus) (Editor().Exists() ? Editor() : GridWindow()).TakeFocus();
    FocusEditor();
    UpdateGridWindow();
    return false;
}

bool CQVGridEngine::MoveCurrentCell(CellPosition cell, int slot) {
    const CQVColumn* column = Groups().GetColumnAt(cell);
    editorState_.checkBoxCell = column && column->IsCheckBoxStyle();

    const int row = rows_.GetFirstRow() + slot;
    // An unbound host's rows are counted only once they are read, so a handler's move while they are read would take
    // a row that the host gives for the add-new row.
    if (source_.unbound && row == rows_.GetRowCount() && !rowEdit_.adding) UpdateRowCount();
    bool moved = false;
    if (row == rows_.GetRowCount()) {
        moved = MoveToAddNewRow(cell);
    } else if (row == rows_.GetCurrentRow() && !navigation_.currentRowDeleted) {
        moved = ChangeCurrentCell(cell, row, true);
    } else {
        navigation_.pendingTarget = cell;
        moved = MoveCurrentRowBy(row - rows_.GetCurrentRow()) != 0;
    }
    if (!moved) editorState_.checkBoxCell = CurrentColumn() && CurrentColumn()->IsCheckBoxStyle();
    return moved;
}

// A handler of the write of the row being added may begin the next new row, which is where this move goes: that row is
// not written, and the move enters its cell there.
bool CQVGridEngine::MoveToAddNewRow(CellPosition cell) {
    const bool wasAdding = rowEdit_.adding;
    const bool writesNewRow = wasAdding && rows_.IsEditingMarker();
    if (!CommitToLeaveRow(true, true)) return false;
    if (writesNewRow && rowEdit_.adding) return ChangeCurrentCell(cell, rows_.GetCurrentRow(), false);
    if (const auto cursor = source_.update; cursor && rowEdit_.adding) {
        {
            // As in a commit of the row, the grid stays on the written row meanwhile, so that its slot shows it as it
            // is.
            const ScopedValue committing(rowEdit_.committingRow, true);
            if (FAILED(cursor->Update(nullptr, nullptr, nullptr))) return false;
        }
        if (rowEdit_.adding) return ChangeCurrentCell(cell, rows_.GetCurrentRow(), false);
    }
    navigation_.pendingTarget = cell;
    // Only the unbound cursor goes to the row that it has added.
    const bool sourceIsHere = (!wasAdding || source_.unbound) && rows_.GetCurrentRow() != rows_.GetRowCount();
    if (sourceIsHere) rows_.SetReturnRow(rows_.GetCurrentRow());
    MoveToBookmark(Bookmark());
    return true;
}

void CQVGridEngine::ScrollRowIntoView(int row) {
    const ScopedValue withoutFocusFrame(focus_.shown, false);
    const int slot = row - rows_.GetFirstRow();
    const int partlyVisible = rows_.GetSlotCount() - 1;
    if (slot == -1) {
        VScroll(SB_LINEUP);
    } else if (slot < 0) {
        VScroll(SB_THUMBPOSITION, 0, row);
    } else if (slot == partlyVisible) {
        VScroll(SB_LINEDOWN);
    } else if (slot > partlyVisible) {
        // The add-new row shows below the last row where there is room for both; never in place of the row reached.
        const bool withAddNewRow = settings_.GetAllowAddNew() && row == rows_.GetRowCount() - 1;
        const int bottomRow = withAddNewRow ? row + 1 : row;
        VScroll(SB_THUMBPOSITION, 0, std::min(row, bottomRow - (partlyVisible - 1)));
    }
}

void CQVGridEngine::ScrollGroupIntoView(int group) {
    const int ordinal = Groups().GetVisibleOrdinal(group);
    if (Groups().GetSplitterPos() != 0 || ordinal < 0) return;
    const RECT rect = Groups().GetGroupAt(group)->GetRect();
    if (rect.left < layout_.dataBand.left) {
        HScroll(SB_THUMBPOSITION, 0, ordinal);
    } else if (rect.right > layout_.dataBand.right) {
        HScroll(SB_THUMBPOSITION, 0, ordinal - Groups().CountGroupsInView(group));
    }
}

Answer CQVGridEngine::FireBeforeRowColChange() {
    if (!rowColChange_.enabled) return Answer::Proceed;
    const Answer answer = control_.FireBeforeRowColChange();
    rowColChange_.lastCancelled = answer == Answer::Cancel;
    return answer;
}

void CQVGridEngine::PostRowColChange(const Bookmark& lastRow, CellPosition lastCell) {
    rowColChange_.pending = true;
    rowColChange_.lastRow = lastRow;
    rowColChange_.lastCell = lastCell;
    control_.Post(QVM_FireRowColChange);
}

void CQVGridEngine::FirePendingRowColChange() {
    if (!std::exchange(rowColChange_.pending, false)) return;
    const Variant lastRow = QVBookmarkToVariant(std::exchange(rowColChange_.lastRow, {}), settings_.GetBookmarkType());
    const ListKind before(CurrentColumn());
    control_.FireRowColChange(lastRow, Groups().GetColumnNumber(rowColChange_.lastCell));

    const ListKind after(CurrentColumn());
    if (!CurrentColumn() || after == before) return;
    RepositionEditor();
    if (after.dropDown || after.comboBox) ShowEditor(true);
}

// Validating the style set's picture again keeps it from flickering.
void CQVGridEngine::RefreshActiveCell(bool validatePicture) {
    CQVColumn* column = CurrentColumn();
    if (!column || !settings_.GetActiveCellStyleSetData()) return;
    const int slot = rows_.GetCurrentSlot();
    column->InvalidateCell(slot);
    if (rows_.GetReturnRow() == rows_.GetCurrentRow()) column->InvalidateCell(rows_.GetSlotCount() - 2);
    if (!validatePicture || slot < 0) return;

    constexpr int kPictureInset = 3;
    const RECT cell = column->GetSlotCell(slot).GetRect();
    const LONG textLeft = ExcludeActiveCellPicture(cell).left;
    if (textLeft != cell.left) GridWindow().Validate({cell.left + kPictureInset, cell.top, textLeft + 1, cell.bottom});
}

}  // namespace lattix
