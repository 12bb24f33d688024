// Finding the row number of a bookmark, by the cheapest way that gives an answer.
#include "engine/grid_engine.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "data/unbound_cursor.h"

namespace lattix {
namespace {

constexpr int kRowsBeforeCurrent = 20;
constexpr int kRowsNearCurrent = 40;
// The row store's estimate is at most two rows short.
constexpr int kRowsAfterOwnEstimate = 3;

// After a seek the source's estimate tends to lie beyond the row.
constexpr double kSeekCorrection = 0.9f;
constexpr int kFewestRowsToRefine = 1001;
constexpr int kSeekStep = 256;
constexpr int kSeekHalvings = 8;

// A cursor that counts the rows that it passes.
class Walker {
public:
    Walker(ICursorMove& cursor, int row) : cursor_(cursor), place_{row, Read()} {}

    int Row() const { return place_.row; }
    const Bookmark& Here() const { return place_.bookmark; }

    // Moves from its own bookmark, so several walkers can share a cursor. False when it gets nowhere.
    bool Step(int rows) {
        if (FAILED(MoveCursor(cursor_, place_.bookmark, rows))) return false;
        const Bookmark reached = Read();
        if (reached.IsEmpty() || reached == place_.bookmark) return false;
        place_ = {place_.row + rows, reached};
        return true;
    }

private:
    Bookmark Read() const { return CurrentBookmark(cursor_).value_or(Bookmark()); }

