/*
 * Keeps packed rows in pages addressed by row id, so that inserting or removing a row moves no
 * other page. A position is first turned into an id by ids_, and the id then gives the page and
 * the slot. Insert, Replace and Remove all store their bytes through Write, which keeps the slot
 * starts in step with them. Bookmarks carry the id as decimal text and so follow a row when its
 * position changes. The free functions build and take apart the packed form that the store holds.
 */
#include "data/row_store.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <utility>

namespace lattix {
namespace {

std::string_view UpToNul(std::string_view text) {
    return text.substr(0, text.find('\0'));
}

// Leading white space and a sign are allowed, and no digits give 0.
int LeadingNumber(std::string_view text) {
    // Clamping keeps a large number from wrapping round: "3000000000" gives 2147483647, and
    // "12abc" gives 12.
    const long long number = std::strtoll(std::string(text).c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long long>(number, INT32_MIN, INT32_MAX));
}

}  // namespace

std::string_view TakeText(std::string_view& packed) {
    const std::string_view text = UpToNul(packed);
    // A last text without its NUL ends the row too, hence the minimum. The text returned points
    // into the same buffer as the packed row.
    packed.remove_prefix(std::min(text.size() + 1, packed.size()));
    return text;
}

std::vector<std::string> UnpackRow(std::string_view packed, int columnCount) {
    std::vector<std::string> texts(std::max(columnCount, 0));
    for (std::string& text : texts) text = TakeText(packed);
    return texts;
}

std::string PackRow(std::span<const std::string> texts) {
    std::string packed;
    for (const std::string& text : texts) {
        // A text is cut at its first NUL, since one inside it would shift the columns that follow.
        packed += UpToNul(text);
        packed += '\0';
    }
    return packed;
}

std::string SplitFields(std::string_view item, FieldMarks marks, int columnCount) {
    std::string packed;
    packed.reserve(item.size() + 1);
    bool delimited = false;
    int finished = 0;
    // No NUL gets into the loop, so a mark of 0 matches nothing. With a quote as delimiter, a
    // semicolon as separator and two columns, the item "a;b";c;d gives the texts a;b and c; the
    // separator after c ends the loop.
    for (const char character : UpToNul(item)) {
        if (character == marks.delimiter) {
            delimited = !delimited;
        } else if (character != marks.separator || delimited) {
            packed += character;
        } else if (++finished == columnCount) {
            break;
        } else {
            packed += '\0';
        }
    }
    packed += '\0';
    return packed;
}

std::string SplitFieldsMapped(std::string_view item, FieldMarks marks, std::span<const int> map) {
    const std::string fields = SplitFields(item, marks, static_cast<int>(map.size()));
    std::string_view rest = fields;
    std::vector<std::string> texts(1);
    for (const int column : map) {
        const std::string_view field = TakeText(rest);
        if (column < 0) continue;
        if (column >= std::ssize(texts)) texts.resize(column + 1);
        // Fields sent to the same column are joined. For a, b, c and the map 1, -1, 1, column 0 is
        // empty and column 1 is "ac".
        texts[column] += field;
    }
    return PackRow(texts);
}

std::string_view RowStore::PackedRow(int position) const {
    if (!HasRow(position)) return {};
    const size_t id = ids_.IdAt(position);
    if (id / kRowsPerPage >= pages_.size() || !pages_[id / kRowsPerPage]) return {};
    const Page& page = *pages_[id / kRowsPerPage];
    const size_t slot = id % kRowsPerPage;
    return std::string_view(page.bytes).substr(page.starts[slot], page.starts[slot + 1] - page.starts[slot]);
}

std::string_view RowStore::Text(int position, int column) const {
    std::string_view packed = PackedRow(position);
    for (int skipped = 0; skipped < column && !packed.empty(); ++skipped) TakeText(packed);
    return TakeText(packed);
}

void RowStore::Insert(int position, std::string_view packed) {
    const int rowsBefore = RowCount();
    const int id = ids_.InsertRow(position);
    try {
        Write(id, packed);
    } catch (...) {
        // Takes the id back if the bytes could not be stored, so that no row is left without its
        // text.
        ids_.RemoveRow(position);
        throw;
    }
    for (int* watched : watched_) {
        // With 3 rows and an insertion at 1, watched positions 1 and 2 become 2 and 3. Those at 0,
        // at -1 or at 3, behind the last row, stay.
        if (*watched >= position && *watched < rowsBefore) ++*watched;
    }
}

void RowStore::Replace(int position, std::string_view packed) {
    Write(ids_.IdAt(position), packed);
}

void RowStore::Remove(int position) {
    // The bytes must go first, while the position still leads to the id. Watched positions are not
    // shifted here.
    Replace(position, {});
    ids_.RemoveRow(position);
}

void RowStore::NameFields(std::vector<std::string> names) {
    fieldNames_ = std::move(names);
    fieldsNamed_ = true;
}

// The fields stay as they are named.
void RowStore::Clear() {
    // A fresh store drops the pages and restarts the ids at 0. The watched pointers move over, as
    // the cursors stay registered.
    RowStore empty(columnCount_);
    empty.fieldNames_ = std::move(fieldNames_);
    empty.fieldsNamed_ = fieldsNamed_;
    empty.watched_ = std::move(watched_);
    *this = std::move(empty);
}

void RowStore::Write(int id, std::string_view packed) {
    const size_t index = id / kRowsPerPage;
    const size_t slot = id % kRowsPerPage;
    if (index >= pages_.size()) pages_.resize(index + 1);
    std::unique_ptr<Page>& page = pages_[index];
    if (!page) {
        page = std::make_unique<Page>();
        page->bytes.swap(spareBytes_);
    }

    const uint32_t oldSize = page->starts[slot + 1] - page->starts[slot];
    page->bytes.replace(page->starts[slot], oldSize, packed);
    // Unsigned addition makes this work for shrinking too: from 10 bytes to 4, the growth is 2^32
    // - 6, and adding it lowers each later start by 6.
    const uint32_t growth = static_cast<uint32_t>(packed.size()) - oldSize;  // wraps round for a shorter row
    for (uint32_t& start : std::span(page->starts).subspan(slot + 1)) start += growth;

    if (page->bytes.empty()) {
        page.reset();
    } else if (slot == kRowsPerPage - 1) {
        // Ids grow, so writing the last slot means that the page has had its last new row.
        // Clearing the buffer afterwards keeps its capacity for the next page.
        spareBytes_ = std::exchange(page->bytes, std::string(page->bytes));
        spareBytes_.clear();
    }
}

Bookmark RowStore::BookmarkAt(int position) const {
    std::array<char, Bookmark::kMaxBytes> digits;
    const int number = HasRow(position) ? ids_.IdAt(position) : position;
    const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
    return Bookmark::FromText({digits.data(), end});
}

int RowStore::PositionOf(const Bookmark& bookmark) const {
    const int number = LeadingNumber(bookmark.Text());
    // An id that is still in use wins; any other number is taken as a position.
    return ids_.PositionOf(number).value_or(number);
}

std::optional<int> RowStore::FindRow(const Bookmark& bookmark) const {
    return ids_.PositionOf(LeadingNumber(bookmark.Text()));
}

}  // namespace lattix
