/*
 * Gives the host a view of the request that an unbound cursor has pending, and takes its answer.
 * Calls arrive by name or id through the dispatch table, or through the vtable of `Dual`, and both
 * end in the same private getters and setters. These keep no row data of their own: they reach the
 * request through `Cursor()`, where it may be null. Errors travel as exceptions, which `Dual`
 * turns into result codes at the COM boundary. `Detach` has to be called before the cursor goes
 * away, because the link to it is a plain pointer.
 */
#include "data/row_buffer.h"

#include "common/errors.h"
#include "common/variants.h"
#include "data/unbound_cursor.h"
#include "data/unbound_request.h"
#include "framework/inner_object.h"
#include "framework/library_type.h"

namespace lattix {
namespace {

using Kind = UnboundRequest::Kind;

// Unlike the errors of the other objects, these carry their number as the help context.
[[noreturn]] void QVRowBufferThrowError(MessageId error, MessageTexts texts = {}) {
    throw AutomationError(ErrorResult(error), QVLoadMessage(error, texts), static_cast<int>(error));
}

// The body of a method of the dual interface.
template <class Body>
HRESULT Report(Body&& body) {
    return CatchAsResult([&] {
        try {
            body();
            return S_OK;
        } catch (const AutomationError& error) {
            // The description is left before the rethrow, and the outer `CatchAsResult` then makes
            // the result code. Exceptions of other types skip this step.
            LeaveErrorInfo(IQVRowBuffer::kIid, error.Description());
            throw;
        }
    });
}

template <class T, class Get>
HRESULT ReportInto(T* result, Get&& get) {
    // A null target is refused before `get` runs. The target is then cleared without being freed,
    // as an out parameter holds nothing on entry, so a getter that fails leaves zero, a null
    // string or an empty variant.
    if (!result) return E_POINTER;
    *result = {};
    return Report([&] { *result = get(); });
}

}  // namespace

// The vtable side of the buffer, which converts COM types and forwards. The buffer owns it through
// `dual_`, so `buffer_` stays valid for its whole life. Strings and variants leave through
// `Detach`, which makes the caller their owner.
class CQVRowBuffer::Dual final : public InnerObject<IQVRowBuffer, ISupportErrorInfo> {
public:
    explicit Dual(CQVRowBuffer& buffer) : InnerObject(buffer), buffer_(buffer) {}

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return buffer_.GetTypeInfoCount(count); }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return buffer_.GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID reserved, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override {
        return buffer_.GetIDsOfNames(reserved, names, count, locale, ids);
    }
    // A client may also come with the ids of the type library, which count a get and a put for each property.
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID reserved, LCID locale, WORD flags, DISPPARAMS* parameters,
                                     VARIANT* result, EXCEPINFO* exception, UINT* badArgument) override {
        // Offsets 0, 2 and 8 from `kFirstDualId` become ids 1, 2 and 5, the last being `Value`.
        // The get and the put of a property share one id in the table, and `flags` still tells
        // them apart. Smaller ids are already those of the table.
        if (id >= LibraryType::kFirstDualId && id % 2 == 0) id = (id - LibraryType::kFirstDualId) / 2 + 1;
        return buffer_.Invoke(id, reserved, locale, flags, parameters, result, exception, badArgument);
    }

    HRESULT STDMETHODCALLTYPE get_RowCount(LONG* count) override {
        return ReportInto(count, [&] { return buffer_.GetRowCount(); });
    }
    HRESULT STDMETHODCALLTYPE put_RowCount(LONG count) override {
        return Report([&] { buffer_.SetRowCount(count); });
    }
    HRESULT STDMETHODCALLTYPE get_ColumnCount(int16_t* count) override {
        return ReportInto(count, [&] { return buffer_.GetColumnCount(); });
    }
    HRESULT STDMETHODCALLTYPE put_ColumnCount(int16_t count) override {
        return Report([&] { buffer_.SetColumnCount(count); });
    }
    HRESULT STDMETHODCALLTYPE get_Bookmark(LONG row, VARIANT* bookmark) override {
        return ReportInto(bookmark, [&] { return buffer_.GetBookmark(row).Detach(); });
    }
    HRESULT STDMETHODCALLTYPE put_Bookmark(LONG row, VARIANT bookmark) override {
        return Report([&] { buffer_.SetBookmark(row, QVDerefVariant(bookmark)); });
    }
    HRESULT STDMETHODCALLTYPE get_ColumnName(int16_t column, BSTR* name) override {
        return ReportInto(name, [&] { return Bstr(buffer_.GetColumnName(column)).Detach(); });
    }
    HRESULT STDMETHODCALLTYPE put_ColumnName(int16_t column, BSTR name) override {
        return Report([&] { buffer_.SetColumnName(column, ToNarrow(name)); });
    }
    HRESULT STDMETHODCALLTYPE get_Value(LONG row, int16_t column, VARIANT* value) override {
        return ReportInto(value, [&] { return buffer_.GetValue(row, column).Detach(); });
    }
    HRESULT STDMETHODCALLTYPE put_Value(LONG row, int16_t column, VARIANT value) override {
        return Report([&] { buffer_.SetValue(row, column, QVDerefVariant(value)); });
    }
    HRESULT STDMETHODCALLTYPE get_ReadType(int16_t* type) override {
        return ReportInto(type, [&] { return static_cast<int16_t>(buffer_.GetReadType()); });
    }
    HRESULT STDMETHODCALLTYPE put_ReadType(int16_t type) override {
        return Report([&] { buffer_.SetReadType(type); });
    }

    HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID iid) override {
        // `Report` leaves its error information under this one interface, so no other is
        // confirmed.
        return iid == IQVRowBuffer::kIid ? S_OK : S_FALSE;
    }

