// A grid whose second column stores a key and shows a name, through a drop-down with rows from any source.
#pragma once

#include "platform/desktop.h"
#include "support/grid_fixture.h"
#include "support/row_sources.h"

namespace lattix::test {

class LinkedCellTest : public RowSourceTest {
protected:
    // The keys count from 101.
    static TextRows Fruit() {
        TextRows rows;
        for (const char* name : {"Apple", "Apricot", "Banana", "Blackberry", "Cherry", "Date", "Elderberry", "Fig",
                                 "Grape", "Kiwi", "Lemon", "Mango", "Melon", "Orange", "Peach", "Pear"}) {
            rows.push_back({std::to_string(101 + rows.size()), name});
        }
        return rows;
    }

    // The grid holds Banana, Melon and a key that the list lacks. Both event logs are empty.
    void Link(Properties properties = {}, const TextRows& rows = Fruit()) {
        grid = &AddFilledGrid(form, 0, 2);
        properties.insert(properties.begin(), {{"DataFieldList", "Column 0"}, {"DataFieldToDisplay", "Column 1"}});
        list = &Add(ControlType::DropDown, rows, properties, 2);
        Column().Put("DropDownHwnd", list->Get("hWnd"));
        for (const char* item : {"a\t103", "b\t113", "c\t999"}) grid->Call("AddItem", item);
        user::Pump();
        list->Events().Ignore({"RowLoaded", "UnboundReadData", "UnboundPositionData", "InitColumnProps"});
        list->Events().Clear();
        grid->Events().Clear();
    }

    Value Column() const { return grid->Get("Columns").Item(1); }
    Spot Button(int slot) const {
        const RECT cell = CellRect(*grid, slot, 1);
        return grid->At(cell.right - 6, cell.bottom - 6);
    }
    // With its text selected, so that typing replaces it.
    void EnterCell(int slot) const {
        user::Click(CellSpot(*grid, slot, 1));
        EditorOf(*grid).Send(EM_SETSEL, 0, -1);
    }
    void Open(int slot = 0) const {
        EnterCell(slot);
        user::Press(VK_DOWN, kAlt);
    }

    static WindowRef Frame() { return desktop::FindTopLevelWindow("QVDropDownWndClass", "QVDropDownFrame"); }
    static WindowRef ListWindow() { return Frame().Child(100); }
    Spot ListRow(int slot) const { return {ListWindow(), {20, list->Call("RowTop", slot).Int() + 5}}; }

    // Fails unless the grid, the drop-down and the screen agree.
    bool IsOpen() const {
        const bool shown = Frame().IsVisible();
        EXPECT_EQ(list->Get("DroppedDown"), shown);
        EXPECT_EQ(grid->Get("DroppedDown"), shown);
        return shown;
    }
    std::string CellText() const { return EditorOf(*grid).Text(); }
    std::string CurrentName() const { return list->Get("Columns").Item(1).Get("Text").Text(); }
    // What the grid's source holds, whatever the column shows.
    std::string StoredKey(int row) const {
        Column().Put("DropDownHwnd", 0);
        const std::string key = Column().Call("CellText", grid->Call("AddItemBookmark", row)).Text();
        Column().Put("DropDownHwnd", list->Get("hWnd"));
        return key;
    }

    HostedControl* grid = nullptr;
    HostedControl* list = nullptr;
};

}  // namespace lattix::test
