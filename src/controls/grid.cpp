#include "controls/grid.h"

#include "controls/events.h"
#include "controls/identities.h"

namespace lattix {

CQVDBGrid::CQVDBGrid() : CQVDBBase(kIidGridEvents, ControlKind::Grid) {}

const ControlClass& CQVDBGrid::Class() const {
    static constexpr ControlClass kClass = kGridIdentity.Class();
    return kClass;
}

const DispatchTable& CQVDBGrid::Members() {
    static const DispatchTable table(
        kIidGrid, {},
        {StockMembers().Pick(
            {{"DoClick"}, {"BackColor"}, {"Caption"}, {"Enabled"}, {"Font"}, {"ForeColor"}, {"hWnd"}})});
    return table;
}

const EventTable& CQVDBGrid::EventMembers() {
    // clang-format off
    static const EventTable table(kIidGridEvents, {}, {
        ControlEvents().Pick({
            {"InitColumnProps", 1}, {"BtnClick", 2}, {"AfterColUpdate", 3}, {"BeforeColUpdate", 4}, {"BeforeInsert", 5},
            {"BeforeUpdate", 6}, {"ColResize", 7}, {"RowResize", 8}, {"HeadClick", 9}, {"RowColChange", 10},
            {"Scroll", 11}, {"Change", 12}, {"GrpHeadClick", 13}, {"ComboDropDown", 14}, {"SplitterMove", 15},
            {"GrpResize", 16}, {"ComboCloseUp", 17}, {"RowLoaded", 18}, {"AfterDelete", 19}, {"BeforeDelete", 20},
            {"AfterUpdate", 21}, {"AfterInsert", 22}, {"UnboundReadData", 23}, {"UnboundAddData", 24},
            {"UnboundWriteData", 25}, {"UnboundDeleteRow", 26}, {"UnboundPositionData", 27}, {"ColMove", 28},
            {"ColSwap", 29}, {"GrpMove", 30}, {"GrpSwap", 31}, {"SelChange", 32}, {"UpdateError", 33},
            {"BeforeRowColChange", 34}, {"ScrollAfter", 35}, {"Error", 36}, {"AfterPosChanged", 37}, {"RowExport", 38},
            {"RowPrint", 39}, {"PrintInitialize", 42}, {"PrintError", 41}, {"PrintBegin", 40},
            {"ValidationError", 1000},
        }),
        StockEvents().Pick({
            {"KeyDown"}, {"Click"}, {"DblClick"}, {"KeyPress"}, {"KeyUp"}, {"MouseDown"}, {"MouseMove"}, {"MouseUp"},
        }),
    });
    // clang-format on
    return table;
}

}  // namespace lattix