private:
    CQVRowBuffer& buffer_;
};

CQVRowBuffer::CQVRowBuffer(CQVUnboundCursor& cursor) : cursor_(&cursor), dual_(std::make_unique<Dual>(*this)) {}

CQVRowBuffer::~CQVRowBuffer() = default;

const DispatchTable& CQVRowBuffer::Members() {
    using Self = CQVRowBuffer;
    // Built on the first call and shared by all buffers. The ids have to follow the order of the
    // property pairs in `IQVRowBuffer`, because `Dual::Invoke` computes them from that order.
    static const DispatchTable table(
        kIidRowBufferDisp,
        {
            Property(1, "RowCount", &Self::GetRowCount, &Self::SetRowCount,
                     "Rows asked for. Lower it to the rows supplied, or to 0 to refuse a change."),
            Property(2, "ColumnCount", &Self::GetColumnCount, &Self::SetColumnCount, "Number of columns in each row."),
            Property(3, "Bookmark", &Self::GetBookmark, &Self::SetBookmark, {"Row"}, "Bookmark of a row."),
            Property(4, "ColumnName", &Self::GetColumnName, &Self::SetColumnName, {"Col"}, "Caption of a column."),
            Property(5, "Value", &Self::GetValue, &Self::SetValue, {"Row", "Col"}, "Value of a row in a column."),
            Property(6, "ReadType", &Self::GetReadType, &Self::SetReadType, "Which parts of the rows have to be read."),
        });
    return table;
}

IDispatch* CQVRowBuffer::Dispatch() {
    return dual_.get();
}

IUnknown* CQVRowBuffer::FindInterface(REFIID iid) {
    // `IDispatch` is answered with the same object as `Dispatch()`, so that late-bound calls pass
    // through `Dual::Invoke` and have their ids mapped. What `Dual` does not offer is left to the
    // base class.
    if (iid == IidOf<IDispatch>()) return Dispatch();
    if (IUnknown* found = dual_->Offer(iid)) return found;
    return AutomationObject::FindInterface(iid);
}

CQVUnboundCursor& CQVRowBuffer::Cursor() const {
    // After `Detach` the getters end here, and so do the setters that need the cursor. Those of
    // read-only properties throw their own error without coming this way.
    if (!cursor_) QVRowBufferThrowError(MessageId::MethodNotApplicable);
    return *cursor_;
}

UnboundRequest& CQVRowBuffer::RequestWithRow(int row) const {
    // Rows count from 0, so a request of 3 rows takes 0 to 2. Without a request the count is 0 and
    // every row is refused, which is why the pointer below needs no null check. Rows that the host
    // has cut off by lowering the count are refused as well.
    if (row < 0 || row >= GetRowCount()) QVRowBufferThrowError(MessageId::ParameterIsInvalid, {"Row"});
    return *Cursor().request_;
}

void CQVRowBuffer::CheckColumn(int column) const {
    if (column < 0 || column >= GetColumnCount()) QVRowBufferThrowError(MessageId::ParameterIsInvalid, {"Col"});
}

