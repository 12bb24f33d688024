/*
 * Each function throws an AutomationError and so never returns. The control and object refusals
 * for reading share one code, as do those for setting a read-only property, and differ only in the
 * text.
 */
#include "framework/automation_error.h"

namespace lattix {

void GetNotSupported() {
    throw AutomationError(CTL_E_GETNOTSUPPORTED, "Property is write-only");
}

void SetNotSupported() {
    throw AutomationError(CTL_E_SETNOTSUPPORTED, "Property is read-only");
}

void SetNotPermitted() {
    throw AutomationError(CTL_E_SETNOTPERMITTED, "Property cannot be set");
}

void ObjectGetNotSupported() {
    throw AutomationError(CTL_E_GETNOTSUPPORTED, "The object does not support reading this property");
}

void ObjectSetNotSupported() {
    throw AutomationError(CTL_E_SETNOTSUPPORTED, "The object does not support setting this property");
}

}  // namespace lattix
