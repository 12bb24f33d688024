#include "support/grid_fixture.h"
#include "support/row_sources.h"

namespace lattix::test {
namespace {

class OutsideCursor : public GridTest {
protected:
    HostedControl& Bind(const DataTable& table) {
        HostedControl& grid = form_.Add(ControlType::Grid);
        table.Bind(grid);
        user::Pump();
        grid.Events().Clear();
        return grid;
    }

    static Value ColumnOf(const HostedControl& grid, int index) { return grid.Get("Columns").Item(index); }
};

TEST_F(OutsideCursor, ALoadedGridAsksItsContainerForTheCursor) {
    const DataTable table(NumberedRows(50, 2), 2);
    HostedControl& grid = form_.Create(ControlType::Grid, [&](Site& site) { table.OfferTo(site); });
    grid.Host().Load(Design(ControlType::Grid, [](HostedControl&) {}));
    grid.Connect();
    grid.Show();
    EXPECT_EQ(grid.Events().Count("InitColumnProps"), 1);
    EXPECT_EQ(grid.Get("Rows"), 50);
    EXPECT_EQ(ColumnOf(grid, 1).Get("Text"), "r0c1");
    table.MoveTo(30);
    EXPECT_EQ(ColumnOf(grid, 1).Get("Text"), "r30c1");
    grid.Release();
    EXPECT_EQ(table.Data().connections, 0);
}

TEST_F(OutsideCursor, ALoadedListAsksItsContainerForTheCursor) {
    for (const ControlType type : {ControlType::Combo, ControlType::DropDown}) {
        const DataTable table(NumberedRows(50, 2), 2);
        HostedControl& list = form_.Create(type, [&](Site& site) { table.OfferTo(site); });
        list.Host().Load(Design(type, [](HostedControl&) {}));
        list.Connect();
        list.Show();
        EXPECT_EQ(list.Events().Count("InitColumnProps"), 1);
        EXPECT_EQ(list.Get("Rows"), 50);
        EXPECT_EQ(ColumnOf(list, 1).Get("Text"), "r0c1");
        list.Release();
        EXPECT_EQ(table.Data().connections, 0);
    }
}

TEST_F(OutsideCursor, ARefusedBatchIsAskedForOnceMore) {
    const DataTable table(NumberedRows(50, 1), 1);
    HostedControl& grid = Bind(table);
    table.Data().calls.clear();
    table.Data().failures["Clone.GetNextRows"] = kCursorFetchAgain;
    grid.Call("Refresh");
    EXPECT_EQ(table.Data().calls["Clone.GetNextRows"], 2);
    table.Data().failures.clear();
    grid.Call("Refresh");
    EXPECT_EQ(ColumnOf(grid, 0).Get("Text"), "r0c0");
}

TEST_F(OutsideCursor, ANewRowStartsWithTheDefaultsOfTheSource) {
    for (const bool useDefaults : {true, false}) {
        const DataTable table(NumberedRows(3, 2), 2);
        table.Data().defaults = {"", "standard"};
        HostedControl& grid = Bind(table);
        grid.Put("AllowAddNew", true);
        grid.Put("UseDefaults", useDefaults);
        grid.Call("AddNew");
        EXPECT_EQ(ColumnOf(grid, 1).Get("Text"), useDefaults ? "standard" : "");
        grid.Release();
    }
}

TEST_F(OutsideCursor, AFailedChangeOfTheFieldsStartsTheLayoutAnew) {
    const DataTable table(NumberedRows(3, 2), 2);
    HostedControl& grid = Bind(table);
    ColumnOf(grid, 0).Put("Caption", "Mine");
    DBNOTIFYREASON reason{NotifyReason::Refresh, {}, {}};
    Query<INotifyDBEvents>(grid.Raw().pdispVal)->FailedToDo(kMetadataChanged, 1, &reason);
    EXPECT_EQ(grid.Get("DataMode"), DataMode::Bound);
    EXPECT_EQ(ColumnOf(grid, 0).Get("Caption"), "Column 0");
    EXPECT_EQ(ColumnOf(grid, 1).Get("Text"), "r0c1");
    EXPECT_EQ(table.Data().connections, 1);
}

TEST_F(OutsideCursor, FieldsGiveTheColumnsTheirTypeLengthAndFormat) {
    const std::string memo(600, 'm');
    const DataTable table({{"a", "1.5", "7", "bytes", memo}}, 0);
    table.Data().fields = {TableField(0, "Wide", kTypeWideText, 20), TableField(1, "Price", VT_CY, 8),
                           TableField(2, "Count", VT_I2, 2), TableField(3, "Photo", kTypeBlob, 99),
                           TableField(4, "Memo", kTypeText, -1)};
    HostedControl& grid = Bind(table);
    const auto row = [&](const char* property) {
        Texts values;
        for (int index = 0; index < 4; ++index) values.push_back(ColumnOf(grid, index).Get(property).Text());
        return values;
    };
    EXPECT_EQ(row("Name"), (Texts{"Wide", "Price", "Count", "Photo"}));
    EXPECT_EQ(row("DataType"), (Texts{"8", "6", "2", "65"}));
    EXPECT_EQ(row("FieldLen"), (Texts{"10", "32", "5", "32"}));
    EXPECT_EQ(row("Alignment"), (Texts{"0", "1", "1", "1"}));
    EXPECT_EQ(row("NumberFormat"), (Texts{"", "CURRENCY", "", ""}));
    EXPECT_EQ(row("Text"), (Texts{"a", "1.5", "7", ""}));
    EXPECT_EQ(ColumnOf(grid, 3).Get("Locked"), true);
    EXPECT_LT(ColumnOf(grid, 2).Get("Width").Number(), ColumnOf(grid, 0).Get("Width").Number() / 2);
    EXPECT_EQ(ColumnOf(grid, 4).Get("Text"), memo);
}

// The editor stays on the current cell, hidden while its column is scrolled out of view, and a hidden editor hands
// its text to the cell: it has to hold the new field's text, not the one read before.
TEST_F(OutsideCursor, ANewFieldOfTheCurrentColumnReachesItsEditor) {
    const DataTable table(NumberedRows(30, 10), 10);
    HostedControl& grid = Bind(table);
    grid.Focus();
    grid.Put("Row", 4);
    grid.Put("Col", 9);
    ColumnOf(grid, 9).Put("DataField", "Column 0");
    EXPECT_EQ(EditorOf(grid).Text(), "r4c0");
    user::Scroll(HorizontalBarOf(grid), SB_THUMBPOSITION, 0);
    EXPECT_EQ(ColumnOf(grid, 9).Get("Text"), "r4c0");
}

TEST_F(OutsideCursor, ALayoutOutlivesARequeryOnlyWhileItsFieldsAreThere) {
    const DataTable table({{"a", "b", "c"}}, 3);
    std::vector<CursorField>& fields = table.Data().fields;
    HostedControl& grid = Bind(table);
    grid.Get("Columns").Call("Remove", 0);
    ColumnOf(grid, 0).Put("Caption", "Mine");

    // A nameless field that is passed over leaves no trace on the column.
    fields[0].name = "";
    ColumnOf(grid, 0).Put("DataField", "column 2");
    EXPECT_EQ(ColumnOf(grid, 0).Get("Text"), "c");
    std::swap(fields[1].name, fields[2].name);
    table.Requery();
    EXPECT_EQ(grid.Events().Count("InitColumnProps"), 1);
    EXPECT_EQ(ColumnOf(grid, 0).Get("Caption"), "Mine");
    EXPECT_EQ(ColumnOf(grid, 0).Get("Text"), "b");

    fields[1].name = "Other";
    table.Requery();
    EXPECT_EQ(grid.Get("Cols"), 3);
    EXPECT_EQ(ColumnOf(grid, 1).Get("Caption"), "Other");
    EXPECT_EQ(table.Data().connections, 1);
    grid.Release();
    EXPECT_EQ(table.Data().connections, 0);
}

TEST_F(OutsideCursor, TheGridFindsTheRowThatTheSourceMovesTo) {
    for (const TableOptions options :
         {TableOptions{}, {.positionError = 70}, {.positionError = -70}, {.byBookmark = true}}) {
        const DataTable table(NumberedRows(3000, 1), 1, options);
        table.MoveTo(500);
        HostedControl& grid = Bind(table);
        const auto expectAt = [&](int row) {
            EXPECT_EQ(ColumnOf(grid, 0).Get("Text"), CellName(row, 0));
            EXPECT_EQ(TextInSlot(grid, grid.Get("Row").Int()), CellName(row, 0));
        };
        expectAt(500);
        for (const int row : {501, 518, 2999, 0, 1500}) {
            table.MoveTo(row);
            expectAt(row);
        }
        table.Data().calls.clear();
        table.MoveTo(2800, NotifyReason::Seek);
        expectAt(options.byBookmark ? 1500 : 2800);
        EXPECT_LT(table.Data().calls["Clone.Move"], 200);
        EXPECT_LT(table.Data().rowsFetched, 300);
        grid.Release();
    }
}

// The first cell is placed once the first row is read, before the others are; a handler that moves on then reaches a
// row whose slot is still to be read, and the grid shows that row's texts once it is read, in its cells and its editor.
TEST_F(OutsideCursor, AMoveThatAHandlerMakesAsTheFirstCellIsPlacedShowsTheRowMovedTo) {
    for (const bool byBookmark : {false, true}) {
        SCOPED_TRACE(byBookmark);
        const DataTable table(NumberedRows(30, 2), 2, {.byBookmark = byBookmark});
        HostedControl& grid = form_.Add(ControlType::Grid);
        int changes = 0;
        grid.On("BeforeRowColChange", [&](const FiredEvent&) {
            if (++changes == 1) grid.Call("MoveNext");
        });
        grid.Focus();
        table.Bind(grid);
        user::Pump();
        EXPECT_EQ(grid.Get("Row"), 1);
        EXPECT_EQ(ColumnOf(grid, 1).Get("Text"), "r1c1");
        EXPECT_EQ(EditorOf(grid).Text(), "r1c0");
        ColumnOf(grid, 1).Put("Text", "edited");
        grid.Call("MoveNext");
        EXPECT_EQ(table.Rows()[1], (Texts{"r1c0", "edited"}));
        grid.Release();
    }
}

// The first cell is placed once: a row that a handler of that move writes is read again as any row written, and the
// grid stays on it.
TEST_F(OutsideCursor, ARowThatAHandlerWritesAsTheFirstCellIsPlacedKeepsTheGridOnIt) {
    const DataTable table(NumberedRows(30, 2), 2);
    HostedControl& grid = form_.Add(ControlType::Grid);
    int changes = 0;
    grid.On("BeforeRowColChange", [&](const FiredEvent& event) {
        if (++changes > 1) return;
        event.Cancel();
        grid.Put("Row", 3);
        ColumnOf(grid, 1).Put("Text", "edited");
        grid.Call("Update");
    });
    std::string written;
    grid.On("AfterUpdate", [&](const FiredEvent&) { written = ColumnOf(grid, 0).Get("Text").Text(); });
    table.Bind(grid);
    user::Pump();
    EXPECT_EQ(table.Rows()[3], (Texts{"r3c0", "edited"}));
    EXPECT_EQ(written, "r3c0");
    EXPECT_EQ(grid.Get("Row"), 3);
    EXPECT_EQ(grid.Get("Bookmark").Describe(), grid.Call("RowBookmark", 3).Describe());
    grid.Release();
}

TEST_F(OutsideCursor, ChangesByOthersAreAnnouncedToTheHostAndShown) {
    const DataTable table(NumberedRows(50, 1), 1);
    HostedControl& grid = Bind(table);
    table.Change(0, 0, "current");
    EXPECT_EQ(grid.Events().TakeNames(), (Texts{"BeforeUpdate", "RowLoaded", "AfterUpdate"}));
    EXPECT_EQ(ColumnOf(grid, 0).Get("Text"), "current");
    table.Change(40, 0, "off screen");
    EXPECT_EQ(grid.Events().TakeNames(), Texts{});

    std::string loaded;
    grid.On("RowLoaded", [&](const FiredEvent&) { loaded += ColumnOf(grid, 0).Get("Text").Text(); });
    table.Change(2, 0, "other");
    EXPECT_EQ(loaded, "other");
    grid.On("BeforeUpdate", [](const FiredEvent& event) { event.Cancel(); });
    EXPECT_FALSE(table.Change(0, 0, "refused"));
}

// A row that others change while a handler of RowLoaded runs for the first row had been fetched already, as it was;
// it shows as changed all the same, the current row in its cells too.
TEST_F(OutsideCursor, ARowChangedByOthersWhileTheRowsAreReadShowsTheChange) {
    for (const int changed : {1, 2}) {
        SCOPED_TRACE(changed);
        const DataTable table(NumberedRows(5, 1), 1);
        HostedControl& grid = Bind(table);
        table.MoveTo(1);
        bool once = true;
        grid.On("RowLoaded", [&](const FiredEvent&) {
            if (std::exchange(once, false)) table.Change(changed, 0, "changed");
        });
        grid.Call("Refresh");
        EXPECT_EQ(ColumnOf(grid, 0).Get("Text"), changed == 1 ? "changed" : "r1c0");
        grid.Put("Row", changed);
        EXPECT_EQ(ColumnOf(grid, 0).Get("Text"), "changed");
        grid.Release();
    }
}

// A page down reads the rows of the next page once the source has gone there. A handler of their reading that gives
// the grid the focus, which makes the editor, and types begins the edit on the row reached, whose slot may still show
// the row that stood there before; its texts are the row's own, as giving the edit up shows.
TEST_F(OutsideCursor, AnEditBegunWhileThePageIsReadKeepsTheTextsOfTheRowReached) {
    for (const bool byBookmark : {false, true}) {
        for (const int typedAt : {2, 9}) {
            SCOPED_TRACE(testing::Message() << byBookmark << " " << typedAt);
            const DataTable table(NumberedRows(30, 2), 2, {.byBookmark = byBookmark});
            HostedControl& grid = Bind(table);
            user::Click(CellSpot(grid, 4, 1));
            user::Type("y");
            int loaded = 0;
            grid.On("RowLoaded", [&](const FiredEvent&) {
                if (++loaded != typedAt) return;
                form_.TakeFocus();
                grid.Focus();
                user::Type("x");
            });
            user::Press(VK_NEXT);
            grid.On("RowLoaded", {});
            EXPECT_EQ(grid.Get("DataChanged"), true);
            grid.Call("CancelUpdate");
            const int row = table.CurrentRow();
            EXPECT_NE(row, 4);
            for (const int column : {0, 1}) EXPECT_EQ(ColumnOf(grid, column).Get("Text"), CellName(row, column));
            grid.Release();
        }
    }
}

// A change that others make to a row while the add-new row is current shows once the row is current again.
TEST_F(OutsideCursor, ARowChangedByOthersWhileTheAddNewRowIsCurrentShowsTheChange) {
    for (const int key : {VK_UP, VK_NEXT}) {
        SCOPED_TRACE(key);
        const DataTable table(NumberedRows(1, 1), 1);
        HostedControl& grid = Bind(table);
        grid.Put("AllowAddNew", true);
        user::Click(CellSpot(grid, 0, 0));
        user::Press(VK_DOWN);
        ASSERT_EQ(grid.Call("IsAddRow"), true);
        table.Change(0, 0, "changed");
        user::Press(key);
        EXPECT_EQ(grid.Get("Row"), 0);
        EXPECT_EQ(ColumnOf(grid, 0).Get("Text"), "changed");
        EXPECT_EQ(TextInSlot(grid, 0), "changed");
        grid.Release();
    }
}

// A new row that the grid writes as the source moves to the row that it stood on leaves the row reached with its own
// texts, also where the view scrolls to that row while the editor, which cannot show over a selected column of a grid
// too low for a whole row, still holds what was typed into the new row.
TEST_F(OutsideCursor, ANewRowWrittenAsTheSourceMovesLeavesItsTextsOutOfTheRowReached) {
    for (const bool byBookmark : {false, true}) {
        SCOPED_TRACE(byBookmark);
        const DataTable table(NumberedRows(1, 2), 2, {.byBookmark = byBookmark});
        HostedControl& grid = Bind(table);
        grid.Put("AllowAddNew", true);
        grid.Host().Place({0, 0, 300, 30});
        grid.Focus();
        user::Press(VK_DOWN);
        grid.Put("Col", 0);
        user::Type("x");
        user::Click(HeadingSpot(grid, 0));
        ASSERT_EQ(grid.Get("VisibleRows"), 0);
        table.MoveTo(0);
        EXPECT_EQ(table.Rows(), (TextRows{{"r0c0", "r0c1"}, {"x", ""}}));
        EXPECT_EQ(grid.Get("Bookmark"), grid.Call("RowBookmark", 0));
        EXPECT_EQ(ColumnOf(grid, 0).Get("Text"), "r0c0");
        grid.Release();
    }
}

// A new row begun where the source deleted the row that it stood on has no row to return to. A key that writes it and
// goes to the row that another client appended meanwhile makes the editor anew there, and the row keeps its own texts
// also once a change of the layout places the editor where it cannot show.
TEST_F(OutsideCursor, ANewRowWrittenByAKeyLeavesItsTextsOutOfTheRowReached) {
    const DataTable table(NumberedRows(1, 2), 2);
    HostedControl& grid = Bind(table);
    grid.Put("AllowAddNew", true);
    user::Click(CellSpot(grid, 0, 0));
    table.Delete(0);
    user::Click(CellSpot(grid, 0, 0));
    user::Type("x");
    table.Append({"other", ""});
    user::Press(VK_UP);
    EXPECT_EQ(table.Rows(), (TextRows{{"other", ""}, {"x", ""}}));
    EXPECT_EQ(EditorOf(grid).Text(), "other");
    form_.TakeFocus();
    grid.Put("HeadLines", 2);
    EXPECT_EQ(grid.Get("Row"), 0);
    EXPECT_EQ(ColumnOf(grid, 0).Get("Text"), "other");
    grid.Release();
}

// While a row is added the source stands on the row that was left, and a change that others make to it is that row's.
TEST_F(OutsideCursor, ARowChangedByOthersWhileARowIsAddedShowsTheChangeAndKeepsTheNewRow) {
    const DataTable table(NumberedRows(1, 2), 2);
    HostedControl& grid = Bind(table);
    grid.Put("AllowAddNew", true);
    user::Click(CellSpot(grid, 0, 0));
    grid.Call("AddNew");
    ColumnOf(grid, 1).Put("Text", "typed");
    table.Change(0, 0, "changed");
    EXPECT_EQ(ColumnOf(grid, 1).Get("Text"), "typed");
    grid.Call("Update");
    EXPECT_EQ(table.Rows(), (TextRows{{"changed", "r0c1"}, {"", "typed"}}));
    grid.Put("Row", 0);
    EXPECT_EQ(ColumnOf(grid, 0).Get("Text"), "changed");
    grid.Release();
}

// Rows that others append come above the add-new row, which stays current and last, so that an edit there adds a row.
// An edit begun on the add-new row stays on it, and is written as the new row, below the others.
TEST_F(OutsideCursor, RowsAppendedByOthersLeaveTheAddNewRowCurrentBelowThem) {
    for (const bool editedFirst : {false, true}) {
        for (const int rows : {0, 1, 3}) {
            SCOPED_TRACE(testing::Message() << rows << " rows, edited first: " << editedFirst);
            const DataTable table(NumberedRows(rows, 1), 1);
            HostedControl& grid = Bind(table);
            grid.Put("AllowAddNew", true);
            if (rows > 0) {
                user::Click(CellSpot(grid, rows - 1, 0));
                user::Press(VK_DOWN);
            }
            ASSERT_EQ(grid.Call("IsAddRow"), true);
            if (editedFirst) ColumnOf(grid, 0).Put("Text", "mine");
            for (const char* text : {"other", "another"}) table.Append({text});
            EXPECT_EQ(grid.Call("IsAddRow"), true);
            EXPECT_EQ(grid.Get("Row"), rows + 2);
            EXPECT_EQ(TextInSlot(grid, rows + 1), "another");
            if (editedFirst) {
                EXPECT_EQ(ColumnOf(grid, 0).Get("Text"), "mine");
            }
            ColumnOf(grid, 0).Put("Text", "mine");
            grid.Call("Update");
            EXPECT_EQ(std::ssize(table.Rows()), rows + 3);
            EXPECT_EQ(table.Rows().back(), Texts{"mine"});
            EXPECT_EQ(table.Rows()[rows + 1], Texts{"another"});
            EXPECT_EQ(grid.Call("RowBookmark", grid.Get("Row")), grid.Get("Bookmark"));
            grid.Release();
        }
    }
}

// A new row that AddNew writes while the rows on screen are read shows in its slot, above the next add-new row, also
// where the rows read before the write came to an end before it.
TEST_F(OutsideCursor, ANewRowWrittenWhileTheRowsAreReadShowsInItsSlot) {
    for (const bool appended : {false, true}) {
        SCOPED_TRACE(appended ? "read for a row appended by others" : "read for Refresh");
        const DataTable table(NumberedRows(5, 1), 1);
        HostedControl& grid = Bind(table);
        grid.Put("AllowAddNew", true);
        grid.Call("AddNew");
        bool written = false;
        grid.On("RowLoaded", [&](const FiredEvent&) {
            if (!std::exchange(written, true)) grid.Call("AddNew");
        });
        appended ? table.Append({"other"}) : grid.Call("Refresh");
        const int rows = appended ? 7 : 6;
        ASSERT_EQ(std::ssize(table.Rows()), rows);
        EXPECT_EQ(grid.Get("Row"), rows);
        for (int slot = 0; slot < rows; ++slot) {
            const auto id = static_cast<uint8_t>(table.Data().rows[slot].id);
            EXPECT_EQ(grid.Call("RowBookmark", slot), Value(Variant::Bytes(std::array<uint8_t, 4>{id, 0, 0, 0})))
                << "slot " << slot;
        }
        grid.Release();
    }
}

// The row being added is written after those that came meanwhile, and its texts stay with it.
TEST_F(OutsideCursor, RowsAppendedByOthersWhileARowIsAddedComeAboveIt) {
    const DataTable table(NumberedRows(1, 1), 1);
    HostedControl& grid = Bind(table);
    grid.Put("AllowAddNew", true);
    grid.Focus();
    grid.Put("Row", 1);
    user::Type("mine");
    ASSERT_TRUE(grid.Get("DataChanged").Bool());
    table.Append({"other"});
    EXPECT_EQ(grid.Get("Row"), 2);
    EXPECT_EQ(TextInSlot(grid, 1), "other");
    EXPECT_EQ(ColumnOf(grid, 0).Get("Text"), "mine");
    user::Press(VK_DOWN);
    EXPECT_EQ(table.Rows(), (TextRows{{"r0c0"}, {"other"}, {"mine"}}));
    EXPECT_EQ(TextInSlot(grid, 2), "mine");
    grid.Put("Row", 2);
    EXPECT_EQ(grid.Get("Bookmark").Describe(), grid.Call("RowBookmark", 2).Describe());
    grid.Release();
}

// Also for a source that answers IDispatch and is read by bookmark, which reads no rows again for the deletion: a key
// from the deleted row then stands on the row that the grid shows it in.
TEST_F(OutsideCursor, DeletingARowAboveTheViewKeepsTheRowsAndTheirNumbersTogether) {
    for (const TableOptions options : {TableOptions{}, {.byBookmark = true}}) {
        for (const int current : {3, 9}) {
            SCOPED_TRACE(testing::Message() << "row " << current << ", by bookmark " << options.byBookmark);
            const DataTable table(NumberedRows(50, 1), 1, options);
            HostedControl& grid = Bind(table);
            grid.Focus();
            table.MoveTo(current);
            grid.Call("Scroll", 0, 10);
            Query<ICursorUpdateARow>(table.Cursor())->Delete();
            EXPECT_EQ(TextInSlot(grid, 0), "r10c0");
            user::Press(VK_DOWN);
            EXPECT_EQ(ColumnOf(grid, 0).Get("Text"), TextInSlot(grid, grid.Get("Row").Int()));
            EXPECT_EQ(grid.Get("Bookmark").Describe(), grid.Call("RowBookmark", grid.Get("Row")).Describe());
            grid.Call("Scroll", 0, 100);
            EXPECT_EQ(grid.Get("Rows"), 49);
            EXPECT_EQ(TextInSlot(grid, grid.Get("VisibleRows").Int() - 1), "r49c0");
            grid.Release();
        }
    }
}

// A source that answers IDispatch and is read by bookmark leaves its deleted row on screen until the grid moves on.
TEST_F(OutsideCursor, LeavingADeletedRowThatIsStillShownNumbersTheRowsAsTheSourceHasThem) {
    const DataTable table(NumberedRows(50, 1), 1, {.byBookmark = true, .dispatch = true});
    HostedControl& grid = Bind(table);
    grid.Focus();
    table.MoveTo(5);
    table.Delete(5);
    user::Press(VK_DOWN);
    EXPECT_EQ(grid.Get("Row"), 5);
    EXPECT_EQ(grid.Get("Bookmark").Describe(), grid.Call("RowBookmark", 5).Describe());
    grid.Call("Refresh");
    EXPECT_EQ(grid.Get("Row"), 5);
    EXPECT_EQ(ColumnOf(grid, 0).Get("Text"), "r6c0");
    EXPECT_EQ(TextInSlot(grid, 6), "r7c0");
    grid.Release();
}

// A scroll reads the rows anew, numbered as the source has them: the deleted row still shown above the rows reached
// takes no number among them, and a key then counts from the row that Bookmark names.
TEST_F(OutsideCursor, AScrollPastADeletedRowThatIsStillShownNumbersTheRowsAsTheSourceHasThem) {
    const DataTable table(NumberedRows(50, 1), 1, {.byBookmark = true, .dispatch = true});
    HostedControl& grid = Bind(table);
    grid.Focus();
    table.MoveTo(5);
    table.Delete(5);
    grid.Call("Scroll", 0, 7);
    user::Click(CellSpot(grid, 3, 0));
    ASSERT_EQ(ColumnOf(grid, 0).Get("Text"), TextInSlot(grid, 3));
    user::Press(VK_PRIOR);
    EXPECT_EQ(grid.Get("Bookmark").Describe(), grid.Call("RowBookmark", grid.Get("Row")).Describe());
    EXPECT_EQ(ColumnOf(grid, 0).Get("Text"), TextInSlot(grid, grid.Get("Row").Int()));
    grid.Release();
}

// A key that enters a cell of a deleted current row moves to the row that took its place, and a refusal of that move
// leaves the current row where it was.
TEST_F(OutsideCursor, ARefusedMoveFromADeletedRowLeavesTheCurrentRowWhereItWas) {
    for (const int key : {VK_HOME, VK_END}) {
        SCOPED_TRACE(key);
        const DataTable table(NumberedRows(5, 2), 2);
        HostedControl& grid = Bind(table);
        grid.Focus();
        table.MoveTo(2);
        table.Delete(2);
        const Value row = grid.Get("Row");
        grid.On("BeforeRowColChange", [](const FiredEvent& event) { event.Cancel(); });
        user::Press(key);
        EXPECT_EQ(grid.Get("Row"), row);
        grid.On("BeforeRowColChange", {});
        user::Press(key);
        EXPECT_EQ(ColumnOf(grid, 0).Get("Text"), "r3c0");
        EXPECT_EQ(grid.Get("Bookmark").Describe(), grid.Call("RowBookmark", grid.Get("Row")).Describe());
        grid.Release();
    }
}

// Each client hears of a deletion in turn, and a handler of the first may move the source off the deleted row before
// the next one hears of it: that one then stands on the row moved to, which the deletion leaves, and an edit goes
// there.
TEST_F(OutsideCursor, ADeletionHeardAfterAHandlerMovedTheSourceLeavesTheGridOnTheRowMovedTo) {
    using Move = void (*)(HostedControl&, const DataTable&);
    const std::pair<Move, int> moves[] = {
        {[](HostedControl& second, const DataTable&) { second.Call("MoveNext"); }, 6},
        {[](HostedControl&, const DataTable& table) { table.MoveTo(2); }, 2},
        {[](HostedControl&, const DataTable& table) { table.MoveTo(30); }, 31},
    };
    for (const TableOptions options : {TableOptions{}, {.byBookmark = true, .dispatch = false}}) {
        for (const auto& [move, reached] : moves) {
            SCOPED_TRACE(testing::Message() << "to row " << reached << ", by bookmark " << options.byBookmark);
            const DataTable table(NumberedRows(50, 1), 1, options);
            HostedControl& first = Bind(table);
            HostedControl& second = Bind(table);
            table.MoveTo(5);
            bool moved = false;
            first.On("RowLoaded", [&, move = move](const FiredEvent&) {
                if (!std::exchange(moved, true)) move(second, table);
            });
            Query<ICursorUpdateARow>(table.Cursor())->Delete();
            ASSERT_TRUE(moved);
            for (HostedControl* grid : {&first, &second}) {
                SCOPED_TRACE(grid == &first ? "first" : "second");
                EXPECT_EQ(grid->Get("Rows"), 49);
                EXPECT_EQ(ColumnOf(*grid, 0).Get("Text"), CellName(reached, 0));
                EXPECT_EQ(grid->Get("Bookmark").Describe(), grid->Call("RowBookmark", grid->Get("Row")).Describe());
            }
            ColumnOf(second, 0).Put("Text", "edited");
            second.Call("Update");
            EXPECT_EQ(table.Rows()[reached < 5 ? reached : reached - 1], Texts{"edited"});
            first.Release();
            second.Release();
        }
    }
}

// A source that answers IDispatch leaves another client's deleted row on screen above the current row, which keeps
// the number that the slots give it; a change of the layout reads the rows again, and the current row then takes the
// number that the source gives it.
TEST_F(OutsideCursor, RowsReadAgainPastADeletedRowStillShownNumberTheCurrentRowAsTheSourceHasIt) {
    const DataTable table(NumberedRows(50, 1), 1, {.byBookmark = true, .dispatch = true});
    HostedControl& first = Bind(table);
    HostedControl& second = Bind(table);
    table.MoveTo(1);
    // The first client that hears of the deletion moves the source on before the others hear of it.
    bool moved = false;
    table.Data().onCall = [&](const std::string& name) {
        if (name != "Delete" && !std::exchange(moved, true)) table.MoveTo(1);
    };
    Query<ICursorUpdateARow>(table.Cursor())->Delete();
    table.Data().onCall = {};
    ASSERT_TRUE(moved);
    for (HostedControl* grid : {&first, &second}) {
        ASSERT_EQ(ColumnOf(*grid, 0).Get("Text"), "r2c0");
        grid->Put("ScrollBars", 1);
        EXPECT_EQ(grid->Get("Row"), 1);
        EXPECT_EQ(grid->Get("Bookmark").Describe(), grid->Call("RowBookmark", grid->Get("Row")).Describe());
        EXPECT_EQ(TextInSlot(*grid, 1), "r2c0");
    }
    first.Release();
    second.Release();
}

// A grid bound while another client of the cursor adds a row hears of the row only when it is written.
TEST_F(OutsideCursor, ARowThatAnotherClientAddsThroughTheCursorIsCounted) {
    const DataTable table(NumberedRows(3, 1), 1);
    table.Data().defaults = {"added"};
    const auto update = Query<ICursorUpdateARow>(table.Cursor());
    update->BeginUpdate(RowAction::Add);
    HostedControl& grid = Bind(table);
    update->Update(nullptr, nullptr, nullptr);
    EXPECT_EQ(TextInSlot(grid, 3), "added");
    grid.Call("MoveLast");
    EXPECT_EQ(grid.Get("Row"), 3);
    EXPECT_EQ(grid.Get("Bookmark").Describe(), grid.Call("RowBookmark", 3).Describe());
    grid.Release();
}

// The row after a deleted current row takes its number, and a Down goes to it wherever the deleted row was: on screen,
// just above the view where its number becomes that of the first slot, further above, or below.
TEST_F(OutsideCursor, DownFromADeletedRowGoesToTheRowAfterIt) {
    struct Place {
        const char* name;
        int row;
        int scrollBefore;
        int scrollAfter;
    };
    const Place places[] = {{"on screen", 5, 0, 0},
                            {"just above the view", 9, 10, 0},
                            {"above the view", 3, 10, 0},
                            {"below the view", 64, 0, -20}};
    for (const TableOptions options : {TableOptions{}, {.byBookmark = true, .dispatch = false}, {.byBookmark = true}}) {
        for (const Place& place : places) {
            SCOPED_TRACE(testing::Message()
                         << place.name << ", by bookmark " << options.byBookmark << ", dispatch " << options.dispatch);
            const DataTable table(NumberedRows(100, 1), 1, options);
            HostedControl& grid = Bind(table);
            grid.Focus();
            table.MoveTo(place.row);
            if (place.scrollBefore != 0) grid.Call("Scroll", 0, place.scrollBefore);
            table.Delete(place.row);
            if (place.scrollAfter != 0) grid.Call("Scroll", 0, place.scrollAfter);
            user::Press(VK_DOWN);
            EXPECT_EQ(ColumnOf(grid, 0).Get("Text"), CellName(place.row + 1, 0));
            EXPECT_EQ(TextInSlot(grid, grid.Get("Row").Int()), CellName(place.row + 1, 0));
            EXPECT_EQ(grid.Get("Bookmark").Describe(), grid.Call("RowBookmark", grid.Get("Row")).Describe());
            grid.Release();
        }
    }
}

// Another client deletes a row above the view, which the grid may not hold among the rows it read: the rows on screen
// and the current row stay, one number lower, and a scroll to the end shows the last row.
TEST_F(OutsideCursor, ARowThatOthersDeleteAboveTheViewLowersTheNumbersOfTheRowsOnScreen) {
    for (const TableOptions options : {TableOptions{}, {.byBookmark = true, .dispatch = false}, {.byBookmark = true}}) {
        for (const int deleted : {2, 9}) {
            SCOPED_TRACE(testing::Message() << "row " << deleted << ", by bookmark " << options.byBookmark
                                            << ", dispatch " << options.dispatch);
            const DataTable table(NumberedRows(100, 1), 1, options);
            HostedControl& grid = Bind(table);
            grid.Focus();
            grid.Call("Scroll", 0, 10);
            table.MoveTo(15);
            ASSERT_EQ(TextInSlot(grid, 0), "r10c0");
            table.DeleteElsewhere(deleted);
            EXPECT_EQ(grid.Get("Rows"), 99);
            EXPECT_EQ(TextInSlot(grid, 0), "r10c0");
            EXPECT_EQ(TextInSlot(grid, grid.Get("Row").Int()), "r15c0");
            user::Press(VK_DOWN);
            EXPECT_EQ(ColumnOf(grid, 0).Get("Text"), "r16c0");
            EXPECT_EQ(grid.Get("Bookmark").Describe(), grid.Call("RowBookmark", grid.Get("Row")).Describe());
            grid.Call("Scroll", 0, 100);
            EXPECT_EQ(TextInSlot(grid, grid.Get("VisibleRows").Int() - 1), "r99c0");
            grid.Release();
        }
    }
}

// A key that leaves a deleted row that is still shown has the rows read again first; a handler that moves on while they
// are read takes the grid along, and the key's own move ends there.
TEST_F(OutsideCursor, AMoveThatAHandlerMakesWhileTheRowsAfterADeletionAreReadIsWhereTheGridStays) {
    const DataTable table(NumberedRows(30, 1), 1, {.byBookmark = true});
    HostedControl& grid = Bind(table);
    grid.Focus();
    table.MoveTo(10);
    grid.Call("Scroll", 0, 3);
    table.Delete(10);
    int loaded = 0;
    grid.On("RowLoaded", [&](const FiredEvent&) {
        if (++loaded == 4) grid.Call("MoveNext");
    });
    user::Press(VK_DOWN);
    EXPECT_EQ(ColumnOf(grid, 0).Get("Text"), "r12c0");
    EXPECT_EQ(grid.Get("Row"), 8);
    EXPECT_EQ(grid.Get("Bookmark").Describe(), grid.Call("RowBookmark", 8).Describe());
    grid.Release();
}

// A source read by bookmark is scrolled to a row by its share of the rows that the source holds, which a row being
// added is not yet among: the slots then show the rows that their numbers name, and a key moves to the row that it
// counts to.
TEST_F(OutsideCursor, AScrollFarFromANewRowBeingAddedShowsTheRowsThatItsNumbersName) {
    const DataTable table(NumberedRows(30, 1), 1, {.byBookmark = true});
    HostedControl& grid = Bind(table);
    grid.Host().Place({0, 0, 300, 60});
    grid.Put("AllowAddNew", true);
    grid.Focus();
    grid.Call("AddNew");
    ASSERT_EQ(grid.Call("IsAddRow"), true);
    grid.Call("Scroll", 0, -4);
    EXPECT_EQ(TextInSlot(grid, 0), "r25c0");
    user::Press(VK_PRIOR);
    EXPECT_EQ(ColumnOf(grid, 0).Get("Text"), "r28c0");
    EXPECT_EQ(grid.Get("Bookmark").Describe(), grid.Call("RowBookmark", grid.Get("Row")).Describe());
    grid.Release();
}

// A source read by bookmark may stand on a row that it deleted before the grid was bound to it, and the grid then
// shows the row after it in that row's place. A key that takes the grid off screen ends on the row that the source
// reaches from there.
TEST_F(OutsideCursor, DownFromADeletedRowThatTheSourceStoodOnWhenBoundEndsWhereTheSourceDoes) {
    const DataTable table(NumberedRows(30, 1), 1, {.byBookmark = true});
    HostedControl& other = Bind(table);
    table.MoveTo(7);
    table.Delete(7);
    HostedControl& grid = Bind(table);
    grid.Host().Place({0, 0, 400, 136});
    user::Pump();
    ASSERT_EQ(grid.Get("VisibleRows"), 7);
    ASSERT_EQ(grid.Get("Row"), 7);
    grid.Focus();
    user::Press(VK_DOWN);
    EXPECT_EQ(grid.Get("Bookmark").Describe(), grid.Call("RowBookmark", grid.Get("Row")).Describe());
    ColumnOf(grid, 0).Put("Text", "edited");
    grid.Call("Update");
    EXPECT_EQ(TextInSlot(grid, grid.Get("Row").Int()), "edited");
    EXPECT_EQ(std::ranges::count(table.Rows(), Texts{"edited"}), 1);
    grid.Release();
    other.Release();
}

// A grid bound, or bound again, while its source stands on a row that the source has deleted takes the row after it
// for the one in its place, as where it hears of the deletion, and a Down goes to that row.
TEST_F(OutsideCursor, DownFromARowThatTheSourceDeletedBeforeTheGridWasBoundGoesToTheRowAfterIt) {
    for (const TableOptions options : {TableOptions{}, {.byBookmark = true, .dispatch = false}, {.byBookmark = true}}) {
        for (const int deleted : {3, 40}) {
            for (const bool again : {false, true}) {
                SCOPED_TRACE(testing::Message()
                             << "row " << deleted << (again ? ", bound again" : "") << ", by bookmark "
                             << options.byBookmark << ", dispatch " << options.dispatch);
                const DataTable table(NumberedRows(60, 1), 1, options);
                const DataTable other(NumberedRows(5, 1), 1, options);
                HostedControl& grid = Bind(again ? table : other);
                if (again) other.Bind(grid);
                table.MoveTo(deleted);
                table.Delete(deleted);
                table.Bind(grid);
                user::Pump();
                grid.Focus();
                user::Press(VK_DOWN);
                EXPECT_EQ(ColumnOf(grid, 0).Get("Text"), CellName(deleted + 1, 0));
                EXPECT_EQ(TextInSlot(grid, grid.Get("Row").Int()), CellName(deleted + 1, 0));
                EXPECT_EQ(grid.Get("Bookmark").Describe(), grid.Call("RowBookmark", grid.Get("Row")).Describe());
                grid.Release();
            }
        }
    }
}

TEST_F(OutsideCursor, TwoGridsMoveTogetherAndScrollApart) {
    const DataTable table(NumberedRows(50, 1), 1);
    HostedControl& first = Bind(table);
    HostedControl& second = Bind(table);
    first.Call("MoveRecords", 3);
    second.Call("Scroll", 0, 20);
    user::Scroll(VerticalBarOf(first), SB_LINEDOWN);
    EXPECT_EQ(TextInSlot(first, 0), "r1c0");
    EXPECT_EQ(TextInSlot(second, 0), "r20c0");
    EXPECT_EQ(ColumnOf(second, 0).Get("Text"), "r3c0");
}

// Two grids share the cursor, and so its row and its edit: a row that one begins to add is where the other goes, and
// the edit that the other has pending belongs to the row that it leaves.
TEST_F(OutsideCursor, ARowThatAnotherGridBeginsToAddTakesNoneOfThePendingEdit) {
    const DataTable table(NumberedRows(2, 1), 1);
    HostedControl& first = Bind(table);
    HostedControl& second = Bind(table);
    second.Put("AllowAddNew", true);
    user::Click(CellSpot(second, 2, 0));
    ASSERT_EQ(second.Call("IsAddRow"), true);
    user::Click(CellSpot(first, 0, 0));
    user::Type("x");
    ASSERT_EQ(first.Get("DataChanged"), true);
    user::Click(CellSpot(second, 2, 0));
    user::Type("5");
    user::Press(VK_UP);
    EXPECT_EQ(table.Rows(), (TextRows{{"r0c0x"}, {"r1c0"}, {"5"}}));
    first.Put("Row", 0);
    EXPECT_EQ(ColumnOf(first, 0).Get("Text"), "r0c0x");
}

TEST_F(OutsideCursor, AFailedSearchForTheTargetLeavesTheSourceAlone) {
    const DataTable table(NumberedRows(90, 1), 1, {.byBookmark = true});
    HostedControl& grid = Bind(table);
    const Value unknownRow = Variant::Bytes(std::array<uint8_t, 4>{0, 0, 9, 0});
    EXPECT_EQ(ColumnOf(grid, 0).Call("CellText", unknownRow), "");

    table.MoveTo(5);
    table.Data().failures["Clone.Move"] = E_FAIL;
    grid.Call("MoveRecords", 50);
    EXPECT_EQ(table.CurrentRow(), 5);
}

TEST_F(OutsideCursor, NoFailureOfTheCursorIsFatal) {
    const auto exercise = [](HostedControl& grid, const DataTable& table) {
        for (const char* method : {"MoveLast", "MovePrevious", "MoveFirst", "MoveNext", "ReBind", "Refresh"}) {
            ErrorOf([&] { grid.Call(method); });
        }
        grid.Call("MoveRecords", 40);
        grid.Call("Scroll", 0, 30);
        table.MoveTo(70);
        table.Delete(1);
        user::Pump();
        EXPECT_LE(grid.Get("Rows").Int(), 80);
    };
    for (const bool byBookmark : {false, true}) {
        for (const char* call :
             {"GetCursor", "GetColumnsCursor", "Columns.GetNextRows", "Clone", "Advise", "GetBookmark", "Move",
              "GetApproximatePosition", "Clone.SetBindings", "Clone.GetNextRows", "Clone.Move", "Clone.Scroll",
              "Clone.GetBookmark", "Clone.GetApproximateCount"}) {
            SCOPED_TRACE(call);
            const DataTable table(NumberedRows(80, 2), 2, {.byBookmark = byBookmark});
            table.Data().failures[call] = E_FAIL;
            HostedControl& grid = form_.Add(ControlType::Grid);
            // Below the form's edge it would never be painted, and so read no rows.
            grid.Host().Place({0, 0, 400, 200});
            user::Pump();
            table.Bind(grid);
            exercise(grid, table);

            // And once more for a cursor that starts failing later.
            const auto failures = std::exchange(table.Data().failures, {});
            table.Bind(grid);
            EXPECT_EQ(ColumnOf(grid, 1).Get("Text").Text().substr(0, 1), "r");
            table.Data().failures = failures;
            exercise(grid, table);
            grid.Release();
        }
    }
}

TEST_F(OutsideCursor, OneThatLacksAnInterfaceGivesAnEmptyOrAReadOnlyGrid) {
    const DataTable fixed(NumberedRows(5, 1), 1, {.scrollable = false});
    EXPECT_EQ(Bind(fixed).Get("Rows"), 0);
    const DataTable readOnly(NumberedRows(5, 1), 1, {.updatable = false});
    HostedControl& grid = Bind(readOnly);
    EXPECT_EQ(grid.Get("Rows"), 5);
    EXPECT_EQ(grid.Get("AllowUpdate"), false);
}

TEST_F(OutsideCursor, AHandlerMayReleaseTheControlDuringANotification) {
    for (const char* event : {"BeforeRowColChange", "RowLoaded", "BeforeUpdate", "AfterUpdate", "InitColumnProps"}) {
        const DataTable table(NumberedRows(80, 1), 1);
        HostedControl& grid = Bind(table);
        grid.On(event, [&](const FiredEvent&) { grid.Release(); });
        table.MoveTo(60);
        table.Change(60, 0, "changed");
        table.Requery();
        EXPECT_EQ(table.Data().connections, 0) << event;
    }
}

// The new row takes the place of the deleted one: a move within it keeps it unwritten, wherever rows come in above it.
TEST_F(OutsideCursor, ANewRowBegunWhereTheSourceDeletedTheCurrentRowIsLeftOnlyByAMoveToAnotherRow) {
    const DataTable table(NumberedRows(1, 4), 4);
    HostedControl& grid = Bind(table);
    grid.Put("AllowAddNew", true);
    grid.Focus();
    table.Delete(0);
    ColumnOf(grid, 3).Put("Value", "typed");
    ASSERT_TRUE(grid.Get("IsAddRow").Bool());
    table.Append({"other", "", "", ""});
    grid.Events().Clear();

    user::Press(VK_END);
    EXPECT_EQ(grid.Events().Count("BeforeUpdate"), 0);
    EXPECT_TRUE(grid.Get("IsAddRow").Bool());
    EXPECT_EQ(grid.Get("Row"), 1);
    EXPECT_EQ(ColumnOf(grid, 3).Get("Text"), "typed");
    EXPECT_EQ(table.Data().rows.size(), 1U);

    user::Press(VK_UP);
    ASSERT_EQ(table.Data().rows.size(), 2U);
    EXPECT_EQ(grid.Get("Row"), 0);
    EXPECT_EQ(ColumnOf(grid, 0).Call("CellText", grid.Call("RowBookmark", 0)), "other");
    EXPECT_EQ(ColumnOf(grid, 3).Call("CellText", grid.Call("RowBookmark", 1)), "typed");
}

}  // namespace
}  // namespace lattix::test
