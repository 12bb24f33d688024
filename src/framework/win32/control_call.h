#pragma once

#include <algorithm>
#include <type_traits>

#include "framework/control.h"
#include "platform/task_memory.h"

namespace lattix {

// The body of a COM method that may reach host code: the control outlives it, and what it throws becomes the result.
// A body without a result gives S_OK.
template <class Body>
HRESULT CallControl(Control& control, Body&& body) noexcept {
    const ComPtr<Control> keepAlive = &control;
    return CatchAsResult([&]() -> HRESULT {
        if constexpr (std::is_void_v<decltype(body())>) {
            body();
            return S_OK;
        } else {
            return body();
        }
    });
}

// A copy that the caller of a COM method frees with CoTaskMemFree.
inline LPOLESTR TaskMemoryText(std::string_view text) {
    const WideString wide = ToWide(text);
    auto* copy = static_cast<LPOLESTR>(AllocateTaskMemory((wide.size() + 1) * sizeof(OLECHAR)).release());
    std::copy_n(wide.c_str(), wide.size() + 1, copy);
    return copy;
}

}  // namespace lattix
