// A control's persistence interfaces: stream, storage, property bag and memory.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/control.h"

namespace lattix {

// No failure of the property exchange gets past it as anything but a result. Stream, storage and memory hold the same
// bytes.
class CQVPersistGuard final
    : public InnerObject<IPersistStreamInit, IPersistStream, IPersistStorage, IPersistPropertyBag, IPersistMemory> {
public:
    explicit CQVPersistGuard(Control& control) : InnerObject(control), control_(control) {}

    HRESULT STDMETHODCALLTYPE GetClassID(CLSID* classId) override;
    HRESULT STDMETHODCALLTYPE IsDirty() override { return control_.IsModified() ? S_OK : S_FALSE; }
    HRESULT STDMETHODCALLTYPE InitNew() override;

    HRESULT STDMETHODCALLTYPE Load(IStream* stream) override;
    HRESULT STDMETHODCALLTYPE Save(IStream* stream, BOOL clearDirty) override;
    HRESULT STDMETHODCALLTYPE GetSizeMax(ULARGE_INTEGER* size) override;

    HRESULT STDMETHODCALLTYPE InitNew(IStorage* storage) override;
    HRESULT STDMETHODCALLTYPE Load(IStorage* storage) override;
    HRESULT STDMETHODCALLTYPE Save(IStorage* storage, BOOL sameAsLoad) override;
    HRESULT STDMETHODCALLTYPE SaveCompleted(IStorage* newStorage) override;
    HRESULT STDMETHODCALLTYPE HandsOffStorage() override { return S_OK; }

    HRESULT STDMETHODCALLTYPE Load(IPropertyBag* bag, IErrorLog* log) override;
    HRESULT STDMETHODCALLTYPE Save(IPropertyBag* bag, BOOL clearDirty, BOOL saveAll) override;

    HRESULT STDMETHODCALLTYPE Load(void* memory, ULONG size) override;
    HRESULT STDMETHODCALLTYPE Save(void* memory, BOOL clearDirty, ULONG size) override;
    HRESULT STDMETHODCALLTYPE GetSizeMax(ULONG* size) override;

private:
    std::vector<uint8_t> SavedBytes();

    Control& control_;
};

}  // namespace lattix
