// Reactions to what the data source announces. They often run in the middle of a call that the engine made.
#include "engine/grid_engine.h"

#include <algorithm>

#include "data/row_store_cursor.h"
#include "data/unbound_cursor.h"
#include "engine/edit_window.h"
#include "engine/grid_scroll_bar.h"
#include "engine/sel_bookmarks.h"
#include "model/groups.h"
#include "platform/scoped_value.h"

namespace lattix {

bool CQVGridEngine::CommitPendingEdit() {
    if (!rows_.IsEditingMarker() || rowEdit_.committingRow) return true;
    return AcceptEditorText(false) && UpdateRow(false);
}

bool CQVGridEngine::CommitCurrentRow(bool fireBeforeRowColChange, bool redraw, bool force) {
    if (fireBeforeRowColChange && FireBeforeRowColChange() == Answer::Cancel) return false;
    if (!rows_.IsEditingMarker()) return true;

    const ScopedValue committing(rowEdit_.committingRow, true);
    const bool wasAdding = rowEdit_.adding;
    if (!AcceptEditorText(force) || !UpdateRow(true)) return false;
    // A handler of the write may have begun the next new row, which the grid stands on then.
    if (wasAdding && !rowEdit_.adding) {
        LeaveNewRow(source_.own ? rows_.GetCurrentRow() : RowAfterNewRow(), redraw);
        rows_.SetRowModified(false);
    }
    return true;
}

// The new edit is the row's, as the source's edit mode that it began is: taken along, it would be undone to the texts
// of the row left and written to the row reached.
bool CQVGridEngine::CommitToLeaveRow(bool fireBeforeRowColChange, bool redraw) {
    return CommitCurrentRow(fireBeforeRowColChange, redraw, false) && !rows_.IsEditingMarker();
}

bool CQVGridEngine::CommitInPlace() {
    const bool wasAdding = rowEdit_.adding;
    if (!CommitCurrentRow(true, true, true)) return false;
    StayOnWrittenNewRow(wasAdding);
    return true;
}

// A row edited in the grid is written as a move would write it, and a new row then shows as written; the source may
// also hold an edit that the grid did not begin.
bool CQVGridEngine::CommitBeforeNewRow() {
    const bool wasAdding = rowEdit_.adding;
    const bool written =
        rows_.IsEditingMarker() ? CommitToLeaveRow(false, true) : AcceptEditorText(false) && UpdateRow(true);
    if (!written) return false;
    StayOnWrittenNewRow(wasAdding);
    return true;
}

// A new row that was written stands at the end now, where the source has yet to follow the grid.
void CQVGridEngine::StayOnWrittenNewRow(bool wasAdding) {
    if (!wasAdding || rowEdit_.adding || rows_.IsEditingMarker()) return;
    BringSourceToCurrentRow();
    RenewEditorAfterInsert();
}

// After adding a row the source may still stand on an earlier one, on a deleted one or on none, and an edit goes where
// it stands. The host is told of no move, and the editor stays. A row scrolled off the screen has no slot to name it,
// and the fetch cursor finds it by its number, which is the one it was added at.
bool CQVGridEngine::BringSourceToCurrentRow() {
    const int slot = rows_.GetCurrentSlot();
    const Bookmark shown = slot >= 0 ? rows_.GetSlotBookmark(slot) : FetchBookmarkOfRow(rows_.GetCurrentRow());
    if (shown.IsEmpty() || navigation_.currentRowDeleted || shown == BookmarkOf(source_.attached)) return true;
    const ScopedValue quiet(rowColChange_.enabled, false);
    const ScopedValue keepCell(navigation_.pendingTarget, currentCell_);
    const int returnRow = rows_.GetReturnRow();
    rows_.SetReturnRow(-1);
    const bool moved = MoveCursorToBookmark(source_.attached, shown, rows_.GetCurrentRow());
    rows_.SetReturnRow(returnRow);
    return moved;
}

// The editor still holds a text of the new row. Entering the same cell of the return row makes it anew.
void CQVGridEngine::RenewEditorAfterInsert() {
    if (!editor_->Exists() || rows_.IsEditingMarker()) return;
    const ScopedValue quiet(rowColChange_.enabled, false);
    ChangeCurrentCell(currentCell_, rows_.GetCurrentRow(), false);
    ShowEditor(HasFocus());
}

// A forgotten return row is no row to go to.
int CQVGridEngine::ReturnRow() const {
    return std::max(rows_.GetReturnRow(), 0);
}

// A source that has taken a new row, or given one up, stands on a row of its choosing, the new one or another, and that
// is where an edit would go and what Bookmark names: the grid goes there. Only from a source that stands on no row does
// the grid go back to the row that it came from, by the number that it kept.
int CQVGridEngine::RowAfterNewRow() {
    const Bookmark bookmark = BookmarkOf(source_.attached);
    if (bookmark.Length() <= static_cast<int>(sizeof(StandardBookmark))) return ReturnRow();
    return FindRowOfBookmark(bookmark);
}

// The focus is parked meanwhile, which takes its rectangle off the old row and draws it on the new one. The editor
// keeps what was typed into the new row until the grid makes it anew.
void CQVGridEngine::LeaveNewRow(int row, bool redraw) {
    const bool hadFocus = GridWindow().HasFocus();
    if (hadFocus) {
        const ScopedValue parking(focus_.parking, true);
        inCellCombo_.TakeFocus();
    }
    RemoveEmptySelBookmark();
    if (row != rows_.GetCurrentRow() && Editor().Exists()) editorState_.holdsWrittenRow = true;
    rows_.SetCurrentRow(row, true, redraw);
    if (hadFocus) GridWindow().TakeFocus();
}

// The row is found by its place among the rows as the source has them now, so slots that still show a deleted row are
// read again first.
void CQVGridEngine::MoveToBookmark(const Bookmark& given) {
    const Bookmark bookmark = given;
    if (navigation_.deletedRowShown) {
        const Bookmark before = BookmarkOf(source_.attached);
        FetchVisibleRows();
        // A handler that moved the source while the rows were read has had the grid follow it there, where it stays.
        if (BookmarkOf(source_.attached) != before) return;
    }
    // A row being added that the source leaves is given up, and no longer counted among the rows.
    if (std::exchange(rowEdit_.adding, false)) SetRowCount(std::max(rows_.GetRowCount() - 1, 0));
    const int row = FindRowOfBookmark(bookmark);
    // Whatever a handler looks for from here on is not the target of this move.
    const ScopedValue arrived(navigation_.moveTarget, std::nullopt);
    rows_.SetRowModified(false);
    // A list writes no row: a text that the host put into a cell of the row it leaves goes with that row.
    if (!IsGrid() && bookmark != rows_.GetCurrentBookmark()) groups_->UndoColumnEdits(rows_.GetCurrentSlot());
    ChangeCurrentCell(navigation_.pendingTarget, row, false);
    if (navigation_.keepPreviousBookmark) navigation_.previousBookmark = rows_.GetCurrentBookmark();
    rows_.SetCurrentBookmark(bookmark);
    navigation_.pendingTarget = kNoCell;
}

// A list that works on a clone takes the clone along, since the clone's current row is the one that Bookmark names and
// that a chosen row is read from. Where the clone cannot go there, the list stays on the clone's row.
void CQVGridEngine::FollowSourceCursor() {
    const ComPtr<ICursorScroll> source = GetSourceCursor();
    const std::optional<Bookmark> bookmark = source ? CurrentBookmark(*source) : std::nullopt;
    if (!bookmark) return;
    if (source_.original && !MoveCursorToBookmark(source_.attached, *bookmark)) return;
    MoveToBookmark(*bookmark);
}

// An outside source may stand on any row when it is bound, and that is the row that an edit would go to. A list's clone
// starts on that row too, and Bookmark names the clone's.
void CQVGridEngine::CatchUpWithSource() {
    if (source_.own) return;
    const Bookmark bookmark = BookmarkOf(source_.attached);
    const bool onRow = bookmark.Length() > static_cast<int>(sizeof(StandardBookmark));
    if (!onRow) return;
    if (!NamesRow(bookmark)) return StandOnDeletedRow(bookmark);
    if (rows_.GetRowCount() == 0 || FindRowOfBookmark(bookmark) == rows_.GetCurrentRow()) return;
    IsGrid() ? MoveToBookmark(bookmark) : FollowCursorInList(bookmark);
}

// The source stood on a row that it had deleted before the control was bound, and a list's clone stands there too. The
// control takes the row after it, or the place after the last row where none is left, for the one in its place, as
// where it hears of the deletion, so that a key moves it by the bookmark of the row that it counts to from there, not
// by a count from the deleted row, which it does not show. Rows that come later take their places after it.
void CQVGridEngine::StandOnDeletedRow(const Bookmark& deleted) {
    if (const Bookmark after = RowReadAt(deleted); !after.IsEmpty()) {
        MoveToBookmark(after);
    } else {
        rows_.SetCurrentRow(rows_.GetRowCount(), false, false);
    }
    rows_.SetCurrentBookmark(deleted);
    navigation_.currentRowDeleted = true;
    rows_.ShowCurrentRowMarker(false);
}

void CQVGridEngine::SelectRowByBookmark(const Bookmark& given) {
    const Bookmark bookmark = given;
    if (navigation_.currentRowDeleted) {
        rows_.SetCurrentRow(rows_.GetCurrentRow() - 1, false, false);
        navigation_.currentRowDeleted = false;
    }
    const int row = FindRowOfBookmark(bookmark);
    if (source_.original) {
        MoveListToRow(bookmark, row);
    } else {
        // What the slots of a hidden list hold may be out of date.
        const bool hidden = GridWindow().Exists() && !GridWindow().IsVisible();
        const ScopedValue trusted(layout_.painted, layout_.painted && !hidden);
        MoveCurrentRowBy(row - rows_.GetCurrentRow());
    }
    selBookmarks_->RemoveAll();
    selBookmarks_->AddBookmark(bookmark);
}

// A list's number for its current row can have been set while its clone stayed where it was (a handler rebinds it in
// the middle of a move, a deletion leaves the clone on the deleted row), so the clone goes by the bookmark, not by a
// count of rows from where the number says it stands.
void CQVGridEngine::MoveListToRow(const Bookmark& bookmark, int row) {
    const bool there = BookmarkOf(source_.attached) == bookmark;
    if (!there && !MoveCursorToBookmark(source_.attached, bookmark, row)) {
        navigation_.pendingTarget = kNoCell;
        ResumeEditing();
        return;
    }
    FollowOwnMove(row, !there || row != rows_.GetCurrentRow());
}

void CQVGridEngine::OnRowAdded(bool fromOtherSource) {
    if (rows_.IsEditingMarker()) rowEdit_.changedSlot = rows_.GetCurrentSlot();
    if (rowEdit_.ownAdd) return;
    if (fromOtherSource) {
        // The add-new row stays the last, below the row that came; its number would name that row now. A row being
        // added is counted among the rows, and keeps its edit.
        const bool onAddNewRow = rowEdit_.adding || (settings_.GetAllowAddNew() && IsAddRow());
        if (!rowEdit_.adding) rows_.SetRowModified(false);
        SetRowCount(rows_.GetRowCount() + 1);
        if (onAddNewRow) rows_.SetCurrentRow(StoredRowCount(), false, false);
        FetchVisibleRows();
    } else if (IsGrid()) {
        BeginNewRow();
    } else {
        // A list has no row to add: it stays on its own row, which Bookmark names, and counts the new one once it is
        // written.
        return;
    }
    rows_.ShowCurrentRowMarker(true);
    InvalidateRowsArea();
}

void CQVGridEngine::BeginNewRow() {
    if (!source_.unbound) {
        const ScopedValue withoutNewRow(rowEdit_.adding, false);
        rows_.SetRowCount(0, false);
        UpdateRowCount();
    } else if (!rowEdit_.adding) {
        // A handler may begin the row while the rows are read, before the grid has taken the count that the read found.
        UpdateRowCount();
    }
    if (!rowEdit_.adding) {
        ScrollRowIntoView(rows_.GetRowCount());
        // The source stands on the new row already: where the host refuses the move or a handler moves elsewhere, the
        // grid follows the source there all the same, or an edit of the row on screen would become the new row.
        const bool moved = MoveCurrentCell(kNoCell, rows_.GetRowCount() - rows_.GetFirstRow());
        if (!moved || rows_.GetCurrentRow() != rows_.GetRowCount()) {
            ScrollRowIntoView(rows_.GetRowCount());
            MoveToBookmark(Bookmark());
        }
        rowEdit_.adding = true;
    }
    SetRowCount(rows_.GetRowCount() + 1);
    LoadAddRowDefaults();
}

void CQVGridEngine::OnCurrentRowModified() {
    // On the add-new row, and while a row is added, the source stands on the row that was left, which another slot
    // shows, and the edits are those of the new row: a row being added is written as inserted, never as modified.
    if (IsAddRow()) return OnRowModified(BookmarkOf(source_.attached));
    ++fetch_.rowsChanged;
    if (rows_.IsEditingMarker()) rowEdit_.changedSlot = rows_.GetCurrentSlot();
    DropRowEdits();
    // A current row past the rows that an unbound host counts in Rows shows in no slot, also once it is written.
    if (rows_.GetCurrentRow() < rows_.GetRowCount()) ShowSlotAgain(rows_.GetCurrentSlot());

    CQVColumn* column = CurrentColumn();
    const int slot = rows_.GetCurrentSlot();
    if (!column || slot < 0 || !editor_->Exists() || editor_->IsMaskActive()) return;
    const ScopedValue internal(editorState_.internalText, true);
    editor_->SetValueText(std::string(column->GetSlotCell(slot).GetText()));
}

void CQVGridEngine::OnRowModified(const Bookmark& bookmark) {
    ++fetch_.rowsChanged;
    for (int slot = 0; slot < rows_.GetSlotCount() && rows_.GetFirstRow() + slot < rows_.GetRowCount(); ++slot) {
        if (rows_.GetSlotBookmark(slot) == bookmark) return ShowSlotAgain(slot);
    }
}

void CQVGridEngine::OnCurrentRowRefreshed() {
    OnCurrentRowModified();
    if (source_.dispatchKind != SourceDispatchKind::WithoutDispatch) ForgetCurrentCell();
}

// The slot of the new row showed the add-new row, which names no row, so it is read again before the grid leaves it:
// otherwise it would stay empty above the next add-new row.
void CQVGridEngine::OnCurrentRowInserted(const Bookmark& bookmark) {
    // A list began no row of its own: the row written is one more among its rows, and the list stays on its own.
    if (!IsGrid()) return OnRowAdded(true);
    // A read of the rows on screen that is going on, as a handler of RowLoaded wrote the row, would load the slot
    // from the rows fetched before the write, which end above it.
    ++fetch_.rowsChanged;
    rowEdit_.changedSlot = rows_.GetCurrentSlot();
    rows_.SetRowModified(false);
    rows_.SetEditingMarker(false);
    rowEdit_.adding = false;
    if (const int slot = rows_.GetCurrentSlot(); slot >= 0) {
        ShowEditor(false);
        // The slot is read from the written row's bookmark: an unbound host that counts more rows than it gives puts
        // the row where the grid's number of it names none, and the slot read by number would show nothing.
        const auto unbound = AsOwnCursor<CQVUnboundCursor>(source_.attached);
        if (unbound && source_.fetch && !fetch_.suspended) {
            SaveFetchPosition(0);
            MoveCursor(*source_.fetch, bookmark, -1);
            FetchSlots(slot, slot + 1);
            groups_->InvalidateRow(slot);
            UpdateGridWindow();
        } else {
            ShowSlotAgain(slot);
        }
    }
    if (!rowEdit_.committingRow) LeaveNewRow(RowAfterNewRow(), true);
    rows_.SetCurrentBookmark(bookmark);
    if (!rowEdit_.committingRow) RenewEditorAfterInsert();
}

// The source deletes the row that it stands on. A handler of a client that hears of it first may move the source on
// before the news reaches this grid, which then stands on the row moved to: only the deleted row goes.
void CQVGridEngine::OnRowDeleted(const Bookmark& deleted) {
    if (rowEdit_.ownRemoval) return;
    const Bookmark standsOn = BookmarkOf(source_.attached);
    const bool onRow = standsOn.Length() > static_cast<int>(sizeof(StandardBookmark));
    if (!deleted.IsEmpty() && onRow && !(standsOn == deleted)) return OnOtherRowDeleted(deleted);
    rows_.SetRowModified(false);
    if (editor_->Exists()) ForgetCurrentCell();
    navigation_.currentRowDeleted = true;
    rows_.ShowCurrentRowMarker(false);
    rows_.SetRowHighWater(0);
    SetRowCount(std::max(rows_.GetRowCount() - 1, 0));
    // An outside cursor stays with its row, whose number drops when one above the view goes, also where the rows on
    // screen are not read again.
    if (const int first = rows_.GetFirstRow(); !source_.own && first > std::max(rows_.GetCurrentRow(), 0)) {
        if (rows_.GetCurrentRow() == first - 1) MoveCursorRelative(source_.fetch, -1);
        rows_.SetFirstRow(first - 1, false, true);
        verticalBar_->SetPos(first - 1);
    }
    if (source_.dispatchKind != SourceDispatchKind::WithDispatch) {
        FetchVisibleRows();
    } else {
        navigation_.deletedRowShown = true;
    }
    UpdateSelectedRowMarks(false);
    InvalidateRowsArea();
}

// The current row keeps its edit and its marker, and takes its new number before the rows are read again, so that the
// edit is put back into its own slot.
void CQVGridEngine::OnOtherRowDeleted(const Bookmark& deleted) {
    const std::optional<int> gone = FindRowInWindow(deleted);
    rows_.SetRowHighWater(0);
    // The row is gone from the source by now, and the move that a handler made meanwhile may have counted the rows.
    const ComPtr<ICursorScroll> cursor = source_.fetch;
    const std::optional<int> counted = cursor ? ApproximateCount(*cursor) : std::nullopt;
    SetRowCount(counted ? *counted + (rowEdit_.adding ? 1 : 0) : std::max(rows_.GetRowCount() - 1, 0));
    if (source_.dispatchKind == SourceDispatchKind::WithDispatch) {
        // The slots still show the deleted row, and the current row keeps the number that they give it.
        navigation_.deletedRowShown = true;
        navigation_.otherDeletedShown.push_back(deleted);
    } else {
        const int current = rows_.GetCurrentRow();
        const int first = rows_.GetFirstRow();
        const bool aboveView = gone ? *gone < first : first > 0 && WentBeforeFetchCursor(deleted);
        if (gone ? *gone < current : aboveView && current >= first) rows_.SetCurrentRow(current - 1, true, true);
        if (aboveView) {
            // The fetch cursor stood on the row before the first one on screen, which goes where it stood on that row.
            if (gone) MoveCursorRelative(source_.fetch, -1);
            rows_.SetFirstRow(first - 1, false, true);
            verticalBar_->SetPos(first - 1);
        }
        FetchVisibleRows();
    }
    UpdateSelectedRowMarks(false);
    InvalidateRowsArea();
}

// A row deleted above those that the grid holds leaves its place to the row after it, where the source counts it now:
// it lay before the row that the fetch cursor stands on when that row is counted at that place or after it.
bool CQVGridEngine::WentBeforeFetchCursor(const Bookmark& deleted) {
    const ComPtr<ICursorScroll> cursor = source_.fetch;
    if (!cursor) return false;
    const RowFraction place = ApproximatePosition(*cursor, deleted);
    const RowFraction rest = ApproximatePosition(*cursor, BookmarkOf(cursor));
    return place.denominator > 0 && rest.denominator > 0 && place.numerator <= rest.numerator;
}

std::optional<RemovedOwnRow> CQVGridEngine::RemoveOwnRow(int index) {
    const auto store = AsOwnCursor<CQVRowStoreCursor>(GetSourceCursor());
    if (!store || !store->Rows().HasRow(index)) return std::nullopt;
    const Bookmark removed = store->GetRowBookmarkBytes(index);
    if (!LeaveRowForRemoval(IsStoredCurrentRow(index))) return std::nullopt;

    // The host may have changed the rows or the source while it handled the events: the row that was asked for goes,
    // wherever it is now, and nothing goes when it is gone.
    if (store != AsOwnCursor<CQVRowStoreCursor>(GetSourceCursor())) return std::nullopt;
    const std::optional<int> place = store->Rows().FindRow(removed);
    if (!place) return std::nullopt;
    index = *place;
    RemovedOwnRow gone{removed, index, std::string(store->Rows().PackedRow(index))};
    const bool removesCurrent = IsStoredCurrentRow(index);
    const Bookmark listRow = source_.original ? BookmarkOf(source_.attached) : Bookmark();
    {
        const ScopedValue own(rowEdit_.ownRemoval, true);
        if (!store->RemoveItem(index)) return std::nullopt;
    }
    // A list's clone stood on a row by its number, which may name another row now. It is put back on its row before
    // the rows are read again, since a handler of their reading may add or remove rows in turn.
    const bool listRowStays = !removesCurrent && !listRow.IsEmpty() && !(listRow == removed);
    if (source_.original && listRowStays) MoveCursorToBookmark(source_.attached, listRow);
    FollowRemovedRow(index, removesCurrent);
    if (removesCurrent) {
        EnterRowAfterRemoval();
    } else {
        KeepRowAfterRemoval();
    }
    return gone;
}

bool CQVGridEngine::IsStoredCurrentRow(int row) const {
    return row == rows_.GetCurrentRow() && !rowEdit_.adding;
}

// The edit of the row that goes is given up with it. That of another row is written first, as a move would write it,
// and a refusal keeps the row.
bool CQVGridEngine::LeaveRowForRemoval(bool removesCurrent) {
    if (removesCurrent) return FireBeforeRowColChange() != Answer::Cancel;
    const bool wasAdding = rowEdit_.adding;
    if (!CommitCurrentRow(false, true, false)) return false;
    StayOnWrittenNewRow(wasAdding);
    return true;
}

// The rows after the removed one move up by one, the current row and the first row on screen with them. The markers
// are taken off the slots before the rows move under them.
void CQVGridEngine::FollowRemovedRow(int index, bool removesCurrent) {
    const auto after = [index](int row) { return row > index ? row - 1 : row; };
    const int first = rows_.GetFirstRow();
    const int rowsLeft = StoredRowCount() - 1;
    if (removesCurrent) DropRowEdits();
    rows_.ShowCurrentRowMarker(false);
    // The fetch cursor stood before the first row on screen by its number, which names the row after it now.
    if (after(first) != first) MoveCursorRelative(source_.fetch, -1);
    const int current = removesCurrent ? std::min(index, std::max(rowsLeft - 1, 0)) : after(rows_.GetCurrentRow());
    if (const int back = rows_.GetReturnRow(); back > index || back >= rowsLeft) rows_.SetReturnRow(back - 1);
    if (removesCurrent) navigation_.currentRowDeleted = true;
    PlaceRows(after(first), std::max(rows_.GetRowCount() - 1, 0), current);
}

// The control's own rows have had rows added, at once or while Redraw was off, perhaps above those on screen. Every
// cursor over them stayed on its row, so the first row on screen is the one after the fetch cursor, and the current
// row the one that the source stands on, or still the add-new row. Nothing moves for the host: the editor and an edit
// of the current row go with it.
void CQVGridEngine::FollowOwnRows() {
    const auto store = AsOwnCursor<CQVRowStoreCursor>(GetSourceCursor());
    const auto reader = AsOwnCursor<CQVRowStoreCursor>(source_.fetch);
    if (!store || !reader) return RefreshAllRows();
    const int count = store->Rows().RowCount();
    // In a grid without rows the first one added becomes current.
    const bool onAddNewRow = rowEdit_.adding || (settings_.GetAllowAddNew() && IsAddRow() && rows_.GetRowCount() > 0);
    const std::optional<int> stored = store->Rows().FindRow(BookmarkOf(source_.attached));
    const int current = onAddNewRow ? count : stored.value_or(std::min(rows_.GetCurrentRow(), std::max(count - 1, 0)));
    const bool wasShown = rows_.HasSlot(rows_.GetCurrentSlot());
    rows_.ShowCurrentRowMarker(false);
    PlaceRows(std::clamp(reader->Position() + 1, 0, count), count + (rowEdit_.adding ? 1 : 0), current);
    // A current row that was on screen stays there, even where rows were added above it on the screen.
    if (wasShown && !rows_.HasSlot(rows_.GetCurrentSlot())) ScrollRowIntoView(current);
    if (rows_.IsEditingMarker()) rowEdit_.changedSlot = rows_.GetCurrentSlot();
    if (!navigation_.currentRowDeleted) rows_.ShowCurrentRowMarker(true);
    RepositionEditor();
}

// The rows are shown again from the first row given, with the current row given, after rows came or went under them.
void CQVGridEngine::PlaceRows(int first, int rowCount, int current) {
    rows_.SetFirstRow(first, false, false);
    {
        // A change of the scroll bar lays the grid out again, before the slots have their new rows.
        const ScopedValue noReading(fetch_.suspended, true);
        SetRowCount(rowCount);
        verticalBar_->SetPos(first);
    }
    rows_.SetCurrentRow(current, false, false);
    rows_.SetRowHighWater(0);
    FetchVisibleRows();
    rows_.RefreshAddNewMarker();
    UpdateSelectedRowMarks(false);
    InvalidateRowsArea();
}

// The row that now stands where the removed one stood is entered as any move enters a row, with RowColChange, but
// the view stays where it is.
void CQVGridEngine::EnterRowAfterRemoval() {
    const auto store = AsOwnCursor<CQVRowStoreCursor>(GetSourceCursor());
    const Bookmark bookmark = store ? store->GetRowBookmarkBytes(rows_.GetCurrentRow()) : Bookmark();
    // A list's clone is moved by nobody else.
    if (source_.original && !bookmark.IsEmpty()) MoveCursorToBookmark(source_.attached, bookmark);
    const ScopedValue noScroll(navigation_.noScrollOnMove, true);
    const ScopedValue target(navigation_.moveTarget, rows_.GetCurrentRow());
    navigation_.pendingTarget = currentCell_;
    MoveToBookmark(bookmark);
    if (source_.original && !bookmark.IsEmpty()) SelectCurrentRow(0);
}

// The current row stays, perhaps in another slot, and its marker and editor go with it.
void CQVGridEngine::KeepRowAfterRemoval() {
    if (!navigation_.currentRowDeleted) rows_.ShowCurrentRowMarker(true);
    RepositionEditor();
}

void CQVGridEngine::OnAllRowsRemoved() {
    ClearSelection(false);
    rows_.SetCurrentRow(0, true, true);
    DropRowEdits();
    ForgetCurrentCell();
    RewindCursor();
    rows_.SetRowHighWater(0);
    rows_.SetFirstRow(0, true, true);
    verticalBar_->SetPos(0);
    RefreshAllRows();
    InvalidateRowsArea();
}

// The same rows stay at the top and current, and an edit goes on. The add-new row stays the last.
void CQVGridEngine::OnRowsRenumbered() {
    const ComPtr<ICursorScroll> cursor = source_.fetch;
    if (!cursor) return;
    const auto rowOf = [&](const Bookmark& bookmark) { return ApproximatePosition(*cursor, bookmark).numerator; };
    const int count = ApproximateCount(*cursor).value_or(0);
    const int sourceRow = rowOf(BookmarkOf(source_.attached));
    const bool wasAtEnd = rows_.GetRowCount() > 0 && rows_.GetCurrentRow() >= rows_.GetRowCount();
    const bool onNewRow = rowEdit_.adding || wasAtEnd;

    MoveCursorRelative(cursor, 1);
    const int first = rowOf(BookmarkOf(cursor));
    MoveCursorRelative(cursor, -1);
    rows_.ShowCurrentRowMarker(false);
    rows_.SetCurrentRow(onNewRow ? count : sourceRow, false, false);
    if (onNewRow) rows_.SetReturnRow(sourceRow);
    rows_.SetRowHighWater(0);
    {
        // A change of the scroll bars lays the grid out again, before the slots have their new rows.
        const ScopedValue noReading(fetch_.suspended, true);
        SetRowCount(count + (rowEdit_.adding ? 1 : 0));
    }
    ShowRowsFrom(first);
    InvalidateRowsArea();
}

void CQVGridEngine::OnEditCancelled(bool moveBack) {
    if (rowEdit_.ownCancel) return;
    if (!rowEdit_.adding) return SetDataChanged(false);

    if (rows_.GetCurrentSlot() >= 0) {
        for (const auto& column : groups_->ColumnsInStorageOrder()) {
            column->GetSlotCell(rows_.GetCurrentSlot()).SetText({});
            column->GetSlotCell(rows_.GetCurrentSlot()).SetDisplayText({});
            column->SetText({});
        }
    }
    rowEdit_.adding = false;
    RemoveEmptySelBookmark();
    DropRowEdits();

    // A source that was moved past its last row has no row to return to, so the grid stays on the add-new row. The
    // number kept for the row that the new one was entered from may name another row by now, or none where a refused
    // move entered the new row, so the grid goes by the row that the source went back to.
    const Bookmark bookmark = BookmarkOf(source_.attached);
    const bool pastEnd = source_.unbound ? bookmark.IsEmpty() : bookmark == AsBookmark(StandardBookmark::End);
    const int rowCount = std::max(rows_.GetRowCount() - 1, 0);
    const int row = pastEnd && settings_.GetAllowAddNew() ? rowCount : RowAfterNewRow();
    const bool leavesRow = row != rows_.GetCurrentRow();
    rows_.SetCurrentRow(row, true, true);
    SetRowCount(rowCount);
    if (moveBack) {
        const Bookmark shown = rows_.GetCurrentBookmark();
        rows_.SetCurrentBookmark(bookmark);
        // A scroll back to that row places the editor, which still holds the new row's text.
        const ScopedValue leaving(editorState_.holdsLeftRow, leavesRow);
        if (!ChangeCurrentCell(kNoCell, row, true) && rowColChange_.lastCancelled) StayOnAddNewRow(shown);
    }
    InvalidateRowsArea();
}

// The host would not let the grid leave the row, so the cell stays where it is, on the row that the new row has become
// again: the add-new row.
void CQVGridEngine::StayOnAddNewRow(const Bookmark& shown) {
    if (!settings_.GetAllowAddNew()) return;
    rows_.SetCurrentRow(rows_.GetRowCount(), true, true);
    rows_.SetCurrentBookmark(shown);
}

void CQVGridEngine::RefreshAllRows() {
    if (!source_.fetch) return;
    const bool onAddNewRow = settings_.GetAllowAddNew() && !rowEdit_.adding && IsAddRow();
    rows_.SetRowCount(0, true);
    UpdateRowCount();
    // The add-new row stays the last, below the rows that came meanwhile.
    if (onAddNewRow) rows_.SetCurrentRow(rows_.GetRowCount(), false, false);
    FetchVisibleRows();
}

void CQVGridEngine::ForgetRowEdit() {
    EditMode mode = EditMode::None;
    if (const ComPtr<ICursorUpdateARow> update = source_.update;
        update && SUCCEEDED(update->GetEditMode(&mode)) && mode != EditMode::None) {
        const ScopedValue own(rowEdit_.ownCancel, true);
        update->Cancel();
    }
    DropRowEdits();
    rowEdit_.adding = false;
}

void CQVGridEngine::DropRowEdits() {
    rows_.SetRowModified(false);
    rows_.SetEditingMarker(false);
    groups_->ClearColumnEdits();
}

void CQVGridEngine::ShowSlotAgain(int slot) {
    if (!rows_.HasSlot(slot)) return;
    RefetchSlot(slot);
    groups_->InvalidateRow(slot);
    UpdateGridWindow();
}

// The record selectors lie left of the grid area, so this is clipped to the control instead.
void CQVGridEngine::InvalidateRowsArea() const {
    const RECT control = settings_.GetControlRect();
    RECT area = layout_.dataBand;
    area.left = control.left;
    area = Intersection(area, control);
    if (!IsEmpty(area)) GridWindow().Invalidate(area, false);
}

}  // namespace lattix
