#pragma once

#include "platform/com.h"

namespace lattix {

// Further interfaces of an object, implemented by one of its members: identity and reference count are the owner's.
template <class... Interfaces>
class InnerObject : public Interfaces... {
public:
    InnerObject(const InnerObject&) = delete;
    InnerObject& operator=(const InnerObject&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        return owner_.QueryInterface(iid, object);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return owner_.AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return owner_.Release(); }

    // For the owner's interface lookup: one of the listed interfaces, or null. Adds no reference.
    IUnknown* Offer(REFIID iid) {
        IUnknown* found = nullptr;
        static_cast<void>(((iid == IidOf<Interfaces>() && (found = static_cast<Interfaces*>(this))) || ...));
        return found;
    }

protected:
    explicit InnerObject(IUnknown& owner) : owner_(owner) {}
    ~InnerObject() = default;

private:
    IUnknown& owner_;
};

}  // namespace lattix
