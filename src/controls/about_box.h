#pragma once

namespace lattix {

class Control;

// Modal: any host code can run meanwhile.
void QVShowAboutBox(Control& control);

}  // namespace lattix
