#include "data/unbound_cursor.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "common/thread_state.h"
#include "data/cursor_calls.h"
#include "data/fetch_writer.h"
#include "data/row_buffer.h"
#include "data/unbound_request.h"

namespace lattix {
namespace {

constexpr int kRowsCountedTogether = 100;
constexpr size_t kFixedTextRoom = 256;

// Reading on from an unset bookmark, or from one that the host did not move off, would bring the same rows for ever.
bool CanReadOn(const Bookmark& start, const Bookmark& last) {
    return !last.IsEmpty() && last != start;
}

}  // namespace

CQVUnboundCursor::CQVUnboundCursor(INotifyDBEvents* sink, std::shared_ptr<SharedState> shared, UnboundOwner& owner)
    : CQVCursorBase(sink), owner_(owner), shared_(std::move(shared)), rowBuffer_(MakeCom<CQVRowBuffer>(*this)) {}

CQVUnboundCursor::~CQVUnboundCursor() {
    rowBuffer_->Detach();
}

ComPtr<CQVUnboundCursor> CQVUnboundCursor::Create(INotifyDBEvents* sink, int columnCount, int rowCount,
                                                  UnboundOwner& owner) {
    auto shared = std::make_shared<SharedState>(SharedState{columnCount, rowCount});
    return ComPtr<CQVUnboundCursor>::Adopt(new CQVUnboundCursor(sink, std::move(shared), owner));
}

HRESULT CQVUnboundCursor::Clone(DWORD, REFIID, void** clone) {
    const bool keepsAnnouncing = std::exchange(*clone, nullptr) == kKeepSourceAnnouncing;
    return CatchAsResult([&] {
        auto cursor = ComPtr<CQVUnboundCursor>::Adopt(new CQVUnboundCursor(nullptr, shared_, owner_));
        cursor->MarkAsCloneOf(*this);
        cursor->eventIds_ = eventIds_;
        cursor->current_ = current_;
        if (!keepsAnnouncing) {
            DropSink();
            superseded_ = true;
        }
        *clone = static_cast<ICursorScroll*>(cursor.Detach());
        return S_OK;
    });
}

void CQVUnboundCursor::Reset() {
    shared_->rowCount = 0;
    current_ = {};
}

// The clone that keeps a list's current row never fetches, and has to move from now on.
void CQVUnboundCursor::SetStartBookmark(const Bookmark& bookmark) {
    fetched_ = true;
    if (current_.position == kBeforeFirst && !bookmark.IsEmpty()) current_ = {0, Bookmark(bookmark.Bytes())};
}

// Bindings of whole rows say how many columns the host has to supply; those of a search do not. Each column is asked
// for by the number in its id, so after a column before it was removed the count reaches up to the highest number.
HRESULT CQVUnboundCursor::SetBindings(ULONG count, const DBCOLUMNBINDING* bindings, ULONG rowLength, DWORD flags) {
    if (count != 0 && bindings[0].columnId == kBookmarkColumn) {
        int columns = static_cast<int>(count) - 1;
        for (const DBCOLUMNBINDING& binding : std::span(bindings + 1, count - 1))
            columns = std::max(columns, ColumnIndex(binding.columnId) + 1);
        shared_->columnCount = columns;
    }
    return CQVCursorBase::SetBindings(count, bindings, rowLength, flags);
}

HRESULT CQVUnboundCursor::GetNextRows(int64_t, DBFETCHROWS* fetch) {
    return RunHeld([&] {
        const bool lookAhead = fetch->cRowsReturned != 0;
        // A handler may bind the cursor anew, but the caller's buffers keep the layout that they have now.
        const CQVBindingSet bindings = Bindings();
        FetchWriter writer(*fetch, bindings.rowLength);
        UnboundRequest request(UnboundRequest::Kind::Rows, writer.RowsRequested(), std::max(GetColumnCount(), 0));
        FetchRows(request, lookAhead);
        Deliver(request, bindings, writer);
        return S_OK;
    });
}

// Each binding takes the host's column that its id names, as writes and searches do: a grid column that has moved
// is bound later than its number says, and still shows its own field. What the host left unset stays null.
void CQVUnboundCursor::Deliver(UnboundRequest& request, const CQVBindingSet& bindings, FetchWriter& writer) {
    for (int row = 0; row < writer.RowsRequested(); ++row) {
        for (const DBCOLUMNBINDING& binding : bindings.columns) {
            if (binding.columnId == kBookmarkColumn) {
                writer.PutBookmark(row, binding, request.bookmarks[row]);
            } else if (const auto* value = request.Value(row, ColumnIndex(binding.columnId)); value && *value) {
                writer.PutText(row, binding, **value, kFixedTextRoom);
            } else {
                writer.PutValue<const char*>(row, binding, nullptr);
            }
        }
    }
    writer.Finish(request.RowsSupplied());
}

// Reads the rows after the current one, and stands on the last of them.
void CQVUnboundCursor::FetchRows(UnboundRequest& request, bool lookAhead) {
    fetched_ = true;
    // The flag is for this read alone, not for those that a handler causes.
    const bool fromFirstRow = std::exchange(QVGetThreadState().bulkFirstFetch, false);
    const Place start = fromFirstRow ? Place() : current_;
    if (start.bookmark.IsEmpty() && start.position != kBeforeFirst) return;

    RequestRows(request, start.bookmark, Direction::Forward);
    const int rows = request.RowsSupplied();
    if (rows == 0) return;

    const Place last{Advanced(start.position, rows), request.bookmarks[rows - 1]};
    if (last.position >= shared_->rowCount && !QVGetThreadState().bulkReadActive) {
        const int known = last.position + 1;
        shared_->rowCount = lookAhead ? CountAhead(known, last.bookmark) : known;
    }
    current_ = last;
}

// Counts on from the last known row up to the next round number.
int CQVUnboundCursor::CountAhead(int known, Bookmark last) {
    const int target = Advanced(known, kRowsCountedTogether - known % kRowsCountedTogether);
    while (known < target && !last.IsEmpty()) {
        const std::vector<Bookmark> read = RequestBookmarks(last, std::min(target - known, kRowsPerRead));
        if (read.empty()) break;
        known += static_cast<int>(read.size());
        last = read.back();
    }
    return known;
}

// The cursor that stands for the control's current row takes the first row as soon as it is asked where it is.
void CQVUnboundCursor::FindFirstRow() {
    if (!TracksCurrentRow() || current_.position != kBeforeFirst) return;
    const std::vector<Bookmark> read = RequestBookmarks(current_.bookmark, 1);
    if (!read.empty()) current_ = {0, read.front()};
}

HRESULT CQVUnboundCursor::GetBookmark(const DBCOLUMNID*, ULONG, ULONG* length, void* bookmark) {
    return RunHeld([&] {
        // A handler that asks for the bookmark would otherwise start the same read again, without end.
        if (!firingEvent_) FindFirstRow();
        return HandOutBookmark(current_.bookmark, length, bookmark);
    });
}

HRESULT CQVUnboundCursor::Move(ULONG length, const void* bookmark, int64_t offset, DBFETCHROWS*) {
    if (!TracksCurrentRow() && !fetched_) return S_OK;
    return RunHeld([&] { return MoveFrom(QVCopyBookmark(length, bookmark), static_cast<int32_t>(offset)); });
}

HRESULT CQVUnboundCursor::MoveFrom(const Bookmark& bookmark, int offset) {
    FindFirstRow();
    Place from = current_;
    const std::optional<StandardBookmark> standard = AsStandard(bookmark);
    if (!standard) {
        from = {PositionOf(bookmark, offset), bookmark};
    } else if (standard == StandardBookmark::Beginning) {
        offset = -from.position;
    } else if (standard == StandardBookmark::End) {
        offset = Advanced(shared_->rowCount, -int64_t{from.position} - 1);
    }

    const Place target = Travel(from, offset);
    if (shared_->rowCount == 0) {
        current_.bookmark = target.bookmark;
    } else if (HasSink()) {
        return AnnounceMove(BookmarkVariant(target.bookmark), [&] { current_ = target; });
    } else {
        current_ = target;
    }
    return S_OK;
}

// The host's bookmarks say nothing of their position, so it comes from the engine or from a search.
int CQVUnboundCursor::PositionOf(const Bookmark& bookmark, int offset) {
    if (const std::optional<int> target = owner_.UnboundMoveTarget(); target && offset == 0) return *target;
    return bookmark.IsEmpty() ? kBeforeFirst : FindRowNumber(bookmark);
}

CQVUnboundCursor::Place CQVUnboundCursor::Travel(const Place& from, int offset) {
    const int position = Advanced(from.position, offset);
    if (position == kBeforeFirst || position == shared_->rowCount) return {position, {}};
    const Bookmark answer = RequestPosition(from.bookmark, offset);
    return answer.IsEmpty() ? Walk(from, offset) : Place{position, answer};
}

// For a host that does not answer the position event: reads every row on the way. A host may bring fewer rows than it
// was asked for, so the rows still to go are those that no answer has brought yet, and an answer without rows ends the
// walk where the host's rows end.
CQVUnboundCursor::Place CQVUnboundCursor::Walk(Place place, int offset) {
    const Direction direction = offset < 0 ? Direction::Backward : Direction::Forward;
    for (int64_t left = std::abs(int64_t{offset}); left > 0;) {
        const int step = static_cast<int>(std::min<int64_t>(left, kRowsPerRead));
        const std::vector<Bookmark> read = RequestBookmarks(place.bookmark, step, direction);
        if (read.empty()) {
            if (offset < 0 && step == 1 && place.position == 1) place = {};
            break;
        }
        left -= std::ssize(read);
        place = {Advanced(place.position, offset < 0 ? -std::ssize(read) : std::ssize(read)), read.back()};
    }
    return place;
}

int CQVUnboundCursor::FindRowNumber(Bookmark bookmark) {
    const ComPtr<IUnknown> owner = owner_.HoldOwner();
    const ComPtr<CQVUnboundCursor> self = this;
    const Bookmark wanted(bookmark.Bytes());

    int passed = 0;
    bool found = false;
    for (Bookmark start;;) {
        const std::vector<Bookmark> read = RequestBookmarks(start, kRowsPerRead);
        const auto match = std::ranges::find(read, wanted);
        passed += static_cast<int>(match - read.begin());
        found = match != read.end();
        if (found || read.empty() || !CanReadOn(start, read.back())) break;
        start = read.back();
    }
    if (passed >= shared_->rowCount) shared_->rowCount = found ? passed + 1 : passed;
    return found ? passed : 0;
}

// The row after the one before it is the row itself. A host that answers moves says which row is before it; any other
// reads it backwards.
bool CQVUnboundCursor::HoldsRow(const Bookmark& given) {
    const ComPtr<IUnknown> owner = owner_.HoldOwner();
    const ComPtr<CQVUnboundCursor> self = this;
    const Bookmark bookmark(given.Bytes());
    if (bookmark.IsEmpty()) return false;

    Bookmark before = RequestPosition(bookmark, -1);
    if (before.IsEmpty()) {
        const std::vector<Bookmark> read = RequestBookmarks(bookmark, 1, Direction::Backward);
        if (!read.empty()) before = read.front();
    }
    const std::vector<Bookmark> read = RequestBookmarks(before, 1);
    return !read.empty() && read.front() == bookmark;
}

HRESULT CQVUnboundCursor::GetApproximatePosition(ULONG, const void*, ULONG* numerator, ULONG* denominator) {
    *numerator = 0;
    *denominator = shared_->rowCount;
    return S_OK;
}

HRESULT CQVUnboundCursor::GetApproximateCount(int64_t* count, DWORD* fullyPopulated) {
    *count = shared_->rowCount;
    if (fullyPopulated) *fullyPopulated = TRUE;
    return S_OK;
}

HRESULT CQVUnboundCursor::FindByValues(ULONG length, const void* bookmark, DWORD, ULONG, const DBCOLUMNID* columns,
                                       const VARIANT* values, const SeekFlag* seekFlags, DBFETCHROWS*) {
    return RunHeld([&] {
        if (AsStandard(QVCopyBookmark(length, bookmark)) == StandardBookmark::Beginning) current_ = {};
        const Place start = current_;
        const bool found = Search(ColumnIndex(columns[0]), TextOf(values[0]), seekFlags[0]);
        readType_ = ReadType::AllData;
        if (!found) current_ = start;
        return found ? S_OK : E_FAIL;
    });
}

// Rows for which the host sets no text never match. A host may supply fewer rows than asked for before its rows end,
// so only an answer without rows, or one that does not move on, ends the search.
bool CQVUnboundCursor::Search(int column, std::string_view wanted, SeekFlag match) {
    for (;;) {
        const Place start = current_;
        UnboundRequest request(UnboundRequest::Kind::Search, kRowsPerRead, 1);
        request.firstColumn = column;
        FetchRows(request, false);

        for (int row = 0; row < request.RowsSupplied(); ++row) {
            if (const auto& text = request.values[row]; text && Matches(*text, wanted, match)) {
                current_ = {Advanced(start.position, row + 1), request.bookmarks[row]};
                // A bulk read of another control keeps the fetch from counting, and a move needs the row counted.
                shared_->rowCount = std::max(shared_->rowCount, current_.position + 1);
                return true;
            }
        }
        if (request.RowsSupplied() == 0 || !CanReadOn(start.bookmark, current_.bookmark)) return false;
    }
}

}  // namespace lattix
