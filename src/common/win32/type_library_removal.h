#pragma once

#include "platform/types.h"

namespace lattix {

// Removes this build's registration of one version of a type library. Other versions stay, and so do this version's
// entries for programs of another width. A library that is not registered counts as removed.
bool QVUnregisterTypeLib(const GUID& id, int major, int minor, LCID locale);

}  // namespace lattix
