#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/cursor_base.h"
#include "data/row_store.h"

namespace lattix {

class FetchWriter;
class PropertyExchange;

// The cursor over a row store. Clones share the rows; each has its own position and bindings, and no sink.
class CQVRowStoreCursor final : public CQVCursorBase {
public:
    static constexpr int kAppend = -1;

    // Stands at position 0. Loaded rows bring their own column count; without them the store starts empty.
    static ComPtr<CQVRowStoreCursor> Create(INotifyDBEvents* sink, int columnCount,
                                            std::shared_ptr<RowStore> loadedRows = nullptr);

    // Null when no rows were saved.
    static std::shared_ptr<RowStore> LoadRows(std::string_view prefix, PropertyExchange& exchange);
    void SaveRows(std::string_view prefix, PropertyExchange& exchange) const;

    // For reading rows by position, without moving the cursor.
    const RowStore& Rows() const { return *rows_; }
    int GetColumnCount() const override { return rows_->ColumnCount(); }
    void AddColumn() override { rows_->AddColumn(); }
    const std::vector<std::string>& FieldNames() const override { return rows_->FieldNames(); }

    ~CQVRowStoreCursor() override;

    // False for an index outside the rows. Each cursor over the rows stays on its row, and a pending edit stays with
    // the row that it began in.
    bool AddItem(std::string_view item, int index = kAppend, FieldMarks marks = {}, std::span<const int> map = {});
    // False for an index outside the rows. Nothing moves: the position stays with its row, and where that row goes,
    // it stands on the row that takes its index, or on the new last row, and an edit of it ends.
    bool RemoveItem(int index);
    void RemoveAll();

    // Both are empty for an index outside the rows. The first is an array of bytes.
    Variant GetRowBookmark(int index) const;
    Bookmark GetRowBookmarkBytes(int index) const;
    // -1 for anything but an array of bytes. The bookmark of a row that is gone gives the number in it.
    int GetRowIndex(const VARIANT& bookmark) const;

    // Where the cursor stands: -1 before the first row, the row count after the last.
    int Position() const { return position_; }

    // While deferred, `AddItem` announces nothing.
    bool IsNotifyDeferred() const { return notifyDeferred_; }
    void SetNotifyDeferred(bool deferred) { notifyDeferred_ = deferred; }

    HRESULT STDMETHODCALLTYPE GetNextRows(int64_t rowsToSkip, DBFETCHROWS* fetch) override;
    HRESULT STDMETHODCALLTYPE Move(ULONG length, const void* bookmark, int64_t offset, DBFETCHROWS* fetch) override;
    HRESULT STDMETHODCALLTYPE GetBookmark(const DBCOLUMNID* type, ULONG maxLength, ULONG* length,
                                          void* bookmark) override;
    HRESULT STDMETHODCALLTYPE Clone(DWORD flags, REFIID iid, void** clone) override;
    HRESULT STDMETHODCALLTYPE GetApproximatePosition(ULONG length, const void* bookmark, ULONG* numerator,
                                                     ULONG* denominator) override;
    HRESULT STDMETHODCALLTYPE GetApproximateCount(int64_t* count, DWORD* fullyPopulated) override;

    HRESULT STDMETHODCALLTYPE BeginUpdate(RowAction action) override;
    HRESULT STDMETHODCALLTYPE SetColumn(const DBCOLUMNID* column, DBBINDPARAMS* value) override;
    HRESULT STDMETHODCALLTYPE Update(const DBCOLUMNID* bookmarkType, ULONG* length, void** bookmark) override;
    HRESULT STDMETHODCALLTYPE Cancel() override;
    HRESULT STDMETHODCALLTYPE Delete() override;

    // Starts after the row of the bookmark.
    HRESULT STDMETHODCALLTYPE FindByValues(ULONG length, const void* bookmark, DWORD flags, ULONG count,
                                           const DBCOLUMNID* columns, const VARIANT* values, const SeekFlag* seekFlags,
                                           DBFETCHROWS* fetch) override;

private:
    CQVRowStoreCursor(INotifyDBEvents* sink, std::shared_ptr<RowStore> rows);

    template <class Body>
    HRESULT RunHeld(Body&& body) noexcept;

    void FetchRow(int position, int row, FetchWriter& writer, std::vector<std::string_view>& texts) const;
    int PositionOf(const Bookmark& bookmark) const;
    HRESULT MoveTo(int target);

    void WriteEditBuffer(int column, std::string text);
    void CommitAdd();
    void CommitEdit();
    void EndUpdate();
    void AnnounceAdd();

    std::shared_ptr<RowStore> rows_;
    int position_ = 0;
    std::optional<std::vector<std::string>> editBuffer_;  // there from the first column set
    bool notifyDeferred_ = false;
};

}  // namespace lattix
