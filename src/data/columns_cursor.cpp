#include "data/columns_cursor.h"

#include <string>

#include "data/fetch_writer.h"
#include "framework/automation_error.h"

namespace lattix {
namespace {

constexpr int kDataColumnLength = 256;

CursorField BookmarkField() {
    return {kBookmarkColumn, "", kTypeBlob, Bookmark::kMaxBytes};
}

void Describe(const CursorField& field, int row, const DBCOLUMNBINDING& binding, FetchWriter& writer) {
    const auto meta = static_cast<MetaColumn>(binding.columnId.number);
    if (binding.columnId != MetaColumnId(meta)) return;
    switch (meta) {
        case MetaColumn::ColumnId: return writer.PutValue(row, binding, field.id);
        case MetaColumn::DataType: return writer.PutValue(row, binding, field.dataType);
        case MetaColumn::MaxLength: return writer.PutValue<int32_t>(row, binding, field.maxLength);
        case MetaColumn::IsData: return writer.PutValue<int32_t>(row, binding, field.id != kBookmarkColumn);
        case MetaColumn::Nullable: return writer.PutValue<int32_t>(row, binding, field.nullable);
        case MetaColumn::Name:
            const std::string name = binding.cbMaxLen == 0 ? field.name : field.name.substr(0, binding.cbMaxLen - 1);
            if (binding.dwDataType == kTypeChars) return writer.PutChars(row, binding, name);
            return writer.PutText(row, binding, name, name.size() + 1);
    }
}

}  // namespace

CursorField CQVColumnsCursor::DataField(int index) {
    return {OwnColumnId(index), "Column " + std::to_string(index), VT_BSTR, kDataColumnLength};
}

CursorField CQVColumnsCursor::FieldAt(int row) const {
    if (row >= dataColumns_) return BookmarkField();
    return fields_.empty() ? DataField(row) : fields_[row];
}

HRESULT CQVColumnsCursor::SetBindings(ULONG count, const DBCOLUMNBINDING* bindings, ULONG rowLength, DWORD flags) {
    return bindings_.SetBindings(count, bindings, rowLength, flags);
}

HRESULT CQVColumnsCursor::GetBindings(ULONG* count, DBCOLUMNBINDING** bindings, ULONG* rowLength) {
    return bindings_.GetBindings(count, bindings, rowLength);
}

HRESULT CQVColumnsCursor::GetNextRows(int64_t, DBFETCHROWS* fetch) {
    return CatchAsResult([&] {
        FetchWriter writer(*fetch, bindings_.rowLength);
        int row = 0;
        for (; row < writer.RowsRequested() && nextRow_ < RowCount(); ++row, ++nextRow_) {
            const CursorField field = FieldAt(nextRow_);
            for (const DBCOLUMNBINDING& binding : bindings_.columns) Describe(field, row, binding, writer);
        }
        writer.Finish(row);
        return S_OK;
    });
}

}  // namespace lattix
