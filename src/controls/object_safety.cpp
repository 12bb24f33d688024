#include "controls/object_safety.h"

namespace lattix {
namespace {

constexpr DWORD kSafeForUntrustedCaller = 1;
constexpr IID kIidPersistStorage{0x0000010A, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

}  // namespace

HRESULT XObjectSafety::GetInterfaceSafetyOptions(REFIID iid, DWORD* supported, DWORD* enabled) {
    if (!supported || !enabled) return E_POINTER;
    const bool known = iid == IID_IDispatch;
    *supported = known ? kSafeForUntrustedCaller : 0;
    *enabled = options_ & *supported;
    return known ? S_OK : E_NOINTERFACE;
}

HRESULT XObjectSafety::SetInterfaceSafetyOptions(REFIID iid, DWORD mask, DWORD options) {
    const bool known = iid == IID_IDispatch || iid == IID_IPersistPropertyBag || iid == IID_IPersistStream ||
                       iid == IID_IPersistStreamInit || iid == kIidPersistStorage;
    if (!known) return E_NOINTERFACE;
    options_ = mask & options;
    return S_OK;
}

}  // namespace lattix