bool CQVRowBuffer::IsLeftOutOfSearch(int column) const {
    const UnboundRequest* request = Cursor().request_;
    // A column out of range does not count as left out, so the callers go on to their checks and
    // report it.
    const bool isColumn = column >= 0 && column < GetColumnCount();
    // A search concerns `firstColumn` alone. Reads of the other columns give an empty variant, and
    // writes to them are ignored.
    return isColumn && request && request->kind == Kind::Search && column != request->firstColumn;
}

int CQVRowBuffer::GetRowCount() const {
    const UnboundRequest* request = Cursor().request_;
    return request ? request->rowCount : 0;
}

void CQVRowBuffer::SetRowCount(int count) {
    // The limit is the present count, not the one first asked for: after 10 is lowered to 4, a 5
    // is refused. Without a request 0 is accepted and changes nothing.
    if (count < 0 || count > GetRowCount()) QVRowBufferThrowError(MessageId::InvalidPropertyValue);
    if (UnboundRequest* request = Cursor().request_) request->rowCount = count;
}

int16_t CQVRowBuffer::GetColumnCount() const {
    return static_cast<int16_t>(Cursor().GetColumnCount());
}

void CQVRowBuffer::SetColumnCount(int16_t) {
    // Present so that a write gets the read-only error.
    QVRowBufferThrowError(MessageId::PropertyIsReadOnly, {"ColumnCount"});
}

// A row that is added or written has its bookmark in the event's own argument; this one is the cursor's first slot.
Variant CQVRowBuffer::GetBookmark(int row) const {
    const UnboundRequest& request = RequestWithRow(row);
    return Cursor().BookmarkVariant(request.kind == Kind::Write ? Cursor().firstSlot_ : request.bookmarks[row]);
}

void CQVRowBuffer::SetBookmark(int row, const VARIANT& bookmark) {
    UnboundRequest& request = RequestWithRow(row);
    // Converted and stored before `answered` is set, so a bookmark whose conversion throws does
    // not count as an answer.
    request.bookmarks[row] = CQVUnboundCursor::HostBookmark(bookmark);
    request.answered = true;
    // `GetBookmark` reads the first slot during a write, so the copy lets the host read back what
    // it has just set. In a request for bookmarks row 0 alone goes there.
    const bool inFirstSlot = request.kind == Kind::Write || (request.kind == Kind::Bookmarks && row == 0);
    if (inFirstSlot) Cursor().firstSlot_ = request.bookmarks[row];
    Cursor().NoteBookmarkType(bookmark.vt);
}

std::string CQVRowBuffer::GetColumnName(int16_t column) const {
    // No row is involved, so captions can be read between events too.
    CheckColumn(column);
    return Cursor().owner_.AskColumnCaption(column);
}

void CQVRowBuffer::SetColumnName(int16_t, std::string_view) {
    QVRowBufferThrowError(MessageId::PropertyIsReadOnly, {"ColumnName"});
}

Variant CQVRowBuffer::GetValue(int row, int16_t column) const {
    // Comes before the range checks: in a search, a column left out gives an empty variant even
    // for a row that does not exist.
    if (IsLeftOutOfSearch(column)) return {};
    UnboundRequest& request = RequestWithRow(row);
    CheckColumn(column);
    // `Value` may answer a null pointer or a place that holds nothing yet; both count as missing.
    if (const auto* value = request.Value(row, column); value && *value) return **value;
    // In a write, Null lets the host tell a column without a value from one with empty text. In
    // other requests a missing value reads as empty text.
    return request.kind == Kind::Write ? Variant::Null() : Variant("");
}

void CQVRowBuffer::SetValue(int row, int16_t column, const VARIANT& value) {
    if (IsLeftOutOfSearch(column)) return;
    UnboundRequest& request = RequestWithRow(row);
    CheckColumn(column);
    // The values of a write are the host's to read, so setting one has no effect. It comes after
    // the checks, so a wrong row or column is still an error.
    if (request.kind == Kind::Write) return;
    // Values are kept as text, whatever type the host passes. One without a place in the request
    // is dropped.
    if (auto* stored = request.Value(row, column)) *stored = QVVariantToString(value);
}

ReadType CQVRowBuffer::GetReadType() const {
    const UnboundRequest* request = Cursor().request_;
    // A request for bookmarks overrides the cursor's own setting, which answers in other requests
    // and between events.
    return request && request->kind == Kind::Bookmarks ? ReadType::BookmarkOnly : Cursor().readType_;
}

void CQVRowBuffer::SetReadType(int16_t) {
    QVRowBufferThrowError(MessageId::PropertyIsReadOnly, {"ReadType"});
}

}  // namespace lattix
