/*
 * Translates between places, indexes and the rows of a rowset, in one of two ways. One uses the
 * provider's bookmarks and makes up names for rows whose bookmark cannot be read; the other
 * numbers the rows and corrects the numbers for deletions. The shared base builds steps, lookups
 * and counts on Fetch and IndexOfRow, and maps each deleted row to a predecessor so that its place
 * stays usable. Deletions and insertions must be noted here, since the kept count and the gaps
 * depend on them.
 */
#include "converter/row_locator.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>

#include "framework/automation_error.h"
#include "platform/task_memory.h"

namespace lattix {
namespace {

constexpr int kRowsPerScan = 64;

// Indexes and counts are ints here, so a larger number is held at INT_MAX instead of turning
// negative.
int Limited(DBCOUNTITEM count) {
    return static_cast<int>(std::min<DBCOUNTITEM>(count, INT_MAX));
}

// Older providers take a start beyond the ends for an error.
template <class Call>
std::vector<LocatedRow> FetchRows(IRowset& rowset, Call&& call) {
    DBCOUNTITEM count = 0;
    HROW* handles = nullptr;
    const HRESULT result = call(&count, &handles);
    if (result == DB_E_BADSTARTPOSITION) return {};
    // Success codes pass, the one for the end of the rowset among them, so callers recognise the
    // end by a short or empty result.
    Check(result);
    // The provider allocates the array because it was given a null pointer. Only the array is
    // freed here; each handle in it goes to a HeldRow.
    const TaskMemory<HROW> ownedHandles(handles);
    std::vector<LocatedRow> rows;
    for (const HROW handle : std::span(handles, count)) rows.push_back({{rowset, handle}, {}});
    return rows;
}

// A row whose bookmark the provider will not read is still there, and is named by its place after the nearest row that
// has one, or after the beginning; a deleted row that the provider still lists is passed over.
class BookmarkLocator final : public RowLocator {
public:
    // IRowsetScroll is optional. Without it scroll_ is empty, and counts and indexes are found by
    // probing with Reach.
    BookmarkLocator(IRowsetLocate& rowset, DBTYPE type)
        : rowset_(&rowset), scroll_(Query<IRowsetScroll>(&rowset)), reader_(rowset, std::array{Binding(type)}) {}

    void Reset(HCHAPTER chapter) override {
        RowLocator::Reset(chapter);
        standIns_.clear();
    }

    Bookmark BookmarkOf(HROW row) override { return ReadBookmark(row).value_or(Bookmark()); }

    int Count() override {
        DBCOUNTITEM count = 0;
        if (!scroll_) return RowLocator::Count();
        Check(scroll_->GetApproximatePosition(Chapter(), 0, nullptr, nullptr, &count));
        return Limited(count);
    }

private:
    struct Buffer {
        uint8_t bytes[Bookmark::kMaxBytes]{};
        DBLENGTH length = 0;
        DBSTATUS status = DBSTATUS_S_OK;
    };

    // The row that lies that many rows after a bookmark of the provider's. The first row lies 0 rows after the
    // provider's bookmark of the first.
    struct Place {
        Bookmark after;
        // Negative when the row lies before the bookmark, as it can after a step back.
        int64_t distance;
    };

    // The ordinal is left at 0, the column in which OLE DB keeps the bookmark of a row.
    static DBBINDING Binding(DBTYPE type) {
        return {.obValue = offsetof(Buffer, bytes),
                .obLength = offsetof(Buffer, length),
                .obStatus = offsetof(Buffer, status),
                .dwPart = DBPART_VALUE | DBPART_LENGTH | DBPART_STATUS,
                .cbMaxLen = sizeof(Buffer::bytes),
                .wType = type};
    }

    // OLE DB's own marks stand for the first and the last row themselves, whereas kBeginning and
    // kEnd lie beyond them.
    static Bookmark ProviderEnd(const Bookmark& end) {
        const uint8_t mark = end == kBeginning ? DBBMK_FIRST : DBBMK_LAST;
        return QVCopyBookmark(sizeof mark, &mark);
    }

    // Empty for a deleted row, and nothing for a row that is there but cannot be read.
    std::optional<Bookmark> ReadBookmark(HROW row) {
        Buffer buffer;
        const HRESULT result = rowset_->GetData(row, reader_.Handle(), &buffer);
        if (result == DB_E_DELETEDROW) return Bookmark();
        // A bookmark too long for the buffer comes back with a truncated status, and so counts as
        // unreadable too.
        if (FAILED(result) || buffer.status != DBSTATUS_S_OK) return std::nullopt;
        return QVCopyBookmark(buffer.length, buffer.bytes);
    }

