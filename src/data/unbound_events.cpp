// The unbound cursor's side of the five events, and the row updates that consist of them.
#include "data/unbound_cursor.h"

#include <algorithm>
#include <utility>

#include "data/cursor_calls.h"
#include "data/row_buffer.h"
#include "data/unbound_request.h"
#include "platform/scoped_value.h"

namespace lattix {

void CQVUnboundCursor::Fire(DISPID event, std::span<EventArgument> arguments) {
    if (event == 0 || GetColumnCount() == 0) return;
    const ScopedValue firing(firingEvent_, true);
    owner_.FireUnboundEvent(event, arguments);
}

void CQVUnboundCursor::FireRequest(DISPID event, UnboundRequest& request, std::span<EventArgument> arguments) {
    const ScopedValue running(request_, &request);
    Fire(event, arguments);
}

void CQVUnboundCursor::RequestRows(UnboundRequest& request, const Bookmark& start, Direction direction) {
    if (request.rowCount == 0) return;
    Variant startLocation = BookmarkVariant(start);
    EventArgument arguments[] = {rowBuffer_->Dispatch(), static_cast<VARIANT*>(&startLocation),
                                 direction == Direction::Backward};
    FireRequest(eventIds_.readData, request, arguments);
}

std::vector<Bookmark> CQVUnboundCursor::RequestBookmarks(const Bookmark& start, int rows, Direction direction) {
    UnboundRequest request(UnboundRequest::Kind::Bookmarks, rows, 0);
    RequestRows(request, start, direction);
    request.bookmarks.resize(request.RowsSupplied());
    return std::move(request.bookmarks);
}

// Empty when the host does not answer.
Bookmark CQVUnboundCursor::RequestPosition(const Bookmark& start, int offset) {
    if (offset == 0) return {};
    // The host counts from its first row when there is no start, and that row is one step away already.
    if (start.IsEmpty()) offset += offset > 0 ? -1 : 1;

    Variant startLocation = BookmarkVariant(start);
    Variant newLocation;
    EventArgument arguments[] = {static_cast<VARIANT*>(&startLocation), offset, static_cast<VARIANT*>(&newLocation)};
    Fire(eventIds_.positionData, arguments);
    if (newLocation.vt == VT_EMPTY) return {};
    firstSlot_ = HostBookmark(newLocation);
    return firstSlot_;
}

// False when the host refuses.
bool CQVUnboundCursor::RequestWrite(DISPID event, Variant& bookmark) {
    UnboundRequest request(UnboundRequest::Kind::Write, 1, static_cast<int>(newValues_.size()));
    request.values = newValues_;
    EventArgument arguments[] = {rowBuffer_->Dispatch(), static_cast<VARIANT*>(&bookmark)};
    FireRequest(event, request, arguments);
    return request.rowCount != 0;
}

Variant CQVUnboundCursor::BookmarkVariant(const Bookmark& bookmark) const {
    return QVBookmarkToVariant(bookmark, shared_->bookmarkType);
}

// Only the kept bytes count, so that the bookmark equals the one that a fetch delivers.
Bookmark CQVUnboundCursor::HostBookmark(const VARIANT& value) {
    return Bookmark(QVBookmarkFromVariant(value).Bytes());
}

void CQVUnboundCursor::NoteBookmarkType(VARTYPE type) {
    // A value without a type of its own would make every bookmark go back to the host as Null.
    if (type == VT_EMPTY || type == VT_NULL) return;
    shared_->bookmarkType = type;
    if (!TracksCurrentRow() && !std::exchange(bookmarkTypeSent_, true)) owner_.ReportBookmarkType(type);
}

HRESULT CQVUnboundCursor::BeginUpdate(RowAction action) {
    return RunHeld([&] {
        newValues_.assign(std::max(GetColumnCount(), 0), std::nullopt);
        BeginAction(action);
        return S_OK;
    });
}

HRESULT CQVUnboundCursor::SetColumn(const DBCOLUMNID* column, DBBINDPARAMS* value) {
    if (!IsChangingRow()) return S_OK;
    const int index = ColumnIndex(*column);
    if (index < 0) return E_INVALIDARG;
    return RunHeld([&] {
        // A column may have been added since the update began.
        if (index >= std::ssize(newValues_)) newValues_.resize(index + 1);
        newValues_[index] = TextOf(*static_cast<const VARIANT*>(value->pData));
        NotifyEvent(NotifyReason::SetColumn);
        return S_OK;
    });
}

HRESULT CQVUnboundCursor::Update(const DBCOLUMNID*, ULONG*, void**) {
    return RunHeld([&] {
        const RowAction action = IsChangingRow() ? Action() : RowAction::None;
        if (action != RowAction::None && !(action == RowAction::Add ? AddRow() : WriteRow())) return E_FAIL;
        // The host has written the row before anyone hears of it, so that a handler may begin another one, which
        // stays begun.
        EndUpdate();
        if (action == RowAction::Add) NotifyEvent(NotifyReason::Inserted, BookmarkVariant(current_.bookmark));
        if (action == RowAction::Edit) NotifyEvent(NotifyReason::Modified);
        return S_OK;
    });
}

bool CQVUnboundCursor::AddRow() {
    Variant newRow;
    if (!RequestWrite(eventIds_.addData, newRow)) return false;
    if (newRow.vt != VT_EMPTY) {
        current_ = {shared_->rowCount, HostBookmark(newRow)};
        shared_->rowCount = Advanced(shared_->rowCount, 1);
        NoteBookmarkType(newRow.vt);
    }
    return true;
}

// At either end there is no row that the host could be told to write.
bool CQVUnboundCursor::WriteRow() {
    if (current_.bookmark.IsEmpty()) return false;
    Variant writeLocation = BookmarkVariant(current_.bookmark);
    return RequestWrite(eventIds_.writeData, writeLocation);
}

void CQVUnboundCursor::EndUpdate() {
    newValues_.clear();
    EndAction();
}

HRESULT CQVUnboundCursor::Cancel() {
    return RunHeld([&] {
        if (IsChangingRow()) NotifyEvent(NotifyReason::CancelUpdate);
        EndUpdate();
        return S_OK;
    });
}

// The cursor leaves the row first, while the host can still move from it.
HRESULT CQVUnboundCursor::Delete() {
    return RunHeld([&] {
        const Bookmark deleted = current_.bookmark;
        Variant row = BookmarkVariant(deleted);
        MoveCursor(*this, StandardBookmark::Current, -1);
        EventArgument arguments[] = {static_cast<VARIANT*>(&row)};
        Fire(eventIds_.deleteRow, arguments);
        // Whoever asked for the bookmark meanwhile has put the cursor back on the first row.
        if (current_.bookmark == deleted) current_ = {};
        if (shared_->rowCount > 0) --shared_->rowCount;
        NotifyEvent(NotifyReason::Deleted);
        return S_OK;
    });
}

}  // namespace lattix
