#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/bookmark.h"

namespace lattix {

// What an unbound cursor asks of the host in one event, and what the host answers through the row buffer. The answers
// are kept here until the event is over, so the host may give them in any order, twice or not at all.
struct UnboundRequest {
    enum class Kind {
        Bookmarks,  // the cursor reads for itself, and values are dropped
        Rows,
        Search,  // only the searched column is kept
        Write,   // the host reads the values of one row
    };

    UnboundRequest(Kind requestKind, int rows, int columns)
        : kind(requestKind),
          rowCount(rows),
          columnCount(columns),
          bookmarks(rows),
          values(static_cast<size_t>(rows) * columns) {}

    // Null for a column that the request does not carry.
    std::optional<std::string>* Value(int row, int column) {
        const int carried = column - firstColumn;
        if (carried < 0 || carried >= columnCount) return nullptr;
        return &values[static_cast<size_t>(row) * columnCount + carried];
    }

    // Rows count only when the host has set at least one bookmark.
    int RowsSupplied() const { return answered ? rowCount : 0; }

    Kind kind;
    int rowCount;  // asked for, until the host lowers it
    int firstColumn = 0;
    int columnCount;
    bool answered = false;
    std::vector<Bookmark> bookmarks;
    std::vector<std::optional<std::string>> values;
};

}  // namespace lattix
