#include "controls/combo.h"

#include "controls/events.h"
#include "controls/identities.h"

namespace lattix {

CQVDBCombo::CQVDBCombo() : CQVDBBase(kIidComboEvents, ControlKind::Combo) {}

const ControlClass& CQVDBCombo::Class() const {
    static constexpr ControlClass kClass = kComboIdentity.Class();
    return kClass;
}

const DispatchTable& CQVDBCombo::Members() {
    static const DispatchTable table(
        kIidCombo,
        {Property(DISPID_VALUE, "_Text", &Control::GetText, &Control::SetText, "Text that the control holds.")
             .Hidden()},
        {StockMembers().Pick({{"DoClick"}, {"BackColor"}, {"Enabled"}, {"Font"}, {"ForeColor"}, {"hWnd"}, {"Text"}})});
    return table;
}

const EventTable& CQVDBCombo::EventMembers() {
    // clang-format off
    static const EventTable table(kIidComboEvents, {}, {
        ControlEvents().Pick({
            {"DropDown", 1}, {"CloseUp", 2}, {"Change", 3}, {"InitColumnProps", 4}, {"Scroll", 5}, {"PositionList", 6},
            {"TextError", 7}, {"ValidateList", 8}, {"RowLoaded", 9}, {"UnboundReadData", 10},
            {"UnboundPositionData", 11}, {"ScrollAfter", 12}, {"ValidationError", 1000},
        }),
        StockEvents().Pick({
            {"Click"}, {"DblClick"}, {"KeyDown"}, {"KeyPress"}, {"KeyUp"}, {"MouseDown"}, {"MouseMove"}, {"MouseUp"},
        }),
    });
    // clang-format on
    return table;
}

void CQVDBCombo::OnResetState() {
    CQVDBBase::OnResetState();
    SetBackColor(kWindowColor);
    SetForeColor(kWindowTextColor);
}

}  // namespace lattix
