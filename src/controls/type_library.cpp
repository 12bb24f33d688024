#include "controls/type_library.h"

#include "controls/combo.h"
#include "controls/drop_down.h"
#include "controls/grid.h"
#include "data/row_buffer.h"
#include "engine/active_cell.h"
#include "engine/sel_bookmarks.h"
#include "framework/library_ids.h"
#include "model/column.h"
#include "model/columns.h"
#include "model/group_columns.h"
#include "model/groups.h"
#include "model/style_sets.h"
#include "output/print_info.h"

namespace lattix {
namespace {

using Kind = LibraryType::Kind;
using TableFunction = const DispatchTable& (*)();

LibraryType ObjectInterface(const char* name, const IID& id, TableFunction members) {
    return {.kind = Kind::DispatchInterface, .name = name, .id = id, .members = members, .hidden = true};
}

LibraryType FixedInterface(const char* name, const IID& id, TableFunction members, const char* help) {
    LibraryType type = ObjectInterface(name, id, members);
    type.help = help;
    type.extensible = false;
    return type;
}

LibraryType DualInterface(const char* name, const IID& id, TableFunction members) {
    return {.kind = Kind::DualInterface, .name = name, .id = id, .members = members, .hidden = true};
}

LibraryType ControlInterface(const char* name, const IID& id, TableFunction members, const char* help) {
    return {.kind = Kind::DispatchInterface, .name = name, .id = id, .members = members, .help = help};
}

LibraryType EventInterface(const char* name, const IID& id, TableFunction events, const char* help) {
    return {.kind = Kind::EventInterface, .name = name, .id = id, .members = events, .help = help};
}

LibraryType ObjectClass(const char* name, const CLSID& id, std::vector<const char*> interfaces, int helpContext = 0) {
    return {
        .kind = Kind::Class, .name = name, .id = id, .helpContext = helpContext, .interfaces = std::move(interfaces)};
}

LibraryType ControlCoclass(const char* name, const CLSID& id, std::vector<const char*> interfaces, int helpContext,
                           const char* help) {
    LibraryType type = ObjectClass(name, id, std::move(interfaces), helpContext);
    type.kind = Kind::ControlClass;
    type.help = help;
    return type;
}

}  // namespace

std::span<const LibraryType> LibraryTypes() {
    static const LibraryType types[] = {
        ObjectInterface("IQVColumns", kIidColumns, &CQVColumns::Members),
        ObjectInterface("IQVColumn", kIidColumn, &CQVColumn::Members),
        ObjectInterface("IQVGroupColumns", kIidGroupColumns, &CQVGroupColumns::Members),
        ObjectInterface("IQVGroups", kIidGroups, &CQVGroups::Members),
        ObjectInterface("IQVGroup", kIidGroup, &CQVGroup::Members),
        ObjectInterface("IQVActiveCell", kIidActiveCell, &CQVActiveCell::Members),
        ObjectInterface("IQVSelBookmarks", kIidSelBookmarks, &CQVSelBookmarks::Members),
        FixedInterface("IQVStyleSets", kIidStyleSets, &CQVStyleSets::Members,
                       "Dispatch interface for Stylesets collection."),
        FixedInterface("IQVStyleSet", kIidStyleSet, &CQVStyleSet::Members, "Dispatch interface for Styleset object."),
        ObjectInterface("IQVPrintInfo", kIidPrintInfo, &CQVPrintInfo::Members),
        DualInterface("IQVRowBuffer", kIidRowBuffer, &CQVRowBuffer::Members),
        ObjectInterface("RowBufferDisp", kIidRowBufferDisp, &CQVRowBuffer::Members),
        ObjectClass("qvRowBuffer", kClsidRowBuffer, {"IQVRowBuffer", "RowBufferDisp", "IDispatch"}, 14020),
        ObjectClass("qvPrintInfo", kClsidPrintInfo, {"IQVPrintInfo"}, 30150010),

        ControlInterface("_DQVDBGrid", kIidGrid, &CQVDBGrid::Members, "Dispatch interface for QVDBGrid Control."),
        EventInterface("_DQVDBGridEvents", kIidGridEvents, &CQVDBGrid::EventMembers,
                       "Event interface for QVDBGrid Control."),
        ControlCoclass("QVOleDBGrid", kClsidGrid, {"_DQVDBGrid", "_DQVDBGridEvents"}, 8000, "QVDBGrid Control."),

        ControlInterface("_DQVDBCombo", kIidCombo, &CQVDBCombo::Members, "Dispatch interface for QVDBCombo Control."),
        EventInterface("_DQVDBComboEvents", kIidComboEvents, &CQVDBCombo::EventMembers,
                       "Event interface for QVDBCombo Control."),
        ControlCoclass("QVOleDBCombo", kClsidCombo, {"_DQVDBCombo", "_DQVDBComboEvents"}, 10000, "QVDBCombo Control."),

        ControlInterface("_DQVDBDropDown", kIidDropDown, &CQVDBDropDown::Members,
                         "Dispatch interface for QVDBDropDown Control."),
        EventInterface("_DQVDBDropDownEvents", kIidDropDownEvents, &CQVDBDropDown::EventMembers,
                       "Event interface for QVDBDropDown Control."),
        ControlCoclass("QVOleDBDropDown", kClsidDropDown, {"_DQVDBDropDown", "_DQVDBDropDownEvents"}, 12000,
                       "QVDBDropDown Control."),

        ObjectClass("Groups", kClsidGroups, {"IQVGroups"}),
        ObjectClass("Columns", kClsidColumns, {"IQVColumns"}),
        ObjectClass("Group", kClsidGroup, {"IQVGroup"}),
        ObjectClass("Column", kClsidColumn, {"IQVColumn"}),
        ObjectClass("SelBookmarks", kClsidSelBookmarks, {"IQVSelBookmarks"}),
        ObjectClass("GroupColumns", kClsidGroupColumns, {"IQVGroupColumns"}),
        ObjectClass("ActiveCell", kClsidActiveCell, {"IQVActiveCell"}),
        ObjectClass("StyleSet", kClsidStyleSet, {"IQVStyleSet"}, 180),
        ObjectClass("StyleSets", kClsidStyleSets, {"IQVStyleSets"}),

        // A form designer knows by this type that a property takes a data source.
        {.kind = Kind::ForeignInterface, .name = "DataSource", .id = IDataSource::kIid},
    };
    return types;
}

}  // namespace lattix
