#include "controls/drop_down.h"

#include "controls/events.h"
#include "controls/identities.h"

namespace lattix {

CQVDBDropDown::CQVDBDropDown() : CQVDBBase(kIidDropDownEvents, ControlKind::DropDown) {}

const ControlClass& CQVDBDropDown::Class() const {
    static constexpr ControlClass kClass = kDropDownIdentity.Class();
    return kClass;
}

const DispatchTable& CQVDBDropDown::Members() {
    static const DispatchTable table(
        kIidDropDown, {},
        {StockMembers().Pick({{"DoClick"}, {"BackColor"}, {"Enabled"}, {"Font"}, {"ForeColor"}, {"hWnd"}})});
    return table;
}

const EventTable& CQVDBDropDown::EventMembers() {
    // clang-format off
    static const EventTable table(kIidDropDownEvents, {}, {
        ControlEvents().Pick({
            {"InitColumnProps", 1}, {"Scroll", 2}, {"CloseUp", 3}, {"DropDown", 4}, {"PositionList", 5},
            {"ValidateList", 6}, {"TextError", 7}, {"UnboundReadData", 9}, {"RowLoaded", 8},
            {"UnboundPositionData", 10}, {"ScrollAfter", 11},
        }),
        StockEvents().Pick({
            {"Click"},
        }),
    });
    // clang-format on
    return table;
}

void CQVDBDropDown::OnResetState() {
    CQVDBBase::OnResetState();
    SetText({});
}

}  // namespace lattix