    ICursorMove& cursor_;
    RowPlace place_;
};

std::optional<int> ScanForward(Walker walker, const Bookmark& wanted, int rows) {
    for (int passed = 0; passed < rows; ++passed) {
        if (walker.Here() == wanted) return walker.Row();
        if (!walker.Step(1)) break;
    }
    return std::nullopt;
}

std::optional<int> SearchOutwards(Walker backward, const Bookmark& wanted) {
    Walker forward = backward;
    const auto goOn = [](Walker& walker, int step, StandardBookmark end) {
        return walker.Here() != AsBookmark(end) && walker.Step(step);
    };
    for (bool back = true, forth = true; back || forth;) {
        if (backward.Here() == wanted) return backward.Row();
        back = back && goOn(backward, -1, StandardBookmark::Beginning);
        if (forward.Here() == wanted) return forward.Row();
        forth = forth && goOn(forward, 1, StandardBookmark::End);
    }
    return std::nullopt;
}

std::optional<int32_t> AsNumber(const Bookmark& bookmark) {
    int32_t number = 0;
    if (bookmark.Length() != sizeof number) return std::nullopt;
    std::memcpy(&number, bookmark.Data(), sizeof number);
    return number;
}

// Takes bookmarks of four bytes to be numbers that grow with the rows: strides past the wanted one, then closes in.
void ApproachInOrder(Walker& walker, int32_t wanted, int rowCount) {
    const auto isBefore = [&] { return AsNumber(walker.Here()).value_or(wanted) < wanted; };
    const int start = walker.Row();
    int step = kSeekStep;
    while (isBefore()) {
        step = std::min(step, rowCount - walker.Row() - 1);
        if (step <= 0 || !walker.Step(step)) break;
    }
    if (walker.Row() == start) return;
    for (int halving = 0; halving < kSeekHalvings && AsNumber(walker.Here()) != wanted; ++halving) {
        step /= 2;
        if (step <= 0 || !walker.Step(isBefore() ? step : -step)) break;
    }
}

// No farther than a cursor can go, or the rows would be counted from the wrong place.
int EstimateRow(RowFraction position, int rowCount, bool afterSeek) {
    double fraction = static_cast<double>(position.numerator) / (position.denominator != 0 ? position.denominator : 1);
    if (afterSeek) fraction *= kSeekCorrection;
    return static_cast<int>(std::clamp<double>(rowCount * fraction, -1, rowCount));
}

}  // namespace

int CQVGridEngine::FindRowOfBookmark(const Bookmark& given) {
    const Bookmark bookmark = given;
    if (bookmark.IsEmpty()) return rows_.GetRowCount();
    if (navigation_.moveTarget) return RowOfMoveTarget(bookmark, *navigation_.moveTarget);
    if (const std::optional<int> row = FindRowInWindow(bookmark)) return *row;
    if (source_.unbound) return FindUnboundRow(bookmark);
    if (!source_.fetchByBookmark) {
        if (const std::optional<int> row = FindRowNearCurrent(bookmark)) return *row;
    }
    if (host_.inBrowser && bookmark == AsBookmark(StandardBookmark::Beginning)) return -1;
    return FindRowByApproximatePosition(bookmark);
}

// A cursor may take a bookmark that it does not know for any place at all, so the row read from just before it has
// to be the row of that bookmark.
bool CQVGridEngine::NamesRow(const Bookmark& bookmark) {
    if (FindRowInWindow(bookmark)) return true;
    // Moving there would have it count the rows from the first.
    if (const auto unbound = AsOwnCursor<CQVUnboundCursor>(source_.attached)) return unbound->HoldsRow(bookmark);
    return RowReadAt(bookmark) == bookmark;
}

Bookmark CQVGridEngine::RowReadAt(const Bookmark& bookmark) {
    const ComPtr<ICursorScroll> cursor = source_.fetch;
    if (!cursor) return {};
    const RowPlace before{rows_.GetFirstRow() - 1, BookmarkOf(cursor)};
    const FetchedRows fetched = PutFetchCursorBefore(bookmark) ? ReadRows(1, LookAhead::No) : FetchedRows();
    PutFetchCursorAt(before);
    return fetched.Count() > 0 ? fetched.BookmarkAt(0) : Bookmark();
}

std::optional<int> CQVGridEngine::FindRowInWindow(const Bookmark& bookmark) {
    const int first = rows_.GetFirstRow();
    if (first > 0 && BookmarkOf(source_.fetch) == bookmark) return first - 1;
    for (int slot = 0; slot < rows_.GetSlotCount() && first + slot <= rows_.GetRowCount(); ++slot) {
        if (rows_.GetSlotBookmark(slot) == bookmark) return first + slot;
    }
    return std::nullopt;
}

// Only the host knows where its bookmarks lie, unless the cursor has counted its way to this one.
// An unbound host's rows may end before those that Rows claims, and a move aimed beyond them then stops on the host's
// last row, which the cursor has counted.
int CQVGridEngine::RowOfMoveTarget(const Bookmark& bookmark, int target) const {
    const auto cursor = AsOwnCursor<CQVUnboundCursor>(source_.attached);
    const std::optional<int> counted = cursor ? cursor->RowIfCurrent(bookmark) : std::nullopt;
    return counted && *counted < target ? *counted : target;
}

int CQVGridEngine::FindUnboundRow(const Bookmark& bookmark) {
    const auto cursor = AsOwnCursor<CQVUnboundCursor>(source_.attached);
    if (!cursor) return 0;
    const std::optional<int> counted = cursor->RowIfCurrent(bookmark);
    const int row = counted ? *counted : cursor->FindRowNumber(bookmark);
    rows_.SetRowCount(0, true);
    UpdateRowCount();
    return row;
}

std::optional<int> CQVGridEngine::FindRowNearCurrent(const Bookmark& bookmark) {
    const ComPtr<ICursorScroll> cursor = source_.fetch;
    if (!cursor) return std::nullopt;
    const int start = std::max(rows_.GetCurrentRow() - kRowsBeforeCurrent, 0);
    SaveFetchPosition(0);
    std::optional<int> row;
    if (MoveCursorRelative(cursor, start - fetch_.saved.row)) {
        row = ScanForward({*cursor, start}, bookmark, std::min(kRowsNearCurrent, rows_.GetRowCount() - start));
    }
    RestoreFetchPosition();
    return row;
}

int CQVGridEngine::FindRowByApproximatePosition(const Bookmark& bookmark) {
    const ComPtr<ICursorScroll> attached = source_.attached;
    const ComPtr<ICursorScroll> cursor = source_.fetch;
    if (!attached || !cursor) return 0;
    const RowFraction position = ApproximatePosition(*attached, bookmark);
    const int rowCount = ApproximateCount(*cursor).value_or(0);
    SetRowCount(rowCount);
    if (source_.fetchByBookmark) return position.numerator;

    const int estimate = EstimateRow(position, rowCount, navigation_.seekPositioned);
    SaveFetchPosition(0);
    std::optional<int> row;
    if (MoveCursorRelative(cursor, estimate - fetch_.saved.row)) {
        Walker walker(*cursor, estimate);
        const std::optional<int32_t> number = AsNumber(bookmark);
        if (navigation_.seekPositioned && rowCount >= kFewestRowsToRefine && number) {
            ApproachInOrder(walker, *number, rowCount);
        }
        row = source_.own ? ScanForward(walker, bookmark, kRowsAfterOwnEstimate) : SearchOutwards(walker, bookmark);
    }
    RestoreFetchPosition();
    return row.value_or(0);
}

}  // namespace lattix
