// The link's messages, as the layout designer sends them to its control.
#pragma once

#include "common/messages.h"
#include "controls/transfer_file.h"
#include "platform/desktop.h"
#include "support/form.h"

namespace lattix::test {

inline constexpr ControlType kAllControlTypes[] = {ControlType::Grid, ControlType::Combo, ControlType::DropDown};

inline LRESULT SendLink(const HostedControl& control, const char* message, WPARAM wParam, const void* record) {
    return control.Window().Send(desktop::RegisterMessage(message), wParam, ToLParam(record));
}

inline LRESULT SendFile(const HostedControl& control, const char* message, const std::string& path) {
    auto header = QV_DESIGNER_HEADER::For(path);
    return SendLink(control, message, 1, &header);
}

}  // namespace lattix::test
