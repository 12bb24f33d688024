// What a control can ask of its container.
#pragma once

#include <optional>

#include "platform/variant.h"

namespace lattix {

// On Windows this stands on the container's OLE site interfaces. Without a container the control has no site.
class ControlSite {
public:
    // For the interfaces that only some containers offer.
    virtual IUnknown* ClientSite() = 0;
    virtual std::optional<Variant> Ambient(DISPID id) = 0;
    virtual ComPtr<IDispatch> ExtendedControl() = 0;
    // `flags` holds XFORMCOORDS_ flags. False when the container cannot convert.
    virtual bool TransformCoords(POINTL& himetric, POINTF& container, DWORD flags) = 0;

protected:
    ~ControlSite() = default;
};

}  // namespace lattix
