// The data drop-down control: a list of values that a grid column links to.
#pragma once

#include "controls/base.h"

namespace lattix {

class CQVDBDropDown final : public CQVDBBase {
public:
    CQVDBDropDown();

    static const DispatchTable& Members();
    static const EventTable& EventMembers();

    const DispatchTable& Table() const override { return Members(); }
    const EventTable& GetEventMap() const override { return EventMembers(); }
    const ControlClass& Class() const override;

private:
    void OnResetState() override;
};

}  // namespace lattix
