// The vocabulary of the library: RECT, HRESULT, GUID, IUnknown, IDispatch, VARIANT, BSTR and SAFEARRAY with their
// functions, and message, key and style numbers. On Windows these are the system's own, so nothing is converted at the
// COM boundary; the headless side defines the few that we use. Both sides define `SystemIid<Interface>()`.
#pragma once

#include <cstdint>

#ifdef _WIN32
#include "platform/win32/types.h"
#else
#include "platform/headless/types.h"
#endif

namespace lattix {

// The id of an interface. Every interface that we declare ourselves has its own `static constexpr IID kIid`.
template <class Interface>
const IID& IidOf() {
    if constexpr (requires { Interface::kIid; }) {
        return Interface::kIid;
    } else {
        return SystemIid<Interface>();
    }
}

}  // namespace lattix
