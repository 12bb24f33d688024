/*
 * Answers every request for type information with null and E_NOTIMPL.
 */
#include "framework/automation.h"

namespace lattix {

HRESULT LoadTypeInfo(const GUID&, LCID, ITypeInfo** info) {
    *info = nullptr;
    return E_NOTIMPL;
}

}  // namespace lattix