    Place Resolve(const Bookmark& from) const {
        if (from == kBeginning || from == kEnd) return {ProviderEnd(from), 0};
        const auto standIn = standIns_.find(from);
        return standIn == standIns_.end() ? Place{from, 0} : standIn->second;
    }

    std::vector<LocatedRow> RowsAt(const Place& place, int count) {
        return FetchRows(*rowset_, [&](DBCOUNTITEM* fetched, HROW** handles) {
            return rowset_->GetRowsAt(0, Chapter(), place.after.Size(), place.after.Data(),
                                      static_cast<DBROWOFFSET>(place.distance), count, fetched, handles);
        });
    }

    // The same row is given the same name whichever row it was reached from.
    Bookmark NameOf(const Place& place) {
        // Walks back one row at a time until a bookmark can be read. In A, x, y with x and y
        // unreadable, y meets x at back 1 and A at back 2, and becomes A with distance 2. If x, y
        // are the first rows, the walk from y finds nothing at back 2, and y gets distance 1 from
        // the first.
        Place named{ProviderEnd(kBeginning), 0};
        for (int64_t back = 1; back < INT_MAX; ++back) {
            const std::vector<LocatedRow> rows = RowsAt({place.after, place.distance - back}, 1);
            if (rows.empty()) {
                named.distance = back - 1;
                break;
            }
            if (const std::optional<Bookmark> bookmark = ReadBookmark(rows.front().row.Handle());
                bookmark && !bookmark->IsEmpty()) {
                named = {*bookmark, back};
                break;
            }
        }
        // A long bookmark leaves no room for the distance, and the row is counted from the first instead.
        if (named.after.Size() + sizeof(int64_t) > Bookmark::kMaxBytes) {
            named = {ProviderEnd(kBeginning), IndexOfRow(named.after) + named.distance};
        }
        // The name is the bookmark's bytes followed by those of the distance, so rows after the
        // same bookmark get different names.
        std::array<uint8_t, Bookmark::kMaxBytes> bytes{};
        std::copy_n(named.after.Data(), named.after.Size(), bytes.begin());
        std::memcpy(bytes.data() + named.after.Size(), &named.distance, sizeof named.distance);
        const Bookmark name = QVCopyBookmark(named.after.Size() + sizeof named.distance, bytes.data());
        // Resolve and IndexOfRow can only understand the name through this entry. A row fetched
        // again simply replaces it with the same place.
        standIns_.insert_or_assign(name, named);
        return name;
    }

    std::vector<LocatedRow> Fetch(const Bookmark& from, int64_t offset, int count) override {
        Place start = Resolve(from);
        start.distance += offset;
        std::vector<LocatedRow> rows = RowsAt(start, count);
        for (int64_t index = 0; LocatedRow & located : rows) {
            const std::optional<Bookmark> bookmark = ReadBookmark(located.row.Handle());
            // An empty bookmark marks a deleted row and is kept as it is. A row that needs a name
            // is counted from the same start: index 3 of a fetch at distance 5 lies at distance 8.
            located.bookmark = bookmark ? *bookmark : NameOf({start.after, start.distance + index});
            ++index;
        }
        return rows;
    }

    int IndexOfRow(const Bookmark& row) override {
        if (const auto standIn = standIns_.find(row); standIn != standIns_.end()) {
            const Place place = standIn->second;
            return (place.after == ProviderEnd(kBeginning) ? 0 : IndexOfRow(place.after)) + Limited(place.distance);
        }
        DBCOUNTITEM position = 0;
        // Counts the rows from this one back to the first, itself included: 5 rows mean index 4.
        // If nothing is found the index is 0, not -1.
        if (!scroll_) return std::max(Reach(row, -1) - 1, 0);
        Check(scroll_->GetApproximatePosition(Chapter(), row.Size(), row.Data(), &position, nullptr));
        // The provider's positions start at 1, so position 5 is index 4.
        return std::max(Limited(position) - 1, 0);
    }

    ComPtr<IRowsetLocate> rowset_;
    ComPtr<IRowsetScroll> scroll_;
    Accessor reader_;
    std::unordered_map<Bookmark, Place> standIns_;  // the names of the rows that cannot be read
};

// A row's bookmark is the index that it would have had no row been deleted. New rows are taken to come last.
class CountingLocator final : public RowLocator {
public:
    explicit CountingLocator(IRowset& rowset) : rowset_(&rowset), identity_(Query<IRowsetIdentity>(&rowset)) {}

