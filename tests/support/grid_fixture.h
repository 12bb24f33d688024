// A grid in AddItem mode on a form of its own, and where its parts are on the screen.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "resources/enumerations.h"
#include "support/form.h"

namespace lattix::test {

// "r3c1" for row 3, column 1.
std::string CellName(int row, int column);

// A shown grid of 400 x 200 pixels, with its event log empty. The columns are 80 pixels wide and captioned "C0", "C1"
// and so on, and each cell holds its `CellName`. It has no caption, and `properties` are put at design time.
HostedControl& AddFilledGrid(Form& form, int rows, int columns, const Properties& properties = {});

// Columns and groups go by their index, and rows by their slot on the screen. Each spot is in the middle of its part.
RECT CellRect(const HostedControl& grid, int slot, int column);
Spot CellSpot(const HostedControl& grid, int slot, int column);
Spot HeadingSpot(const HostedControl& grid, int column);
Spot GroupHeadingSpot(const HostedControl& grid, int group);
Spot SelectorSpot(const HostedControl& grid, int slot);

WindowRef EditorOf(const HostedControl& grid);
WindowRef InCellComboOf(const HostedControl& grid);
WindowRef HorizontalBarOf(const HostedControl& grid);
WindowRef VerticalBarOf(const HostedControl& grid);

// What a column holds in the row that is shown in a slot.
std::string TextInSlot(const HostedControl& grid, int slot, int column = 0);

// The widths of the groups and then of the columns, in the container's units.
std::vector<double> GroupAndColumnWidths(const Value& grid);

class GridTest : public testing::Test {
protected:
    GridTest() { user::Reset(); }

    HostedControl& MakeGrid(int rows = 20, int columns = 3, const Properties& properties = {}) {
        grid_ = &AddFilledGrid(form_, rows, columns, properties);
        return *grid_;
    }

    // Of the grid that was made last.
    HostedControl& Grid() const { return *grid_; }
    Value Column(int index) const { return grid_->Get("Columns").Item(index); }
    Spot Cell(int slot, int column) const { return CellSpot(*grid_, slot, column); }
    Spot Heading(int column) const { return HeadingSpot(*grid_, column); }
    Spot Selector(int slot) const { return SelectorSpot(*grid_, slot); }
    WindowRef Editor() const { return EditorOf(*grid_); }

    MessageBoxes boxes_;
    Form form_;

private:
    HostedControl* grid_ = nullptr;
};

}  // namespace lattix::test
