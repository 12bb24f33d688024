// What a control knows of its data source's columns, whether or not its layout shows them.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/cursor.h"
#include "data/cursor_calls.h"

namespace lattix {

struct QV_META_COLUMN {
    static constexpr size_t kNameSize = 256;  // counts the NUL

    DBCOLUMNID id;  // known only from a cursor
    std::string name;
    int dataType = 0;
    int maxLength = 0;
};

class ColumnMetadata {
public:
    ColumnMetadata() = default;
    explicit ColumnMetadata(std::vector<QV_META_COLUMN> columns) : columns_(std::move(columns)) {}

    // The data columns of a cursor's fields, with every kind of text as VT_BSTR.
    static ColumnMetadata Of(std::vector<CursorField> fields);
    // A count, then each column's name, type and length. Of a stream that is cut short the whole entries are kept.
    static ColumnMetadata Read(IStream& stream);
    HRESULT Write(IStream& stream) const;

    const std::vector<QV_META_COLUMN>& Columns() const { return columns_; }
    // A blank entry for an index out of range.
    QV_META_COLUMN At(int index) const;
    // The first of that name, without regard to case; null when there is none.
    const QV_META_COLUMN* Find(std::string_view name) const;

private:
    std::vector<QV_META_COLUMN> columns_;
};

}  // namespace lattix
