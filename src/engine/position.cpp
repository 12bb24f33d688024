// Where the grid stands: its current cell, its top row and its leftmost group.
#include <algorithm>

#include "common/errors.h"
#include "engine/edit_window.h"
#include "engine/grid_engine.h"
#include "engine/grid_scroll_bar.h"
#include "engine/sel_bookmarks.h"
#include "model/groups.h"

namespace lattix {
namespace {

// A null group counts as hidden, so callers can pass the result of a lookup without checking it
// first.
bool IsShown(const CQVGroup* group) {
    return group && group->GetVisible();
}

// An empty grid can still be entered while AllowAddNew is on, so zero rows alone do not stop a
// move to a column.
bool HasRowToEnter(const CQVRowList& rows, const CQVGridSettings& settings) {
    return rows.GetRowCount() > 0 || settings.GetAllowAddNew();
}

// Empty when there is no such group.
RECT RectOfVisible(const CQVGroups& groups, int ordinal) {
    // The empty rectangle has a right edge and a width of 0, which the scrolling code below uses
    // as they are.
    const std::optional<int> position = groups.FindVisible(ordinal);
    return position ? groups.GetGroupAt(*position)->GetRect() : RECT{};
}

// Visible ordinals fall into three runs: those below the scroll position are scrolled out, the
// next GetSplitterPos() are frozen, and the rest scroll. With scroll position 3 and 2 frozen
// groups, the first scrolling ordinal is 5.
int FirstScrolledOrdinal(const CQVGroups& groups) {
    return groups.GetHorzScrollPos() + groups.GetSplitterPos();
}

}  // namespace

int CQVGridEngine::GetCol() const {
    return groups_->GetColumnNumber(currentCell_);
}

void CQVGridEngine::SetCol(int number) {
    const CellPosition cell = groups_->ToPosition(groups_->FlatIndexToColumn(number));
    if (rows_.GetCurrentSlot() < 0 || !IsShown(groups_->GetGroupAt(cell.group))) return;
    // With frozen groups the view is left as it is, and only the current cell changes.
    if (groups_->GetSplitterPos() == 0) ScrollGroupIntoView(cell.group);
    if (HasRowToEnter(rows_, settings_)) EnterCell(cell, rows_.GetCurrentSlot());
}

int CQVGridEngine::GetRow() const {
    return rows_.GetCurrentSlot();
}

void CQVGridEngine::SetRow(int slot) {
    // Slot -1 is let through and means that no slot is current. With 10 slots, -1 to 9 pass unless
    // the slot lies past the last row, and other values are ignored without an error.
    if (slot >= -1 && slot < rows_.GetSlotCount() && !rows_.IsPastLastRow(slot)) EnterCell(currentCell_, slot);
}

void CQVGridEngine::EnterCell(CellPosition cell, int slot) {
    // The move can be refused or leave no editor behind, and then the focus stays where it is.
    if (!MoveCurrentCell(cell, slot) || !editor_->Exists()) return;
    editorState_.checkBoxCell ? GridWindow().TakeFocus() : editor_->TakeFocus();
}

int CQVGridEngine::GetCurrentGroup() const {
    return groups_->PositionToIndex(currentCell_.group);
}

int CQVGridEngine::GetCurrentColumnPosition() const {
    return groups_->GetFlatColumnPosition(currentCell_);
}

Variant CQVGridEngine::GetFirstRow() const {
    return GetRowBookmark(0);
}

void CQVGridEngine::SetFirstRow(const VARIANT& value) {
    const Bookmark bookmark = QVBookmarkFromVariant(value);
    if (!source_.fetch || bookmark.IsEmpty() || bookmark == rows_.GetSlotBookmark(0)) return;
    const int row = FindRowOfBookmark(bookmark);
    if (row < 0) return;

    // The working cursor moves by the distance from the old first row, so this has to run before
    // SetFirstRow replaces it. Going from first row 40 to 55 moves it by 15.
    row == 0 ? RewindCursor() : MoveWorkingCursor(row - rows_.GetFirstRow());
    rows_.SetFirstRow(row, true, true);
    verticalBar_->SetPos(row);
    FetchVisibleRows();
    UpdateSelectedRowMarks(false);
    InvalidateGridRect(layout_.dataBand);
    UpdateGridWindow();
    // The editor is placed last, once the rows have been fetched and painted at their new slots.
    if (editor_->IsVisible()) RepositionEditor();
}

Variant CQVGridEngine::GetBookmark() {
    return GetCurrentBookmarkVariant();
}

// A cursor may take a bookmark that names no row and stand nowhere, or on a row that the grid does not find, so such a
// bookmark is refused here and the grid stays on its row.
void CQVGridEngine::SetBookmark(const VARIANT& value) {
    const Bookmark bookmark = QVBookmarkFromVariant(value);
    if (bookmark.IsEmpty() || !NamesRow(bookmark)) return;
    if (MoveCursorToBookmark(source_.attached, bookmark)) FollowCursorInList(bookmark);
}

// A list works on a clone, whose moves no data source announces. Its selection follows its current row.
void CQVGridEngine::FollowCursorInList(const Bookmark& bookmark) {
    if (!source_.original || bookmark.IsEmpty()) return;
    // The row has to move first, because SelectCurrentRow works on whichever row is current.
    MoveToBookmark(bookmark);
    SelectCurrentRow(0);
}

int CQVGridEngine::GetLeftGroup() const {
    return groups_->PositionToIndex(groups_->GetPositionOfVisible(groups_->GetHorzScrollPos()));
}

void CQVGridEngine::SetLeftGroup(int index) {
    ScrollGroupToLeft(groups_->IndexToPosition(index));
}

// Gives the scroll position that brings a group to the left of the scrolling part, or -1 for a
// frozen group, which no scrolling moves. With scroll position 3 and 2 frozen groups, ordinal 1
// gives 1, ordinal 4 gives -1 and ordinal 6 gives 4.
int CQVGridEngine::GroupToScrollPos(int group) const {
    const int ordinal = groups_->GetVisibleOrdinal(group);
    if (ordinal < groups_->GetHorzScrollPos()) return ordinal;
    return ordinal < FirstScrolledOrdinal(*groups_) ? -1 : ordinal - groups_->GetSplitterPos();
}

void CQVGridEngine::ScrollGroupToLeft(int group) {
    const int position = GroupToScrollPos(group);
    if (position >= 0) HScroll(SB_THUMBPOSITION, 0, position);
}

void CQVGridEngine::MoveToRowIndex(int row) {
    // A row equal to the row count is refused too, so the add-new row cannot be reached this way.
    if (row < 0 || row >= rows_.GetRowCount()) return;
    ClearSelection(true);
    ChangeCurrentCell(currentCell_, row, true);
    if (CellsSelectRows() && options_.selectTypeRow == SelectionType::SingleSelect) AddCurrentRowToSelection();
}

void CQVGridEngine::MoveToColumn(int position, ColumnScroll scroll) {
    CellPosition cell = groups_->FlatPositionToColumn(position);
    if (rows_.GetCurrentSlot() < 0 || !IsShown(groups_->GetGroupAt(cell.group))) return;
    // Scrolling can change which position a column has, so the cell that comes back replaces the
    // one asked for.
    cell = ScrollForColumn(cell, scroll);
    // The question comes after the scroll: when a handler cancels, the view stays scrolled but the
    // current cell does not move.
    if (!HasRowToEnter(rows_, settings_) || !ConfirmDroppingRowSelection()) return;
    ClearSelection(true);
    // A handler may have run since the cell was worked out, so it is used only if the layout still
    // has it.
    if (groups_->HasCell(cell)) MoveCurrentCell(cell, rows_.GetCurrentSlot());
}

CellPosition CQVGridEngine::ScrollForColumn(CellPosition cell, ColumnScroll scroll) {
    if (scroll == ColumnScroll::Least) return ScrollColumnIntoView(cell);
    if (scroll == ColumnScroll::ToEnd) {
        // The last useful position leaves one full page in view: a maximum of 9 and a page of 3
        // give 6. The lower bound of 0 covers a page larger than the maximum.
        HScroll(SB_THUMBPOSITION, 0, std::max(groups_->GetHorzScrollMax() - horizontalBar_->GetPageSize(), 0));
    } else if (groups_->GetSplitterPos() == 0) {
        HScroll(SB_THUMBPOSITION, 0, 0);
    }
    return cell;
}

CellPosition CQVGridEngine::ScrollColumnIntoView(CellPosition cell) {
    // The column itself is held, so that it can be found again at the end by identity after a
    // scroll has shifted positions.
    const ComPtr<CQVColumn> column = groups_->GetColumnAt(cell);
    const RECT heading = column->GetHeadingRect();
    const int firstScrolled = FirstScrolledOrdinal(*groups_);

    // A step to the left from beside the frozen groups leads to the group that was scrolled out last.
    if (groups_->GetSplitterPos() > 0 && cell.group == currentCell_.group - 1 &&
        groups_->GetVisibleOrdinal(currentCell_.group) == firstScrolled) {
        // A heading that does not end at the frozen edge is not the last column of that frozen
        // group, so the step stays inside the group and needs no scroll.
        if (RectOfVisible(*groups_, firstScrolled - 1).right != heading.right) return cell;
        HScroll(SB_LINELEFT);
        const int group = groups_->GetPositionOfVisible(firstScrolled - 1);
        // The step enters the group from its right side, at its last column. If 7 columns lie
        // before the next group, that is flat position 6.
        return groups_->FlatPositionToColumn(groups_->CountColumnsBefore(group + 1) - 1);
    }

    // One pixel of overlap is tolerated: with the band starting at 20, a heading at 19 counts as
    // in view and one at 18 scrolls.
    if (heading.left < layout_.dataBand.left - 1) {
        ScrollGroupToLeft(cell.group);
    } else if (heading.right > layout_.dataBand.right) {
        ScrollRightToColumn(cell);
    }
    return groups_->FindObjectPosition(*column);
}

void CQVGridEngine::ScrollRightToColumn(CellPosition cell) {
    const RECT heading = groups_->GetColumnAt(cell)->GetHeadingRect();
    const RECT band = layout_.dataBand;
    const int frozen = groups_->GetSplitterPos();
    int ordinal = FirstScrolledOrdinal(*groups_);
    const int room =
        std::max<int>(band.right - (frozen > 0 ? RectOfVisible(*groups_, ordinal - 1).right : band.left), 0);
    // A column wider than the free room can never fit. It is brought to the left only when it lies
    // wholly beyond the band, and stays put when part of it already shows.
    if (Width(heading) > room) {
        if (heading.left >= band.right) ScrollGroupToLeft(cell.group);
        return;
    }

    // The column's own group is never scrolled out.
    const int ownOrdinal = groups_->GetVisibleOrdinal(cell.group);
    // Groups are dropped from the left until their widths cover the overflow. A heading ending at
    // 350 in a band ending at 300 overflows by 50, so groups of 30 and 40 both go and the ordinal
    // advances by 2.
    for (int overflow = heading.right - band.right; overflow > 0 && ordinal < ownOrdinal; ++ordinal) {
        overflow -= Width(RectOfVisible(*groups_, ordinal));
    }
    HScroll(SB_THUMBPOSITION, 0, ordinal - frozen);
}

bool CQVGridEngine::ConfirmDroppingRowSelection() {
    if (selBookmarks_->IsEmpty() || options_.selectTypeRow == SelectionType::None) return true;
    // The selection is saved before it is cleared, because the handler is asked with the selection
    // already gone and a cancel has to put it back.
    CQVSelBookmarks::Saved saved = selBookmarks_->SaveForCancel();
    SelectCurrentRow(0);
    selBookmarks_->RemoveAll();

    bool showOverflowMessage = false;
    if (control_.FireSelChange(SelType::Row, showOverflowMessage) == Answer::Cancel) {
        selBookmarks_->RestoreSelection(std::move(saved));
        UpdateSelectedRowMarks(true);
        UpdateGridWindow();
        return false;
    }
    // The flag starts as false, so the message appears only when the handler of the event turned
    // it on.
    if (showOverflowMessage) {
        control_.ShowMessageBox(QVLoadString(MessageId::SelectionTooLarge), QVLoadString(MessageId::SelectedRowsTitle),
                                MB_ICONEXCLAMATION);
    }
    return true;
}

}  // namespace lattix
