// The numbers by which a host names a member of Groups or GroupColumns.
#pragma once

#include "common/variants.h"

namespace lattix {

// Item takes an integer, rounds a Single or a Double, and looks at 16 bits only. -1 for any other value.
inline int ItemNumber(const VARIANT& index) {
    const auto number = index.vt == VT_R4 || index.vt == VT_R8 ? ToInt(index) : IntegerOf(index);
    return static_cast<int16_t>(number.value_or(-1));
}

}  // namespace lattix
