/*
 * Registers the edit window class once, on the first call, and keeps the resulting name for later
 * calls.
 */
#include "common/edit_class.h"

#include "platform/edit_box.h"

namespace lattix {

const std::string& QVEditClassName() {
    constexpr const char* kOwnClass = "QVLattixEdit";
    static const std::string name =
        Window::RegisterClassCopy(kOwnClass, EditBox::kSystemClass) ? kOwnClass : EditBox::kSystemClass;
    return name;
}

}  // namespace lattix
