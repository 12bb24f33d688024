// Makes a control into one that OLE containers can embed.
#pragma once

#include "framework/control.h"

namespace lattix {

// Gives a new control the OLE interfaces, and answers its own IUnknown. `outer` is the object that aggregates it, or
// null.
ComPtr<IUnknown> MakeOleControl(ComPtr<Control> control, IUnknown* outer);

}  // namespace lattix
