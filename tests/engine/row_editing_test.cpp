// Edits from the editor to the data source, from each kind of source.
#include "support/grid_fixture.h"
#include "support/row_sources.h"

namespace lattix::test {
namespace {

class RowEditing : public RowSourceTest {
protected:
    RowEditing() { user::Reset(); }

    HostedControl& Edit(int rows = 4, const Properties& properties = {}) {
        HostedControl& grid = Add(ControlType::Grid, NumberedRows(rows, 2), properties, 2);
        grid.Events().Ignore({"KeyUp", "RowLoaded", "UnboundReadData", "UnboundPositionData"});
        grid.Focus();
        grid.Put("Col", 0);
        user::Pump();
        grid.Events().Clear();
        return grid;
    }

    static void Enter(const HostedControl& grid, const std::string& text) {
        grid.Get("ActiveCell").Put("Text", text);
        grid.Events().Clear();
    }

    // The first column in one group and the second in another, with the first current.
    static void PutInTwoGroups(const HostedControl& grid) {
        grid.Get("Groups").Call("Add", 0);
        grid.Get("Groups").Call("Add", 1);
        grid.Get("Columns").Item(1).Put("Group", 1);
        grid.Put("Col", 0);
    }

    static void Select(const HostedControl& grid, std::initializer_list<int> slots) {
        for (const int slot : slots) grid.Get("SelBookmarks").Call("Add", grid.Call("RowBookmark", slot));
        grid.Events().Clear();
    }

