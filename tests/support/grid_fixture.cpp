/*
 * Builds grids whose cell texts and column widths are known in advance, and turns slots and
 * columns into spots that a test can click. AddFilledGrid takes a grid through design, saving and
 * loading, fills it by AddItem, and empties its event log last. The other functions ask the grid
 * for its current layout on each call and keep nothing, so a spot taken before a scroll or a
 * resize may no longer lie on the part it was made for.
 */
#include "support/grid_fixture.h"

#include "engine/engine_base.h"

namespace lattix::test {
namespace {

constexpr int kColumnWidth = 80;
constexpr int kSelectorMiddle = 10;
constexpr int kHalfLine = 9;

// Whole-pixel division: edges at 80 and 160 give 120.
Spot MiddleOf(const HostedControl& grid, const RECT& rect) {
    return grid.At((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

}  // namespace

std::string CellName(int row, int column) {
    return "r" + std::to_string(row) + "c" + std::to_string(column);
}

// `Cols` is put after the caller's properties, so the argument wins over a `Cols` among them,
// while they can replace the data mode and the caption.
HostedControl& AddFilledGrid(Form& form, int rows, int columns, const Properties& properties) {
    const SavedControl designed = Design(ControlType::Grid, [&](HostedControl& grid) {
        grid.Put("DataMode", DataMode::AddItem);
        grid.Put("Caption", "");
        for (const auto& [name, value] : properties) grid.Put(name, value);
        grid.Put("Cols", columns);
    });
    HostedControl& grid = form.Load(ControlType::Grid, designed);
    // Set on the loaded grid, so these captions and widths replace whatever the design gave the
    // columns.
    for (int index = 0; index < columns; ++index) {
        const Value column = grid.Get("Columns").Item(index);
        column.Put("Caption", "C" + std::to_string(index));
        column.Put("Width", kColumnWidth);
    }
    for (int row = 0; row < rows; ++row) {
        std::string item = CellName(row, 0);
        // With three columns, row 2 becomes r2c0, r2c1 and r2c2 with tabs between them.
        for (int column = 1; column < columns; ++column) item += '\t' + CellName(row, column);
        grid.Call("AddItem", item);
    }
    // The messages that filling has queued must run before the log is emptied, or their events
    // would show up in the test.
    user::Pump();
    grid.Events().Clear();
    return grid;
}

// The levels share the height of a row equally. With a RowHeight of 40, a LevelCount of 2 and a
// RowTop of 60, a column on level 1 spans 80 to 100.
RECT CellRect(const HostedControl& grid, int slot, int column) {
    const Value shown = grid.Get("Columns").Item(column);
    const int height = grid.Get("RowHeight").Int() / grid.Get("LevelCount").Int();
    const int left = shown.Get("Left").Int();
    const int top = grid.Call("RowTop", slot).Int() + shown.Get("Level").Int() * height;
    return {left, top, left + shown.Get("Width").Int(), top + height};
}

Spot CellSpot(const HostedControl& grid, int slot, int column) {
    return MiddleOf(grid, CellRect(grid, slot, column));
}

// Only the x of the cell in slot 0 is used; the y comes from the heading's own top.
Spot HeadingSpot(const HostedControl& grid, int column) {
    return grid.At(CellSpot(grid, 0, column).point.x, grid.Get("Columns").Item(column).Get("Top").Int() + kHalfLine);
}

Spot GroupHeadingSpot(const HostedControl& grid, int group) {
    const Value shown = grid.Get("Groups").Item(group);
    return grid.At(shown.Get("Left").Int() + shown.Get("Width").Int() / 2, shown.Get("Top").Int() + kHalfLine);
}

Spot SelectorSpot(const HostedControl& grid, int slot) {
    return grid.At(kSelectorMiddle, grid.Call("RowTop", slot).Int() + grid.Get("RowHeight").Int() / 2);
}

WindowRef EditorOf(const HostedControl& grid) {
    return grid.Window().Child(kEditorId);
}

WindowRef InCellComboOf(const HostedControl& grid) {
    return grid.Window().Child(kInCellComboId);
}

WindowRef HorizontalBarOf(const HostedControl& grid) {
    return grid.Window().Child(kHorizontalScrollBarId);
}

WindowRef VerticalBarOf(const HostedControl& grid) {
    return grid.Window().Child(kVerticalScrollBarId);
}

// The slot is turned into a bookmark first, so the answer follows the grid as it scrolls.
std::string TextInSlot(const HostedControl& grid, int slot, int column) {
    return grid.Get("Columns").Item(column).Call("CellText", grid.Call("RowBookmark", slot)).Text();
}

std::vector<double> GroupAndColumnWidths(const Value& grid) {
    std::vector<double> widths;
    for (const char* name : {"Groups", "Columns"}) {
        const Value collection = grid.Get(name);
        for (int index = 0; index < collection.Get("Count").Int(); ++index) {
            widths.push_back(collection.Item(index).Get("Width").Number());
        }
    }
    return widths;
}

}  // namespace lattix::test
