/*
 * Looks for a text in one column, either through the cursor's find interface or by reading rows in
 * blocks and comparing them here. The constructor picks the method, and FindWhole may change it
 * for good when the source turns out not to support the find. FindPrefix and
 * FindWholeAmongPrefixes obey the method as it then stands, so the order of calls matters. The
 * searches share one cursor, whose position is both the result of one search and the possible
 * start of the next.
 */
#include "data/value_search.h"

#include <utility>

#include "data/cursor_calls.h"
#include "data/unbound_cursor.h"
#include "platform/desktop.h"
#include "platform/text.h"

namespace lattix {
namespace {

constexpr int kSearchedTextLength = 64;
constexpr int kBlockRows = 1000;
constexpr int kBlockRowsWithBookmarks = 100;

}  // namespace

// The initializers depend on the order of the fields: finder_ is queried from cursor_, as the
// parameter has been moved from by then, and method_ reads both target_ and finder_.
ValueSearch::ValueSearch(ComPtr<ICursorScroll> cursor, Target target)
    : cursor_(std::move(cursor)),
      finder_(Query<ICursorFind>(cursor_)),
      target_(std::move(target)),
      method_(target_.scan || !finder_ ? Method::ScanByMoving : Method::Find) {}

bool ValueSearch::FindWhole(SearchStart start) {
    if (method_ == Method::Find) {
        const bool fromBeginning = start == SearchStart::Beginning;
        // Without a current row there is nothing to go on from, so the search fails before the
        // source is asked.
        if (!fromBeginning && CurrentBookmark(*cursor_).value_or(Bookmark()).IsEmpty()) return false;
        const StandardBookmark from = fromBeginning ? StandardBookmark::Beginning : StandardBookmark::Current;
        const HRESULT result = FindByValues({}, from, SeekFlag::Equal).Result();
        // These two results say that the source cannot search this way, so the rows are read
        // instead. Any other failure counts as not found.
        if (result != kCursorFindNotSupported && result != kCursorFindNeedsIndex) return SUCCEEDED(result);
        method_ = Method::ScanByFetching;
    }
    return Scan(SeekFlag::Equal);
}

bool ValueSearch::FindPrefix(SearchStart start) {
    if (method_ != Method::Find) return Scan(SeekFlag::PartialEqual);
    const auto findsFrom = [this](StandardBookmark from) {
        return SUCCEEDED(FindByValues({}, from, SeekFlag::PartialEqual).Result());
    };
    return (start == SearchStart::AfterCurrentRow && findsFrom(StandardBookmark::Current)) ||
           findsFrom(StandardBookmark::Beginning);
}

bool ValueSearch::FindWholeAmongPrefixes() {
    if (method_ != Method::Find || target_.text.find_first_of("'/") == std::string::npos) return false;
    RowReader reader;
    const int binding = reader.BindText(target_.column, kSearchedTextLength);
    if (FAILED(reader.ApplyTo(*cursor_))) return false;

    Bookmark previous;
    for (auto from = StandardBookmark::Beginning;; from = StandardBookmark::Current) {
        const FetchedRows row = FindByValues(reader, from, SeekFlag::PartialEqual);
        if (FAILED(row.Result())) return false;
        // For "O'Neil" a row with "O'Neill" also matches as a prefix; it is passed over and the
        // find goes on from there.
        if (EqualsIgnoringCase(row.Text(0, binding), target_.text)) return true;

        // An unbound host that ignores the start location offers the same row for ever.
        const Bookmark found = CurrentBookmark(*cursor_).value_or(Bookmark());
        if (!found.IsEmpty() && found == previous) return false;
        previous = found;
    }
}

FetchedRows ValueSearch::FindByValues(const RowReader& reader, StandardBookmark from, SeekFlag match) {
    // The cast is valid because readType is set for an unbound cursor and no other.
    if (target_.readType) static_cast<CQVUnboundCursor&>(*cursor_).SetBufferReadType(*target_.readType);
    return reader.Find(*finder_, from, target_.column, target_.text, match);
}

// The user can stop a scan by moving, which is the slower kind, with Esc.
bool ValueSearch::Scan(SeekFlag match) {
    const bool byMoving = method_ == Method::ScanByMoving;
    const bool withBookmarks = byMoving && match == SeekFlag::Equal;
    const int blockRows = withBookmarks ? kBlockRowsWithBookmarks : kBlockRows;
    RowReader reader;
    if (withBookmarks) reader.BindBookmark();
    const int binding = reader.BindText(target_.column, kSearchedTextLength);
    if (FAILED(reader.ApplyTo(*cursor_))) return false;

    MoveCursor(*cursor_, StandardBookmark::Beginning, 1);
    const Bookmark first = CurrentBookmark(*cursor_).value_or(Bookmark());
    if (first.IsEmpty()) return false;
    // Standing one before the first row lets the first block begin with that row.
    MoveCursor(*cursor_, first, -1);

    for (int rowsRead = 0;;) {
        const FetchedRows block = FetchNextBlock(reader, blockRows);
        for (int row = 0; row < block.Count(); ++row) {
            if (!Matches(block, row, binding, match)) continue;
            // Without bookmarks the row is reached by its distance from the first: row 5 after one
            // block of 1000 is offset 1005.
            withBookmarks ? MoveCursor(*cursor_, block.BookmarkAt(row)) : MoveCursor(*cursor_, first, rowsRead + row);
            return true;
        }
        rowsRead += block.Count();
        // With bookmarks a short block ends the scan. Without them it goes on until the result is
        // no longer S_OK or the block is empty.
        const bool more = withBookmarks ? SUCCEEDED(block.Result()) && block.Count() == blockRows
                                        : block.Result() == S_OK && block.Count() != 0;
        if (!more || (byMoving && desktop::IsKeyDownNow(VK_ESCAPE))) return false;
    }
}

FetchedRows ValueSearch::FetchNextBlock(const RowReader& reader, int rows) {
    if (method_ == Method::ScanByFetching) return reader.Next(*cursor_, rows);
    if (FAILED(MoveCursor(*cursor_, StandardBookmark::Current, 1))) return {};
    return reader.MoveAndFetch(*cursor_, AsBookmark(StandardBookmark::Current), 0, rows);
}

// Whether a row without text counts as empty or is passed over depends on the kind of scan.
bool ValueSearch::Matches(const FetchedRows& block, int row, int binding, SeekFlag match) const {
    const bool whole = match == SeekFlag::Equal;
    // Scanning by moving passes over a row without text for a whole match but compares it for a
    // prefix. Scanning by fetching does the reverse.
    if (!block.HasText(row, binding) && whole == (method_ == Method::ScanByMoving)) return false;
    const std::string_view text = block.Text(row, binding);
    return whole ? EqualsIgnoringCase(text, target_.text) : StartsWithIgnoringCase(text, target_.text);
}

}  // namespace lattix
