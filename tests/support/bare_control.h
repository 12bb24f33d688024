// A control without members or events, for code that only needs one to exist.
#pragma once

#include "framework/control.h"

namespace lattix::test {

class BareControl final : public Control {
public:
    BareControl() : Control(IID_NULL) {}

    const ControlClass& Class() const override { return class_; }
    const DispatchTable& Table() const override { return table_; }
    const EventTable& GetEventMap() const override { return table_; }
    void OnDraw(Canvas&, const RECT&, const RECT&) override {}

private:
    ControlClass class_{};
    DispatchTable table_{IID_NULL, {}};
};

}  // namespace lattix::test
