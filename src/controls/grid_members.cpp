// The grid's dispatch interface and its events.
#include "controls/events.h"
#include "controls/grid.h"
#include "controls/identities.h"

namespace lattix {

// The table is built at the first call and then shared, so the returned reference stays valid. The
// first list holds the members that the grid defines itself, and the second picks others by name
// from the shared and stock catalogs. The numbers are dispatch ids, which compiled containers
// keep, so none may be changed or given to another member. The picked ids leave gaps where the
// grid's own members sit: 103 is followed by 105, because 104 is IsItemInList. Entries without a
// number leave the id to the catalog. The lambdas may use private fields because they stand inside
// a member function.
const DispatchTable& CQVDBGrid::Members() {
    using Self = CQVDBGrid;
    // clang-format off
    static const DispatchTable table(kIidGrid, {
        BoundSourceMember(1, "DataSource"),
        Method(104, "IsItemInList", [](Self& self) { return self.engine_.IsItemInList(); },
               "Whether the current cell's drop-down lists the text being edited."),
        Method(114, "Update", &Self::Update, "Writes the current row to the data source."),
        Property(150, "DroppedDown", &Self::GetDroppedDown,
                 [](Self& self, bool dropped) { self.engine_.SetDroppedDown(dropped); },
                 "Whether the current cell's drop-down is open."),
        ReadOnly(301, "HwndEdit", &Self::GetHwndEdit, "Handle of the in-cell editor's window.").As("OLE_HANDLE"),
        Method(302, "DeleteSelected", &Self::DeleteSelected, "Deletes the selected rows, and describes what failed."),
        Method(303, "AddNew", &Self::AddNew, "Begins a new row."),
        Method(304, "CancelUpdate", &Self::CancelUpdate, "Gives up the changes to the current row."),
        Method(305, "Export", &Self::Export,
               {Parameter("Type").As("Constants_ExportType"), Parameter("Flags").As("Constants_ExportFlags"),
                "ExportToFile", Optional("HTMLTemplate"), Optional("OutputFileField")},
               "Writes rows to a text file, to an HTML table, or to an HTML file each."),
        Method(306, "PrintData", &Self::PrintData,
               {Parameter("Flags").As("Constants_PrintFlags"), "ShowSetupDialog", "ShowPrintDialog",
                Optional("Reserved")}, "Prints rows of the grid."),
        Property(1007, "PageHeaderFont", [](Self& self) { return self.PageFont(self.pageHeaderFont_).Dispatch(); },
                 [](Self& self, const ComPtr<IFontDisp>& font) { self.SetPageFont(self.pageHeaderFont_, font); },
                 "Font of the printed page header.").Alias("PrintPageHeaderFont"),
        Property(1008, "PageFooterFont", [](Self& self) { return self.PageFont(self.pageFooterFont_).Dispatch(); },
                 [](Self& self, const ComPtr<IFontDisp>& font) { self.SetPageFont(self.pageFooterFont_, font); },
                 "Font of the printed page footer.").Alias("PrintPageFooterFont"),
        Method(DISPID_REFRESH, "Refresh", &Self::Refresh, "Reads the rows on screen again, and repaints."),
    }, {
        SharedMembers().Pick({
            {"BackColorEven", 2}, {"BackColorOdd", 3}, {"ForeColorEven", 4}, {"ForeColorOdd", 5},
            {"CaptionAlignment", 6}, {"DividerType", 7}, {"ScrollBars", 8}, {"AllowAddNew", 9}, {"AllowDelete", 10},
            {"AllowUpdate", 11}, {"AllowRowSizing", 12}, {"AllowGroupSizing", 13}, {"AllowColumnSizing", 14},
            {"RecordSelectors", 15}, {"GroupHeaders", 16}, {"ColumnHeaders", 17}, {"HeadLines", 18}, {"HeadFont", 19},
            {"HeadFont3D", 20}, {"Col", 21}, {"Row", 22}, {"DataMode", 23}, {"VisibleCols", 24}, {"VisibleRows", 25},
            {"LeftCol", 26}, {"Cols", 27}, {"Rows", 28}, {"FieldDelimiter", 29}, {"FieldSeparator", 30}, {"Font3D", 31},
            {"DividerStyle", 32}, {"UseExactRowCount", 33}, {"BevelColorFace", 34}, {"BevelColorFrame", 35},
            {"BevelColorHighlight", 36}, {"BevelColorShadow", 37}, {"BevelColorScheme", 38}, {"GroupHeadLines", 39},
            {"Bookmark", 40}, {"AllowDragDrop", 41}, {"FirstRow", 42}, {"DefColWidth", 43}, {"RowHeight", 44},
            {"VisibleGrps", 45}, {"LeftGrp", 46}, {"CheckBox3D", 47}, {"LevelCount", 48}, {"Redraw", 49},
            {"ComboDroppedDown", 50}, {"AllowGroupMoving", 51}, {"AllowGroupSwapping", 52}, {"AllowColumnMoving", 53},
            {"AllowColumnSwapping", 54}, {"ResizeHeight", 55}, {"ResizeWidth", 56}, {"TagVariant", 57},
            {"SplitterPos", 58}, {"SplitterVisible", 59}, {"SelectTypeCol", 60}, {"SelectTypeRow", 61},
            {"SelectByCell", 62}, {"HeadStyleSet", 63}, {"StyleSet", 64}, {"MultiLine", 65}, {"ActiveRowStyleSet", 66},
            {"PictureButton", 67}, {"PictureComboButton", 68}, {"PictureRecordSelectors", 69},
            {"AllowColumnShrinking", 70}, {"AllowGroupShrinking", 71}, {"DataChanged", 72}, {"RowChanged", 73},
            {"BalloonHelp", 74}, {"CellNavigation", 75}, {"RowNavigation", 76}, {"Grp", 77}, {"RowSelectionStyle", 78},
            {"MaxSelectedRows", 79}, {"_Groups", 80}, {"_Columns", 81}, {"AddItem", 82}, {"RemoveItem", 83},
            {"RowBookmark", 84}, {"RowContaining", 85}, {"RowTop", 86}, {"Scroll", 87}, {"ReBind", 88},
            {"ColContaining", 89}, {"GrpContaining", 90}, {"GetBookmark", 91}, {"_SelBookmarks", 92}, {"RemoveAll", 93},
            {"MoveFirst", 94}, {"MovePrevious", 95}, {"MoveNext", 96}, {"MoveLast", 97}, {"MoveRecords", 98},
            {"MetaDataCount", 99}, {"MetaDataName", 100}, {"MetaDataType", 101}, {"MetaDataLength", 102},
            {"MetaDataMode", 103}, {"_StyleSets", 105}, {"WhereIs", 106}, {"ActiveCell", 107}, {"ColPosition", 108},
            {"GrpPosition", 109}, {"Reset", 110}, {"IsAddRow", 111}, {"AddItemBookmark", 112}, {"AddItemRowIndex", 113},
            {"BorderStyle", 300}, {"Columns"}, {"Groups"}, {"SelBookmarks"}, {"StyleSets"}, {"UseDefaults", 1005},
            {"TabNavigation", 1006}, {"SaveLayout", 1100}, {"LoadLayout", 1101}, {"DataSource", 1102},
            {"DataMember", 1103}, {"AboutBox"},
        }),
        StockMembers().Pick({{"DoClick"}, {"BackColor"}, {"Caption"}, {"Enabled"}, {"Font"}, {"ForeColor"}, {"hWnd"}}),
    });
    // clang-format on
    return table;
}

// The grid adds no event of its own, hence the empty list, and picks them all from the two
// catalogs. The number beside a name is the id under which a container receives the event, and its
// place in the list does not matter: PrintInitialize is 42 and PrintBegin is 40, although they
// stand in the opposite order. The print callback fires its events by these names, so a name
// changed here must change there too. The interface id has to be the one that the constructor
// gives to the base.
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
