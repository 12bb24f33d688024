// The rows that a control keeps itself: those of AddItem mode, and the value lists of columns.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/bookmark.h"
#include "data/row_id_list.h"

namespace lattix {

// A row is packed as its texts in column order, each followed by a NUL. Missing texts read as empty.
std::vector<std::string> UnpackRow(std::string_view packed, int columnCount);
std::string PackRow(std::span<const std::string> texts);
// Takes the first text off a packed row.
std::string_view TakeText(std::string_view& packed);

// The characters that structure the text of an item; 0 stands for none. A separator between delimiters is plain text.
struct FieldMarks {
    char delimiter = 0;
    char separator = 0;
};

// Both give a packed row. The first drops the fields beyond the column count, the second sends field i to column
// `map[i]` and drops those beyond the map.
std::string SplitFields(std::string_view item, FieldMarks marks, int columnCount);
std::string SplitFieldsMapped(std::string_view item, FieldMarks marks, std::span<const int> map);

class RowStore {
public:
    explicit RowStore(int columnCount) : columnCount_(columnCount) {}

    int ColumnCount() const { return columnCount_; }
    void AddColumn() { ++columnCount_; }

    // Rows that were saved keep no names for their fields: the first bind after the load gives them those under which
    // the columns knew them, once, and they keep them. Fields beyond these names have the own cursor's.
    const std::vector<std::string>& FieldNames() const { return fieldNames_; }
    bool AreFieldsNamed() const { return fieldsNamed_; }
    void NameFields(std::vector<std::string> names);

    int RowCount() const { return ids_.GetRowCount(); }
    bool HasRow(int position) const { return ids_.HasRow(position); }

    // Empty where there is no row. The view lasts until the next change.
    std::string_view PackedRow(int position) const;
    std::string_view Text(int position, int column) const;

    // The caller keeps the position among the rows; for an insertion it may be the row count. A watched position that
    // names a row stays with it when a row is inserted at or above it.
    void Insert(int position, std::string_view packed);
    void Replace(int position, std::string_view packed);
    void Remove(int position);
    void Clear();

    // The id of the row as decimal text with its NUL. A position without a row is written as its own number.
    Bookmark BookmarkAt(int position) const;
    // A bookmark that names no row converts to its own number.
    int PositionOf(const Bookmark& bookmark) const;
    // Where the row that a bookmark names is now, if it is still there.
    std::optional<int> FindRow(const Bookmark& bookmark) const;

    // The cursors over the rows have them watch their positions, for as long as they live.
    void Watch(int& position) { watched_.push_back(&position); }
    void Unwatch(const int& position) { std::erase(watched_, &position); }

private:
    static constexpr int kRowsPerPage = 64;

    // The rows of consecutive ids, back to back.
    struct Page {
        std::string bytes;
        std::array<uint32_t, kRowsPerPage + 1> starts{};
    };

    void Write(int id, std::string_view packed);

    int columnCount_;
    std::vector<std::string> fieldNames_;
    bool fieldsNamed_ = false;
    CQVRowIdList ids_;
    std::vector<std::unique_ptr<Page>> pages_;  // null where all rows are empty or gone
    // A full page takes a copy of its exact size and passes the buffer it grew in on to the next. Growing each page
    // anew would leave the heap full of holes, which slow every later allocation.
    std::string spareBytes_;
    std::vector<int*> watched_;
};

}  // namespace lattix