    void Reset(HCHAPTER chapter) override {
        RowLocator::Reset(chapter);
        deleted_.clear();
    }

    Bookmark BookmarkOf(HROW row) override {
        const auto isWanted = [&](const LocatedRow& other) {
            // One row can have several handles, so unequal handles are put to the provider.
            // Without IRowsetIdentity only equal handles match.
            return other.row.Handle() == row || (identity_ && identity_->IsSameRow(row, other.row.Handle()) == S_OK);
        };
        Check(rowset_->RestartPosition(Chapter()));
        // Counts every row passed since the first. With full batches, the row at index 70 is the
        // seventh of the second batch. An empty batch is the end, and the row was not found.
        for (int passed = 0;;) {
            const std::vector<LocatedRow> rows = Next(0, kRowsPerScan);
            if (rows.empty()) return {};
            for (const LocatedRow& other : rows) {
                if (isWanted(other)) return BookmarkAt(passed);
                ++passed;
            }
        }
    }

    void NoteDeletion(const Departure& departure) override {
        RowLocator::NoteDeletion(departure);
        const int number = NumberOf(departure.row);
        // BookmarkAt and IndexOfRow both rely on the ascending order.
        deleted_.insert(std::ranges::lower_bound(deleted_, number), number);
    }

private:
    static int NumberOf(const Bookmark& row) {
        int number = 0;
        std::memcpy(&number, row.Data(), sizeof number);
        if (row.Length() != sizeof number || number < 0) throw AutomationError(DB_E_BADBOOKMARK);
        return number;
    }

    Bookmark BookmarkAt(int index) const {
        // Each deleted number at or below the running index moves it up by one, which works only
        // in ascending order. With 1 and 3 deleted, index 2 becomes 3 and then 4, so the third
        // remaining row is number 4.
        for (const int number : deleted_) index += number <= index ? 1 : 0;
        return QVCopyBookmark(sizeof index, &index);
    }

    std::vector<LocatedRow> Next(int rowsToSkip, int count) {
        return FetchRows(*rowset_, [&](DBCOUNTITEM* fetched, HROW** handles) {
            return rowset_->GetNextRows(Chapter(), rowsToSkip, count, fetched, handles);
        });
    }

    // The rowset has one fetch position for all its readers, so nothing is known of it between two calls.
    std::vector<LocatedRow> Fetch(const Bookmark& from, int64_t offset, int count) override {
        // Count itself fetches from kBeginning, so asking for it here does not come back to this
        // branch. In an empty rowset the last row is at -1, which the next line answers with no
        // rows.
        const int64_t first = offset + (from == kBeginning ? 0 : from == kEnd ? Count() - 1 : IndexOfRow(from));
        if (first < 0 || first >= INT_MAX) return {};
        int index = static_cast<int>(first);
        Check(rowset_->RestartPosition(Chapter()));
        std::vector<LocatedRow> rows = Next(index, count);
        for (LocatedRow& located : rows) located.bookmark = BookmarkAt(index++);
        return rows;
    }

    int IndexOfRow(const Bookmark& row) override {
        const int number = NumberOf(row);
        // The reverse of BookmarkAt: with 1 and 3 deleted, number 4 has two deleted numbers below
        // it and is at index 2.
        return number - static_cast<int>(std::ranges::lower_bound(deleted_, number) - deleted_.begin());
    }

