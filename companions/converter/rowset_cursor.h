#pragma once

#include <memory>

#include "converter/row_locator.h"
#include "converter/row_values.h"
#include "data/binding_set.h"

namespace lattix {

// What a cursor shares with its clones.
struct RowsetTable {
    explicit RowsetTable(IRowset& rowset) : values(rowset), rows(RowLocator::For(rowset, values.BookmarkType())) {}

    RowValues values;
    std::unique_ptr<RowLocator> rows;
};

// Reads a rowset, giving every value as text. It stands on a bookmark, and holds no row between two calls.
class RowsetCursor : public ComObject<ICursorScroll> {
public:
    RowsetCursor(std::shared_ptr<RowsetTable> table, const Bookmark& place) : place_(place), table_(std::move(table)) {}

    const Bookmark& Place() const { return place_; }
    RowLocator& Rows() const { return *table_->rows; }
    RowValues& Values() const { return table_->values; }

    HRESULT STDMETHODCALLTYPE GetColumnsCursor(REFIID iid, void** columns, ULONG* rowCount) override;
    HRESULT STDMETHODCALLTYPE SetBindings(ULONG count, const DBCOLUMNBINDING* bindings, ULONG rowLength,
                                          DWORD flags) override;
    HRESULT STDMETHODCALLTYPE GetBindings(ULONG* count, DBCOLUMNBINDING** bindings, ULONG* rowLength) override;
    HRESULT STDMETHODCALLTYPE GetNextRows(int64_t rowsToSkip, DBFETCHROWS* fetch) override;
    HRESULT STDMETHODCALLTYPE Requery() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Move(ULONG length, const void* bookmark, int64_t offset, DBFETCHROWS* fetch) override;
    HRESULT STDMETHODCALLTYPE GetBookmark(const DBCOLUMNID*, ULONG maxLength, ULONG* length, void* bookmark) override;
    // A clone only reads, and nobody hears of its moves.
    HRESULT STDMETHODCALLTYPE Clone(DWORD flags, REFIID iid, void** clone) override;
    HRESULT STDMETHODCALLTYPE Scroll(ULONG numerator, ULONG denominator, DBFETCHROWS* fetch) override;
    HRESULT STDMETHODCALLTYPE GetApproximatePosition(ULONG length, const void* bookmark, ULONG* numerator,
                                                     ULONG* denominator) override;
    HRESULT STDMETHODCALLTYPE GetApproximateCount(int64_t* count, DWORD* fullyPopulated) override;

protected:
    IUnknown* FindInterface(REFIID iid) override;
    // S_FALSE when the move is refused.
    virtual HRESULT GoTo(Bookmark place);

    Bookmark place_;

private:
    Bookmark PlaceOf(ULONG length, const void* bookmark) const;
    HRESULT Travel(Bookmark from, int64_t offset, DBFETCHROWS* fetch);
    // Answers the last row delivered, or `first` without any.
    Bookmark Deliver(const Bookmark& first, DBFETCHROWS& fetch);

    std::shared_ptr<RowsetTable> table_;
    CQVBindingSet bindings_;
};

}  // namespace lattix
