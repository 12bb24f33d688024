#pragma once

#include <vector>

#include "data/binding_set.h"
#include "data/cursor_calls.h"
#include "platform/com.h"

namespace lattix {

// Describes the columns of one of our own cursors: a row for each data column, then one for the bookmark column.
class CQVColumnsCursor final : public ComObject<ICursor> {
public:
    // Text columns named "Column 0" and so on.
    explicit CQVColumnsCursor(int dataColumns);
    explicit CQVColumnsCursor(std::vector<CursorField> fields) : fields_(std::move(fields)) {}

    int RowCount() const { return static_cast<int>(fields_.size()) + 1; }

    HRESULT STDMETHODCALLTYPE GetColumnsCursor(REFIID, void**, ULONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetBindings(ULONG count, const DBCOLUMNBINDING* bindings, ULONG rowLength,
                                          DWORD flags) override;
    HRESULT STDMETHODCALLTYPE GetBindings(ULONG* count, DBCOLUMNBINDING** bindings, ULONG* rowLength) override;
    HRESULT STDMETHODCALLTYPE GetNextRows(int64_t rowsToSkip, DBFETCHROWS* fetch) override;
    HRESULT STDMETHODCALLTYPE Requery() override { return E_NOTIMPL; }

private:
    std::vector<CursorField> fields_;
    int nextRow_ = 0;
    CQVBindingSet bindings_;
};

}  // namespace lattix