    ComPtr<IRowset> rowset_;
    ComPtr<IRowsetIdentity> identity_;
    std::vector<int> deleted_;  // in order
};

}  // namespace

std::unique_ptr<RowLocator> RowLocator::For(IRowset& rowset, std::optional<DBTYPE> bookmarkType) {
    const auto locate = Query<IRowsetLocate>(&rowset);
    // The interface alone is not enough, since the bookmark column cannot be bound without its
    // type.
    if (locate && bookmarkType) return std::make_unique<BookmarkLocator>(*locate, *bookmarkType);
    return std::make_unique<CountingLocator>(rowset);
}

// Overrides call this as well as clearing their own state, because the count and the gaps belong
// to one chapter.
void RowLocator::Reset(HCHAPTER chapter) {
    chapter_ = chapter;
    count_.reset();
    predecessors_.clear();
}

// Goes by what has been noted here and does not ask the provider, so a row that was deleted
// without a note still passes.
bool RowLocator::IsRow(const Bookmark& place) const {
    return place != kBeginning && place != kEnd && !predecessors_.contains(place);
}

// The nearest row before a deleted one, or the beginning.
Bookmark RowLocator::RowBeforeGap(Bookmark place) const {
    while (predecessors_.contains(place)) place = predecessors_.at(place);
    return place;
}

Bookmark RowLocator::Step(Bookmark place, int64_t rows) {
    if (place.IsEmpty()) throw AutomationError(DB_E_BADBOOKMARK);
    // A step of 0 from a row does go on to Fetch, which shows whether the row is still there.
    if (rows == 0 && !IsRow(place)) return place;
    const int direction = rows < 0 ? -1 : 1;
    const Bookmark& farEnd = rows < 0 ? kBeginning : kEnd;
    if (predecessors_.contains(place)) {
        // In A, B, C with B deleted, a step of 1 from B is a step of 1 from A and finds C. A step
        // of -1 has already arrived at A, so one step is taken off.
        place = RowBeforeGap(place);
        if (rows < 0) ++rows;
    }
    if (place == farEnd) return place;

    // The ends lie one step beyond the rows from which they are counted.
    if (!IsRow(place)) rows -= direction;
    // A row with an empty bookmark is deleted but still listed, and the search goes one row
    // further the same way.
    for (; std::abs(rows) < INT_MAX; rows += direction) {
        const std::vector<LocatedRow> found = Fetch(place, rows, 1);
        if (found.empty()) break;
        if (!found.front().bookmark.IsEmpty()) return found.front().bookmark;
    }
    return farEnd;
}

std::vector<LocatedRow> RowLocator::RowsFrom(const Bookmark& place, int count) {
    std::vector<LocatedRow> rows;
    for (int64_t passed = 0; IsRow(place) && std::ssize(rows) < count;) {
        const int wanted = count - static_cast<int>(rows.size());
        std::vector<LocatedRow> batch = Fetch(place, passed, wanted);
        for (LocatedRow& located : batch) {
            if (!located.bookmark.IsEmpty()) rows.push_back(std::move(located));
        }
        // Deleted rows are dropped above, so a full batch may still leave rows wanting: if 3 are
        // asked for and one is deleted, the next batch asks for 1 at offset 3. A short batch is
        // the end.
        if (std::ssize(batch) < wanted) break;
        passed += wanted;
    }
    return rows;
}

HeldRow RowLocator::RowAt(const Bookmark& place) {
    std::vector<LocatedRow> rows = RowsFrom(place, 1);
    // RowsFrom passes over a deleted row and gives the next one. Without the comparison a caller
    // would write to or delete that neighbour.
    if (rows.empty() || rows.front().bookmark != place) throw AutomationError(DB_E_DELETEDROW);
    return std::move(rows.front().row);
}

int RowLocator::Count() {
    if (!count_) count_ = Reach(kBeginning, 1);
    return *count_;
}

int RowLocator::IndexOf(const Bookmark& place) {
    if (place == kEnd) return Count();
    const Bookmark row = RowBeforeGap(place);
    // A gap has the index of the row that follows it: one more than the row before it, or 0 at the
    // beginning.
    return row == kBeginning ? 0 : IndexOfRow(row) + (row == place ? 0 : 1);
}

int RowLocator::Reach(const Bookmark& from, int direction) {
    const auto reaches = [&](int64_t rows) {
        return rows < INT_MAX && !Fetch(from, (rows - 1) * direction, 1).empty();
    };
    // Doubles the stride until it overshoots, then closes in by halves. With 5 rows, 1, 2 and 4
    // are reached and 8 is not; from 4, 6 fails and 5 succeeds. With no rows the first probe fails
    // and the result is 0.
    int64_t stride = 1;
    while (reaches(stride)) stride *= 2;
    int64_t rows = stride / 2;
    for (stride /= 4; stride > 0; stride /= 2) {
        if (reaches(rows + stride)) rows += stride;
    }
    return static_cast<int>(rows);
}

void RowLocator::NoteDeletion(const Departure& departure) {
    count_.reset();
    const Bookmark predecessor = RowBeforeGap(departure.predecessor);
    // The predecessor stored is neither a known gap nor the row itself, so that the walk in
    // RowBeforeGap comes to an end.
    predecessors_[departure.row] = predecessor == departure.row ? kBeginning : predecessor;
}

// A deletion can be undone, and a provider may use a bookmark again.
void RowLocator::NoteInsertion(const Bookmark& row) {
    count_.reset();
    // Otherwise IsRow would go on treating the row as a gap.
    predecessors_.erase(row);
}

}  // namespace lattix
