// Single cursor calls in our own types. They work on any cursor.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/bookmark.h"
#include "data/cursor.h"
#include "platform/variant.h"

namespace lattix {

Bookmark AsBookmark(StandardBookmark standard);

// Nothing when the cursor fails. A bookmark that is too long to keep is empty.
std::optional<Bookmark> CurrentBookmark(ICursorMove& cursor);

// The other side of that call: fills the outputs of `GetBookmark`, which has room for `Bookmark::kMaxBytes`.
HRESULT HandOutBookmark(const Bookmark& bookmark, ULONG* length, void* bytes);

// Fetches nothing. A refused move answers S_FALSE and stays put.
HRESULT MoveCursor(ICursorMove& cursor, Bookmark from, int offset = 0);
HRESULT MoveCursor(ICursorMove& cursor, StandardBookmark from, int offset = 0);

// Never negative; nothing when the cursor fails.
std::optional<int> ApproximateCount(ICursorScroll& cursor);

struct RowFraction {
    int numerator = 0;  // the row store answers -1 for its first row
    int denominator = 0;
};
// 0 over 0 when the cursor fails.
RowFraction ApproximatePosition(ICursorScroll& cursor, const Bookmark& bookmark);

// Whether an unbound cursor goes on announcing its changes once it has been cloned. Other cursors always do.
enum class CloneSource { KeepsAnnouncing, IsSuperseded };
// Null when the cursor fails.
ComPtr<ICursorScroll> CloneCursor(ICursorMove& source, CloneSource afterwards);

// Sets a column of the row being edited or added.
HRESULT SetCursorColumn(ICursorUpdateARow& cursor, DBCOLUMNID column, Variant value);
// What a column of the row being edited or added holds, up to 255 characters. Empty when the cursor does not tell.
std::string CursorColumnText(ICursorUpdateARow& cursor, DBCOLUMNID column);

// A data column as its cursor describes it.
struct CursorField {
    DBCOLUMNID id;
    std::string name;
    DWORD dataType = 0;  // as reported: text may be VT_BSTR, kTypeText or kTypeWideText
    int maxLength = 0;
    bool nullable = false;

    int VariantType() const {
        return dataType == kTypeText || dataType == kTypeWideText ? int{VT_BSTR} : static_cast<int>(dataType);
    }
};

bool HasColumnsCursor(ICursor& cursor);
// The data columns in order, without the bookmark column. Empty when the cursor fails.
std::vector<CursorField> DescribeFields(ICursor& cursor);

// Whether the columns cursor writes to the variable data even when asked for a name in place. That is the mark of the
// cursors that have to be fetched by bookmark.
bool WritesNamesToVariableData(ICursor& cursor);

}  // namespace lattix
