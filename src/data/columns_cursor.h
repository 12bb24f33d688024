#pragma once

#include <vector>

#include "data/binding_set.h"
#include "data/cursor_calls.h"
#include "platform/com.h"

namespace lattix {

// Describes the columns of one of our own cursors: a row for each data column, then one for the bookmark column.
class CQVColumnsCursor final : public ComObject<ICursor> {
public:
    // Text columns named "Column 0" and so on, each described only when it is fetched.
    explicit CQVColumnsCursor(int dataColumns) : dataColumns_(dataColumns) {}
    explicit CQVColumnsCursor(std::vector<CursorField> fields)
        : fields_(std::move(fields)), dataColumns_(static_cast<int>(fields_.size())) {}

    int RowCount() const { return dataColumns_ + 1; }
    // How such a cursor describes the text column of that index.
    static CursorField DataField(int index);

    HRESULT STDMETHODCALLTYPE GetColumnsCursor(REFIID, void**, ULONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetBindings(ULONG count, const DBCOLUMNBINDING* bindings, ULONG rowLength,
                                          DWORD flags) override;
    HRESULT STDMETHODCALLTYPE GetBindings(ULONG* count, DBCOLUMNBINDING** bindings, ULONG* rowLength) override;
    HRESULT STDMETHODCALLTYPE GetNextRows(int64_t rowsToSkip, DBFETCHROWS* fetch) override;
    HRESULT STDMETHODCALLTYPE Requery() override { return E_NOTIMPL; }

private:
    CursorField FieldAt(int row) const;

    std::vector<CursorField> fields_;  // empty for the text columns that are described on demand
    int dataColumns_ = 0;
    int nextRow_ = 0;
    CQVBindingSet bindings_;
};

}  // namespace lattix
