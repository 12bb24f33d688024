// The numbers by which a host names a member of Groups or GroupColumns.
#pragma once

#include <optional>

#include "platform/variant.h"

namespace lattix {

// Nothing unless the value is an Integer or a Long.
inline std::optional<int> WholeNumber(const VARIANT& index) {
    return index.vt == VT_I2 || index.vt == VT_I4 ? ToInt(index) : std::nullopt;
}

// Item also rounds a Single or a Double, and looks at 16 bits only. -1 for any other value.
inline int ItemNumber(const VARIANT& index) {
    const auto number = index.vt == VT_R4 || index.vt == VT_R8 ? ToInt(index) : WholeNumber(index);
    return static_cast<int16_t>(number.value_or(-1));
}

}  // namespace lattix
