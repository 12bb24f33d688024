// The object `qvRowBuffer`, through which the host reads a request of an unbound cursor and writes its answer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framework/automation.h"
#include "resources/enumerations.h"

namespace lattix {

class CQVUnboundCursor;
struct UnboundRequest;

// Each method answers the code of its automation error, and leaves error information for the thread.
struct IQVRowBuffer : IDispatch {
    static constexpr IID kIid = kIidRowBuffer;

    virtual HRESULT STDMETHODCALLTYPE get_RowCount(LONG* count) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_RowCount(LONG count) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ColumnCount(int16_t* count) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_ColumnCount(int16_t count) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Bookmark(LONG row, VARIANT* bookmark) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Bookmark(LONG row, VARIANT bookmark) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ColumnName(int16_t column, BSTR* name) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_ColumnName(int16_t column, BSTR name) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Value(LONG row, int16_t column, VARIANT* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Value(LONG row, int16_t column, VARIANT value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ReadType(int16_t* type) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_ReadType(int16_t type) = 0;
};

// Between events it has no rows. A host may keep it beyond its cursor, and every property then fails.
class CQVRowBuffer final : public AutomationObject {
public:
    explicit CQVRowBuffer(CQVUnboundCursor& cursor);
    ~CQVRowBuffer() override;

    void Detach() { cursor_ = nullptr; }

    // Those of `RowBufferDisp`, in the order of the dual interface.
    static const DispatchTable& Members();
    const DispatchTable& Table() const override { return Members(); }
    IDispatch* Dispatch() override;

private:
    class Dual;

    IUnknown* FindInterface(REFIID iid) override;

    int GetRowCount() const;
    void SetRowCount(int count);
    int16_t GetColumnCount() const;
    void SetColumnCount(int16_t count);
    Variant GetBookmark(int row) const;
    void SetBookmark(int row, const VARIANT& bookmark);
    std::string GetColumnName(int16_t column) const;
    void SetColumnName(int16_t column, std::string_view name);
    Variant GetValue(int row, int16_t column) const;
    void SetValue(int row, int16_t column, const VARIANT& value);
    ReadType GetReadType() const;
    void SetReadType(int16_t type);

    CQVUnboundCursor& Cursor() const;
    UnboundRequest& RequestWithRow(int row) const;
    void CheckColumn(int column) const;
    bool IsLeftOutOfSearch(int column) const;

    CQVUnboundCursor* cursor_;
    std::unique_ptr<Dual> dual_;
};

}  // namespace lattix
