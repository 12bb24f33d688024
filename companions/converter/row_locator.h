#pragma once

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "converter/ole_db.h"
#include "data/cursor_calls.h"

namespace lattix {

inline const Bookmark kBeginning = AsBookmark(StandardBookmark::Beginning);
inline const Bookmark kEnd = AsBookmark(StandardBookmark::End);

struct LocatedRow {
    HeldRow row;
    Bookmark bookmark;  // empty for a deleted row that the provider still lists
};

// A row that is about to be deleted, as it can only be described while it is there.
struct Departure {
    Bookmark row;
    Bookmark predecessor;
};

// Finds the rows of a rowset, and holds none of them. A place is the bookmark of a row, one of the two ends, or the
// bookmark of a deleted row, which stays between its neighbours. Whatever the provider refuses is thrown.
class RowLocator {
public:
    // By the provider's bookmarks where it has them; otherwise the rows are numbered, and counted off from the first.
    static std::unique_ptr<RowLocator> For(IRowset& rowset, std::optional<DBTYPE> bookmarkType);
    virtual ~RowLocator() = default;

    // Starts afresh, on the rows of that chapter.
    virtual void Reset(HCHAPTER chapter);
    HCHAPTER Chapter() const { return chapter_; }

    bool IsRow(const Bookmark& place) const;
    // A step beyond an end stops there.
    Bookmark Step(Bookmark place, int64_t rows);
    // Fewer at the end, and none unless the place is a row.
    std::vector<LocatedRow> RowsFrom(const Bookmark& place, int count);
    HeldRow RowAt(const Bookmark& place);
    // Empty for a deleted row.
    virtual Bookmark BookmarkOf(HROW row) = 0;

    virtual int Count();
    // The number of rows before the place.
    int IndexOf(const Bookmark& place);

    Departure PrepareDeletion(const Bookmark& row) { return {row, Step(row, -1)}; }
    virtual void NoteDeletion(const Departure& departure);
    void NoteInsertion(const Bookmark& row);

protected:
    // Offset 0 is that row, the first row from the beginning, or the last row from the end.
    virtual std::vector<LocatedRow> Fetch(const Bookmark& from, int64_t offset, int count) = 0;
    virtual int IndexOfRow(const Bookmark& row) = 0;
    // How many rows there are from offset 0 on in one direction, found with a few single rows.
    int Reach(const Bookmark& from, int direction);

private:
    Bookmark RowBeforeGap(Bookmark place) const;

    HCHAPTER chapter_ = DB_NULL_HCHAPTER;
    std::optional<int> count_;
    std::unordered_map<Bookmark, Bookmark> predecessors_;  // of the deleted rows
};

}  // namespace lattix
