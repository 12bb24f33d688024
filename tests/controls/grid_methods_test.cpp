#include "support/grid_fixture.h"
#include "support/row_sources.h"

namespace lattix::test {
namespace {

constexpr int kNotApplicable = 421, kInvalidParameter = 30434;

class GridMethodsTest : public GridTest {
protected:
    // One text for each row on screen, with its cells joined by "|".
    static Texts RowsOf(const HostedControl& grid) {
        Texts rows(std::min(grid.Get("Rows").Int(), grid.Get("VisibleRows").Int()));
        for (int slot = 0; slot < std::ssize(rows); ++slot) {
            for (int column = 0; column < grid.Get("Cols").Int(); ++column) {
                rows[slot] += (column > 0 ? "|" : "") + TextInSlot(grid, slot, column);
            }
        }
        return rows;
    }

    // Puts the editor on column 0 of the row, with the events that typing fires out of the way.
    static void EnterRow(HostedControl& grid, int row) {
        grid.Events().Ignore({"RowLoaded", "MouseMove", "KeyDown", "KeyPress", "KeyUp", "Change"});
        grid.Focus();
        grid.Put("Row", row);
        grid.Put("Col", 0);
        user::Pump();
    }

    HostedControl& MakeUnboundGrid() {
        HostedControl& grid = form_.Create(ControlType::Grid);
        grid.Host().Load(Design(ControlType::Grid, [](HostedControl& designed) {
            designed.Put("DataMode", 1);
            designed.Put("Cols", 1);
        }));
        ServeUnbound(grid, table_.Data());
        grid.Show();
        return grid;
    }

