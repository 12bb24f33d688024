// The drop-down's dispatch interface and its events.
#include "controls/drop_down.h"
#include "controls/events.h"
#include "controls/identities.h"

namespace lattix {

const DispatchTable& CQVDBDropDown::Members() {
    // clang-format off
    static const DispatchTable table(kIidDropDown, {
        BoundSourceMember(10, "DataSource"),
    }, {
        SharedMembers().Pick({
            {"BackColorEven", 1}, {"BackColorOdd", 2}, {"BevelColorHighlight", 3}, {"BevelColorFace", 4},
            {"BevelColorFrame", 5}, {"BevelColorScheme", 6}, {"BevelColorShadow", 7}, {"ColumnHeaders", 8},
            {"DataMode", 9}, {"DefColWidth", 11}, {"DividerStyle", 12}, {"DividerType", 13}, {"Font3D", 14},
            {"ForeColorEven", 15}, {"ForeColorOdd", 16}, {"HeadFont3D", 17}, {"HeadFont", 18}, {"HeadLines", 19},
            {"LeftCol", 20}, {"LeftGrp", 21}, {"LevelCount", 22}, {"Redraw", 23}, {"Row", 24}, {"ScrollBars", 25},
            {"TagVariant", 26}, {"RowHeight", 27}, {"Cols", 28}, {"GroupHeaders", 29}, {"Bookmark", 30},
            {"GroupHeadLines", 31}, {"Rows", 32}, {"VisibleRows", 33}, {"VisibleCols", 34}, {"VisibleGrps", 35},
            {"FieldDelimiter", 43}, {"FieldSeparator", 44}, {"UseExactRowCount", 45}, {"CheckBox3D", 47},
            {"HeadStyleSet", 48}, {"StyleSet", 49}, {"FirstRow", 50}, {"RowSelectionStyle", 51}, {"_Columns", 52},
            {"_Groups", 53}, {"RemoveItem", 54}, {"RowBookmark", 55}, {"RowTop", 56}, {"ReBind", 57},
            {"ColContaining", 58}, {"GetBookmark", 59}, {"RemoveAll", 60}, {"GrpContaining", 61}, {"_SelBookmarks", 62},
            {"AddItem", 63}, {"RowContaining", 64}, {"Scroll", 65}, {"MoveFirst", 66}, {"MovePrevious", 67},
            {"MoveRecords", 68}, {"MoveNext", 69}, {"MoveLast", 70}, {"MetaDataCount", 71}, {"MetaDataName", 72},
            {"MetaDataType", 73}, {"MetaDataLength", 74}, {"MetaDataMode", 75}, {"_StyleSets", 76}, {"Reset", 77},
            {"AddItemBookmark", 78}, {"AddItemRowIndex", 79}, {"BorderStyle", 300}, {"SplitterPos", 301},
            {"AboutBox"},
            {"SaveLayout", 303}, {"LoadLayout", 304}, {"Columns"}, {"Groups"}, {"SelBookmarks"}, {"StyleSets"},
            {"DataSource", 1005}, {"DataMember", 1006},
        }),
        ListMembers().Pick({
            {"DataFieldList", 36}, {"ListAutoPosition", 37}, {"ListAutoValidate", 38}, {"ListWidthAutoSize", 39},
            {"MaxDropDownItems", 40}, {"MinDropDownItems", 41}, {"DroppedDown", 42}, {"ListWidth", 46},
            {"DataFieldToDisplay", 302}, {"Refresh"},
        }),
        StockMembers().Pick({{"DoClick"}, {"BackColor"}, {"Enabled"}, {"Font"}, {"ForeColor"}, {"hWnd"}}),
    });
    // clang-format on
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

}  // namespace lattix
