// Reading the rows on screen. The engine keeps no others.
#include "engine/grid_engine.h"
#include "engine/loading_row.h"

#include <algorithm>
#include <utility>

#include "data/unbound_cursor.h"
#include "engine/edit_window.h"
#include "engine/grid_scroll_bar.h"
#include "model/groups.h"
#include "platform/scoped_value.h"

namespace lattix {
namespace {

constexpr int kRowsPerBatch = 10;

// What a reading of rows relies on, and what any event on its way can change. A row written meanwhile may be among
// those fetched already and not yet shown, which then hold its former texts.
struct SlotsInUse {
    SlotsInUse(const FetchState& fetch, const CQVRowList& rows)
        : version(fetch.version),
          rowsChanged(fetch.rowsChanged),
          firstRow(rows.GetFirstRow()),
          slotCount(rows.GetSlotCount()) {}
    bool operator==(const SlotsInUse&) const = default;

    unsigned version;
    unsigned rowsChanged;
    int firstRow;
    int slotCount;
};

// The bookmark is binding 0. Every column of every row read asks, so the answer takes constant time.
int BindingOf(const FetchState& fetch, const CQVColumn& column) {
    const auto found = fetch.bindings.find(&column);
    return found == fetch.bindings.end() ? -1 : found->second;
}

}  // namespace

void CQVGridEngine::FetchVisibleRows() {
    if (!source_.fetch || fetch_.suspended) return;
    SaveFetchPosition(0);
    ++fetch_.version;
    navigation_.deletedRowShown = false;
    RenumberPastDeletedRowsShown();
    fetch_.forgottenFrom.reset();
    FetchSlots(0, rows_.GetSlotCount());
}

// Each deleted row that the slots still show above the current row numbers it one too high. It takes the number that
// the source gives it before the rows are read again, so that its edit is put back into its own slot.
void CQVGridEngine::RenumberPastDeletedRowsShown() {
    const std::vector<Bookmark> deleted = std::exchange(navigation_.otherDeletedShown, {});
    if (deleted.empty() || rowEdit_.adding) return;
    const int current = rows_.GetCurrentRow();
    const int above = std::min(current - rows_.GetFirstRow(), rows_.GetSlotCount());
    int shownAbove = 0;
    for (int slot = 0; slot < above; ++slot) {
        if (std::ranges::find(deleted, rows_.GetSlotBookmark(slot)) != deleted.end()) ++shownAbove;
    }
    if (shownAbove > 0) rows_.SetCurrentRow(current - shownAbove, true, false);
}

void CQVGridEngine::FetchSlot(int slot, FetchPosition position) {
    if (!source_.fetch || fetch_.suspended) return;
    if (position == FetchPosition::Keep) SaveFetchPosition(slot);
    FetchSlots(slot, slot + 1);
}

void CQVGridEngine::RefetchSlot(int slot) {
    if (!source_.fetch || fetch_.suspended || !rows_.HasSlot(slot)) return;
    SaveFetchPosition(0);
    MoveWorkingCursor(slot);
    FetchSlots(slot, slot + 1);
}

// Between two reads the fetch cursor is back at its saved position, so a handler finds the engine as it is at rest.
void CQVGridEngine::FetchSlots(int first, int end) {
    groups_->ClearRowCellStyleSets(first, end);
    // A handler must not take a slot that has yet to be read for the row that it held before.
    for (int slot = first; slot < end; ++slot) rows_.SetSlotBookmark(slot, {});
    const SlotsInUse inUse(fetch_, rows_);
    const auto undisturbed = [&] { return inUse == SlotsInUse(fetch_, rows_); };
    const int batchSize = source_.fetchByBookmark ? inUse.slotCount : kRowsPerBatch;

    std::optional<RowPlace> lastRead;
    bool exhausted = false;
    for (int slot = first; slot < end && undisturbed();) {
        const int count = std::clamp(batchSize, 1, end - slot);
        FetchedRows fetched;
        if (!exhausted) {
            if (lastRead) PutFetchCursorAt(*lastRead);
            fetched = ReadBatch(count, slot + count == end);
            if (fetched.Count() > 0)
                lastRead = {inUse.firstRow + slot + fetched.Count() - 1, BookmarkOf(source_.fetch)};
            RestoreFetchPosition();
            // A host of unbound rows may bring fewer than it was asked for, and is asked again for the others. Only
            // an answer without rows tells it that there are no more.
            exhausted = fetched.Count() == 0 || (!source_.unbound && fetched.Count() < count);
        }
        if (!source_.unbound && fetched.Count() > 0 && undisturbed()) {
            rows_.SetRowHighWater(std::max(rows_.GetRowHighWater(), lastRead->row + 1));
        }
        const int filled = exhausted ? count : std::min(fetched.Count(), count);
        for (int row = 0; row < filled && undisturbed(); ++row) LoadRow(slot++, fetched, row);
    }

    // A handler that only shifted the slots or wrote a row has left some of them unread or read before the write.
    if (!undisturbed() && inUse.version == fetch_.version) FetchVisibleRows();
    UpdateRowCount();
}

FetchedRows CQVGridEngine::ReadBatch(int count, bool isLast) {
    if (groups_->GetGroupCount() == 0 || (rows_.GetRowCount() == 0 && !source_.unbound)) return {};
    const LookAhead lookAhead = source_.unbound && isLast ? LookAhead::Yes : LookAhead::No;
    FetchedRows fetched = ReadRows(count, lookAhead);
    if (fetched.Result() != kCursorFetchAgain) return fetched;
    MoveCursorRelative(source_.fetch, -count);
    return ReadRows(count, lookAhead);
}

FetchedRows CQVGridEngine::ReadRows(int count, LookAhead lookAhead) {
    const ComPtr<ICursorScroll> cursor = source_.fetch;
    if (!cursor || fetch_.reader.IsEmpty()) return {};
    const ScopedValue reading(fetch_.reading, true);
    return source_.fetchByBookmark ? fetch_.reader.MoveAndFetch(*cursor, BookmarkOf(cursor), 1, count)
                                   : fetch_.reader.Next(*cursor, count, lookAhead);
}

void CQVGridEngine::LoadRow(int slot, const FetchedRows& fetched, int row) {
    const bool present = row < fetched.Count();
    rows_.SetSlotBookmark(slot, fetched.BookmarkAt(row));
    CQVGroups::ColumnList columns;
    if (present) {
        columns = groups_->ColumnsInStorageOrder();
        // The text of a linked column comes from its drop-down, whose host may free the slots, so the cell is taken
        // only once the text is known. That host may also move or scroll the grid, which reads the slots again: the
        // rest of this row is then another row's, and whoever read them has read this slot or leaves it to be read.
        const SlotsInUse inUse(fetch_, rows_);
        for (const auto& column : columns) {
            std::string text = DisplayedFieldText(*column, fetched, row);
            if (!(inUse == SlotsInUse(fetch_, rows_))) return;
            column->GetSlotCell(slot).SetText(std::move(text));
        }
    } else {
        groups_->ClearSlotTexts(slot);
    }

    if (source_.unbound && slot == 0 && rows_.GetFirstRow() == 0 && rows_.GetCurrentBookmark().IsEmpty()) {
        rows_.SetCurrentBookmark(fetched.BookmarkAt(row));
        if (const auto cursor = AsOwnCursor<CQVUnboundCursor>(source_.attached)) {
            cursor->SetStartBookmark(fetched.BookmarkAt(row));
        }
    }
    // Only an edit is put back over what was read: texts merely taken from the row may have been taken before its slot
    // was read (a handler moved to it while the rows were read), and a layout that keeps the edit takes its marker
    // down meanwhile.
    const bool edited = slot == rows_.GetCurrentSlot() && rows_.IsRowModified() &&
                        (rows_.IsEditingMarker() || rowEdit_.keptAcrossLayout);
    if (edited) RestoreEditedRowTexts();
    if (present) FireRowLoaded(slot);
    // An empty text is shown as it is, so only a slot with texts is formatted. Nothing that ran since the slot was
    // cleared reaches the host, so the columns are the ones it cleared.
    if (!present && edited) columns = groups_->ColumnsInStorageOrder();
    for (const auto& column : columns) column->FormatCellText(slot);
    if (present && !edited) RetakeRowSnapshot(slot);

    // Once: a handler of the move may have rows read again, as a write of the row that it moves to does.
    if (std::exchange(fetch_.first, false) && present) PlaceFirstCell();
}

std::string CQVGridEngine::DisplayedFieldText(const CQVColumn& column, const FetchedRows& fetched, int row) {
    std::string text = FetchedText(column, fetched, row);
    if (column.GetDropDownHwnd() && column.IsDisplayFieldMapped() && !column.GetColumnID().IsNull()) {
        return column.ValueToDisplayText(text).value_or(std::string());
    }
    return text;
}

std::string CQVGridEngine::FetchedText(const CQVColumn& column, const FetchedRows& fetched, int row) {
    const int binding = BindingOf(fetch_, column);
    if (fetched.IsCut(row, binding) && source_.attached) {
        if (auto whole = ReadWholeText(*GetSourceCursor(), fetched.BookmarkAt(row), column.GetColumnID()))
            return *whole;
    }
    return std::string(fetched.Text(row, binding));
}

void CQVGridEngine::FireRowLoaded(int slot) {
    if (!control_.HasEventSinks()) return;
    const Bookmark bookmark = rows_.GetSlotBookmark(slot);
    const LoadingRowScope loading(settings_, slot, bookmark);
    // The row was read, so it is a row of the source also where the grid has yet to count it, as an unbound host's
    // rows are counted only once they are read.
    control_.FireRowLoaded(HostBookmark(bookmark));
}

void CQVGridEngine::PlaceFirstCell() {
    constexpr CellPosition kFirstCell{0, 0};
    if (!IsGrid() || !groups_->HasCell(kFirstCell)) return;
    if (source_.unbound && rows_.GetRowCount() == 0) rows_.SetRowCount(1, true);
    MoveCurrentCell(kFirstCell, 0);
    focus_.firstCellPlaced = true;
}

// The reading itself goes on from where it began, whatever a handler does with the cursor meanwhile.
void CQVGridEngine::SettleFetchCursor() {
    if (std::exchange(fetch_.reading, false)) RestoreFetchPosition();
}

void CQVGridEngine::SaveFetchPosition(int slot) {
    SettleFetchCursor();
    fetch_.saved = {rows_.GetFirstRow() + slot - 1, BookmarkOf(source_.fetch)};
}

void CQVGridEngine::RestoreFetchPosition() {
    PutFetchCursorAt(fetch_.saved);
}

void CQVGridEngine::PutFetchCursorAt(RowPlace place) {
    if (source_.fetchByBookmark && place.row < 0) return RewindCursor();
    MoveCursorToBookmark(source_.fetch, place.bookmark, place.row);
}

int CQVGridEngine::UpdateRowCount() {
    const ComPtr<ICursorScroll> cursor = source_.fetch;
    if (cursor && rows_.GetFirstRow() + rows_.GetSlotCount() >= rows_.GetRowCount()) {
        const int known = std::max(ApproximateCount(*cursor).value_or(0), rows_.GetRowHighWater());
        // A row being added stays the last where rows are counted that the grid did not know of, as an unbound
        // host's are while they are read: a handler may begin the row before the rows are counted.
        const bool onNewRow = rowEdit_.adding && rows_.GetCurrentRow() == rows_.GetRowCount() - 1;
        SetRowCount(known + (rowEdit_.adding && known < INT32_MAX ? 1 : 0));
        if (onNewRow) rows_.SetCurrentRow(rows_.GetRowCount() - 1, false, false);
        ShowRowsCountedAgain();
    }
    return rows_.GetRowCount();
}

// A count that Rows raised again, or that a read by bookmark raised past the rows on screen, reaches rows whose slots
// were emptied, and a move would otherwise stand on a row that shows in no slot.
void CQVGridEngine::ShowRowsCountedAgain() {
    if (!fetch_.forgottenFrom || StoredRowCount() <= *fetch_.forgottenFrom) return;
    const int first = std::max(*std::exchange(fetch_.forgottenFrom, std::nullopt) - rows_.GetFirstRow(), 0);
    const int end = std::min(StoredRowCount() - rows_.GetFirstRow(), rows_.GetSlotCount());
    if (first >= end) return;
    SaveFetchPosition(0);
    MoveWorkingCursor(first);
    FetchSlots(first, end);
}

// The add-new row that the grid stands on stays below the rows counted, where its number would name one of them. A grid
// that counts no rows stands on none, and the first row counted becomes current.
void CQVGridEngine::TakePutRowCount() {
    const bool onAddNewRow = settings_.GetAllowAddNew() && IsAddRow() && !rowEdit_.adding && rows_.GetRowCount() > 0;
    rows_.SetRowCount(0, true);
    UpdateRowCount();
    ForgetRowsPastCount();
    if (onAddNewRow) rows_.SetCurrentRow(rows_.GetRowCount(), false, false);
}

// The add-new row can come to stand in one of those slots later, and it shows no row. The grid stays on a current row
// past the count until it moves, and its columns' texts are still that row's.
void CQVGridEngine::ForgetRowsPastCount() {
    const int firstPast = std::max(rows_.GetRowCount() - rows_.GetFirstRow(), 0);
    if (firstPast < rows_.GetSlotCount()) fetch_.forgottenFrom = StoredRowCount();
    for (int slot = firstPast; slot < rows_.GetSlotCount(); ++slot) {
        if (rows_.GetSlotBookmark(slot).IsEmpty()) continue;
        rows_.SetSlotBookmark(slot, {});
        if (slot != rows_.GetCurrentSlot()) groups_->ClearSlotTexts(slot);
    }
    InvalidateRowsArea();
}

void CQVGridEngine::SetRowCount(int count) {
    rows_.SetRowCount(count, true);
    verticalBar_->SetMax(count);
}

// It may be asked in the middle of another reading, so it leaves the saved position alone.
std::string CQVGridEngine::GetCellTextAt(CQVColumn& column, const VARIANT& bookmark) {
    const ComPtr<ICursorScroll> cursor = source_.fetch;
    if (!cursor || bookmark.vt == VT_NULL || column.GetColumnID().IsNull()) return {};
    const ComPtr<CQVColumn> held = &column;
    const RowPlace before{rows_.GetFirstRow() - 1, BookmarkOf(cursor)};
    const Bookmark wanted = bookmark.vt == VT_EMPTY ? BookmarkOf(source_.attached) : QVBookmarkFromVariant(bookmark);

    const FetchedRows fetched = PutFetchCursorBefore(wanted) ? ReadRows(1, LookAhead::No) : FetchedRows();
    PutFetchCursorAt(before);
    return FetchedText(column, fetched, 0);
}

// An unbound cursor that is not told the row searches the host's rows from the first.
bool CQVGridEngine::PutFetchCursorBefore(const Bookmark& bookmark) {
    const ComPtr<ICursorScroll> cursor = source_.fetch;
    if (!cursor || bookmark.IsEmpty()) return false;
    if (const auto unbound = AsOwnCursor<CQVUnboundCursor>(source_.attached)) {
        std::optional<int> row = FindRowInWindow(bookmark);
        if (!row) row = unbound->RowIfCurrent(bookmark);
        if (row) return MoveCursorToBookmark(cursor, bookmark, row) && MoveCursorRelative(cursor, -1);
    }
    return SUCCEEDED(MoveCursor(*cursor, bookmark, -1));
}

void CQVGridEngine::RestoreEditedRowTexts() {
    const int slot = rows_.GetCurrentSlot();
    for (const auto& column : groups_->ColumnsInStorageOrder()) {
        column->GetSlotCell(slot).SetText(column->GetRowValueText());
    }
    CQVColumn* current = CurrentColumn();
    if (!current) return;
    if (!current->GetMask().empty()) {
        current->GetSlotCell(slot).SetText(current->GetOldValueText());
    } else if (editor_->Exists()) {
        current->GetSlotCell(slot).SetText(editor_->GetValueText());
    }
}

void CQVGridEngine::SnapshotRowTexts() {
    const int slot = rows_.GetCurrentSlot();
    if (slot < 0) return;
    for (const auto& column : groups_->ColumnsInStorageOrder()) {
        column->SetOldValueText(column->GetSlotCell(slot).GetText());
        column->SetRowValueText(column->GetOldValueText());
    }
}

// The current row has been read with no edit on it: what it holds and what its editor shows are what was read.
void CQVGridEngine::RetakeRowSnapshot(int slot) {
    if (slot != rows_.GetCurrentSlot() || !rows_.IsRowModified() || rows_.IsEditingMarker()) return;
    SnapshotRowTexts();
    const CQVColumn* column = CurrentColumn();
    if (!column || !Editor().Exists() || editorState_.holdsLeftRow) return;
    if (Editor().Text() != column->GetRowValueText()) FillEditor(*column, column->GetRowValueText());
}

void CQVGridEngine::LoadAddRowDefaults() {
    const ComPtr<ICursorUpdateARow> update = source_.update;
    const bool askSource = update && !source_.fetchByBookmark && options_.useDefaults;
    rows_.SetSlotBookmark(rows_.GetCurrentSlot(), {});
    for (const auto& column : groups_->ColumnsInDisplayOrder()) {
        if (column->GetColumnID().IsNull()) continue;
        const std::string text = askSource ? CursorColumnText(*update, column->GetColumnID()) : std::string();
        column->GetSlotCell(rows_.GetCurrentSlot()).SetText(text);
        column->SetOldValueText(text);
        column->SetRowValueText(text);
    }
}

// The row counts as being added only once the host allows it, since a handler that reads the rows again meanwhile
// would count it among them.
bool CQVGridEngine::BeginInsertRow() {
    if (!source_.update || !settings_.GetAllowAddNew()) return false;
    if (control_.FireBeforeInsert() == Answer::Cancel) return false;
    // A handler that bound the grid to another source, or moved it, has left it on a row that is there.
    if (rows_.GetCurrentRow() != rows_.GetRowCount()) return false;
    rowEdit_.adding = true;
    // A new row begun where the source deleted the current row is the current row now, and a move within it stays in
    // it, as on any new row.
    if (std::exchange(navigation_.currentRowDeleted, false)) rows_.ShowCurrentRowMarker(true);
    const ComPtr<ICursorUpdateARow> update = source_.update;
    const ScopedValue ownUpdate(rowEdit_.ownUpdate, true);
    return update && SUCCEEDED(update->BeginUpdate(RowAction::Add));
}

}  // namespace lattix
