/*
 * Checks which settings are written to a property bag and when the active cell's style set is
 * looked up. The written names and values are compared as one string, so their order and their
 * defaults are part of what is tested.
 */
#include "framework/property_exchange.h"
#include "model/layout_fixture.h"
#include "support/property_bag.h"

namespace lattix::test {
namespace {

using GridSettingsTest = LayoutFixture;

TEST_F(GridSettingsTest, OnlyAGridStoresItsEditingRightsAndAReadOnlyCursorDoesNotChangeThem) {
    const auto dump = [this] {
        const auto bag = MakeCom<PropertyBag>();
        SaveToBag(*bag, true, [this](PropertyExchange& exchange) { Settings().DoPropExchange(exchange); });
        std::string text;
        for (const std::string& name : bag->written) text += name + "=" + bag->Text(name) + " ";
        return text;
    };
    const std::string before =
        "UseGroups=0 HeadFont3D=0 Font3D=0 DividerType=3 DividerStyle=1 DefColWidth=0 BeveColorScheme=2 "
        "BevelColorFrame=-2147483642 BevelColorHighlight=-2147483628 BevelColorShadow=-2147483632 "
        "BevelColorFace=-2147483633 CheckBox3D=-1 ";
    const std::string after = "ActiveCellStyleSet= RowSelectionStyle=0 ";

    // The getter answers false although the stored right is -1, automation's true: what is saved
    // is the setting, not this answer.
    EXPECT_FALSE(Settings().GetAllowUpdate());
    EXPECT_EQ(dump(), before + "AllowAddNew=0 AllowDelete=0 AllowUpdate=-1 MultiLine=-1 " + after);
    Settings().SetControlKind(ControlKind::Combo);
    EXPECT_EQ(dump(), before + after);
}

TEST_F(GridSettingsTest, TheActiveCellsStyleSetIsLookedUpOnlyForANewName) {
    Settings().SetActiveCellStyleSet("Red");
    StyleSet("RED");
    Settings().SetActiveCellStyleSet("Red");
    // The set exists by now, but repeating the same name starts no lookup. "red" differs in case,
    // which is enough to count as new, and the answer has the set's own spelling.
    EXPECT_EQ(Settings().GetActiveCellStyleSet(), "");
    Settings().SetActiveCellStyleSet("red");
    EXPECT_EQ(Settings().GetActiveCellStyleSet(), "RED");
}

}  // namespace
}  // namespace lattix::test
