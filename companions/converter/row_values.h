#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "converter/ole_db.h"
#include "data/cursor_calls.h"

namespace lattix {

// New values by the index of their field, each Null or of its field's type.
using FieldValues = std::map<int, Variant>;

// The columns of a rowset as a cursor's fields, and the reading and writing of their values. A value crosses in the
// automation type nearest to its column's, so that its text follows the user's locale and not the provider's.
class RowValues {
public:
    explicit RowValues(IRowset& rowset);

    const std::vector<CursorField>& Fields() const { return fields_; }
    // Throws when the id is not a field's.
    int IndexOf(const DBCOLUMNID& id) const;
    // The type of the provider's bookmarks, if it has any that are short enough for a cursor.
    std::optional<DBTYPE> BookmarkType() const { return bookmarkType_; }
    bool IsUpdatable() const;

    // Empty for a null, for binary data and for a value that cannot be read.
    std::string Text(HROW row, int field);
    // The value as the field would store it. Throws when it does not convert.
    Variant Converted(int field, const VARIANT& value) const;

    // Each has reached the data store when it returns, and throws when the provider refuses it.
    void Write(HROW row, const FieldValues& values);
    HeldRow Insert(HCHAPTER chapter, const FieldValues& values);
    void Delete(HCHAPTER chapter, HROW row);

private:
    struct Column {
        DBORDINAL ordinal;
        VARTYPE type;  // VT_EMPTY where no text can stand for the values
        bool writable;
    };
    class Record;

    void Transmit(HCHAPTER chapter, HROW row, HRESULT change);

    ComPtr<IRowset> rowset_;
    ComPtr<IRowsetChange> change_;
    ComPtr<IRowsetUpdate> update_;  // of a rowset that holds changes back
    std::vector<CursorField> fields_;
    std::vector<Column> columns_;
    std::optional<DBTYPE> bookmarkType_;
    std::map<int, Accessor> readers_;
};

}  // namespace lattix