    DataTable table_{NumberedRows(3, 1), 1};
};

TEST_F(GridMethodsTest, AddItemSplitsByTheMarksAndInsertsOnlyAtAWholeNumber) {
    HostedControl& grid = MakeGrid(0, 2);
    grid.Call("AddItem", "a\tb");
    grid.Put("FieldSeparator", "space");
    grid.Call("AddItem", "c d", "0");
    grid.Put("FieldDelimiter", "'");
    grid.Call("AddItem", "'e f' g", 0);
    EXPECT_EQ(RowsOf(grid), (Texts{"e f|g", "a|b", "c|d"}));
    EXPECT_EQ(grid.Events().Count("AfterInsert"), 3);
    EXPECT_EQ(grid.Call("AddItemRowIndex", grid.Call("AddItemBookmark", 2)), 2);
}

TEST_F(GridMethodsTest, ItemFollowsTheColumnsAfterOneWasInserted) {
    HostedControl& grid = MakeGrid(1, 2);
    grid.Get("Columns").Call("Add", 0);
    grid.Call("AddItem", "a\tb\tc");
    EXPECT_EQ(RowsOf(grid), (Texts{"|r0c0|r0c1", "a|b|c"}));
}

TEST_F(GridMethodsTest, FailedAddItemRaisesUnlessTheHostDeclinesAndLeavesNoTrace) {
    HostedControl& grid = MakeGrid(1, 1, {{"AllowAddNew", true}});
    EXPECT_EQ(ErrorOf([&] { grid.Call("AddItem", "x", 5); }), kInvalidParameter);
    grid.On("AfterInsert", [](const FiredEvent& event) { event.Set("RtnDispErrMsg", 0); });
    EXPECT_EQ(ErrorOf([&] { grid.Call("AddItem", "x", 5); }), 0);

    EXPECT_EQ(grid.Call("AddNew"), 0);
    EXPECT_EQ(grid.Call("IsAddRow"), true);
}

TEST_F(GridMethodsTest, RowsAddedWithoutRedrawAppearWhenItIsBack) {
    HostedControl& grid = MakeGrid(0, 1);
    grid.Put("Redraw", false);
    for (const char* item : {"a", "b"}) grid.Call("AddItem", item);
    EXPECT_EQ(grid.Events().Count("RowLoaded"), 0);
    grid.Put("Redraw", true);
    EXPECT_EQ(RowsOf(grid), (Texts{"a", "b"}));
    EXPECT_TRUE(grid.Window().IsVisible());
}

// The grid hears of them only then, and finds its row by its bookmark.
TEST_F(GridMethodsTest, RowsAddedWithoutRedrawAboveTheCurrentRowLeaveItCurrent) {
    HostedControl& grid = MakeGrid(5, 1);
    grid.Put("Bookmark", grid.Call("AddItemBookmark", 1));
    grid.Put("Redraw", false);
    grid.Call("AddItem", "x", 0);
    EXPECT_EQ(Column(0).Get("Text"), "r1c0");
    grid.Put("Redraw", true);
    EXPECT_EQ(Column(0).Get("Text"), "r1c0");
    EXPECT_EQ(grid.Call("AddItemRowIndex", grid.Get("Bookmark")), 2);
    EXPECT_EQ(grid.Get("Row"), 2);
}

TEST_F(GridMethodsTest, RowsAddedWithoutRedrawLeaveTheAddNewRowCurrent) {
    for (const bool removes : {false, true}) {
        HostedControl& grid = MakeGrid(3, 1, {{"AllowAddNew", true}});
        grid.Call("MoveLast");
        grid.Call("MoveNext");
        grid.Put("Redraw", false);
        for (const char* item : {"x", "y"}) grid.Call("AddItem", item);
        if (removes) grid.Call("RemoveItem", 0);
        grid.Put("Redraw", true);
        EXPECT_EQ(grid.Call("IsAddRow"), true) << removes;
        EXPECT_EQ(grid.Get("Row"), removes ? 4 : 5);
        Column(0).Put("Text", "new");
        grid.Call("Update");
        EXPECT_EQ(RowsOf(grid).back(), "new");
    }
}

// A new row being typed stays so while AddItem adds another, and is added once it is left.
TEST_F(GridMethodsTest, ARowAddedMeanwhileLeavesTheNewRowPending) {
    HostedControl& grid = MakeGrid(3, 1, {{"AllowAddNew", true}});
    EnterRow(grid, 3);
    user::Type("new");
    grid.Call("AddItem", "ins", 0);
    user::Pump();
    user::Press(VK_UP);
    EXPECT_EQ(grid.Events().Count("AfterUpdate"), 1);
    EXPECT_EQ(RowsOf(grid), (Texts{"ins", "r0c0", "r1c0", "r2c0", "new"}));
}

TEST_F(GridMethodsTest, MoveAmongRowsAddedWithoutRedrawEndsOnItsRow) {
    for (const auto& [rows, index, last] : {std::tuple{3, 0, "r2c0"}, {3, -1, "new"}, {0, -1, "new"}}) {
        HostedControl& grid = MakeGrid(rows, 1);
        grid.Put("Redraw", false);
        for (int count = 0; count < 30; ++count) grid.Call("AddItem", "new", index);
        grid.Call("MoveLast");
        grid.Put("Redraw", true);
        EXPECT_EQ(Column(0).Get("Text"), last);
        EXPECT_EQ(grid.Call("AddItemRowIndex", grid.Call("RowBookmark", grid.Get("Row"))), rows + 29) << index;
    }
}

TEST_F(GridMethodsTest, RemovedItemLeavesTheSelectionAndResetRemovesEverything) {
    HostedControl& grid = MakeGrid(3, 1);
    for (const int row : {0, 1}) grid.Get("SelBookmarks").Call("Add", grid.Call("AddItemBookmark", row));
    grid.Call("RemoveItem", 1);
    EXPECT_EQ(RowsOf(grid), (Texts{"r0c0", "r2c0"}));
    EXPECT_EQ(grid.Get("SelBookmarks").Get("Count"), 1);
    EXPECT_EQ(grid.Get("SelBookmarks", 0).Describe(), grid.Call("AddItemBookmark", 0).Describe());
    EXPECT_EQ(ErrorOf([&] { grid.Call("RemoveItem", 2); }), kInvalidParameter);

    grid.Call("Reset");
    EXPECT_EQ(grid.Get("Cols"), 0);
    EXPECT_EQ(grid.Call("AddItemBookmark", 0).Type(), VT_EMPTY);
}

// Nothing moves for the host: no event, no other current row, no other rows on screen.
TEST_F(GridMethodsTest, RemovingAnotherRowLeavesTheCurrentRowAndTheView) {
    const struct {
        int rows, first, current, removed;
    } cases[] = {{60, 30, 35, 10}, {60, 30, 35, 32}, {60, 30, 35, 50}, {5, 0, 1, 4}, {5, 0, 3, 0}};
    for (const auto& [rows, first, current, removed] : cases) {
        HostedControl& grid = MakeGrid(rows, 1);
        grid.Events().Ignore({"RowLoaded", "MouseMove"});
        grid.Put("FirstRow", grid.Call("AddItemBookmark", first));
        grid.Put("Bookmark", grid.Call("AddItemBookmark", current));
        const Value row = grid.Get("Bookmark");
        user::Pump();
        grid.Events().Clear();

        grid.Call("RemoveItem", removed);
        user::Pump();
        const int slot = current - first - (removed >= first && removed < current ? 1 : 0);
        EXPECT_EQ(grid.Call("AddItemRowIndex", grid.Get("FirstRow")), first - (removed < first ? 1 : 0)) << removed;
        EXPECT_EQ(TextInSlot(grid, 0), CellName(first + (removed == first ? 1 : 0), 0));
        EXPECT_EQ(grid.Get("Bookmark").Describe(), row.Describe());
        EXPECT_EQ(grid.Get("Row"), slot);
        EXPECT_EQ(Column(0).Get("Text"), CellName(current, 0));
        EXPECT_EQ(TextInSlot(grid, slot), CellName(current, 0));
        EXPECT_EQ(grid.Events().Take(), Texts{});

        Column(0).Put("Text", "edited");
        grid.Call("Update");
        EXPECT_EQ(Column(0).Call("CellText", row), "edited");
        grid.Release();  // the form has no room for all of them
    }
}

// The row that takes the removed one's index, or the new last row, is entered as a move enters it. The edit of the
// removed row goes with it.
TEST_F(GridMethodsTest, RemovingTheCurrentRowMovesToTheRowInItsPlace) {
    for (const auto& [removed, next] : {std::pair{0, 0}, {2, 2}, {4, 3}}) {
        HostedControl& grid = MakeGrid(5, 2);
        grid.Events().Ignore({"RowLoaded", "MouseMove"});
        grid.Put("Row", removed);
        grid.Put("Col", 1);
        Column(1).Put("Text", "given up");
        const Value gone = grid.Get("Bookmark");
        user::Pump();
        grid.Events().Clear();

        grid.Call("RemoveItem", removed);
        user::Pump();
        EXPECT_EQ(grid.Events().Take(), (Texts{"BeforeRowColChange(0)", "RowColChange(" + gone.Describe() + ", 1)"}));
        EXPECT_EQ(grid.Get("Row"), next) << removed;
        EXPECT_EQ(grid.Get("Col"), 1);
        EXPECT_EQ(grid.Call("IsAddRow"), false);
        EXPECT_EQ(grid.Get("Bookmark").Describe(), grid.Call("AddItemBookmark", next).Describe());
        EXPECT_EQ(Column(1).Get("Text"), CellName(next + (next == removed ? 1 : 0), 1));
        EXPECT_EQ(grid.Get("DataChanged"), false);
    }
}

// The host removes a row above while it hears of the removal, so the index that it asked for then names the next row.
TEST_F(GridMethodsTest, RemovingARowTakesTheRowNamedEvenWhenAHandlerMovesIt) {
    HostedControl& grid = MakeGrid(5, 1);
    grid.Put("Row", 2);
    bool removedAbove = false;
    grid.On("BeforeRowColChange", [&](const FiredEvent&) {
        if (!std::exchange(removedAbove, true)) grid.Call("RemoveItem", 0);
    });
    grid.Call("RemoveItem", 2);
    ASSERT_TRUE(removedAbove);
    Texts left;
    for (int index = 0; index < grid.Get("Rows").Int(); ++index) {
        left.push_back(Column(0).Call("CellText", grid.Call("AddItemBookmark", index)).Text());
    }
    EXPECT_EQ(left, (Texts{"r1c0", "r3c0", "r4c0"}));
}

TEST_F(GridMethodsTest, RemovingTheOnlyRowLeavesTheAddNewRowCurrent) {
    HostedControl& grid = MakeGrid(1, 1, {{"AllowAddNew", true}});
    grid.Call("RemoveItem", 0);
    EXPECT_EQ(grid.Get("Rows"), 0);
    EXPECT_EQ(grid.Get("Row"), 0);
    EXPECT_EQ(grid.Call("IsAddRow"), true);
    Column(0).Put("Text", "new");
    grid.Call("Update");
    EXPECT_EQ(RowsOf(grid), Texts{"new"});
}

// Another row's pending edit is written first, where it belongs; a host that refuses that, or refuses to leave the
// removed row, keeps the row.
TEST_F(GridMethodsTest, RemovingARowWritesThePendingEditOrIsRefused) {
    HostedControl& grid = MakeGrid(5, 1);
    grid.Events().Ignore({"RowLoaded", "MouseMove"});
    grid.Put("Row", 3);
    Column(0).Put("Text", "edited");
    grid.Events().Clear();
    grid.On("BeforeUpdate", [](const FiredEvent& event) { event.Cancel(); });
    EXPECT_EQ(ErrorOf([&] { grid.Call("RemoveItem", 1); }), kInvalidParameter);
    EXPECT_EQ(grid.Get("Rows"), 5);

    grid.On("BeforeUpdate", {});
    grid.Call("RemoveItem", 1);
    EXPECT_EQ(grid.Events().TakeNames(), (Texts{"BeforeUpdate", "BeforeUpdate", "AfterUpdate"}));
    EXPECT_EQ(RowsOf(grid), (Texts{"r0c0", "r2c0", "edited", "r4c0"}));

    grid.On("BeforeRowColChange", [](const FiredEvent& event) { event.Cancel(); });
    EXPECT_EQ(ErrorOf([&] { grid.Call("RemoveItem", 2); }), kInvalidParameter);
    EXPECT_EQ(RowsOf(grid), (Texts{"r0c0", "r2c0", "edited", "r4c0"}));
    EXPECT_EQ(grid.Get("Row"), 2);
}

TEST_F(GridMethodsTest, RemovingARowWritesTheNewRowBeingAddedAndStaysOnIt) {
    HostedControl& grid = MakeGrid(3, 1, {{"AllowAddNew", true}});
    grid.Call("MoveLast");
    grid.Call("MoveNext");
    Column(0).Put("Text", "new");
    grid.Call("RemoveItem", 0);
    EXPECT_EQ(RowsOf(grid), (Texts{"r1c0", "r2c0", "new"}));
    EXPECT_EQ(grid.Call("IsAddRow"), false);
    EXPECT_EQ(grid.Get("Row"), 2);
    EXPECT_EQ(grid.Call("AddItemRowIndex", grid.Get("Bookmark")), 2);
}

// Rows added while Redraw is off change the numbers of the rows after them, and a removal goes by the new numbers.
TEST_F(GridMethodsTest, RemovingARowWithoutRedrawCountsTheRowsAddedMeanwhile) {
    for (const auto& [removed, current, index] : {std::tuple{1, "r1c0", 1}, {3, "r1c0", 2}, {2, "r2c0", 2}}) {
        HostedControl& grid = MakeGrid(5, 1);
        grid.Put("Bookmark", grid.Call("AddItemBookmark", 1));
        grid.Put("Redraw", false);
        grid.Call("AddItem", "x", 0);

        grid.Call("RemoveItem", removed);
        EXPECT_EQ(Column(0).Get("Text"), current) << removed;
        grid.Put("Redraw", true);
        EXPECT_EQ(Column(0).Get("Text"), current) << removed;
        EXPECT_EQ(grid.Call("AddItemRowIndex", grid.Get("Bookmark")), index) << removed;
        EXPECT_EQ(grid.Get("Row"), index);
        EXPECT_EQ(RowsOf(grid).size(), 5);
    }
}

// A row added anywhere leaves the current row, its editor and an edit of it with that row: nothing moves for the host,
// and the edit is written when the row is left, once.
TEST_F(GridMethodsTest, AddingARowLeavesTheCurrentRowAndItsEditWithIt) {
    for (const auto& [index, typedBefore] : {std::pair{0, false}, {0, true}, {2, true}, {3, true}, {-1, true}}) {
        HostedControl& grid = MakeGrid(5, 1);
        EnterRow(grid, 2);
        const Value row = grid.Get("Bookmark");
        if (typedBefore) user::Type("zz");
        grid.Events().Clear();

        grid.Call("AddItem", "ins", index);
        user::Pump();
        const std::string shown = typedBefore ? "zzr2c0" : "r2c0";
        const int slot = index >= 0 && index <= 2 ? 3 : 2;
        EXPECT_EQ(grid.Events().TakeNames(), (Texts{"BeforeInsert", "AfterInsert"})) << index;
        EXPECT_EQ(grid.Get("Bookmark").Describe(), row.Describe()) << index;
        EXPECT_EQ(grid.Get("Row"), slot) << index;
        EXPECT_EQ(Column(0).Get("Text"), shown) << index;
        EXPECT_EQ(Editor().Text(), shown) << index;
        EXPECT_EQ(TextInSlot(grid, slot), "r2c0") << index;

        if (!typedBefore) user::Type("zz");
        user::Press(VK_DOWN);
        EXPECT_EQ(grid.Events().Count("BeforeUpdate"), 1) << index;
        EXPECT_EQ(grid.Events().Count("AfterUpdate"), 1) << index;
        Texts expected{"r0c0", "r1c0", "zzr2c0", "r3c0", "r4c0"};
        expected.insert(index < 0 ? expected.end() : expected.begin() + index, "ins");
        EXPECT_EQ(RowsOf(grid), expected) << index;
        grid.Release();
    }
}

// What a handler does to the current row while it hears of the added row is as done at any other time: an edit that
// it begins is written when the row is left, and one that it ends by leaving the row is written to that row.
TEST_F(GridMethodsTest, AnEditThatAHandlerBeginsOrEndsAsARowIsAddedReachesItsRow) {
    for (const bool typedBefore : {false, true}) {
        HostedControl& grid = MakeGrid(5, 1);
        EnterRow(grid, 2);
        if (typedBefore) user::Type("zz");
        grid.On("BeforeInsert", [&](const FiredEvent&) { typedBefore ? user::Press(VK_DOWN) : user::Type("zz"); });
        grid.Events().Clear();

        grid.Call("AddItem", "ins", 0);
        grid.On("BeforeInsert", {});
        user::Pump();
        if (!typedBefore) user::Press(VK_DOWN);
        EXPECT_EQ(grid.Events().Count("AfterUpdate"), 1) << typedBefore;
        EXPECT_EQ(RowsOf(grid), (Texts{"ins", "r0c0", "r1c0", "zzr2c0", "r3c0", "r4c0"})) << typedBefore;
        grid.Release();
    }
}

// The first row on screen stays too, unless the row is added in its place, where it is then shown.
TEST_F(GridMethodsTest, AddingARowLeavesTheViewAndTheSelection) {
    for (const auto& [index, first, slot] : {std::tuple{10, 31, 5}, {30, 30, 6}, {40, 30, 5}}) {
        HostedControl& grid = MakeGrid(60, 1);
        grid.Events().Ignore({"RowLoaded", "MouseMove"});
        grid.Put("FirstRow", grid.Call("AddItemBookmark", 30));
        grid.Put("Bookmark", grid.Call("AddItemBookmark", 35));
        grid.Get("SelBookmarks").Call("Add", grid.Call("AddItemBookmark", 36));
        user::Pump();
        grid.Events().Clear();

        grid.Call("AddItem", "ins", index);
        user::Pump();
        EXPECT_EQ(grid.Call("AddItemRowIndex", grid.Get("FirstRow")), first) << index;
        EXPECT_EQ(TextInSlot(grid, 0), index == 30 ? "ins" : CellName(30, 0)) << index;
        EXPECT_EQ(Column(0).Get("Text"), CellName(35, 0)) << index;
        EXPECT_EQ(grid.Get("Row"), slot) << index;
        EXPECT_EQ(Column(0).Call("CellText", grid.Get("SelBookmarks", 0)), CellName(36, 0)) << index;
        grid.Release();
    }
}

// Rows added without Redraw are taken in by a removal or by Redraw itself, and the current row and its edit are then
// found where those rows have put them. A removal of another row writes the edit first; that of the edited row gives
// it up.
TEST_F(GridMethodsTest, RowsAddedWithoutRedrawLeaveTheEditedRowCurrent) {
    const Texts written{"BeforeColUpdate", "AfterColUpdate", "BeforeUpdate", "AfterUpdate"};
    const struct {
        int removed;  // -1 for none
        Texts events;
        int index;
        const char *text, *stored, *typed;
    } cases[] = {{3, written, 3, "zzr3c0", "zzr3c0", "Qzzr3c0"},
                 {4, {"BeforeRowColChange", "RowColChange"}, 4, "r4c0", "r4c0", "Qr4c0"},
                 {-1, {}, 4, "zzr3c0", "r3c0", "zzQr3c0"}};
    for (const auto& [removed, events, index, text, stored, typed] : cases) {
        HostedControl& grid = MakeGrid(6, 1);
        EnterRow(grid, 3);
        user::Type("zz");
        grid.Put("Redraw", false);
        grid.Call("AddItem", "n0", 0);
        grid.Events().Clear();

        if (removed >= 0) grid.Call("RemoveItem", removed);
        grid.Put("Redraw", true);
        user::Pump();
        EXPECT_EQ(grid.Events().TakeNames(), events) << removed;
        const Value current = grid.Get("Bookmark");
        EXPECT_EQ(grid.Call("AddItemRowIndex", current), index) << removed;
        EXPECT_EQ(grid.Get("Row"), index) << removed;
        EXPECT_EQ(Column(0).Get("Text"), text) << removed;
        EXPECT_EQ(TextInSlot(grid, index), stored) << removed;
        EXPECT_EQ(TextInSlot(grid, index - 1), removed == 3 ? "r1c0" : "r2c0") << removed;

        user::Type("Q");
        user::Press(VK_DOWN);
        EXPECT_EQ(grid.Events().Count("BeforeUpdate"), 1) << removed;
        EXPECT_EQ(Column(0).Call("CellText", current), typed) << removed;
        grid.Release();
    }
}

// A handler adds a row above while the grid reads its rows, or while it leaves the row that goes: the grid stays with
// its row, or enters the one that takes the removed row's place.
TEST_F(GridMethodsTest, RowsAddedByAHandlerLeaveTheCurrentRowWithItsRow) {
    enum class Step { Refresh, RemoveLast, RemoveFirst, RemoveCurrent };
    const struct {
        Step step;
        const char* event;
        int index;
        const char* current;
    } cases[] = {{Step::Refresh, "RowLoaded", 3, "r2c0"},
                 {Step::RemoveLast, "RowLoaded", 3, "r2c0"},
                 {Step::RemoveFirst, "RowLoaded", 2, "r2c0"},
                 {Step::RemoveCurrent, "BeforeRowColChange", 3, "r3c0"}};
    for (const auto& [step, event, index, current] : cases) {
        HostedControl& grid = MakeGrid(6, 1);
        grid.Events().Ignore({"RowLoaded", "MouseMove"});
        grid.Put("Row", 2);
        user::Pump();
        bool added = false;
        grid.On(event, [&](const FiredEvent&) {
            if (!std::exchange(added, true)) grid.Call("AddItem", "new", 0);
        });
        grid.Events().Clear();

        if (step == Step::Refresh) grid.Call("Refresh");
        if (step == Step::RemoveLast) grid.Call("RemoveItem", 5);
        if (step == Step::RemoveFirst) grid.Call("RemoveItem", 0);
        if (step == Step::RemoveCurrent) grid.Call("RemoveItem", 2);
        user::Pump();
        ASSERT_TRUE(added) << event;
        grid.On(event, {});
        EXPECT_EQ(grid.Events().Count("RowColChange"), step == Step::RemoveCurrent ? 1 : 0) << index;
        const Value row = grid.Get("Bookmark");
        EXPECT_EQ(grid.Call("AddItemRowIndex", row), index) << static_cast<int>(step);
        EXPECT_EQ(grid.Get("Row"), index) << static_cast<int>(step);
        EXPECT_EQ(Column(0).Get("Text"), current) << static_cast<int>(step);
        EXPECT_EQ(TextInSlot(grid, index), current) << static_cast<int>(step);

        Column(0).Put("Text", "edited");
        grid.Call("Update");
        EXPECT_EQ(Column(0).Call("CellText", row), "edited") << static_cast<int>(step);
        EXPECT_EQ(TextInSlot(grid, index - 1), "r1c0");
        EXPECT_EQ(TextInSlot(grid, 0), "new");
        grid.Release();
    }
}

TEST_F(GridMethodsTest, ItemMethodsNeedAddItemModeAndSurviveWithoutAWindow) {
    HostedControl& grid = form_.Create(ControlType::Grid);
    const auto errors = [&] {
        return std::vector{ErrorOf([&] { grid.Call("AddItem", "x"); }), ErrorOf([&] { grid.Call("RemoveItem", 0); }),
                           ErrorOf([&] { grid.Call("RemoveAll"); }), ErrorOf([&] { grid.Call("AddItemBookmark", 0); }),
                           ErrorOf([&] { grid.Call("AddItemRowIndex", 0); })};
    };
    EXPECT_EQ(errors(), std::vector(5, kNotApplicable));
    grid.Put("DataMode", 2);
    EXPECT_EQ(errors(), (std::vector{kInvalidParameter, kInvalidParameter, 0, 0, 0}));
    grid.Put("Redraw", false);
    grid.Put("Redraw", true);

    grid.Put("DataMode", 1);
    grid.Put("Rows", 7);
    grid.Call("Update");
    EXPECT_EQ(grid.Call("AddNew"), static_cast<int>(E_FAIL));
    EXPECT_EQ(grid.Call("CancelUpdate"), static_cast<int>(E_FAIL));
    EXPECT_EQ(grid.Host().Save(Medium::Bag).bag->Text("Rows"), "7");
}

TEST_F(GridMethodsTest, MoveNextLeavesTheLastItemOnlyForTheAddNewRow) {
    HostedControl& grid = MakeGrid(2, 1);
    grid.Call("MoveLast");
    grid.Call("MoveNext");
    EXPECT_EQ(grid.Get("Row"), 1);
    grid.Put("AllowAddNew", true);
    grid.Call("MoveNext");
    EXPECT_EQ(grid.Call("IsAddRow"), true);
}

TEST_F(GridMethodsTest, AddNewWritesThePendingRowOrDoesNothing) {
    HostedControl& grid = MakeGrid(2, 1, {{"AllowAddNew", true}});
    Column(0).Put("Text", "edited");
    grid.On("BeforeUpdate", [](const FiredEvent& event) { event.Cancel(); });
    EXPECT_EQ(grid.Call("AddNew"), static_cast<int>(E_FAIL));
    EXPECT_EQ(grid.Get("RowChanged"), true);

    grid.On("BeforeUpdate", {});
    EXPECT_EQ(grid.Call("AddNew"), 0);
    EXPECT_EQ(grid.Call("CancelUpdate"), 0);
    EXPECT_EQ(RowsOf(grid), (Texts{"edited", "r1c0"}));
}

TEST_F(GridMethodsTest, DeleteSelectedAsksTheHostFirst) {
    HostedControl& grid = MakeGrid(3, 1, {{"AllowDelete", true}});
    grid.Get("SelBookmarks").Call("Add", grid.Call("AddItemBookmark", 1));
    grid.On("BeforeDelete", [](const FiredEvent& event) { event.Cancel(); });
    EXPECT_EQ(grid.Call("DeleteSelected"), "");
    EXPECT_EQ(grid.Get("Rows"), 3);

    grid.On("BeforeDelete", [](const FiredEvent& event) { event.Set("DispPromptMsg", 0); });
    EXPECT_EQ(grid.Call("DeleteSelected"), "");
    EXPECT_EQ(RowsOf(grid), (Texts{"r0c0", "r2c0"}));
    EXPECT_EQ(grid.Events().Count("AfterDelete"), 1);
    EXPECT_TRUE(boxes_.Shown().empty());
}

TEST_F(GridMethodsTest, RefreshAndReBindReadUnboundRowsAgain) {
    HostedControl& grid = MakeUnboundGrid();
    grid.Call("MoveLast");
    table_.Data().rows[0].texts = {"new"};
    grid.Call("Refresh");
    EXPECT_EQ(RowsOf(grid), (Texts{"new", "r1c0", "r2c0"}));

    table_.Data().rows.erase(table_.Data().rows.begin());
    grid.Call("ReBind");
    EXPECT_EQ(RowsOf(grid), (Texts{"r1c0", "r2c0"}));
    EXPECT_EQ(grid.Get("Row"), 0);
}

// The bookmarks are handed out in the type of the rows' own source: those of an unbound host's type name no row of a
// source bound after it.
TEST_F(GridMethodsTest, ABoundSourceAfterUnboundRowsGetsBookmarksOfItsOwn) {
    HostedControl& grid = MakeUnboundGrid();
    ASSERT_EQ(grid.Call("RowBookmark", 1).Type(), VT_I4);
    const DataTable bound{{{"b0"}, {"b1"}, {"b2"}}, 1};
    bound.Bind(grid);
    const Value row = grid.Call("RowBookmark", 1);
    EXPECT_EQ(row.Type(), VT_ARRAY | VT_UI1);
    EXPECT_EQ(grid.Get("Columns", 0).Call("CellText", row), "b1");
    grid.Put("Bookmark", row);
    EXPECT_EQ(grid.Get("Row"), 1);
    EXPECT_EQ(grid.Get("Columns", 0).Get("Text"), "b1");
}

TEST_F(GridMethodsTest, NothingUnbindsInsideAnUnboundEvent) {
    HostedControl& grid = MakeUnboundGrid();
    int reads = 0;
    grid.On("UnboundReadData", [&](const FiredEvent&) {
        ASSERT_LT(++reads, 10);
        for (const char* method : {"Refresh", "ReBind", "Reset"}) grid.Call(method);
        grid.Put("DataMode", 2);
    });
    grid.Call("Refresh");
    EXPECT_GT(reads, 0);
    EXPECT_EQ(grid.Get("DataMode"), 1);
    EXPECT_EQ(grid.Get("Cols"), 1);
}

}  // namespace
}  // namespace lattix::test
