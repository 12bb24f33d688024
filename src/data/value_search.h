// Finds the row that holds a text: with the cursor's own find where that serves, and otherwise by reading the rows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data/row_reader.h"
#include "resources/enumerations.h"

namespace lattix {

// How much of a row's text is the text that was looked for. A linked grid is told the number.
enum class Match : int16_t { None, Prefix, Whole };

enum class SearchStart { Beginning, AfterCurrentRow };

// One search, on a cursor that nobody else uses. After a success the cursor stands on the row found. Every step can run
// host code.
class ValueSearch {
public:
    struct Target {
        DBCOLUMNID column;
        std::string text;
        bool scan = false;                   // read the rows even though the cursor can find
        std::optional<ReadType> readType{};  // for an unbound cursor, and no other: what its host is asked to read
    };

    ValueSearch(ComPtr<ICursorScroll> cursor, Target target);

    ICursorScroll& Cursor() const { return *cursor_; }

    // A scan always starts at the beginning.
    bool FindWhole(SearchStart start);
    // Goes on from the beginning when no later row matches.
    bool FindPrefix(SearchStart start);
    // Some sources cannot find a whole text with an apostrophe or a slash in it, but can find it as a prefix. This
    // tries that after `FindWhole` has failed.
    bool FindWholeAmongPrefixes();

private:
    enum class Method { Find, ScanByMoving, ScanByFetching };

    FetchedRows FindByValues(const RowReader& reader, StandardBookmark from, SeekFlag match);
    bool Scan(SeekFlag match);
    FetchedRows FetchNextBlock(const RowReader& reader, int rows);
    bool Matches(const FetchedRows& block, int row, int binding, SeekFlag match) const;

    ComPtr<ICursorScroll> cursor_;
    ComPtr<ICursorFind> finder_;
    Target target_;
    Method method_;
};

}  // namespace lattix
