// Without dialogs, the About box is a message box.
#include "controls/about_box.h"

#include "framework/control.h"
#include "platform/desktop.h"
#include "resources/product.h"

namespace lattix {

void QVShowAboutBox(Control& control) {
    control.PreModalDialog();
    desktop::ShowMessageBox(control.Handle(), kProductNotice, std::string("About ") + kProductName, MB_OK);
    control.PostModalDialog();
}

}  // namespace lattix
