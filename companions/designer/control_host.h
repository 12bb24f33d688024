// The running copy of the control that the designer works on.
#pragma once

#include <string>

#include "controls/transfer_file.h"
#include "platform/variant.h"
#include "platform/window.h"

namespace lattix::designer {

// What fails throws `AutomationError`.
class ControlHost {
public:
    // Shows a control of this class in the pane, with the properties of the transfer file.
    ControlHost(const CLSID& classId, WindowRef pane, const std::string& path);
    ControlHost(const ControlHost&) = delete;
    ~ControlHost();

    ComPtr<IDispatch> Object() const { return Query<IDispatch>(control_); }
    // What the developer's form calls the control.
    std::string Name() const;
    // Hands the properties to the control that started the designer.
    void Save();

private:
    LRESULT Send(const char* message, WPARAM wParam, void* record) const;
    QV_SPECIAL_PROPS OwnSpecialProps() const;
    void UpdateSpecialProps();

    QV_DESIGNER_HEADER header_;
    std::string path_;
    QV_SPECIAL_PROPS unedited_;  // the control's own, as last loaded or saved
    ComPtr<IOleClientSite> site_;
    ComPtr<IOleObject> control_;
};

}  // namespace lattix::designer
