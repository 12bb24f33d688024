#pragma once

#include "framework/control.h"
#include "model/layout_host.h"

namespace lattix {

// The engine of a layout, for a call that starts in one of the layout's objects. A host that holds only that object may
// release the control from an event, so the control is kept alive meanwhile. Empty once the control is gone.
class HeldEngine {
public:
    HeldEngine() = default;
    explicit HeldEngine(const LayoutLink& link) : control_(link.GetControl()), engine_(link.GetEngine()) {}

    explicit operator bool() const { return engine_ != nullptr; }
    LayoutHost* operator->() const { return engine_; }

private:
    ComPtr<Control> control_;
    LayoutHost* engine_ = nullptr;
};

}  // namespace lattix
