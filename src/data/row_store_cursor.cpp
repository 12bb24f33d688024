/*
 * Serves the rows of a shared RowStore through the cursor interface, and lets its owner add,
 * remove, load and save them. position_ runs from -1, before the first row, to the row count,
 * behind the last; the store shifts it on insertions, while removals adjust it here. Fetching
 * starts after the current row and ends on the last row fetched. Changes to a row collect in
 * editBuffer_ between BeginUpdate and Update or Cancel. Methods that raise events run inside a
 * held reference, since a handler may release the cursor.
 */
#include "data/row_store_cursor.h"

#include <algorithm>
#include <utility>

#include "data/cursor_calls.h"
#include "data/fetch_writer.h"
#include "framework/automation_error.h"
#include "framework/property_exchange.h"

namespace lattix {
namespace {

constexpr int kBeforeFirst = -1;

struct StoredSize {
    int rows = 0;
    int columns = 0;
};

void ExchangeSize(std::string_view prefix, PropertyExchange& exchange, StoredSize& size) {
    exchange.Long(std::string(prefix) + "Row.Count", size.rows, 0);
    exchange.Short(std::string(prefix) + "Col.Count", size.columns, 1);
}

// Serves loading and saving alike, so the names agree. A single column is stored as "Row(3)",
// several as "Row(3).Col(0)", "Row(3).Col(1)" and so on, each after the prefix.
void ExchangeRow(std::string_view prefix, PropertyExchange& exchange, int row, std::vector<std::string>& texts) {
    const std::string name = std::string(prefix) + "Row(" + std::to_string(row) + ")";
    for (size_t column = 0; column < texts.size(); ++column) {
        exchange.Text(texts.size() == 1 ? name : name + ".Col(" + std::to_string(column) + ")", texts[column]);
    }
}

}  // namespace

CQVRowStoreCursor::CQVRowStoreCursor(INotifyDBEvents* sink, std::shared_ptr<RowStore> rows)
    : CQVCursorBase(sink), rows_(std::move(rows)) {
    // The store keeps the address of position_, so the destructor must withdraw it before the
    // member goes.
    rows_->Watch(position_);
}

CQVRowStoreCursor::~CQVRowStoreCursor() {
    rows_->Unwatch(position_);
}

ComPtr<CQVRowStoreCursor> CQVRowStoreCursor::Create(INotifyDBEvents* sink, int columnCount,
                                                    std::shared_ptr<RowStore> loadedRows) {
    if (!loadedRows) loadedRows = std::make_shared<RowStore>(columnCount);
    return ComPtr<CQVRowStoreCursor>::Adopt(new CQVRowStoreCursor(sink, std::move(loadedRows)));
}

template <class Body>
HRESULT CQVRowStoreCursor::RunHeld(Body&& body) noexcept {
    // Without this reference, a handler that releases the last one would destroy the cursor in the
    // middle of the body.
    const ComPtr<CQVRowStoreCursor> self = this;
    return CatchAsResult(body);
}

std::shared_ptr<RowStore> CQVRowStoreCursor::LoadRows(std::string_view prefix, PropertyExchange& exchange) {
    StoredSize size;
    ExchangeSize(prefix, exchange, size);
    // Without rows or columns there is nothing to load; Create answers the null pointer with a
    // new, empty store.
    if (size.rows <= 0 || size.columns <= 0) return nullptr;
    // The product is formed in 64 bits, as 100000 rows of 50000 columns would overflow an int, and
    // it is checked before memory is taken for the rows.
    exchange.RequireRoomFor(int64_t{size.rows} * size.columns);

    auto rows = std::make_shared<RowStore>(size.columns);
    std::vector<std::string> texts(size.columns);
    for (int row = 0; row < size.rows; ++row) {
        ExchangeRow(prefix, exchange, row, texts);
        rows->Insert(row, PackRow(texts));
    }
    return rows;
}

void CQVRowStoreCursor::SaveRows(std::string_view prefix, PropertyExchange& exchange) const {
    // Without columns no row is written, so the saved row count must be 0 as well.
    StoredSize size{GetColumnCount() > 0 ? rows_->RowCount() : 0, GetColumnCount()};
    ExchangeSize(prefix, exchange, size);
    for (int row = 0; row < size.rows; ++row) {
        std::vector<std::string> texts = UnpackRow(rows_->PackedRow(row), size.columns);
        ExchangeRow(prefix, exchange, row, texts);
    }
}

bool CQVRowStoreCursor::AddItem(std::string_view item, int index, FieldMarks marks, std::span<const int> map) {
    if (index < kAppend || index > rows_->RowCount()) return false;
    const HRESULT result = RunHeld([&] {
        // The append mark is resolved before the store sees it, as the store takes positions from
        // 0 to the row count.
        if (index == kAppend) index = rows_->RowCount();
        rows_->Insert(index,
                      map.empty() ? SplitFields(item, marks, GetColumnCount()) : SplitFieldsMapped(item, marks, map));
        if (!notifyDeferred_) AnnounceAdd();
        return S_OK;
    });
    return SUCCEEDED(result);
}

// The row is announced as one that another client added: the action on the current row stays what it was, so that a
// pending edit is written to its row when the grid leaves it, and one that a handler begins or ends while it hears of
// the row is as any other. Columns set before are dropped, as they were before.
void CQVRowStoreCursor::AnnounceAdd() {
    editBuffer_.reset();
    NotifyEvent(NotifyReason::AddNew);
}

bool CQVRowStoreCursor::RemoveItem(int index) {
    if (!rows_->HasRow(index)) return false;
    const HRESULT result = RunHeld([&] {
        // Whether the current row goes must be settled before position_ changes. With 5 rows,
        // removing row 1 moves position 3 to 2. Removing the current row 4 leaves 3, the new last
        // row, and removing the only row leaves -1.
        const bool ownRow = index == position_;
        rows_->Remove(index);
        if (index < position_) --position_;
        if (ownRow) {
            // An edit has lost its row and ends with it. An addition that has begun does not
            // depend on the current row and goes on.
            if (Action() == RowAction::Edit) EndUpdate();
            position_ = std::min(position_, rows_->RowCount() - 1);
        }
        NotifyEvent(NotifyReason::Deleted);
        return S_OK;
    });
    return SUCCEEDED(result);
}

void CQVRowStoreCursor::RemoveAll() {
    if (rows_->RowCount() == 0) return;
    const ComPtr<CQVRowStoreCursor> self = this;
    rows_->Clear();
    editBuffer_.reset();
    // The store is empty, so 0 lies behind the last row. The first row added leaves it there and
    // thereby becomes the current one.
    position_ = 0;
    NotifyEvent(NotifyReason::AllRowsRemoved);
}

Variant CQVRowStoreCursor::GetRowBookmark(int index) const {
    return rows_->HasRow(index) ? Variant::Bytes(rows_->BookmarkAt(index).Bytes()) : Variant();
}

Bookmark CQVRowStoreCursor::GetRowBookmarkBytes(int index) const {
    return rows_->HasRow(index) ? rows_->BookmarkAt(index) : Bookmark();
}

int CQVRowStoreCursor::GetRowIndex(const VARIANT& bookmark) const {
    // A bookmark that names no row gives the number it holds, so the answer need not be the index
    // of a row; -1 stands for a value of another type.
    return bookmark.vt == kByteArrayType ? rows_->PositionOf(QVBookmarkFromVariant(bookmark)) : -1;
}

HRESULT CQVRowStoreCursor::GetNextRows(int64_t, DBFETCHROWS* fetch) {
    return CatchAsResult([&] {
        FetchWriter writer(*fetch, Bindings().rowLength);
        // Counts the rows after the current one: with 10 rows, position -1 leaves 10 and position
        // 7 leaves 2. Behind the last row the difference is negative and is raised to 0.
        const int count = std::clamp(Advanced(rows_->RowCount() - 1, -position_), 0, writer.RowsRequested());
        std::vector<std::string_view> texts;
        for (int row = 0; row < count; ++row) FetchRow(position_ + 1 + row, row, writer, texts);
        writer.Finish(count);
        // Moving after the rows are written leaves the position alone if writing throws, and
        // FetchRow above still counts from the old one.
        position_ += count;
        return S_OK;
    });
}

// `texts` is scratch space, which the rows of a fetch share.
void CQVRowStoreCursor::FetchRow(int position, int row, FetchWriter& writer,
                                 std::vector<std::string_view>& texts) const {
    texts.clear();
    // The views point into the store, which must not change until the row is written.
    for (std::string_view packed = rows_->PackedRow(position); !packed.empty();) texts.push_back(TakeText(packed));

    for (const DBCOLUMNBINDING& binding : Bindings().columns) {
        // A negative index is read as column 0. The bookmark column is told apart by its id below,
        // so its index does not matter.
        const size_t column = std::max(ColumnIndex(binding.columnId), 0);
        if (binding.columnId == kBookmarkColumn) {
            writer.PutBookmark(row, binding, rows_->BookmarkAt(position));
        } else if (column < texts.size()) {
            writer.PutText(row, binding, texts[column], binding.cbMaxLen);
        } else {
            // A stored row may have fewer texts than there are columns, for instance after a
            // column was added; the rest are delivered as empty texts, with room for the NUL.
            writer.PutText(row, binding, "", 1);
        }
    }
}

int CQVRowStoreCursor::PositionOf(const Bookmark& bookmark) const {
    // Standard bookmarks stand for places, not rows, and must be recognized before the store would
    // read them as numbers.
    const std::optional<StandardBookmark> standard = AsStandard(bookmark);
    if (!standard) return rows_->PositionOf(bookmark);
    if (standard == StandardBookmark::Beginning) return kBeforeFirst;
    return standard == StandardBookmark::End ? rows_->RowCount() : position_;
}

HRESULT CQVRowStoreCursor::Move(ULONG length, const void* bookmark, int64_t offset, DBFETCHROWS*) {
    // Without a bookmark there is nothing to start from. Otherwise the offset counts from the
    // bookmark's place: the beginning and 1 give row 0, the end and -1 the last row.
    if (length == 0) return E_INVALIDARG;
    return RunHeld(
        [&] { return MoveTo(Advanced(PositionOf(QVCopyBookmark(length, bookmark)), static_cast<int32_t>(offset))); });
}

HRESULT CQVRowStoreCursor::MoveTo(int target) {
    // A cursor without a sink, such as a clone, has nobody to tell and takes the target as it is,
    // even outside the rows.
    if (!HasSink()) {
        position_ = target;
        return S_OK;
    }
    // Once on a row or behind the rows, an announced move does not go back before the first row.
    // No upper limit is set here.
    if (position_ >= 0) target = std::max(target, 0);
    // The change of position is handed over as a step, so that AnnounceMove can place it among its
    // notifications.
    return AnnounceMove(Variant::Bytes(rows_->BookmarkAt(target).Bytes()), [&] { position_ = target; });
}

HRESULT CQVRowStoreCursor::GetBookmark(const DBCOLUMNID*, ULONG, ULONG* length, void* bookmark) {
    return HandOutBookmark(rows_->BookmarkAt(position_), length, bookmark);
}

HRESULT CQVRowStoreCursor::Clone(DWORD, REFIID, void** clone) {
    *clone = nullptr;
    return CatchAsResult([&] {
        // The clone shares the rows but has no sink, so its moves are silent. It watches a
        // position of its own, which starts at this cursor's.
        ComPtr<CQVRowStoreCursor> cursor = Create(nullptr, GetColumnCount(), rows_);
        cursor->MarkAsCloneOf(*this);
        cursor->position_ = position_;
        *clone = static_cast<ICursorScroll*>(cursor.Detach());
        return S_OK;
    });
}

HRESULT CQVRowStoreCursor::GetApproximatePosition(ULONG length, const void* bookmark, ULONG* numerator,
                                                  ULONG* denominator) {
    return CatchAsResult([&] {
        *numerator = Advanced(rows_->PositionOf(QVCopyBookmark(length, bookmark)), -1);
        *denominator = rows_->RowCount();
        return S_OK;
    });
}

HRESULT CQVRowStoreCursor::GetApproximateCount(int64_t* count, DWORD* fullyPopulated) {
    *count = rows_->RowCount();
    if (fullyPopulated) *fullyPopulated = FALSE;
    return S_OK;
}

HRESULT CQVRowStoreCursor::BeginUpdate(RowAction action) {
    // No buffer is filled yet; the first SetColumn does that.
    return RunHeld([&] {
        BeginAction(action);
        return S_OK;
    });
}

HRESULT CQVRowStoreCursor::SetColumn(const DBCOLUMNID* column, DBBINDPARAMS* value) {
    // A value set while no row is being added or edited is ignored and still reported as success.
    if (!IsChangingRow()) return S_OK;
    return RunHeld([&] {
        WriteEditBuffer(ColumnIndex(*column), TextOf(*static_cast<const VARIANT*>(value->pData)));
        NotifyEvent(NotifyReason::SetColumn);
        return S_OK;
    });
}

void CQVRowStoreCursor::WriteEditBuffer(int column, std::string text) {
    if (!editBuffer_) {
        const bool editing = Action() == RowAction::Edit;
        if (editing && !rows_->HasRow(position_)) return;
        // An edit starts from the stored texts, so columns that are not set keep theirs; an
        // addition starts with empty ones.
        editBuffer_ = UnpackRow(editing ? rows_->PackedRow(position_) : "", GetColumnCount());
    }
    if (column < 0 || column >= GetColumnCount()) return;
    // A column may have been added since the buffer was made.
    editBuffer_->resize(GetColumnCount());
    (*editBuffer_)[column] = std::move(text);
}

HRESULT CQVRowStoreCursor::Update(const DBCOLUMNID*, ULONG*, void**) {
    // The row being edited may have been removed meanwhile, and CommitEdit needs one to replace.
    if (Action() == RowAction::Edit && !rows_->HasRow(position_)) return E_FAIL;
    return RunHeld([&] {
        // Kept in a local, as EndUpdate ends the action before the events below depend on it.
        const RowAction action = Action();
        if (action == RowAction::Add) CommitAdd();
        if (action == RowAction::Edit) CommitEdit();
        // The row is written before anyone hears of it, so that a handler may begin another one, which stays begun.
        EndUpdate();
        if (action == RowAction::Add) NotifyEvent(NotifyReason::Inserted, GetRowBookmark(rows_->RowCount() - 1));
        if (action == RowAction::Edit) NotifyEvent(NotifyReason::Modified);
        return S_OK;
    });
}

void CQVRowStoreCursor::CommitAdd() {
    // Without a buffer the new row holds no texts and reads as empty in each column. Appending
    // moves no watched position, so the current row stays.
    rows_->Insert(rows_->RowCount(), editBuffer_ ? PackRow(*editBuffer_) : "");
    editBuffer_.reset();
}

void CQVRowStoreCursor::CommitEdit() {
    // An edit in which no column was set leaves the stored row untouched.
    if (editBuffer_) rows_->Replace(position_, PackRow(*editBuffer_));
    editBuffer_.reset();
}

void CQVRowStoreCursor::EndUpdate() {
    editBuffer_.reset();
    EndAction();
}

HRESULT CQVRowStoreCursor::Cancel() {
    return RunHeld([&] {
        editBuffer_.reset();
        // The action is still under way while handlers hear of the cancellation. EndUpdate follows
        // and also drops what they may have set.
        if (IsChangingRow()) NotifyEvent(NotifyReason::CancelUpdate);
        EndUpdate();
        return S_OK;
    });
}

HRESULT CQVRowStoreCursor::Delete() {
    if (!rows_->HasRow(position_)) return E_FAIL;
    return RunHeld([&] {
        // The position is kept, so the following row becomes the current one; after the last row
        // was deleted, it lies behind the rows.
        rows_->Remove(position_);
        if (Action() == RowAction::Edit) editBuffer_.reset();
        NotifyEvent(NotifyReason::Deleted);
        // Counted after the event, since a handler may have changed the rows. If the first of two
        // rows was deleted, the position goes to -1, so that the next fetch delivers the remaining
        // row.
        const int left = rows_->RowCount();
        if (left == 0 || (left == 1 && position_ == 0)) position_ = kBeforeFirst;
        return S_OK;
    });
}

HRESULT CQVRowStoreCursor::FindByValues(ULONG length, const void* bookmark, DWORD, ULONG, const DBCOLUMNID* columns,
                                        const VARIANT* values, const SeekFlag* seekFlags, DBFETCHROWS*) {
    return RunHeld([&] {
        // Taken before the move, whose handlers could change the caller's value.
        const std::string wanted = TextOf(values[0]);
        Move(length, bookmark, 0, nullptr);
        // The search starts behind the row that the move reached, and position_ may lie below -1
        // in a cursor without a sink. If nothing matches, the cursor stays where the move left it.
        for (int position = std::max(position_ + 1, 0); position < rows_->RowCount(); ++position) {
            if (Matches(rows_->Text(position, ColumnIndex(columns[0])), wanted, seekFlags[0])) {
                position_ = position;
                return S_OK;
            }
        }
        return E_FAIL;
    });
}

}  // namespace lattix
