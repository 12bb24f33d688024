// Owning types for what a provider lends, and the way its failures travel.
#pragma once

#include <span>
#include <utility>

#include "converter/ole_db_types.h"

namespace lattix {

// Throws a failure as an `AutomationError`, with the description that the provider has left.
void Check(HRESULT result);

template <class Interface>
ComPtr<Interface> Require(IUnknown* object) {
    ComPtr<Interface> found = Query<Interface>(object);
    Check(found ? S_OK : E_NOINTERFACE);
    return found;
}

// One reference on a row handle. The rowset must outlive it.
class HeldRow {
public:
    HeldRow(IRowset& rowset, HROW adopted) : rowset_(rowset), handle_(adopted) {}
    HeldRow(HeldRow&& other) noexcept : rowset_(other.rowset_), handle_(std::exchange(other.handle_, DB_NULL_HROW)) {}
    ~HeldRow();

    HROW Handle() const { return handle_; }

private:
    IRowset& rowset_;
    HROW handle_;
};

class Accessor {
public:
    Accessor(IRowset& rowset, std::span<const DBBINDING> bindings);
    Accessor(const Accessor&) = delete;
    ~Accessor() { owner_->ReleaseAccessor(handle_, nullptr); }

    HACCESSOR Handle() const { return handle_; }

private:
    ComPtr<IAccessor> owner_;
    HACCESSOR handle_ = DB_NULL_HACCESSOR;
};

// A sink's connection to an object, which need not have the connection point or exist at all.
class Subscription {
public:
    Subscription(IUnknown* source, REFIID sinkId, IUnknown& sink);
    Subscription(const Subscription&) = delete;
    ~Subscription();

private:
    ComPtr<IConnectionPoint> point_;
    DWORD cookie_ = 0;
};

}  // namespace lattix
