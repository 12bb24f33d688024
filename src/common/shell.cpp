#include "common/shell.h"

#include "framework/control.h"
#include "platform/desktop.h"

namespace lattix {

int16_t QVGetShiftState() {
    return ShiftState();
}

bool QVIsNewShell() {
    const desktop::SystemVersion version = desktop::Version();
    return version.major >= 4 || version.minor == 95;
}

}  // namespace lattix
