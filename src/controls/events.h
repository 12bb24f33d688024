// The events of the three controls.
#pragma once

#include "framework/events.h"

namespace lattix {

// Every event but the stock ones, without an id: each control picks those it has and numbers them.
const MemberCatalog& ControlEvents();

}  // namespace lattix