    MessageBoxes boxes;
};
FROM_EACH_ROW_SOURCE(RowEditing);

TEST_P(RowEditing, DownOutOfAnEditedCellWritesTheRowAndThenMoves) {
    HostedControl& grid = Edit();
    const Value firstRow = grid.Get("Bookmark");
    EditorOf(grid).Send(EM_SETSEL, 0, -1);
    user::Type("x");
    EXPECT_EQ(grid.Events().TakeNames(), (Texts{"KeyDown", "KeyPress", "Change"}));
    EXPECT_TRUE(grid.Get("RowChanged").Bool());

    user::Press(VK_DOWN);
    Texts expected{"KeyDown(40, 0)",
                   "BeforeRowColChange(0)",
                   "BeforeColUpdate(0, \"r0c0\", 0)",
                   "AfterColUpdate(0)",
                   "BeforeUpdate(0)",
                   "AfterUpdate(0)",
                   "RowColChange(" + firstRow.Describe() + ", 0)"};
    if (GetParam() == RowSource::Unbound) {
        expected.insert(expected.begin() + 5, "UnboundWriteData(Object, " + firstRow.Describe() + ")");
    }
    EXPECT_EQ(grid.Events().Take(), expected);
    EXPECT_EQ(SourceRows()[0], (Texts{"x", "r0c1"}));
    EXPECT_EQ(grid.Get("Row"), 1);
    EXPECT_EQ(EditorOf(grid).Text(), "r1c0");
    EXPECT_TRUE(EditorOf(grid).HasFocus());
    EXPECT_FALSE(grid.Get("RowChanged").Bool());

    user::Press(VK_DOWN);
    EXPECT_EQ(grid.Events().TakeNames(), (Texts{"KeyDown", "BeforeRowColChange", "RowColChange"}));
}

// Leaving the row writes it only while Esc has left one of its cells changed.
TEST_P(RowEditing, ARowWhoseEditsEscapeUndidIsNotWritten) {
    const struct {
        int row;
        const char* typed;
        int leave;
        bool changed;
    } kCases[] = {
        {0, "x\x1B", VK_DOWN, false},
        {2, "x\x1B", VK_UP, false},
        {0, "x\ty\x1B", VK_DOWN, true},
    };
    for (const auto& entry : kCases) {
        SCOPED_TRACE(entry.typed + std::string(" in row ") + std::to_string(entry.row));
        HostedControl& grid = Edit(2, {{"AllowAddNew", true}});
        grid.Put("Row", entry.row);
        EditorOf(grid).Send(EM_SETSEL, 0, -1);
        user::Type(entry.typed);
        EXPECT_EQ(grid.Get("Row"), entry.row);
        EXPECT_EQ(grid.Get("RowChanged").Bool(), entry.changed);
        EXPECT_EQ(grid.Get("DataChanged").Bool(), entry.changed);

        grid.Events().Clear();
        user::Press(entry.leave);
        const Texts events = grid.Events().TakeNames();
        EXPECT_EQ(std::ranges::count(events, "BeforeUpdate"), entry.changed ? 1 : 0);
        EXPECT_EQ(std::ranges::count(events, "AfterInsert"), 0);
        TextRows expected = NumberedRows(2, 2);
        if (entry.changed) expected[0][0] = "x";
        EXPECT_EQ(SourceRows(), expected);
        EXPECT_EQ(grid.Get("Rows"), 2);
        grid.Release();
    }
}

// Edits given up while the row is scrolled out of view bring it back as it was, also where the editor was hidden over
// a selected column and still held what was typed.
TEST_P(RowEditing, EditsGivenUpOffScreenLeaveNoTypedTextInTheRow) {
    using GiveUp = void (*)(HostedControl&);
    const std::pair<const char*, GiveUp> kWays[] = {
        {"CancelUpdate", [](HostedControl& grid) { grid.Call("CancelUpdate"); }},
        {"DataChanged", [](HostedControl& grid) { grid.Put("DataChanged", false); }},
    };
    for (const auto& [name, giveUp] : kWays) {
        SCOPED_TRACE(name);
        HostedControl& grid = Edit(30);
        grid.Put("Row", 1);
        user::Type("x");
        grid.Call("Scroll", 0, 10);
        user::Click(HeadingSpot(grid, 0));
        ASSERT_EQ(grid.Get("Row"), -1);
        giveUp(grid);
        const int slot = grid.Get("Row").Int();
        ASSERT_GE(slot, 0);
        EXPECT_EQ(grid.Get("Columns").Item(0).Get("Text"), "r1c0");
        EXPECT_EQ(TextInSlot(grid, slot), "r1c0");
        EXPECT_EQ(SourceRows(), NumberedRows(30, 2));
        grid.Release();
    }
}

TEST_P(RowEditing, ACancelledMoveKeepsTheEditUntilItIsAllowed) {
    HostedControl& grid = Edit();
    int row = 0;
    for (const char* event : {"BeforeRowColChange", "BeforeUpdate"}) {
        SCOPED_TRACE(event);
        Enter(grid, "new");
        grid.On(event, [](const FiredEvent& fired) { fired.Cancel(); });
        grid.Put("Row", row + 1);
        EXPECT_EQ(grid.Get("Row"), row);
        EXPECT_EQ(EditorOf(grid).Text(), "new");
        EXPECT_TRUE(EditorOf(grid).HasFocus());
        EXPECT_TRUE(grid.Get("DataChanged").Bool());
        EXPECT_EQ(SourceRows()[row][0], CellName(row, 0));

        grid.On(event, {});
        grid.Put("Row", row + 1);
        EXPECT_EQ(SourceRows()[row++][0], "new");
    }
}

// Joining another group binds the columns anew, which must not cost the user the row's edit.
TEST_P(RowEditing, AColumnMovedIntoAnotherGroupKeepsTheEditOfTheRow) {
    HostedControl& grid = Edit(4, {{"AllowColumnMoving", Relocate::Anywhere}});
    grid.Events().Ignore({"MouseDown", "MouseMove", "MouseUp", "Click", "SelChange"});
    grid.Get("Groups").Call("Add", 0);
    grid.Get("Groups").Call("Add", 1);
    const Value moved = grid.Get("Columns").Item(0);
    grid.Get("Columns").Item(1).Put("Group", 1);
    grid.Put("Col", 0);
    user::Pump();

    const std::function<void()> moves[] = {
        [&] { user::Drag(HeadingSpot(grid, 0), HeadingSpot(grid, 1)); },
        [&] { moved.Put("Group", 0); },
    };
    for (const auto& move : moves) {
        const std::string typed(1, static_cast<char>('x' + (&move - moves)));
        SCOPED_TRACE(typed);
        user::Click(CellSpot(grid, 0, 0));
        EditorOf(grid).Send(EM_SETSEL, 0, -1);
        user::Type(typed);
        const int group = moved.Get("Group").Int();
        move();
        EXPECT_NE(moved.Get("Group").Int(), group);
        EXPECT_EQ(EditorOf(grid).Text(), typed);
        EXPECT_TRUE(grid.Get("DataChanged").Bool());
        EXPECT_TRUE(grid.Get("RowChanged").Bool());

        grid.Call("Update");
        EXPECT_EQ(SourceRows()[0], (Texts{typed, "r0c1"}));
        EXPECT_FALSE(grid.Get("RowChanged").Bool());
    }
}

TEST_P(RowEditing, TypingOnTheAddNewRowAppendsARow) {
    HostedControl& grid = Edit(2, {{"AllowAddNew", true}});
    grid.Put("Row", 2);
    ASSERT_TRUE(grid.Call("IsAddRow").Bool());
    grid.On("BeforeInsert", [](const FiredEvent& event) { event.Cancel(); });
    user::Type("a");
    EXPECT_EQ(EditorOf(grid).Text(), "");
    EXPECT_FALSE(grid.Get("RowChanged").Bool());

    grid.On("BeforeInsert", {});
    grid.Events().Clear();
    grid.Events().Ignore({"KeyDown", "KeyPress", "Change", "UnboundAddData", "BeforeRowColChange", "RowColChange"});
    user::Type("ab");
    user::Press(VK_TAB);
    user::Type("c");
    user::Press(VK_DOWN);
    EXPECT_EQ(grid.Events().TakeNames(), (Texts{"BeforeInsert", "BeforeColUpdate", "AfterColUpdate", "BeforeColUpdate",
                                                "AfterColUpdate", "BeforeUpdate", "AfterUpdate", "AfterInsert"}));
    EXPECT_EQ(SourceRows(), (TextRows{{"r0c0", "r0c1"}, {"r1c0", "r1c1"}, {"ab", "c"}}));
    EXPECT_EQ(grid.Get("Row"), 3);
    EXPECT_EQ(EditorOf(grid).Text(), "");
}

// A handler of BeforeInsert that reads the rows again finds no new row among them yet, whatever it answers. The rows
// read again have the editor made anew, without what was typed. An unbound grid reads its host's rows anew from the
// first, where it then stands, and adds no row there.
TEST_P(RowEditing, RowsReadAgainBeforeAnInsertIsAllowedCountNoNewRow) {
    for (const bool refused : {true, false}) {
        SCOPED_TRACE(refused ? "refused" : "allowed");
        const bool added = !refused && GetParam() != RowSource::Unbound;
        HostedControl& grid = Edit(2, {{"AllowAddNew", true}});
        grid.Put("Row", 2);
        grid.On("BeforeInsert", [&](const FiredEvent& event) {
            grid.Call("ReBind");
            EXPECT_EQ(grid.Get("Rows"), 2);
            if (refused) event.Cancel();
        });
        user::Type("a");
        EXPECT_EQ(grid.Get("Rows"), added ? 3 : 2);
        if (!grid.Call("IsAddRow").Bool()) {
            EXPECT_EQ(grid.Call("RowBookmark", grid.Get("Row")), grid.Get("Bookmark"));
        }
        user::Press(VK_DOWN);
        grid.Put("Row", 0);
        const TextRows rows = SourceRows();
        ASSERT_EQ(std::ssize(rows), added ? 3 : 2);
        EXPECT_EQ(TextRows(rows.begin(), rows.begin() + 2), NumberedRows(2, 2));
        EXPECT_EQ(grid.Get("Rows"), std::ssize(rows));
        EXPECT_EQ(grid.Call("RowBookmark", 0), grid.Get("Bookmark"));
        grid.Release();
    }
}

// A handler of BeforeInsert that binds the grid to another source leaves it on a row of that source, which is no new
// row: the typing is for a row that the grid no longer stands on.
TEST_P(RowEditing, NoRowIsAddedWhereAHandlerOfBeforeInsertBindsTheGridToAnotherSource) {
    const DataTable other(NumberedRows(5, 2), 2);
    HostedControl& grid = Edit(2, {{"AllowAddNew", true}});
    grid.Put("Row", 2);
    grid.On("BeforeInsert", [&](const FiredEvent&) { other.Bind(grid); });
    user::Type("a");
    EXPECT_FALSE(grid.Call("IsAddRow").Bool());
    EXPECT_EQ(grid.Get("Rows"), 5);
    EXPECT_EQ(grid.Call("RowBookmark", grid.Get("Row")).Describe(), grid.Get("Bookmark").Describe());
    EXPECT_EQ(grid.Call("RowBookmark", 0).Describe(), "Bytes(01 00 00 00)");
    user::Press(VK_DOWN);
    EXPECT_EQ(other.Rows(), NumberedRows(5, 2));
}

// A handler of BeforeInsert that puts a text into the new row begins the row, asked in its turn: a refusal of the
// typing then refuses only what was typed, and the row goes on being added with the handler's text.
TEST_P(RowEditing, ANewRowThatAHandlerOfBeforeInsertBeginsIsKeptWhenTheTypingIsRefused) {
    HostedControl& grid = Edit(2, {{"AllowAddNew", true}});
    grid.Put("Row", 2);
    int asked = 0;
    grid.On("BeforeInsert", [&](const FiredEvent& event) {
        if (++asked > 1) return;
        grid.Get("Columns").Item(1).Put("Text", "put");
        event.Cancel();
    });
    user::Type("a");
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(grid.Call("IsAddRow").Bool());
    EXPECT_TRUE(grid.Get("DataChanged").Bool());
    EXPECT_EQ(grid.Get("Row"), 2);
    EXPECT_EQ(EditorOf(grid).Text(), "");
    user::Press(VK_UP);
    EXPECT_EQ(SourceRows(), (TextRows{{"r0c0", "r0c1"}, {"r1c0", "r1c1"}, {"", "put"}}));
    EXPECT_EQ(grid.Call("RowBookmark", grid.Get("Row")), grid.Get("Bookmark"));
}

// A new row given up goes back to the row that it was entered from, which shows its own texts also where the view
// has to scroll back to it.
TEST_P(RowEditing, ANewRowGivenUpReturnsToTheRowThatItWasEnteredFrom) {
    HostedControl& grid = Edit(3, {{"AllowAddNew", true}});
    grid.Host().Place({0, 0, 400, 2 * grid.Get("RowHeight").Int()});
    user::Pump();
    grid.Put("Row", 0);
    user::Press(VK_DOWN);
    user::Press(VK_DOWN);
    user::Press(VK_DOWN);
    ASSERT_TRUE(grid.Call("IsAddRow").Bool());
    user::Type("x");
    grid.Call("CancelUpdate");
    EXPECT_FALSE(grid.Call("IsAddRow").Bool());
    EXPECT_EQ(grid.Call("RowBookmark", grid.Get("Row")), grid.Get("Bookmark"));
    EXPECT_EQ(grid.Get("Columns").Item(0).Get("Text"), "r2c0");
    EXPECT_EQ(grid.Get("Columns").Item(1).Get("Text"), "r2c1");
}

// A new row that a handler begins as the user types, and that the typing then gives up because the grid could not move
// to it, leaves the grid on the row that the source went back to: the row typed into, which AddNew wrote.
TEST_P(RowEditing, ANewRowThatAHandlerBeginsAsTheUserTypesIsGivenUpForTheRowTypedInto) {
    HostedControl& grid = Edit(3, {{"AllowAddNew", true}});
    grid.Put("Row", 1);
    const Value typedInto = grid.Get("Bookmark");
    bool begun = false;
    bool refused = false;
    grid.On("Change", [&](const FiredEvent&) {
        if (!std::exchange(begun, true)) grid.Call("AddNew");
    });
    grid.On("BeforeRowColChange", [&](const FiredEvent& event) {
        if (begun && !std::exchange(refused, true)) event.Cancel();
    });
    user::Type("x");
    ASSERT_TRUE(refused);
    EXPECT_FALSE(grid.Call("IsAddRow").Bool());
    EXPECT_EQ(grid.Get("Bookmark").Describe(), typedInto.Describe());
    EXPECT_EQ(grid.Get("Row"), 1);
    EXPECT_EQ(grid.Get("Columns").Item(0).Get("Text"), "xr1c0");
    EXPECT_EQ(SourceRows()[1], (Texts{"xr1c0", "r1c1"}));
}

// AddNew on the add-new row with an edit there writes that row, which its slot then shows, and begins the next one.
TEST_P(RowEditing, AddNewOnAnEditedAddNewRowShowsTheRowWritten) {
    HostedControl& grid = Edit(2, {{"AllowAddNew", true}});
    grid.Put("Row", 2);
    grid.Put("Col", 1);
    user::Type("a");
    grid.Call("AddNew");
    ASSERT_EQ(SourceRows(), (TextRows{{"r0c0", "r0c1"}, {"r1c0", "r1c1"}, {"", "a"}}));
    EXPECT_EQ(grid.Get("Row"), 3);
    EXPECT_EQ(TextInSlot(grid, 2, 1), "a");
    EXPECT_EQ(grid.Call("RowBookmark", 3).Type(), VT_EMPTY);
}

// Without AllowAddNew the row past the last is no row: nothing may be edited there, and no other row takes the text.
TEST_P(RowEditing, AnAddNewRowThatIsSwitchedOffTakesNoEdit) {
    HostedControl& grid = Edit(2, {{"AllowAddNew", true}});
    grid.Put("Row", 2);
    ASSERT_TRUE(grid.Call("IsAddRow").Bool());
    grid.Put("AllowAddNew", false);
    const TextRows before = SourceRows();
    grid.Get("Columns").Item(0).Put("Text", "lost");
    user::Type("x");
    grid.Call("Update");
    grid.Put("Row", 0);
    EXPECT_EQ(SourceRows(), before);
    EXPECT_FALSE(grid.Get("DataChanged").Bool());
}

TEST_P(RowEditing, AfterUpdatingANewRowTheNextEditGoesToTheRowThatIsShown) {
    for (const int rows : {2, 0}) {
        HostedControl& grid = Edit(rows, {{"AllowAddNew", true}});
        grid.Put("Row", rows);
        user::Pump();
        Enter(grid, "new");
        grid.Call("Update");
        user::Pump();
        EXPECT_EQ(grid.Events().Count("RowColChange"), 0);

        // An outside source returns to the row that it was on.
        const int row = IsOutsideCursor() ? 0 : rows;
        TextRows expected = SourceRows();
        ASSERT_EQ(grid.Get("Row"), row);
        EXPECT_EQ(EditorOf(grid).Text(), expected.at(row)[0]);
        EXPECT_TRUE(EditorOf(grid).IsVisible());
        Enter(grid, expected[row][0] = "again");
        grid.Call("Update");
        EXPECT_EQ(SourceRows(), expected);
        grid.Release();
    }
}

// The grid came to the new row from a row that is no longer on screen, and a source may stand on the new row once it
// has written it. The grid then stands there too, with Row and Bookmark naming one row.
TEST_P(RowEditing, AfterWritingANewRowRowAndBookmarkNameTheRowWhereTheSourceStands) {
    for (const bool standsOnNewRow : {false, true}) {
        if (standsOnNewRow && !IsOutsideCursor()) continue;
        HostedControl& grid = Edit(30, {{"AllowAddNew", true}});
        if (IsOutsideCursor()) Table().Data().options.standsOnNewRow = standsOnNewRow;
        grid.Call("Scroll", 0, 25);
        int lastSlot = 0;
        while (TextInSlot(grid, lastSlot) != "r29c0") ASSERT_LT(++lastSlot, 30);
        grid.Put("Row", lastSlot + 1);
        Enter(grid, "new");
        grid.Call("Update");
        user::Pump();
        ASSERT_EQ(SourceRows().back()[0], "new");
        const int slot = grid.Get("Row").Int();
        if (standsOnNewRow || !IsOutsideCursor()) {
            ASSERT_EQ(slot, lastSlot + 1) << standsOnNewRow;
            EXPECT_EQ(TextInSlot(grid, slot), "new");
        }
        if (slot >= 0) {
            EXPECT_EQ(grid.Call("RowBookmark", slot), grid.Get("Bookmark")) << standsOnNewRow;
        }
        grid.Release();
    }
}

TEST_P(RowEditing, AnEditAfterGivingUpANewRowGoesToTheRowThatIsShown) {
    for (const bool afterDeletion : {false, true}) {
        HostedControl& grid = Edit(3, {{"AllowAddNew", true}, {"AllowDelete", true}});
        if (afterDeletion) {
            Select(grid, {0});
            user::Press(VK_DELETE);
            grid.Focus();
        }
        grid.Put("Row", grid.Get("Rows"));
        grid.Put("Col", 1);
        user::Type("kept\tdropped\tagain\x1B\x1B\t");
        TextRows expected = SourceRows();
        ASSERT_EQ(expected.back()[1], "kept");
        Enter(grid, expected.at(grid.Get("Row").Int())[0] = "edit");
        grid.Call("Update");
        EXPECT_EQ(SourceRows(), expected);
        grid.Release();
    }
}

TEST_P(RowEditing, AddNewWritesWhatIsStillInTheEditor) {
    HostedControl& grid = Edit(2, {{"AllowAddNew", true}});
    Enter(grid, "typed");
    grid.Call("AddNew");
    grid.Call("CancelUpdate");
    EXPECT_EQ(SourceRows()[0][0], "typed");
}

// The source stands on the new row once it has begun it, so the grid goes there even where a handler refuses the move
// or moves elsewhere, and what is typed there is the new row.
TEST_P(RowEditing, AddNewReachesTheNewRowWhateverTheHandlerDoes) {
    for (const bool movesElsewhere : {false, true}) {
        HostedControl& grid = Edit(4, {{"AllowAddNew", true}});
        grid.Put("Row", 1);
        bool moved = false;
        grid.On("BeforeRowColChange", [&](const FiredEvent& event) {
            event.Cancel();
            if (movesElsewhere && !std::exchange(moved, true)) grid.Put("Row", 0);
        });
        grid.Call("AddNew");
        grid.On("BeforeRowColChange", {});
        EXPECT_EQ(grid.Call("IsAddRow"), true) << movesElsewhere;
        EXPECT_EQ(grid.Get("Row"), 4) << movesElsewhere;
        for (const int slot : {0, 1}) EXPECT_EQ(TextInSlot(grid, slot), CellName(slot, 0)) << movesElsewhere;
        grid.Get("Columns", 0).Put("Text", "new");
        grid.Call("Update");
        TextRows expected = NumberedRows(4, 2);
        expected.push_back({"new", ""});
        EXPECT_EQ(SourceRows(), expected) << movesElsewhere;
        grid.Release();
    }
}

// A handler of BeforeColUpdate that writes the row sees the text being accepted as the cell's, but the text that the
// edit began from is still the one that undoing the row's edits gives back, also where the write fails: a text that
// is no number cannot be written into a numeric column of the control's own rows.
TEST_P(RowEditing, UndoingAnEditThatAHandlerWroteWhileItWasAcceptedShowsWhatTheRowHolds) {
    for (const bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "Tab" : "focus lost");
        HostedControl& grid = Edit();
        grid.Get("Columns", 0).Put("DataType", int{VT_I4});
        EditorOf(grid).Send(EM_SETSEL, 0, -1);
        user::Type("x");
        bool written = false;
        grid.On("BeforeColUpdate", [&](const FiredEvent&) {
            if (!std::exchange(written, true)) grid.Call("Update");
        });
        grid.On("UpdateError", [](const FiredEvent& event) { event.Cancel(); });
        if (byKey)
            user::Press(VK_TAB);
        else
            form.TakeFocus(), user::Pump();
        grid.On("BeforeColUpdate", {});
        grid.Put("DataChanged", false);
        const std::string held = SourceRows()[0][0];
        EXPECT_EQ(held, IsOutsideCursor() ? "x" : "r0c0");
        EXPECT_EQ(grid.Get("Columns", 0).Get("Text"), held);
        EXPECT_EQ(TextInSlot(grid, 0), held);
        grid.Release();
    }
}

// A row that AddNew began is written as it is when the grid moves on to the next new row, and shows as it is written.
TEST_P(RowEditing, MovingOnFromAnUntouchedNewRowShowsItWritten) {
    HostedControl& grid = Edit(4, {{"AllowAddNew", true}});
    grid.Call("AddNew");
    user::Press(VK_DOWN);
    TextRows expected = NumberedRows(4, 2);
    expected.push_back({"", ""});
    EXPECT_EQ(SourceRows(), expected);
    EXPECT_EQ(grid.Call("IsAddRow"), true);
    EXPECT_EQ(grid.Get("Row"), 5);
    EXPECT_EQ(TextInSlot(grid, 4), "");
    EXPECT_EQ(grid.Get("Columns", 1).Call("CellText", grid.Call("RowBookmark", 4)), "");
    EXPECT_EQ(grid.Get("Columns", 0).Call("CellText", grid.Call("RowBookmark", 3)), "r3c0");
}

// The row written from the add-new row takes the slot that showed it, above the next add-new row.
TEST_P(RowEditing, AddNewFromTheAddNewRowShowsTheRowThatItWrote) {
    HostedControl& grid = Edit(1, {{"AllowAddNew", true}});
    grid.Put("Row", 1);
    Enter(grid, "typed");
    grid.Call("AddNew");
    EXPECT_EQ(SourceRows().size(), 2u);
    EXPECT_EQ(grid.Get("Row"), 2);
    EXPECT_EQ(TextInSlot(grid, 1), "typed");
    grid.Put("Row", 1);
    EXPECT_EQ(grid.Get("Bookmark").Describe(), grid.Call("RowBookmark", 1).Describe());
    EXPECT_EQ(grid.Get("Columns", 0).Get("Text").Text(), "typed");
}

// A handler of the write of a new row, typed into or begun by AddNew, may begin the next one, which is where the move
// that wrote it goes: the grid stays on that row, which writes nothing until something is put there.
TEST_P(RowEditing, ANewRowThatAHandlerBeginsAsTheLastOneIsWrittenIsWhereTheMoveEnds) {
    for (const bool typed : {true, false}) {
        SCOPED_TRACE(typed ? "typed" : "begun by AddNew");
        HostedControl& grid = Edit(2, {{"AllowAddNew", true}});
        grid.Put("Row", 2);
        if (typed) {
            user::Type("x");
        } else {
            grid.Call("AddNew");
        }
        bool begun = false;
        grid.On("AfterInsert", [&](const FiredEvent&) {
            if (!std::exchange(begun, true)) grid.Call("AddNew");
        });
        user::Press(VK_DOWN);
        ASSERT_TRUE(begun);
        TextRows expected = NumberedRows(2, 2);
        expected.push_back({typed ? "x" : "", ""});
        EXPECT_EQ(SourceRows(), expected);
        EXPECT_TRUE(grid.Call("IsAddRow").Bool());
        EXPECT_EQ(grid.Get("Row"), 3);
        EXPECT_EQ(TextInSlot(grid, 2), expected[2][0]);
        grid.Get("Columns").Item(0).Put("Text", "y");
        grid.Call("Update");
        expected.push_back({"y", ""});
        EXPECT_EQ(SourceRows(), expected);
        grid.Release();
    }
}

// A handler of the write that leaving an edited row makes may edit the row again. That edit is the row's, and the grid
// stays with it, as when BeforeRowColChange is cancelled: the edit went along to the row reached otherwise, where
// undoing it put back the texts of the row left, and the next write went there.
TEST_P(RowEditing, AnEditThatAHandlerOfTheWriteBeginsKeepsTheGridOnItsRow) {
    const struct {
        const char* how;
        std::function<void(HostedControl&)> leave;
    } cases[] = {
        {"MoveRecords", [](HostedControl& grid) { grid.Call("MoveRecords", 3); }},
        {"Down", [](HostedControl&) { user::Press(VK_DOWN); }},
        {"Row", [](HostedControl& grid) { grid.Put("Row", 3); }},
        {"to the add-new row", [](HostedControl& grid) { grid.Put("Row", 6); }},
        {"AddNew", [](HostedControl& grid) { grid.Call("AddNew"); }},
    };
    for (const auto& leaving : cases) {
        SCOPED_TRACE(leaving.how);
        HostedControl& grid = Edit(6, {{"AllowAddNew", true}});
        const Value firstRow = grid.Get("Bookmark");
        EditorOf(grid).Send(EM_SETSEL, 0, -1);
        user::Type("x");
        bool again = false;
        grid.On("AfterUpdate", [&](const FiredEvent&) {
            if (!std::exchange(again, true)) user::Type("y");
        });
        leaving.leave(grid);
        EXPECT_EQ(SourceRows()[0][0], "x");
        EXPECT_EQ(grid.Get("Row"), 0);
        EXPECT_EQ(grid.Get("Bookmark"), firstRow);
        EXPECT_TRUE(grid.Get("DataChanged").Bool());
        EXPECT_EQ(grid.Get("Columns", 0).Get("Text"), "yx");

        leaving.leave(grid);
        EXPECT_EQ(SourceRows()[0][0], "yx");
        EXPECT_FALSE(grid.Get("DataChanged").Bool());
        EXPECT_NE(grid.Get("Row"), 0);
        grid.Release();
    }
}

// A new row that AddNew began and that nothing was put into is given up when the grid leaves it, however it leaves:
// the grid counts the rows that the source holds, so that nothing is shown, or can be clicked, past its add-new row.
TEST_P(RowEditing, AnUntouchedNewRowThatAddNewBeganIsNoLongerCountedOnceLeft) {
    const struct {
        const char* how;
        std::function<void(HostedControl&)> leave;
    } cases[] = {
        {"Up", [](HostedControl&) { user::Press(VK_UP); }},
        {"a click", [](HostedControl& grid) { user::Click(CellSpot(grid, 1, 1)); }},
        {"Row", [](HostedControl& grid) { grid.Put("Row", 1); }},
    };
    for (const auto& leaving : cases) {
        SCOPED_TRACE(leaving.how);
        HostedControl& grid = Edit(3, {{"AllowAddNew", true}});
        grid.Call("AddNew");
        ASSERT_TRUE(grid.Call("IsAddRow").Bool());
        leaving.leave(grid);
        EXPECT_FALSE(grid.Call("IsAddRow").Bool());
        EXPECT_EQ(SourceRows(), NumberedRows(3, 2));
        EXPECT_EQ(grid.Get("Rows"), 3);
        EXPECT_EQ(grid.Call("RowBookmark", grid.Get("Row")), grid.Get("Bookmark"));
        // The slot below the add-new row holds nothing to go to.
        user::Click(CellSpot(grid, 4, 1));
        EXPECT_EQ(grid.Call("RowBookmark", grid.Get("Row")), grid.Get("Bookmark"));
        EXPECT_LE(grid.Get("Row").Int(), 3);
        EXPECT_EQ(SourceRows(), NumberedRows(3, 2));
        grid.Release();
    }
}

TEST_P(RowEditing, APageUpFromTheAddNewRowIsCountedFromThere) {
    HostedControl& grid = Edit(30, {{"AllowAddNew", true}});
    grid.Call("Scroll", 0, 25);
    int lastSlot = 0;
    while (TextInSlot(grid, lastSlot) != "r29c0") ASSERT_LT(++lastSlot, 30);
    grid.Put("Row", lastSlot + 1);
    grid.Call("Scroll", 0, -30);
    user::Press(VK_PRIOR);
    // A page has one row more when the last slot shows a part of one.
    const int row = std::stoi(grid.Get("Columns", 0).Get("Text").Text().substr(1));
    EXPECT_NEAR(row, 30 - grid.Get("VisibleRows").Int() + 0.5, 0.5);
    Enter(grid, "here");
    grid.Call("Update");
    EXPECT_EQ(SourceRows()[row], (Texts{"here", CellName(row, 1)}));
}

TEST_P(RowEditing, AfterDeletingTheFirstRowTheKeysAndTheSourceAgree) {
    HostedControl& grid = Edit(30, {{"AllowDelete", true}});
    Select(grid, {0});
    user::Press(VK_DELETE);
    grid.Focus();
    user::Press(VK_END, kCtrl);
    Enter(grid, "last");
    grid.Call("Update");
    EXPECT_EQ(SourceRows().back(), (Texts{"r29c0", "last"}));
}

TEST_P(RowEditing, DeletingLeavesAHiddenGridHidden) {
    HostedControl& grid = Edit(3, {{"AllowDelete", true}});
    Select(grid, {1});
    grid.Window().Show(SW_HIDE);
    grid.Call("DeleteSelected");
    EXPECT_EQ(SourceRows().size(), 2U);
    EXPECT_FALSE(grid.Window().IsVisible());
}

TEST_P(RowEditing, DeleteAsksAndThenRemovesTheSelectedRow) {
    HostedControl& grid = Edit(3, {{"AllowDelete", true}});
    Select(grid, {1});
    boxes.Answer(IDNO);
    user::Press(VK_DELETE);
    EXPECT_EQ(grid.Events().TakeNames(), (Texts{"KeyDown", "BeforeDelete"}));
    EXPECT_EQ(boxes.Texts(),
              Texts{"You have selected 1 row for deletion.\nChoose Yes to delete the row or No to exit."});
    EXPECT_EQ(SourceRows().size(), 3U);

    grid.Focus();
    grid.On("BeforeDelete", [](const FiredEvent& event) { event.Set("DispPromptMsg", 0); });
    user::Press(VK_DELETE);
    EXPECT_EQ(boxes.Shown().size(), 1U);
    EXPECT_EQ(grid.Events().Count("AfterDelete"), 1);
    EXPECT_EQ(SourceRows(), (TextRows{{"r0c0", "r0c1"}, {"r2c0", "r2c1"}}));
    EXPECT_EQ(grid.Get("SelBookmarks").Get("Count"), 0);
}

TEST_P(RowEditing, SeveralRowsAreDeletedInTheOrderOfTheirSelection) {
    HostedControl& grid = Edit(4, {{"AllowDelete", true}});
    Select(grid, {0, 3, 1});
    user::Press(VK_DELETE);
    ASSERT_EQ(boxes.Shown().size(), 1U);
    EXPECT_TRUE(boxes.Texts()[0].starts_with("You have selected 3 rows"));
    EXPECT_EQ(SourceRows(), (TextRows{{"r2c0", "r2c1"}}));
}

TEST_P(RowEditing, ARowThatIsScrolledOffTheScreenKeepsItsOwnTexts) {
    HostedControl& grid = Edit(60);
    grid.Call("MoveNext");
    grid.Call("Scroll", 0, 30);
    grid.Get("Columns").Item(1).Put("Text", "far");
    grid.Call("Scroll", 0, -30);
    EXPECT_EQ(grid.Get("Columns").Item(0).Get("Text"), "r1c0");
    EXPECT_EQ(grid.Get("Columns").Item(1).Get("Text"), "far");

    grid.Put("Col", 0);
    grid.Call("Scroll", 0, 30);
    Enter(grid, "away");
    grid.Call("Update");
    EXPECT_EQ(SourceRows()[1], (Texts{"away", "far"}));
}

// A new row written while it is scrolled off the screen leaves the grid where the source stands, as one on the screen
// would: the own rows stand on the new row, and an outside source returns to the row that it was on. The columns read
// that row, and the next edit goes into it.
TEST_P(RowEditing, ANewRowWrittenOffTheScreenLeavesTheGridWhereTheSourceStands) {
    HostedControl& grid = Edit(30, {{"AllowAddNew", true}});
    grid.Call("MoveLast");
    user::Press(VK_DOWN);
    ASSERT_TRUE(grid.Call("IsAddRow").Bool());
    grid.Put("Col", 0);
    user::Pump();
    user::Type("new");
    grid.Call("Scroll", 0, -20);
    ASSERT_EQ(grid.Get("Row"), -1);

    grid.Call("Update");
    TextRows expected = NumberedRows(30, 2);
    expected.push_back({"new", ""});
    const int row = IsOutsideCursor() ? 29 : 30;
    const Value columns = grid.Get("Columns");
    EXPECT_EQ(columns.Item(0).Call("CellText", grid.Get("Bookmark")), expected[row][0]);
    EXPECT_EQ(columns.Item(0).Get("Text"), expected[row][0]);
    columns.Item(1).Put("Text", expected[row][1] = "more");
    grid.Call("Update");
    EXPECT_EQ(SourceRows(), expected);
}

// Each column keeps its field when it goes to another group, and so the row keeps its edit: what is still being typed
// in the column that moves, and what was put into another.
TEST_P(RowEditing, AColumnThatMovesToAnotherGroupKeepsThePendingEdit) {
    for (const int moved : {0, 1}) {
        SCOPED_TRACE(moved);
        HostedControl& grid = Edit(3);
        PutInTwoGroups(grid);
        Enter(grid, "typed");
        grid.Get("Columns").Item(1).Put("Text", "put");
        grid.Get("Columns").Item(moved).Put("Position", 1 - moved);
        EXPECT_TRUE(grid.Get("RowChanged").Bool());
        grid.Call("Update");
        EXPECT_EQ(SourceRows()[0], (Texts{"typed", "put"}));
        grid.Release();
    }
}

// A change of the layout that binds the columns anew gives up the edit of the row, and with it what the row shows:
// every column reads the row as the source has it, and Update writes nothing.
TEST_P(RowEditing, ALayoutThatIsBoundAnewShowsTheRowWithoutItsGivenUpEdit) {
    using Change = void (*)(const HostedControl&);
    const std::pair<const char*, Change> changes[] = {
        {"a group for the columns", [](const HostedControl& grid) { grid.Get("Groups").Call("Add", 0); }},
        {"a new column", [](const HostedControl& grid) { grid.Get("Columns").Call("Add", 2); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        HostedControl& grid = Edit(3);
        EditorOf(grid).Send(EM_SETSEL, 0, 0);
        user::Type(" ");
        grid.Get("Columns").Item(1).Put("Text", "put");
        ASSERT_TRUE(grid.Get("DataChanged").Bool());

        change(grid);
        EXPECT_FALSE(grid.Get("DataChanged").Bool());
        const Value bookmark = grid.Get("Bookmark");
        for (const int column : {0, 1}) {
            EXPECT_EQ(grid.Get("Columns").Item(column).Get("Text"), CellName(0, column));
            EXPECT_EQ(grid.Get("Columns").Item(column).Call("CellText", bookmark), CellName(0, column));
        }
        grid.Call("Update");
        Texts written = SourceRows()[0];
        written.resize(2);
        EXPECT_EQ(written, NumberedRows(1, 2)[0]);
        grid.Release();
    }
}

// However a column moves, it shows the field that it names, and what is typed in it goes back into that field, in a
// row that is changed and in one that is added. The unbound host is given the caption of that column as well.
TEST_P(RowEditing, AMovedColumnShowsAndWritesItsOwnField) {
    using Move = void (*)(HostedControl&, const Value&);
    const std::pair<const char*, Move> moves[] = {
        {"Group", [](HostedControl&, const Value& column) { column.Put("Group", 1); }},
        {"Position", [](HostedControl&, const Value& column) { column.Put("Position", 2); }},
        {"drag", [](HostedControl& grid, const Value&) { user::Drag(HeadingSpot(grid, 0), HeadingSpot(grid, 2)); }},
        {"swap",
         [](HostedControl& grid, const Value& column) {
             constexpr int kButtonMiddle = 7;
             const Spot heading = HeadingSpot(grid, 0);
             user::Click(heading);
             user::Click(
                 grid.At(column.Get("Left").Int() + column.Get("Width").Int() - kButtonMiddle - 2, heading.point.y));
             user::Choose(InCellComboOf(grid), 2);
         }},
    };
    for (const auto& [name, move] : moves) {
        SCOPED_TRACE(name);
        HostedControl& grid = Add(ControlType::Grid, NumberedRows(3, 3),
                                  {{"AllowColumnMoving", Relocate::Anywhere},
                                   {"AllowColumnSwapping", Relocate::Anywhere},
                                   {"AllowAddNew", true}});
        grid.Get("Groups").Call("Add", 0);
        grid.Get("Groups").Call("Add", 1);
        grid.Get("Columns").Item(2).Put("Group", 1);
        const Value first = grid.Get("Columns").Item(0);
        move(grid, first);
        user::Pump();
        ASSERT_EQ(first.Get("Group"), 1);

        const Value columns = grid.Get("Columns");
        for (int index = 0; index < columns.Get("Count").Int(); ++index) {
            const Value column = columns.Item(index);
            const std::string field = column.Get("DataField").Text();
            EXPECT_EQ(column.Get("Text"), "r0c" + field.substr(field.size() - 1)) << field;
        }
        first.Put("Text", "typed");
        grid.Call("Update");
        EXPECT_EQ(SourceRows()[0], (Texts{"typed", "r0c1", "r0c2"}));
        grid.Call("Refresh");
        user::Pump();
        EXPECT_EQ(first.Get("Text"), "typed");

        grid.Put("Row", 3);
        first.Put("Text", "added");
        grid.Call("Update");
        EXPECT_EQ(SourceRows().back(), (Texts{"added", "", ""}));

        if (GetParam() == RowSource::Unbound) {
            Value named;
            grid.On("UnboundWriteData", [&](const FiredEvent& event) { named = event["RowBuf"].Get("ColumnName", 0); });
            grid.Put("Row", 0);
            first.Put("Text", "named");
            grid.Call("Update");
            EXPECT_EQ(named, first.Get("Caption"));
        }
        grid.Release();
    }
}

// A handler that gives the edit up while the columns are read again has the last word. When it then goes to another
// row, on the screen or off it, that row shows its own values, and what is typed there next is written to it.
TEST_P(RowEditing, AnEditThatAHandlerCancelsWhileAColumnMovesStaysCancelled) {
    using Move = void (*)(HostedControl&, const Value& thirdRow);
    const std::pair<const char*, std::pair<Move, int>> moves[] = {
        {"stays", {[](HostedControl&, const Value&) {}, 0}},
        {"Row", {[](HostedControl& grid, const Value&) { grid.Put("Row", 2); }, 2}},
        {"Bookmark", {[](HostedControl& grid, const Value& thirdRow) { grid.Put("Bookmark", thirdRow); }, 2}},
        {"MoveNext", {[](HostedControl& grid, const Value&) { grid.Call("MoveNext"); }, 1}},
        {"MoveRecords", {[](HostedControl& grid, const Value&) { grid.Call("MoveRecords", 20); }, 20}},
    };
    for (const auto& [name, move] : moves) {
        SCOPED_TRACE(name);
        const auto [go, row] = move;
        HostedControl& grid = Edit(30);
        const Value thirdRow = grid.Call("RowBookmark", 2);
        PutInTwoGroups(grid);
        user::Pump();
        EditorOf(grid).Send(EM_SETSEL, 0, -1);
        user::Type("x");
        bool cancelled = false;
        const auto giveUp = [&, go = go] {
            if (std::exchange(cancelled, true)) return;
            grid.Call("CancelUpdate");
            go(grid, thirdRow);
        };
        grid.On("RowLoaded", [&](const FiredEvent&) { giveUp(); });
        if (GetParam() == RowSource::Unbound) {
            grid.On("UnboundReadData", [&](const FiredEvent& event) {
                SupplyUnboundRows(Table().Data(), event);
                giveUp();
            });
        }
        grid.Get("Columns").Item(0).Put("Group", 1);
        ASSERT_TRUE(cancelled);
        EXPECT_FALSE(grid.Get("DataChanged").Bool());
        EXPECT_FALSE(grid.Get("RowChanged").Bool());
        EXPECT_EQ(grid.Call("RowBookmark", grid.Get("Row")), grid.Get("Bookmark"));
        EXPECT_EQ(EditorOf(grid).Text(), CellName(row, 0));
        EXPECT_EQ(grid.Get("Columns").Item(0).Get("Text"), CellName(row, 0));
        EXPECT_EQ(grid.Get("Columns").Item(1).Get("Text"), CellName(row, 1));
        grid.Call("Update");
        EXPECT_EQ(SourceRows()[0], (Texts{"r0c0", "r0c1"}));

        EXPECT_TRUE(EditorOf(grid).HasFocus());
        EditorOf(grid).Send(EM_SETSEL, 0, -1);
        user::Type("y");
        EXPECT_TRUE(grid.Get("RowChanged").Bool());
        grid.Call("Update");
        EXPECT_EQ(SourceRows()[row], (Texts{"y", CellName(row, 1)}));
        EditorOf(grid).Send(EM_SETSEL, 0, -1);
        user::Type("z");
        user::Press(VK_DOWN);
        EXPECT_EQ(SourceRows()[row], (Texts{"z", CellName(row, 1)}));
        grid.Release();
    }
}

// Moving a column hides the editor for a moment. What the user types next, without clicking, still goes into the
// current cell, and from there to the source on Update or on leaving the row. A move that the host makes while the
// user is elsewhere takes the focus from nobody.
TEST_P(RowEditing, KeysTypedAfterAColumnMovesGoToTheCurrentCell) {
    struct Case {
        const char* name;
        bool inGroups;
        void (*move)(HostedControl&);
    };
    const Case moves[] = {
        {"Group", true, [](HostedControl& grid) { grid.Get("Columns").Item(0).Put("Group", 1); }},
        {"Position", false, [](HostedControl& grid) { grid.Get("Columns").Item(0).Put("Position", 1); }},
    };
    for (const Case& move : moves) {
        for (const bool byUpdate : {true, false}) {
            SCOPED_TRACE(testing::Message() << move.name << (byUpdate ? ", Update" : ", Down"));
            HostedControl& grid = Edit();
            grid.Events().Ignore({"MouseDown", "MouseMove", "MouseUp", "Click", "SelChange"});
            if (move.inGroups) {
                PutInTwoGroups(grid);
                user::Pump();
            }
            EditorOf(grid).Send(EM_SETSEL, 0, -1);
            user::Type("x");
            move.move(grid);
            user::Pump();
            EXPECT_EQ(grid.Get("Columns").Item(0).Get(move.inGroups ? "Group" : "Position"), 1);
            EXPECT_TRUE(EditorOf(grid).HasFocus());
            user::Type("y");
            EXPECT_EQ(grid.Get("Columns").Item(0).Get("Text"), "xy");
            if (byUpdate) {
                grid.Call("Update");
            } else {
                user::Press(VK_DOWN);
            }
            EXPECT_EQ(SourceRows()[0], (Texts{"xy", "r0c1"}));
            EXPECT_EQ(grid.Get("Row"), byUpdate ? 0 : 1);
            grid.Release();
        }
    }

    HostedControl& grid = Edit();
    form.TakeFocus();
    grid.Get("Columns").Item(0).Put("Position", 1);
    EXPECT_FALSE(EditorOf(grid).HasFocus());
    EXPECT_FALSE(grid.Window().HasFocus());
}

// A press on a heading puts the editor away, and a column move that follows, by the user or the host, leaves it there
// until the user goes back into a cell.
TEST_P(RowEditing, AnEditorThatAHeadingPressPutAwayStaysAwayAfterAColumnMove) {
    const std::pair<const char*, void (*)(HostedControl&)> moves[] = {
        {"Position",
         [](HostedControl& grid) {
             user::Click(HeadingSpot(grid, 1));
             grid.Get("Columns").Item(0).Put("Position", 1);
         }},
        {"drag", [](HostedControl& grid) { user::Drag(HeadingSpot(grid, 0), HeadingSpot(grid, 1)); }},
    };
    for (const auto& [name, move] : moves) {
        SCOPED_TRACE(name);
        HostedControl& grid = Edit();
        EditorOf(grid).Send(EM_SETSEL, 0, -1);
        user::Type("x");
        move(grid);
        user::Pump();
        EXPECT_EQ(grid.Get("Columns").Item(0).Get("Position"), 1);
        EXPECT_FALSE(EditorOf(grid).IsVisible());
        EXPECT_TRUE(grid.Window().HasFocus());
        user::Type("y");
        EXPECT_EQ(grid.Get("Columns").Item(0).Get("Text"), "x");

        user::Click(CellSpot(grid, 0, 1));
        EXPECT_TRUE(EditorOf(grid).HasFocus());
        grid.Call("Update");
        EXPECT_EQ(SourceRows()[0], (Texts{"x", "r0c1"}));
        grid.Release();
    }
}

// The columns after a removed one keep their fields, and the last field is still read and written.
TEST_P(RowEditing, AColumnAfterARemovedOneKeepsItsField) {
    HostedControl& grid = Add(ControlType::Grid, NumberedRows(3, 3));
    grid.Get("Columns").Call("Remove", 0);
    const Value last = grid.Get("Columns").Item(1);
    ASSERT_EQ(last.Get("DataField"), "Column 2");
    EXPECT_EQ(last.Get("Text"), "r0c2");
    last.Put("Text", "typed");
    grid.Call("Update");
    grid.Call("Refresh");
    EXPECT_EQ(last.Get("Text"), "typed");
    if (GetParam() != RowSource::AddItem) {
        EXPECT_EQ(SourceRows()[0].at(2), "typed");
    }
}

// Whatever a handler does, the sanitizers find nothing, and the edit lands in no other row.
TEST_P(RowEditing, HandlersMayPullTheGridApartInTheMiddleOfAnEdit) {
    using Deed = void (*)(HostedControl&);
    const std::pair<const char*, Deed> deeds[] = {
        {"remove the column", [](HostedControl& grid) { grid.Get("Columns").Call("Remove", 0); }},
        {"remove all columns", [](HostedControl& grid) { grid.Get("Columns").Call("RemoveAll"); }},
        {"rebind", [](HostedControl& grid) { grid.Call("ReBind"); }},
        {"change the mode", [](HostedControl& grid) { grid.Put("DataMode", grid.Get("DataMode") == 2 ? 1 : 2); }},
        {"move", [](HostedControl& grid) { grid.Call("MoveLast"); }},
        {"cancel the update", [](HostedControl& grid) { grid.Call("CancelUpdate"); }},
        {"release", [](HostedControl& grid) { grid.Release(); }},
    };
    for (const char* event : {"KeyPress", "Change", "BeforeRowColChange", "BeforeColUpdate", "AfterColUpdate",
                              "BeforeUpdate", "AfterUpdate", "RowColChange"}) {
        for (const auto& [name, deed] : deeds) {
            SCOPED_TRACE(std::string(event) + ": " + name);
            HostedControl& grid = Edit();
            bool done = false;
            grid.On(event, [&, deed = deed](const FiredEvent&) {
                if (!std::exchange(done, true)) ErrorOf([&] { deed(grid); });
            });
            user::Type("x");
            user::Press(VK_TAB);
            user::Press(VK_DOWN);
            EXPECT_TRUE(done);
            TextRows rows = Table().Rows();
            rows.at(0) = NumberedRows(1, 2)[0];
            EXPECT_EQ(rows, NumberedRows(4, 2));
            grid.Release();
        }
    }
}

class OutsideCursorEditing : public RowEditing {};
INSTANTIATE_TEST_SUITE_P(, OutsideCursorEditing, testing::Values(RowSource::CursorInOrder),
                         testing::PrintToStringParamName());

constexpr auto kRefused = static_cast<HRESULT>(0x80041234);

TEST_P(OutsideCursorEditing, ASourceThatRefusesToBeginLeavesTheRowAlone) {
    HostedControl& grid = Edit();
    Table().Data().failures["BeginUpdate"] = kRefused;
    grid.Get("Columns").Item(1).Put("Text", "new");
    EXPECT_EQ(grid.Events().Take(), Texts{"Error(4660, -1)"});
    EXPECT_EQ(boxes.Texts(), Texts{"The database has returned error -2147216844. There is no error text available."});
    EXPECT_EQ(grid.Get("Columns").Item(1).Get("Text"), "r0c1");
    grid.On("Error", [](const FiredEvent& event) { event.Set("Response", 0); });
    grid.Get("Columns").Item(1).Put("Text", "new");
    EXPECT_EQ(boxes.Shown().size(), 1U);
    EXPECT_FALSE(grid.Get("RowChanged").Bool());

    Table().Data().failures["BeginUpdate"] = kCursorUpdateInProgress;
    grid.Get("Columns").Item(1).Put("Text", "new");
    EXPECT_TRUE(grid.Get("RowChanged").Bool());
}

TEST_P(OutsideCursorEditing, AFailedWriteKeepsTheEditForTheNextTry) {
    HostedControl& grid = Edit();
    grid.Events().Ignore({"BeforeRowColChange", "RowColChange", "BeforeColUpdate", "AfterColUpdate"});
    int row = 0;
    for (const auto& [call, report] : {std::pair{"SetColumn", "UpdateError"}, {"Update", "Error"}}) {
        SCOPED_TRACE(call);
        Enter(grid, "new");
        Table().Data().failures[call] = kRefused;
        grid.Put("Row", row + 1);
        EXPECT_EQ(grid.Events().TakeNames(), (Texts{"BeforeUpdate", report, "AfterUpdate"}));
        EXPECT_EQ(grid.Get("Row"), row);
        EXPECT_TRUE(grid.Get("RowChanged").Bool());
        EXPECT_EQ(EditorOf(grid).Text(), "new");

        Table().Data().failures.clear();
        grid.Put("Row", row + 1);
        EXPECT_EQ(SourceRows()[row++][0], "new");
    }
}

TEST_P(OutsideCursorEditing, AFailedUpdateIsDescribedAndRevertsOnlyItsOwnEditWhenTheFocusReturns) {
    HostedControl& grid = Edit();
    const auto failToWrite = [&] {
        Enter(grid, "refused");
        Table().Data().failures["Update"] = kRefused;
        grid.Call("Update");
        Table().Data().failures.clear();
    };
    const auto leaveAndReturn = [&] {
        form.TakeFocus();
        grid.Focus();
    };
    Table().Data().errorDescription = "The key is taken.";
    failToWrite();
    EXPECT_EQ(boxes.Texts(), Texts{"The key is taken."});
    EXPECT_EQ(EditorOf(grid).Text(), "refused");
    leaveAndReturn();
    EXPECT_EQ(EditorOf(grid).Text(), "r0c0");

    for (const bool editsAgain : {false, true}) {
        failToWrite();
        user::Press(VK_DOWN);
        if (editsAgain) Enter(grid, "later");
        leaveAndReturn();
        EXPECT_EQ(grid.Get("RowChanged"), editsAgain);
    }
    EXPECT_EQ(EditorOf(grid).Text(), "later");
}

TEST_P(OutsideCursorEditing, NullableDecidesHowAnEmptyTextIsWritten) {
    HostedControl& grid = Edit();
    int row = 0;
    for (const auto& [nullable, type] : {std::pair{ColumnNullable::Null, VT_NULL},
                                         {ColumnNullable::EmptyString, VT_BSTR},
                                         {ColumnNullable::Automatic, VT_BSTR}}) {
        grid.Get("Columns").Item(0).Put("Nullable", nullable);
        Enter(grid, "");
        grid.Put("Row", ++row);
        EXPECT_EQ(Table().Data().lastWrittenType, type);
    }
}

TEST_P(OutsideCursorEditing, AFailedDeletionStopsAndIsReportedWithoutADescriptionToo) {
    HostedControl& grid = Edit(4, {{"AllowDelete", true}});
    for (const char* call : {"Delete", "Move"}) {
        SCOPED_TRACE(call);
        grid.Focus();
        Select(grid, {2, 3});
        Table().Data().failures = {{call, kRefused}};
        user::Press(VK_DELETE);
        EXPECT_EQ(Table().Data().calls["Delete"], 1);
        EXPECT_EQ(boxes.Shown().back().caption, "Delete Rows");
        EXPECT_TRUE(boxes.Texts().back().starts_with("The database has returned error"));
        EXPECT_EQ(SourceRows().size(), 4U);
    }
}

TEST_P(OutsideCursorEditing, AnAutomationCursorThatIsFetchedByBookmarkDeletesOnlySingleRows) {
    const DataTable table(NumberedRows(3, 2), 2, {.byBookmark = true, .dispatch = true});
    HostedControl& grid = form.Add(ControlType::Grid, {{"AllowDelete", true}});
    table.Bind(grid);
    grid.Focus();
    Select(grid, {0, 1});
    user::Press(VK_DELETE);
    EXPECT_EQ(grid.Events().Count("Error"), 1);
    EXPECT_EQ(boxes.Texts(), Texts{"This data source does not support\nthe deletion of multiple rows."});
    EXPECT_EQ(table.Rows().size(), 3U);
    grid.Release();
}

}  // namespace
}  // namespace lattix::test
