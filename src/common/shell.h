// The state of the shift keys, and the look of the Windows that we run on.
#pragma once

#include <cstdint>

namespace lattix {

// The Shift argument of a mouse or key event for the keys held now: Shift 1, Ctrl 2, Alt 4.
int16_t QVGetShiftState();

// True from Windows 95 and NT 4 on.
bool QVIsNewShell();

}  // namespace lattix
