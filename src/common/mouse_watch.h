// Watching the mouse from outside a control's own messages: the hover tick and the hook of the in-cell combo list.
#pragma once

#include "platform/window.h"

namespace lattix {

// A registered window gets `QVM_HoverTick` every 340 ms while its thread has an active window. Register it once only.
void QVRegisterHoverWindow(WindowRef window);
void QVUnregisterHoverWindow(WindowRef window);

// While the hook is held, each left click of this thread outside a combo box's list sends `QVM_CloseInCellCombo` to the
// owner. One window in the whole process can hold it: false when one already does.
bool QVHookInCellCombo(WindowRef owner);
// Whoever holds it. False when nobody does.
bool QVUnhookInCellCombo();
// A null window while the hook is free.
WindowRef QVInCellComboOwner();

}  // namespace lattix
