// The look of the Windows that we run on.
#pragma once

namespace lattix {

// True from Windows 95 and NT 4 on.
bool QVIsNewShell();

}  // namespace lattix
