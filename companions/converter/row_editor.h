#pragma once

#include "converter/row_values.h"
#include "framework/inner_object.h"

namespace lattix {

class SourceCursor;

// The update interface of a cursor. New values wait here until `Update` gives them to the provider all at once, and are
// still here when it refuses them. Every failure leaves a description for the thread.
class RowEditor final : public InnerObject<ICursorUpdateARow, ISupportErrorInfo> {
public:
    explicit RowEditor(SourceCursor& cursor);

    bool IsIdle() const { return mode_ == EditMode::None; }
    // An edit belongs to the current row, and goes with it.
    void OnRowLeft();
    // While the provider announces what this object has asked of it.
    bool IsWriting() const { return writing_; }

    HRESULT STDMETHODCALLTYPE BeginUpdate(RowAction action) override;
    HRESULT STDMETHODCALLTYPE SetColumn(const DBCOLUMNID* column, DBBINDPARAMS* value) override;
    HRESULT STDMETHODCALLTYPE GetColumn(const DBCOLUMNID* column, DBBINDPARAMS* value, DWORD* flags) override;
    HRESULT STDMETHODCALLTYPE GetEditMode(EditMode* mode) override;
    HRESULT STDMETHODCALLTYPE Update(const DBCOLUMNID* bookmarkType, ULONG* length, void** bookmark) override;
    HRESULT STDMETHODCALLTYPE Cancel() override;
    HRESULT STDMETHODCALLTYPE Delete() override;

    HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID iid) override;

private:
    HRESULT Describing(const std::function<void()>& operation);
    void Change(DWORD events, NotifyReason reason, const std::function<void(Bookmark& row)>& make);
    void Enter(EditMode mode);
    void WriteRow();
    void InsertRow();

    SourceCursor& cursor_;
    EditMode mode_ = EditMode::None;
    FieldValues values_;
    bool writing_ = false;
};

}  // namespace lattix
