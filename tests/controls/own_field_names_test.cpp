// The names of the fields of the control's own rows, and the properties that name columns by them.
#include "support/grid_fixture.h"
#include "support/row_sources.h"

namespace lattix::test {
namespace {

const ControlType kAllControls[] = {ControlType::Grid, ControlType::Combo, ControlType::DropDown};

// Every row as its first and second cell, such as "1|name1".
Texts CellsOf(const HostedControl& control) {
    Texts rows;
    const Value columns = control.Get("Columns");
    for (int row = 0; row < control.Get("Rows").Int(); ++row) {
        const Value bookmark = control.Call("AddItemBookmark", row);
        rows.push_back(columns.Item(0).Call("CellText", bookmark).Text() + "|" +
                       columns.Item(1).Call("CellText", bookmark).Text());
    }
    return rows;
}

void AddTwoColumns(const Value& control) {
    control.Get("Columns").Call("Add", 0);
    control.Get("Columns").Call("Add", 1);
}

void NameIdAndName(const Value& control) {
    const Value columns = control.Get("Columns");
    columns.Item(0).Put("DataField", "ID");
    columns.Item(1).Put("DataField", "Name");
}

// A list that hands back the number and shows the name.
void PutIdAndName(const Value& control) {
    if (!control.IdOf("DataFieldList")) return;
    control.Put("DataFieldList", "ID");
    control.Put("DataFieldToDisplay", "Name");
}

class OwnFieldNames : public testing::Test {
protected:
    OwnFieldNames() { user::Reset(); }

    MessageBoxes boxes_;
    Form form_;
};

// The file says nothing of which field a column showed: the columns whose names the own cursor does not know take the
// stored fields in order.
TEST_F(OwnFieldNames, RowsSavedUnderOtherNamesComeBackInTheirColumns) {
    for (const ControlType type : kAllControls) {
        for (const Medium medium : {Medium::Bag, Medium::Stream, Medium::Storage}) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(type) << " " << static_cast<int>(medium));
            HostedControl& original = form_.Add(type, {{"DataMode", DataMode::AddItem}});
            AddTwoColumns(original);
            for (const char* item : {"1\tname1", "2\tname2", "3\tname3"}) original.Call("AddItem", item);
            NameIdAndName(original);
            PutIdAndName(original);
            const SavedControl saved = original.Host().Save(medium);
            original.Release();

            HostedControl& loaded = form_.Load(type, saved);
            EXPECT_EQ(loaded.Get("Columns").Item(0).Get("DataField"), "ID");
            EXPECT_EQ(CellsOf(loaded), (Texts{"1|name1", "2|name2", "3|name3"}));
            if (type == ControlType::Grid) {
                EXPECT_EQ(TextInSlot(loaded, 2, 1), "name3");
            }
            if (type == ControlType::Combo) {
                loaded.Put("Value", "2");
                EXPECT_EQ(loaded.Get("Text"), "name2");
            }

            // Saved again, they are as they were.
            const SavedControl again = loaded.Host().Save(Medium::Bag);
            EXPECT_EQ(again.bag->Text("Row(2).Col(1)"), "name3");
            loaded.Release();
        }
    }
}

// Only the names that the own cursor does not know move; a column that names a stored field by its own name keeps it.
TEST_F(OwnFieldNames, AColumnThatNamesAStoredFieldKeepsItsField) {
    HostedControl& original = form_.Add(ControlType::Grid, {{"DataMode", DataMode::AddItem}});
    const Value columns = original.Get("Columns");
    for (int index = 0; index < 3; ++index) columns.Call("Add", index);
    original.Call("AddItem", "a\tb\tc");
    columns.Item(0).Put("DataField", "Column 2");
    columns.Item(1).Put("DataField", "Mine");
    columns.Item(2).Put("DataField", "column 0");
    const SavedControl saved = original.Host().Save(Medium::Stream);

    HostedControl& loaded = form_.Load(ControlType::Grid, saved);
    const Value bookmark = loaded.Call("AddItemBookmark", 0);
    Texts cells;
    for (int index = 0; index < 3; ++index) {
        cells.push_back(loaded.Get("Columns").Item(index).Call("CellText", bookmark).Text());
    }
    EXPECT_EQ(cells, (Texts{"c", "b", "a"}));
}

// A bind gives the columns the own cursor's names; what named a column by its old name names it by its new one, also
// for a grid's column that shows the list's names for its numbers.
TEST_F(OwnFieldNames, TheListFieldsFollowTheirColumnsWhenABindRenamesThem) {
    const TextRows rows{{"1", "name1"}, {"2", "name2"}, {"3", "name3"}};
    for (const ControlType type : {ControlType::Combo, ControlType::DropDown}) {
        for (const DataMode mode : {DataMode::AddItem, DataMode::Unbound}) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(type) << " " << static_cast<int>(mode));
            const DataTable table(rows, 2);
            HostedControl& control = form_.Create(type);
            control.Host().Load(Design(type, [&](HostedControl& designed) {
                designed.Put("DataMode", mode);
                AddTwoColumns(designed);
                NameIdAndName(designed);
                designed.Put("DataFieldList", "id");
                designed.Put("DataFieldToDisplay", "Name");
            }));
            if (mode == DataMode::Unbound) ServeUnbound(control, table.Data());
            control.Connect();
            control.Show();
            if (mode == DataMode::AddItem) {
                for (const Texts& row : rows) control.Call("AddItem", row[0] + "\t" + row[1]);
            }

            EXPECT_EQ(control.Get("Columns").Item(1).Get("DataField"), "Column 1");
            EXPECT_EQ(control.Get("DataFieldList"), "Column 0");
            EXPECT_EQ(control.Get("DataFieldToDisplay"), "Column 1");
            if (type == ControlType::Combo) {
                control.Put("Value", "2");
                EXPECT_EQ(control.Get("Text"), "name2");
                control.Focus();
                control.Put("Text", "name3");
                form_.TakeFocus();
                EXPECT_EQ(control.Events().Count("TextError"), 0);
                EXPECT_EQ(control.Get("Value"), "3");
            } else {
                HostedControl& grid = AddFilledGrid(form_, 0, 2);
                grid.Get("Columns").Item(1).Put("DropDownHwnd", control.Get("hWnd"));
                grid.Call("AddItem", "a\t2");
                user::Pump();
                EXPECT_EQ(grid.Get("Columns").Item(1).Get("Text"), "name2");
                grid.Release();
            }
            control.Release();
        }
    }
}

}  // namespace
}  // namespace lattix::test
