/*
 * Turns a provider's failure codes into exceptions, and gives back row handles, accessors and
 * connections when their owners are destroyed.
 */
#include "converter/ole_db.h"

#include "framework/automation_error.h"
#include "platform/variant.h"

namespace lattix {

void Check(HRESULT result) {
    if (SUCCEEDED(result)) return;
    ComPtr<IErrorInfo> error;
    Bstr description;
    // GetErrorInfo also clears the thread's error object. When there is none, the exception
    // carries an empty description.
    if (GetErrorInfo(0, error.Put()) == S_OK) error->GetDescription(description.Put());
    throw AutomationError(result, description.Text());
}

HeldRow::~HeldRow() {
    // A moved-from HeldRow has the null handle, so the reference is released only once.
    if (handle_ != DB_NULL_HROW) rowset_.ReleaseRows(1, &handle_, nullptr, nullptr, nullptr);
}

Accessor::Accessor(IRowset& rowset, std::span<const DBBINDING> bindings) : owner_(Require<IAccessor>(&rowset)) {
    Check(owner_->CreateAccessor(DBACCESSOR_ROWDATA, bindings.size(), bindings.data(), 0, &handle_, nullptr));
}

Subscription::Subscription(IUnknown* source, REFIID sinkId, IUnknown& sink) {
    const auto points = Query<IConnectionPointContainer>(source);
    if (!points || FAILED(points->FindConnectionPoint(sinkId, point_.Put()))) return;
    // Dropping the point after a failed Advise keeps the destructor from calling Unadvise without
    // a valid cookie.
    if (FAILED(point_->Advise(&sink, &cookie_))) point_.Reset();
}

Subscription::~Subscription() {
    if (point_) point_->Unadvise(cookie_);
}

}  // namespace lattix
