#include "common/shell.h"

#include "platform/desktop.h"

namespace lattix {

int16_t QVGetShiftState() {
    const auto bitFor = [](int key, int bit) { return desktop::IsKeyDown(key) ? bit : 0; };
    return static_cast<int16_t>(bitFor(VK_SHIFT, 1) | bitFor(VK_CONTROL, 2) | bitFor(VK_MENU, 4));
}

bool QVIsNewShell() {
    const desktop::SystemVersion version = desktop::Version();
    return version.major >= 4 || version.minor == 95;
}

}  // namespace lattix
