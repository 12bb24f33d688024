// Moving the cursors. A move of the attached cursor comes back to the engine as the data source's notification.
#include "engine/grid_engine.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "data/row_store_cursor.h"
#include "data/unbound_cursor.h"
#include "engine/edit_window.h"
#include "model/groups.h"
#include "platform/scoped_value.h"

namespace lattix {
namespace {

// A cursor that was refused its move answers S_FALSE.
bool HasMoved(HRESULT result) {
    return SUCCEEDED(result) && result != S_FALSE;
}

// For the cursors that cannot be sent to the beginning itself.
void StepBeforeFirstRow(ICursorMove& cursor) {
    MoveCursor(cursor, StandardBookmark::Beginning, 1);
    MoveCursor(cursor, StandardBookmark::Current, -1);
}

}  // namespace

Bookmark CQVGridEngine::BookmarkOf(ComPtr<ICursorScroll> cursor) const {
    return cursor ? CurrentBookmark(*cursor).value_or(Bookmark()) : Bookmark();
}

Variant CQVGridEngine::GetCurrentBookmarkVariant() {
    const Bookmark bookmark = BookmarkOf(source_.attached);
    return QVBookmarkToVariant(bookmark, settings_.GetBookmarkType());
}

Variant CQVGridEngine::GetWorkingBookmarkVariant() {
    const Bookmark bookmark = BookmarkOf(source_.fetch);
    return QVBookmarkToVariant(bookmark, settings_.GetBookmarkType());
}

bool CQVGridEngine::MoveCursorToBookmark(ComPtr<ICursorScroll> cursor, const Bookmark& given, std::optional<int> row) {
    if (!cursor) return false;
    const Bookmark bookmark = given;
    if (!source_.unbound) return HasMoved(MoveCursor(*cursor, bookmark));
    const ScopedValue target(navigation_.moveTarget, row ? *row : FindRowOfBookmark(bookmark));
    return HasMoved(MoveCursor(*cursor, bookmark));
}

bool CQVGridEngine::MoveCursorRelative(ComPtr<ICursorScroll> cursor, int rows) {
    if (!cursor) return false;
    if (rows == 0) return true;
    if (rows == 1 || rows == -1) {
        const bool fromOwnBookmark = source_.dispatchKind == SourceDispatchKind::WithoutDispatch;
        const Bookmark from = fromOwnBookmark ? BookmarkOf(cursor) : AsBookmark(StandardBookmark::Current);
        return HasMoved(MoveCursor(*cursor, from, rows));
    }
    const bool isAttached = cursor == source_.attached;
    if (source_.fetchByBookmark && isAttached) return JumpWithFetchCursor(*cursor, rows);

    std::optional<int> row;
    if (source_.unbound && isAttached) row = rows_.GetCurrentRow() + rows;
    const ScopedValue target(navigation_.moveTarget, row);
    return HasMoved(MoveCursor(*cursor, StandardBookmark::Current, rows));
}

// The fetch cursor finds the target, so that the data source makes and announces a single move.
bool CQVGridEngine::JumpWithFetchCursor(ICursorScroll& cursor, int rows) {
    const ComPtr<ICursorScroll> scout = source_.fetch;
    if (!scout) return false;
    const Bookmark start = BookmarkOf(&cursor);
    const Bookmark rest = BookmarkOf(scout);
    const bool found = HasMoved(MoveCursor(*scout, start, rows));
    const Bookmark target = BookmarkOf(scout);
    if (rest == AsBookmark(StandardBookmark::Beginning)) {
        StepBeforeFirstRow(*scout);
    } else {
        MoveCursor(*scout, rest);
    }
    return found && HasMoved(MoveCursor(cursor, target));
}

int CQVGridEngine::MoveCurrentRowBy(int rows, SlotBookmarks slotBookmarks) {
    // An unbound host's rows are counted only once they are read, and a read by bookmark may have counted rows past
    // those on screen: the source would go on to them where the grid takes the add-new row.
    if (source_.unbound && !IsAddRow() && int64_t{rows_.GetCurrentRow()} + rows >= rows_.GetRowCount()) {
        CountUnboundRowsAhead();
        UpdateRowCount();
    }
    const int lastRow = rows_.GetRowCount() - (settings_.GetAllowAddNew() ? 0 : 1);
    if (lastRow < 0) return 0;
    const int current = rows_.GetCurrentRow();
    const int target = static_cast<int>(std::clamp<int64_t>(int64_t{current} + rows, 0, lastRow));
    rows = target - current;

    // The row that took the place of a deleted one has yet to be moved to, from the row before it; a refused move
    // leaves the grid on the deleted row.
    const bool fromRowBefore = rows == 0 && navigation_.currentRowDeleted && !(source_.unbound && current == lastRow);
    if (fromRowBefore) {
        rows_.SetCurrentRow(current - 1, false, false);
        rows = 1;
    }
    if (!MoveSourceToRow(target, rows, target < lastRow ? slotBookmarks : SlotBookmarks::Ignore)) {
        if (fromRowBefore && navigation_.currentRowDeleted && rows_.GetCurrentRow() == current - 1)
            rows_.SetCurrentRow(current, false, false);
        navigation_.pendingTarget = kNoCell;
        ResumeEditing();
        return 0;
    }
    if (source_.original) FollowOwnMove(target, rows != 0);
    return rows;
}

bool CQVGridEngine::MoveSourceToRow(int row, int rows, SlotBookmarks slotBookmarks) {
    const ComPtr<ICursorScroll> cursor = source_.attached;
    if (rows == 0) return static_cast<bool>(cursor);

    // The row store goes straight to any row, wherever a deletion or the add-new row has left it. Its bookmark of the
    // add-new row can also be that of a real one.
    if (AsOwnCursor<CQVRowStoreCursor>(cursor)) {
        const ScopedValue target(navigation_.moveTarget,
                                 row == rows_.GetRowCount() ? std::optional(row) : std::nullopt);
        return HasMoved(MoveCursor(*cursor, StandardBookmark::Beginning, row + 1));
    }
    const Bookmark shown = rows_.GetSlotBookmark(row - rows_.GetFirstRow());
    if (!layout_.painted || slotBookmarks == SlotBookmarks::Ignore || shown.IsEmpty()) {
        // The source does not stand on a row that it has yet to get, nor on one that it has deleted, whose number the
        // row after it has taken, so no distance can be counted from there. A row that the fetch cursor cannot reach
        // either is none that the source holds: an unbound host may count more rows than it gives.
        const int storedRows = StoredRowCount();
        const bool standsElsewhere = rows_.GetCurrentRow() >= storedRows || navigation_.currentRowDeleted;
        if (!standsElsewhere || row >= storedRows) return MoveCursorRelative(cursor, rows);
        const Bookmark found = FetchBookmarkOfRow(row);
        return !found.IsEmpty() && MoveCursorToBookmark(cursor, found, row);
    }
    if (source_.fetchByBookmark && shown == BookmarkOf(cursor)) return AnnounceMoveInPlace();
    return MoveCursorToBookmark(cursor, shown, row);
}

// Empty when the fetch cursor cannot get there. An unbound host may count more rows than it gives, and a walk to a
// row that it lacks ends on its last row, which is another.
Bookmark CQVGridEngine::FetchBookmarkOfRow(int row) {
    const ComPtr<ICursorScroll> scout = source_.fetch;
    const RowPlace rest{rows_.GetFirstRow() - 1, BookmarkOf(scout)};
    const auto unbound = AsOwnCursor<CQVUnboundCursor>(scout);
    const std::optional<int> start = unbound ? unbound->RowIfCurrent(rest.bookmark) : std::nullopt;
    Bookmark found = MoveCursorRelative(scout, row - rest.row) ? BookmarkOf(scout) : Bookmark();
    if (start && unbound->RowIfCurrent(found) != *start + (row - rest.row)) found = {};
    PutFetchCursorAt(rest);
    return found;
}

// An unbound host's rows may be counted only as far as they were read, and the row after the last of them would be
// taken for the add-new row, where the source stands on a row of the host's that the grid has yet to count.
void CQVGridEngine::CountUnboundRowsAhead() {
    const ComPtr<ICursorScroll> scout = source_.fetch;
    const int counted = StoredRowCount();
    if (!scout || counted == 0) return;
    const Bookmark last = FetchBookmarkOfRow(counted - 1);
    if (last.IsEmpty()) return;
    const RowPlace rest{rows_.GetFirstRow() - 1, BookmarkOf(scout)};
    if (MoveCursorToBookmark(scout, last, counted - 1)) ReadRows(1, LookAhead::Yes);
    PutFetchCursorAt(rest);
    const int known = ApproximateCount(*scout).value_or(0);
    if (known > counted) {
        SetRowCount(known + (rowEdit_.adding ? 1 : 0));
        ShowRowsCountedAgain();
    }
}

// A data source that stands on the row already would announce nothing.
bool CQVGridEngine::AnnounceMoveInPlace() {
    const auto sink = Query<INotifyDBEvents>(&control_);
    DBNOTIFYREASON move{NotifyReason::Move, {}, {}};
    if (sink->OKToDo(kCurrentRowChanged, 1, &move) != S_OK) {
        sink->Cancelled(kCurrentRowChanged, 1, &move);
        return false;
    }
    sink->SyncBefore(kCurrentRowChanged, 1, &move);
    sink->AboutToDo(kCurrentRowChanged, 1, &move);
    sink->SyncAfter(kCurrentRowChanged, 1, &move);
    sink->DidEvent(kCurrentRowChanged, 1, &move);
    return true;
}

// The clone that a list works on announces nothing.
void CQVGridEngine::FollowOwnMove(int row, bool moved) {
    rowEdit_.adding = false;
    rows_.SetRowModified(false);
    if (moved) {
        // A list writes no row: a text that the host put into a cell of the row it leaves goes with that row.
        groups_->UndoColumnEdits(rows_.GetCurrentSlot());
        ChangeCurrentCell(navigation_.pendingTarget, row, true);
    } else {
        ScrollRowIntoView(row);
    }
    navigation_.pendingTarget = kNoCell;
}

void CQVGridEngine::ResumeEditing() {
    ShowEditor(true);
    if (!editor_->Exists()) return;
    if (EditorMayTakeKeys()) editor_->TakeFocus();
    editor_->Send(EM_SETSEL, 0, -1);
    editor_->SelectAllOnce();
    editor_->Update();
}

void CQVGridEngine::MoveWorkingCursor(int rows, SlotBookmarks slotBookmarks, bool oneLess) {
    const int slot = rows - 1;
    const bool mayUseSlot = layout_.painted && slotBookmarks == SlotBookmarks::Use && !fetch_.suspended &&
                            rows_.HasSlot(slot) && !rows_.IsPastLastRow(slot + (rowEdit_.adding ? 2 : 1));
    if (const Bookmark shown = mayUseSlot ? rows_.GetSlotBookmark(slot) : Bookmark(); !shown.IsEmpty()) {
        MoveCursorToBookmark(source_.fetch, shown, rows_.GetFirstRow() + slot);
    } else {
        MoveCursorRelative(source_.fetch, oneLess ? rows - 1 : rows);
    }
}

void CQVGridEngine::MoveCursorFirst() {
    const ComPtr<ICursorScroll> cursor = source_.attached;
    if (!cursor) return;
    if (source_.fetchByBookmark) {
        cursor->Scroll(0, std::max(rows_.GetRowCount(), 1), nullptr);
    } else {
        MoveCursor(*cursor, StandardBookmark::Beginning, 1);
    }
}

void CQVGridEngine::MoveCursorLast() {
    const ComPtr<ICursorScroll> cursor = source_.attached;
    if (!cursor) return;
    if (source_.fetchByBookmark) {
        const int count = std::max(StoredRowCount(), 1);
        cursor->Scroll(count - 1, count, nullptr);
    } else {
        MoveCursor(*cursor, StandardBookmark::End, -1);
    }
}

int CQVGridEngine::StoredRowCount() const {
    return rows_.GetRowCount() - (rowEdit_.adding ? 1 : 0);
}

void CQVGridEngine::RewindCursor() {
    const ComPtr<ICursorScroll> cursor = source_.fetch;
    if (!cursor) return;
    if (source_.fetchByBookmark) {
        StepBeforeFirstRow(*cursor);
    } else if (source_.unbound) {
        // To that cursor the beginning is the first row.
        MoveCursorToBookmark(cursor, {}, -1);
    } else {
        MoveCursor(*cursor, StandardBookmark::Beginning);
    }
}

void CQVGridEngine::MoveWorkingCursorToEnd() {
    if (const ComPtr<ICursorScroll> cursor = source_.fetch) MoveCursor(*cursor, StandardBookmark::End);
}

}  // namespace lattix
