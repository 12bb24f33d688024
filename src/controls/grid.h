// The data grid control.
#pragma once

#include "controls/base.h"

namespace lattix {

class CQVDBGrid final : public CQVDBBase {
public:
    CQVDBGrid();

    static const DispatchTable& Members();
    static const EventTable& EventMembers();

    const DispatchTable& Table() const override { return Members(); }
    const EventTable& GetEventMap() const override { return EventMembers(); }
    const ControlClass& Class() const override;
};

}  // namespace lattix
