#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "common/bookmark.h"
#include "data/cursor.h"

namespace lattix {

// How our own cursors fill the buffers of a fetch. The variable data is gathered first and delivered at the end, so the
// caller's buffer grows at most once and no pointer ever has to move.
class FetchWriter {
public:
    // The fetch has no rows until `Finish`.
    FetchWriter(DBFETCHROWS& fetch, ULONG rowLength);

    int RowsRequested() const;

    template <class T>
    void PutValue(int row, const DBCOLUMNBINDING& binding, const T& value) {
        std::memcpy(Slot(row, binding), &value, sizeof value);
    }
    void PutChars(int row, const DBCOLUMNBINDING& binding, const std::string& text);
    // Where the buffer cannot grow the text takes exactly `fixedRoom` bytes, and is cut to fit them.
    void PutText(int row, const DBCOLUMNBINDING& binding, std::string_view text, size_t fixedRoom);
    void PutBookmark(int row, const DBCOLUMNBINDING& binding, const Bookmark& bookmark);

    void Finish(int rowsReturned);

private:
    // A pointer of the fixed data, and the place in the variable data that it is to point at.
    struct Link {
        char* slot;
        size_t offset;
    };

    char* Slot(int row, const DBCOLUMNBINDING& binding) const;
    char* ReserveVariableData();

    QV_FETCH_ROWS& fetch_;
    size_t rowLength_;
    std::string variableData_;
    std::vector<Link> links_;
};

}  // namespace lattix
