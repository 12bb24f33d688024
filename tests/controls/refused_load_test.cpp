// A load that the control refuses, from each kind of source and each medium, leaves all that a host or a user sees.
#include "support/grid_fixture.h"
#include "support/row_sources.h"

namespace lattix::test {
namespace {

constexpr Medium kStreamMedia[] = {Medium::Stream, Medium::Storage, Medium::Memory};

// Nothing for a member that this kind of control lacks.
std::optional<Value> TryGet(const Value& control, const char* name) {
    std::optional<Value> value;
    if (ErrorOf([&] { value = control.Get(name); }) != 0) return std::nullopt;
    return value;
}

// Everything of the control that a refused load could change, as one text.
std::string Observed(const HostedControl& control, WindowRef editor) {
    std::string seen;
    for (const char* name : {"Row", "Col", "FirstRow", "Bookmark", "Text"}) {
        if (const std::optional<Value> value = TryGet(control, name)) seen += name + (" " + value->Describe()) + ", ";
    }
    const Value selected = control.Get("SelBookmarks");
    for (int index = 0; index < selected.Get("Count").Int(); ++index) {
        seen += "selected " + selected.Item(index).Describe() + ", ";
    }
    if (!editor.Exists()) return seen + "no editor";
    return seen + "editor " + std::to_string(reinterpret_cast<intptr_t>(editor.Handle())) + " \"" + editor.Text() +
           "\"" + (editor.HasFocus() ? " with the focus" : "");
}

// A stream of this kind of control with its last bytes cut off, another kind's data in each medium, and a bag that
// asks for more rows than any bag holds.
std::vector<SavedControl> RefusedData(HostedControl& control, ControlType type) {
    std::vector<SavedControl> refused;
    SavedControl cut = control.Host().Save(Medium::Stream);
    cut.bytes.resize(cut.bytes.size() - 3);
    refused.push_back(cut);

    const ControlType other = type == ControlType::Combo ? ControlType::Grid : ControlType::Combo;
    for (const Medium medium : kStreamMedia) {
        refused.push_back(Design(
            other,
            [&](HostedControl& designed) {
                designed.Put("DataMode", DataMode::AddItem);
                designed.Put("Cols", 2);
            },
            medium));
    }

    SavedControl bag = control.Host().Save(Medium::Bag);
    bag.bag->values["Row.Count"] = 1 << 20;
    bag.bag->values["Col.Count"] = static_cast<int16_t>(1000);
    refused.push_back(bag);
    return refused;
}

class RefusedLoad : public RowSourceTest {
protected:
    // Loads each of the data that the control refuses, and expects it to have changed nothing and fired nothing.
    void ExpectEachRefused(HostedControl& control, ControlType type, const std::function<WindowRef()>& editor) {
        const std::vector<SavedControl> refused = RefusedData(control, type);
        user::Pump();
        control.Events().Clear();
        const std::string before = Observed(control, editor());
        for (const SavedControl& saved : refused) {
            SCOPED_TRACE(static_cast<int>(saved.medium));
            EXPECT_NE(ErrorOf([&] { control.Host().Load(saved); }), 0);
            user::Pump();
            EXPECT_EQ(Observed(control, editor()), before);
            EXPECT_EQ(control.Events().Take(), Texts{});
        }
    }

    void RemoveSecondRow(HostedControl& control) {
        if (GetParam() == RowSource::AddItem) {
            control.Call("RemoveItem", 1);
        } else {
            DeleteRow(1);
        }
        user::Pump();
    }
};
FROM_EACH_ROW_SOURCE(RefusedLoad);

// The current row, a row kept by its bookmark and a row typed into are still the rows that they were.
TEST_P(RefusedLoad, LeavesTheGridItsRowsAndTheEditBeingTyped) {
    HostedControl& grid = Add(ControlType::Grid, NumberedRows(30, 3));
    RemoveSecondRow(grid);
    grid.Call("Scroll", 0, 1);
    const Value kept = grid.Call("RowBookmark", 0);
    ASSERT_EQ(grid.Get("Columns").Item(0).Call("CellText", kept), "r2c0");
    grid.Get("SelBookmarks").Call("Add", grid.Call("RowBookmark", 2));
    grid.Focus();
    grid.Put("Row", 1);
    grid.Put("Col", 1);
    EditorOf(grid).Send(EM_SETSEL, 0, -1);
    user::Type("xy");

    ExpectEachRefused(grid, ControlType::Grid, [&] { return EditorOf(grid); });

    grid.Call("Update");
    EXPECT_EQ(std::ranges::count(grid.Events().TakeNames(), "BeforeUpdate"), 1);
    grid.Put("Bookmark", kept);
    grid.Get("Columns").Item(0).Put("Text", "edited");
    grid.Call("Update");
    const TextRows rows = SourceRows();
    EXPECT_EQ(rows[1], (Texts{"edited", "r2c1", "r2c2"}));
    EXPECT_EQ(rows[2], (Texts{"r3c0", "xy", "r3c2"}));
    EXPECT_EQ(rows[3], (Texts{"r4c0", "r4c1", "r4c2"}));
}

TEST_P(RefusedLoad, LeavesTheComboItsRowAndTheTextBeingTyped) {
    HostedControl& combo = Add(ControlType::Combo, NumberedRows(30, 2), {{"DataFieldToDisplay", "Column 1"}});
    RemoveSecondRow(combo);
    combo.Focus();
    const WindowRef editPart(reinterpret_cast<HWND>(static_cast<intptr_t>(combo.Get("HwndEdit").Int())));
    editPart.Send(EM_SETSEL, 0, -1);
    user::Type("r3");

    ExpectEachRefused(combo, ControlType::Combo, [&] {
        return WindowRef(reinterpret_cast<HWND>(static_cast<intptr_t>(combo.Get("HwndEdit").Int())));
    });
}

TEST_P(RefusedLoad, LeavesTheDropDownItsRows) {
    HostedControl& dropDown = Add(ControlType::DropDown, NumberedRows(30, 2));
    RemoveSecondRow(dropDown);
    dropDown.Call("MoveRecords", 3);
    ExpectEachRefused(dropDown, ControlType::DropDown, [] { return WindowRef(); });
}

}  // namespace
}  // namespace lattix::test
