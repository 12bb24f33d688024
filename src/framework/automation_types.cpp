/*
 * Boxes a COM pointer by detaching a counted reference into the Variant.
 */
#include "framework/automation_types.h"

namespace lattix {

Variant UnknownVariant(IUnknown* object) {
    Variant value;
    value.vt = VT_UNKNOWN;
    value.punkVal = ComPtr<IUnknown>(object).Detach();
    return value;
}

}  // namespace lattix
