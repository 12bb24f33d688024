/*
 * Saves and loads a control through several COM persistence interfaces, all of which end in the
 * control's own Load and Save with a PropertyExchange. The storage methods open one stream and
 * hand it to the stream methods, and the memory methods go through a memory stream, so the stream
 * pair defines the format for all three. The property bag has an exchange of its own. Work on the
 * control runs inside CallControl, which yields the HRESULT for the container.
 */
#include "framework/win32/persist_guard.h"

#include <algorithm>

#include "framework/property_exchange.h"
#include "framework/win32/control_call.h"
#include "platform/stream.h"

namespace lattix {
namespace {

// Load and Save must use the same name, and changing it would make storages saved earlier
// unreadable.
constexpr OLECHAR kContentsStream[] = L"Contents";

}  // namespace

HRESULT CQVPersistGuard::GetClassID(CLSID* classId) {
    if (!classId) return E_POINTER;
    *classId = control_.Class().classId;
    return S_OK;
}

HRESULT CQVPersistGuard::InitNew() {
    return CallControl(control_, [&] { control_.InitNew(); });
}

HRESULT CQVPersistGuard::Load(IStream* stream) {
    if (!stream) return E_POINTER;
    return CallControl(control_,
                       [&] { LoadFromStream(*stream, [&](PropertyExchange& exchange) { control_.Load(exchange); }); });
}

HRESULT CQVPersistGuard::Save(IStream* stream, BOOL clearDirty) {
    if (!stream) return E_POINTER;
    return CallControl(control_, [&] {
        // The last bytes reach the stream after the exchange, and that write can still fail.
        SaveToStream(*stream, [&](PropertyExchange& exchange) { control_.Save(exchange, false); });
        // Reached only when SaveToStream returns normally, which is why the exchange is given
        // false instead of clearDirty.
        if (clearDirty) control_.SetModifiedFlag(false);
    });
}

HRESULT CQVPersistGuard::GetSizeMax(ULARGE_INTEGER* size) {
    if (!size) return E_POINTER;
    // Runs a complete save to measure it, so the size is exact for the present state, and a later
    // property change can make it too small.
    return CallControl(control_, [&] { size->QuadPart = SavedBytes().size(); });
}

HRESULT CQVPersistGuard::InitNew(IStorage* storage) {
    return storage ? InitNew() : E_POINTER;
}

HRESULT CQVPersistGuard::Load(IStorage* storage) {
    if (!storage) return E_POINTER;
    ComPtr<IStream> stream;
    const HRESULT opened =
        storage->OpenStream(kContentsStream, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, stream.Put());
    // The local ComPtr keeps the stream open until the load has ended.
    return FAILED(opened) ? opened : Load(stream.Get());
}

HRESULT CQVPersistGuard::Save(IStorage* storage, BOOL sameAsLoad) {
    if (!storage) return E_POINTER;
    ComPtr<IStream> stream;
    const HRESULT created =
        storage->CreateStream(kContentsStream, STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, 0, stream.Put());
    // STGM_CREATE replaces an earlier stream of that name, so no old bytes remain behind a shorter
    // save. Passing sameAsLoad as clearDirty means that a copy saved to another storage leaves the
    // control modified.
    return FAILED(created) ? created : Save(stream.Get(), sameAsLoad);
}

// After "save as" the new storage is the control's own, and it holds all there is.
HRESULT CQVPersistGuard::SaveCompleted(IStorage* newStorage) {
    // A null storage leaves the modified flag as it was.
    if (newStorage) control_.SetModifiedFlag(false);
    return S_OK;
}

HRESULT CQVPersistGuard::Load(IPropertyBag* bag, IErrorLog* log) {
    if (!bag) return E_POINTER;
    return CallControl(control_,
                       [&] { LoadFromBag(*bag, log, [&](PropertyExchange& exchange) { control_.Load(exchange); }); });
}

HRESULT CQVPersistGuard::Save(IPropertyBag* bag, BOOL clearDirty, BOOL saveAll) {
    if (!bag) return E_POINTER;
    return CallControl(control_, [&] {
        SaveToBag(*bag, saveAll, [&](PropertyExchange& exchange) { control_.Save(exchange, clearDirty); });
    });
}

HRESULT CQVPersistGuard::Load(void* memory, ULONG size) {
    if (!memory) return E_POINTER;
    // The temporary stream lives until the end of the full expression, and so through the whole
    // nested Load.
    return CallControl(control_, [&] { return Load(CreateMemoryStream({static_cast<uint8_t*>(memory), size}).Get()); });
}

HRESULT CQVPersistGuard::Save(void* memory, BOOL clearDirty, ULONG size) {
    if (!memory) return E_POINTER;
    return CallControl(control_, [&] {
        const std::vector<uint8_t> bytes = SavedBytes();
        // Nothing is copied unless all of it fits: 120 bytes against a size of 100 give
        // E_INVALIDARG, with the buffer and the modified flag untouched. In a larger buffer the
        // rest is left as it was.
        if (bytes.size() > size) return E_INVALIDARG;
        std::ranges::copy(bytes, static_cast<uint8_t*>(memory));
        if (clearDirty) control_.SetModifiedFlag(false);
        return S_OK;
    });
}

HRESULT CQVPersistGuard::GetSizeMax(ULONG* size) {
    if (!size) return E_POINTER;
    return CallControl(control_, [&] { *size = static_cast<ULONG>(SavedBytes().size()); });
}

std::vector<uint8_t> CQVPersistGuard::SavedBytes() {
    const auto stream = CreateMemoryStream();
    // FALSE keeps a mere measurement from clearing the modified flag. The failure is thrown, so
    // callers have to be inside CallControl, as the three above are.
    if (const HRESULT result = Save(stream.Get(), FALSE); FAILED(result)) throw AutomationError(result);
    return StreamBytes(*stream);
}

}  // namespace lattix
