// Layout files: a control's style sets, groups, columns and look, in a form that all three kinds of control read.
#pragma once

#include <string>

#include "framework/control.h"
#include "model/grid_settings.h"
#include "model/layout_host.h"

namespace lattix {

// The result of loading a file that is no layout file, or a damaged one.
inline constexpr auto kInvalidLayoutFile = static_cast<HRESULT>(0x80038000);

// Serves one save or load. It reaches the control by the names of its members as a host does, through the container's
// extended control when there is one, so any host code can run meanwhile. Automation refuses the control's own style
// sets at design time, and a save then reads them from the layout records. Neither operation throws.
class CQVLayoutFile {
public:
    CQVLayoutFile(Control& control, const LayoutLink& layout, ControlKind kind)
        : control_(&control), layout_(layout), kind_(kind) {}

    // The file is touched only once the whole layout has been gathered. The flags are recorded, and select nothing.
    HRESULT Save(const std::string& path, int flags) const;
    // Each section takes effect as it is read; a load that fails keeps what it has applied.
    HRESULT Load(const std::string& path) const;

private:
    ComPtr<IDispatch> Target() const;

    ComPtr<Control> control_;
    LayoutLink layout_;
    ControlKind kind_;
};

}  // namespace lattix
