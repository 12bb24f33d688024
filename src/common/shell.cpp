/*
 * Checks the system version: major 4 or later passes, as does minor 95.
 */
#include "common/shell.h"

#include "platform/desktop.h"

namespace lattix {

bool QVIsNewShell() {
    const desktop::SystemVersion version = desktop::Version();
    return version.major >= 4 || version.minor == 95;
}

}  // namespace lattix
