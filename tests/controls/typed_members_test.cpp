// Hosts compile against the types that the library gives the members.
#include <gtest/gtest.h>

#include <set>

#include "controls/combo.h"
#include "controls/type_library.h"

namespace lattix::test {
namespace {

using Entries = std::set<std::string>;

// "Member Type" or "Member(Parameter) Type" for all of an interface that has the type of an enumeration.
Entries EnumerationTyped(std::string_view interfaceName) {
    constexpr std::string_view kPrefix = "Constants_";
    Entries found;
    const auto note = [&](const std::string& subject, const ValueType& type) {
        const std::string name = type.name ? type.name : "";
        if (name.starts_with(kPrefix)) found.insert(subject + " " + name.substr(kPrefix.size()));
    };
    for (const LibraryType& type : LibraryTypes()) {
        if (type.name != interfaceName || !type.members) continue;
        for (const Member& member : type.members().Members()) {
            const std::string name = member.name;
            note(name, member.type);
            for (const Parameter& parameter : member.parameters)
                note(name + "(" + parameter.name + ")", parameter.type);
        }
    }
    return found;
}

Entries OfEveryControlAnd(Entries own) {
    own.insert({"DataMode DataMode", "Font3D Font3D", "HeadFont3D Font3D", "DividerType DividerType",
                "ScrollBars ScrollBarsStyle", "DividerStyle DividerStyle", "BevelColorScheme BevelColorScheme",
                "BorderStyle BorderStyle", "RowSelectionStyle RowSelectionStyle", "SaveLayout(Flags) SaveLayoutFlags"});
    return own;
}

TEST(TypedMembers, TheseAndNoOthersHaveAnEnumeration) {
    const std::pair<const char*, Entries> interfaces[] = {
        {"_DQVDBGrid",
         OfEveryControlAnd({"AllowColumnMoving Relocate", "AllowColumnSwapping Relocate", "SelectTypeCol SelectionType",
                            "SelectTypeRow SelectionType", "WhereIs WhereIs", "CaptionAlignment CaptionAlignment",
                            "RowNavigation RowNavigation", "CellNavigation CellNavigation",
                            "TabNavigation TabNavigation", "Export(Type) ExportType", "Export(Flags) ExportFlags",
                            "PrintData(Flags) PrintFlags"})},
        {"_DQVDBCombo",
         OfEveryControlAnd({"MousePointer MousePointer", "BevelType BevelType", "ClipMode ClipModeFlags"})},
        {"_DQVDBDropDown", OfEveryControlAnd({})},
        {"IQVColumn",
         {"Style Style", "Case Case", "Alignment CaptionAlignment", "CaptionAlignment ColumnCaptionAlignment",
          "Nullable ColumnNullable", "ClipMode ClipModeFlags"}},
        {"IQVGroup", {"CaptionAlignment CaptionAlignment"}},
        {"IQVPrintInfo",
         {"PrintColumnHeaders PrintColHeaders", "PrintHeaders PrintHeaders", "PageBreakOnGroups PrintPageBreakGroups",
          "PrintGridLines PrintGridLines", "DriverOverride DriverOverride", "ClippingOverride ClippingOverride"}},
        {"IQVStyleSet", {}},
        {"_DQVDBGridEvents", {}},
    };
    for (const auto& [name, expected] : interfaces) EXPECT_EQ(EnumerationTyped(name), expected) << name;
}

TEST(TypedMembers, AContainerBindsTheCombosValue) {
    const Member* value = CQVDBCombo::Members().FindByName("Value");
    ASSERT_TRUE(value);
    EXPECT_TRUE(value->bindable && value->requestEdit && value->defaultBind);
}

}  // namespace
}  // namespace lattix::test
