// Reads rows from any cursor as bookmarks and texts, so that nobody else deals in offsets and buffers.
//
//     RowReader reader;
//     reader.BindBookmark();
//     const int city = reader.BindText(cityColumn, 40);
//     reader.ApplyTo(cursor);
//     const FetchedRows rows = reader.Next(cursor, 10);
//     for (int row = 0; row < rows.Count(); ++row) Show(rows.BookmarkAt(row), rows.Text(row, city));
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/bookmark.h"
#include "data/binding_set.h"
#include "platform/task_memory.h"

namespace lattix {

// A text bound with at least this length has a status, which tells when it was cut.
inline constexpr int kLongTextBindLength = 512;

// The outcome of one fetch. It owns its buffers, so it stays good whatever an event handler does to the reader or to
// the cursor. Asking for a row or a binding that is not there gives an empty answer.
class FetchedRows {
public:
    FetchedRows() = default;

    HRESULT Result() const { return result_; }
    // Never more than were asked for. A failed fetch may still have brought rows.
    int Count() const { return count_; }

    // Empty when the bookmark is not bound, was not set, or is too long to keep.
    Bookmark BookmarkAt(int row) const;

    // `binding` is what `BindText` or `BindingOf` answered. A value that the cursor left unset is the empty text.
    std::string_view Text(int row, int binding) const;
    bool HasText(int row, int binding) const;
    // The whole value can then be had from `ReadWholeText`.
    bool IsCut(int row, int binding) const;

private:
    friend class RowReader;

    const DBCOLUMNBINDING* FindBinding(int row, int binding) const;
    const char* TextPointer(int row, int binding) const;
    template <class T>
    T ValueAt(int row, ULONG offset) const;

    HRESULT result_ = S_OK;
    int count_ = 0;
    CQVBindingSet bindings_;
    std::vector<uint8_t> fixedData_;
    TaskMemory<void> variableData_;
};

// Asks the unbound cursor to count the rows that follow a fetch, up to the next hundred. Only for that cursor.
enum class LookAhead { No, Yes };

// The columns to read. It is a plain value: copy it to read another cursor in the same way. The cursor must have been
// given these bindings last. Our own cursors deliver every text whole; others cut it to the bound length.
class RowReader {
public:
    // Where the bookmark is wanted, it is bound first.
    void BindBookmark();
    // `maxLength` counts the NUL. Answers the number of the binding.
    int BindText(const DBCOLUMNID& column, int maxLength);
    // The first binding of that column, or -1.
    int BindingOf(const DBCOLUMNID& column) const;
    bool IsEmpty() const { return bindings_.columns.empty(); }

    HRESULT ApplyTo(ICursor& cursor) const { return bindings_.ApplyTo(cursor); }

    // The rows after the current one.
    FetchedRows Next(ICursor& cursor, int rows, LookAhead lookAhead = LookAhead::No) const;
    // Moves, and fetches from the row reached. Our own cursors only move.
    FetchedRows MoveAndFetch(ICursorMove& cursor, Bookmark from, int offset, int rows) const;
    // Makes the next row whose column matches the text current, and fetches it. Our own cursors only move. A reader
    // without bindings serves for a plain search.
    FetchedRows Find(ICursorFind& cursor, StandardBookmark from, DBCOLUMNID column, std::string_view text,
                     SeekFlag match) const;

private:
    int Bind(DBCOLUMNBINDING binding, ULONG fixedSize);
    template <class Call>
    FetchedRows Fetch(int rows, Call&& call) const;

    CQVBindingSet bindings_;
    ULONG variableBytesPerRow_ = 0;
};

// One value at its full length, read through a proxy so that `source` neither moves nor loses its bindings. Nothing
// when the row does not come.
std::optional<std::string> ReadWholeText(ICursorMove& source, Bookmark row, const DBCOLUMNID& column);

}  // namespace lattix
