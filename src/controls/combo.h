// The data combo control: an edit box whose drop-down list is a grid.
#pragma once

#include "controls/base.h"

namespace lattix {

class CQVDBCombo final : public CQVDBBase {
public:
    CQVDBCombo();

    static const DispatchTable& Members();
    static const EventTable& EventMembers();

    const DispatchTable& Table() const override { return Members(); }
    const EventTable& GetEventMap() const override { return EventMembers(); }
    const ControlClass& Class() const override;

private:
    void OnResetState() override;
};

}  // namespace lattix
