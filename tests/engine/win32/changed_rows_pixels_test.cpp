// Rows that come and go repaint their record selectors as a full paint would draw them, also where the rows fit
// without a scroll bar.
#include <functional>
#include <ostream>
#include <vector>

#include "support/grid_fixture.h"
#include "support/win32/pixels.h"

namespace lattix::test {
namespace {

struct RowChange {
    const char* name;
    int rows;  // before the change
    std::function<void(HostedControl&)> change;
    Properties properties = {};

    friend void PrintTo(const RowChange& change, std::ostream* stream) { *stream << change.name; }
};

void AddRows(HostedControl& grid) {
    for (int row = 0; row < 4; ++row) grid.Call("AddItem", "a\tb\tc");
}

void DeleteLastRow(HostedControl& grid) {
    grid.Call("RemoveItem", 4);
}

void RemoveAllFromRow3(HostedControl& grid) {
    grid.Put("Row", 3);
    grid.Call("RemoveAll");
}

// Typing in the add-new row below the two rows begins a new row, which two Esc give up again.
void CancelNewRow(HostedControl& grid) {
    user::Click(CellSpot(grid, 2, 0));
    user::Type("x");
    EXPECT_EQ(grid.Get("Rows"), 3);
    user::Press(VK_ESCAPE);
    user::Press(VK_ESCAPE);
    EXPECT_FALSE(grid.Get("DataChanged").Bool());
    EXPECT_EQ(grid.Get("Rows"), 2);
}

class ChangedRowsPixels : public GridTest, public testing::WithParamInterface<RowChange> {};

TEST_P(ChangedRowsPixels, LeaveTheRecordSelectorsAsARefreshPaintsThem) {
    MakeGrid(GetParam().rows, 3, GetParam().properties);
    const Pixels before(Grid().Window());
    GetParam().change(Grid());
    const Pixels changed(Grid().Window());
    ASSERT_NE(changed, before);

    Grid().Call("Refresh");
    const Pixels refreshed(Grid().Window());
    const int selectorsRight = CellRect(Grid(), 0, 0).left;
    for (int y = 0; y < changed.Size().cy; ++y) {
        for (int x = 0; x < selectorsRight; ++x) {
            ASSERT_EQ(changed.At(x, y), refreshed.At(x, y)) << "at " << x << ", " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, ChangedRowsPixels,
                         testing::Values(RowChange{"Added", 1, AddRows}, RowChange{"Deleted", 5, DeleteLastRow},
                                         RowChange{"AllRemoved", 5, RemoveAllFromRow3},
                                         RowChange{"NewRowCancelled", 2, CancelNewRow, {{"AllowAddNew", true}}}),
                         [](const testing::TestParamInfo<RowChange>& info) { return std::string(info.param.name); });

// The record selectors, from the top of the grid to its bottom.
std::vector<COLORREF> SelectorsOf(const HostedControl& grid) {
    const Pixels pixels(grid.Window());
    std::vector<COLORREF> selectors;
    for (int y = 0; y < pixels.Size().cy; ++y) {
        for (int x = 0; x < CellRect(grid, 0, 0).left; ++x) selectors.push_back(pixels.At(x, y));
    }
    return selectors;
}

using RemovedRowPixels = GridTest;

// As the current row, or the row that took its place, shows its marker once the grid has gone to it again.
TEST_F(RemovedRowPixels, LeaveTheMarkerOnTheCurrentRow) {
    for (const auto& [current, removed] : {std::pair{3, 1}, {1, 4}, {2, 2}, {4, 4}}) {
        HostedControl& grid = MakeGrid(5, 3);
        const auto moveTo = [&](int row) { grid.Put("Bookmark", grid.Call("AddItemBookmark", row)); };
        moveTo(current);
        grid.Call("RemoveItem", removed);
        const std::vector<COLORREF> afterRemoval = SelectorsOf(grid);
        const int row = grid.Call("AddItemRowIndex", grid.Get("Bookmark")).Int();
        moveTo(row == 0 ? 1 : 0);
        moveTo(row);
        EXPECT_TRUE(afterRemoval == SelectorsOf(grid)) << current << " " << removed;
    }
}

struct AddedRow {
    int index;
    bool withoutRedraw;

    friend void PrintTo(const AddedRow& added, std::ostream* stream) {
        *stream << "At" << added.index << (added.withoutRedraw ? "WithoutRedraw" : "");
    }
};

class AddedRowPixels : public GridTest, public testing::WithParamInterface<AddedRow> {};

// Rows added above, below or while Redraw is off leave the marker and the editor on the row that was current.
TEST_P(AddedRowPixels, LeaveTheMarkerAndTheEditorOnTheCurrentRow) {
    HostedControl& grid = MakeGrid(5, 3);
    const auto moveTo = [&](int row) { grid.Put("Bookmark", grid.Call("AddItemBookmark", row)); };
    moveTo(2);
    grid.Put("Col", 1);
    if (GetParam().withoutRedraw) grid.Put("Redraw", false);
    grid.Call("AddItem", "n0\tn1\tn2", GetParam().index);
    if (GetParam().withoutRedraw) grid.Put("Redraw", true);
    user::Pump();
    const std::vector<COLORREF> afterAdding = SelectorsOf(grid);
    ASSERT_TRUE(Editor().Exists());
    EXPECT_EQ(Editor().Text(), "r2c1");
    const RECT editor = grid.Window().FromScreen(Editor().ScreenRect());
    EXPECT_EQ(Intersection(editor, Inflate(CellRect(grid, grid.Get("Row").Int(), 1), 1, 1)), editor);

    const int row = grid.Call("AddItemRowIndex", grid.Get("Bookmark")).Int();
    moveTo(row == 0 ? 1 : 0);
    moveTo(row);
    EXPECT_TRUE(afterAdding == SelectorsOf(grid));
}

INSTANTIATE_TEST_SUITE_P(, AddedRowPixels,
                         testing::Values(AddedRow{0, false}, AddedRow{2, false}, AddedRow{5, false}, AddedRow{0, true}),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace lattix::test
