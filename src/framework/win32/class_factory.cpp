#include "framework/win32/class_factory.h"

#include <algorithm>
#include <atomic>

#include "framework/automation_error.h"

namespace lattix {
namespace {

// Shared by all factories: a client may lock through one and unlock through another.
std::atomic<int> serverLocks = 0;

class ClassFactory final : public ComObject<IClassFactory> {
public:
    explicit ClassFactory(const ComClass& served) : class_(served) {}

    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        *object = nullptr;
        // An aggregate has to ask for the inner IUnknown now, since it can never get it later.
        if (outer && (!class_.aggregatable || iid != IID_IUnknown)) return CLASS_E_NOAGGREGATION;
        return CatchAsResult([&] { return class_.create(outer)->QueryInterface(iid, object); });
    }

    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
        serverLocks += lock ? 1 : -1;
        return S_OK;
    }

private:
    const ComClass& class_;
};

}  // namespace

HRESULT GetClassFactory(std::span<const ComClass> classes, const CLSID& id, const IID& iid, void** factory) {
    if (!factory) return E_POINTER;
    *factory = nullptr;
    const auto served = std::ranges::find(classes, id, &ComClass::id);
    if (served == classes.end()) return CLASS_E_CLASSNOTAVAILABLE;
    return CatchAsResult([&] { return MakeCom<ClassFactory>(*served)->QueryInterface(iid, factory); });
}

HRESULT CanUnloadServer() {
    return ModuleLock::IsAnyHeld() || serverLocks > 0 ? S_FALSE : S_OK;
}

}  // namespace lattix
