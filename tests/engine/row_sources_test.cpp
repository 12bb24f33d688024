#include "support/row_sources.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <tuple>

#include "common/messages.h"
#include "engine/grid_scroll_bar.h"
#include "support/grid_fixture.h"

namespace lattix::test {
namespace {

// Column 1 of the rows that are wholly on screen, as the grid's own cells hold them.
Texts ShownRows(const HostedControl& grid) {
    Texts shown;
    const Value columns = grid.Get("Columns");
    for (int slot = 0; slot < grid.Get("VisibleRows").Int(); ++slot) {
        const Value bookmark = grid.Call("RowBookmark", slot);
        if (bookmark.Type() != VT_EMPTY) shown.push_back(columns.Item(1).Call("CellText", bookmark).Text());
    }
    return shown;
}

class RowsFrom : public RowSourceTest {
protected:
    void ExpectRowsFrom(const HostedControl& grid, int first) {
        const TextRows rows = SourceRows();
        Texts expected;
        for (int row = first; row < std::min<int>(first + grid.Get("VisibleRows").Int(), rows.size()); ++row) {
            expected.push_back(rows[row][1]);
        }
        EXPECT_EQ(ShownRows(grid), expected) << "from row " << first;
    }

    static std::string Current(const HostedControl& grid) { return grid.Get("Columns").Item(1).Get("Text").Text(); }
};
FROM_EACH_ROW_SOURCE(RowsFrom);

TEST_P(RowsFrom, AppearInAColumnForEachField) {
    HostedControl& grid = Add(ControlType::Grid, NumberedRows(30, 3));
    EXPECT_EQ(grid.Get("Cols"), 3);
    EXPECT_EQ(grid.Get("Rows"), 30);
    EXPECT_EQ(grid.Get("Columns").Item(2).Get("Caption"), "Column 2");
    EXPECT_EQ(Current(grid), "r0c1");
    ExpectRowsFrom(grid, 0);
}

TEST_P(RowsFrom, ScrollByLineByPageAndToAnyPlace) {
    HostedControl& grid = Add(ControlType::Grid, NumberedRows(90, 2));
    const int page = grid.Get("VisibleRows").Int();
    int first = 0;
    const std::pair<int, int> steps[] = {{SB_LINEDOWN, 1},   {SB_PAGEDOWN, page}, {SB_LINEDOWN, 1}, {SB_LINEUP, -1},
                                         {SB_PAGEUP, -page}, {SB_LINEUP, -1},     {SB_LINEUP, 0}};
    for (const auto& [code, rows] : steps) {
        user::Scroll(VerticalBarOf(grid), code);
        ExpectRowsFrom(grid, first += rows);
    }
    grid.Call("Scroll", 0, 1000);
    ExpectRowsFrom(grid, 90 - page);
    grid.Call("Scroll", 0, -1000);
    ExpectRowsFrom(grid, 0);
    EXPECT_EQ(Current(grid), "r0c1");
}

TEST_P(RowsFrom, FollowTheThumbAndTheHeightOfTheGrid) {
    HostedControl& grid = Add(ControlType::Grid, NumberedRows(90, 2));
    const int last = 90 - grid.Get("VisibleRows").Int();
    for (const int first : {last, 0, 40, 43, 1}) {
        user::Scroll(VerticalBarOf(grid), SB_THUMBPOSITION, first * CQVScrollBar::kLastThumb / last);
        ExpectRowsFrom(grid, first);
    }

    // The host of unbound rows is not asked again for those that stay on screen.
    const int rowHeight = grid.Get("RowHeight").Int();
    for (const int growth : {1, 0}) {
        grid.Events().Clear();
        grid.Host().Place({0, 0, 400, 200 + growth * rowHeight});
        user::Pump();
        const int slots = grid.Get("VisibleRows").Int() + 1;
        EXPECT_EQ(grid.Events().Count("RowLoaded"), GetParam() == RowSource::Unbound ? growth : slots);
        ExpectRowsFrom(grid, 1);
    }
}

TEST_P(RowsFrom, AreReachedByMovesAndByBookmark) {
    HostedControl& grid = Add(ControlType::Grid, NumberedRows(90, 2));
    const auto expectAt = [&](int row) {
        EXPECT_EQ(Current(grid), CellName(row, 1));
        ExpectRowsFrom(grid, row - grid.Get("Row").Int());
    };
    grid.Call("MovePrevious");
    expectAt(0);
    grid.Call("MoveNext");
    expectAt(1);
    grid.Call("MoveRecords", 60);
    expectAt(61);
    const Value bookmark = grid.Get("Bookmark");
    grid.Call("MoveLast");
    grid.Call("MoveNext");
    expectAt(89);
    grid.Call("MoveFirst");
    expectAt(0);
    grid.Put("Bookmark", bookmark);
    expectAt(61);
    EXPECT_EQ(grid.Get("Columns").Item(0).Call("CellText", grid.Call("GetBookmark", -50)), "r11c0");
}

// The source is asked, so a row that was never shown can be selected and a deleted one cannot. The rows read next,
// for a slot that a taller grid adds or for a refresh, follow those on screen.
TEST_P(RowsFrom, AreSelectedOnlyByABookmarkThatNamesOne) {
    HostedControl& grid = Add(ControlType::Grid, NumberedRows(60, 2));
    const Value selected = grid.Get("SelBookmarks");
    const Value neverShown = grid.Call("GetBookmark", 40);
    const Value deleted = grid.Call("GetBookmark", 3);
    DeleteRow(3);
    // Whatever the rows, an Add reads at most two of them.
    const auto readsOf = [&](const std::function<void()>& adding) {
        grid.Events().Clear();
        if (IsOutsideCursor()) Table().Data().calls.clear();
        adding();
        int reads = grid.Events().Count("UnboundReadData");
        for (const auto& [name, count] : Table().Data().calls) {
            if (name.ends_with("GetNextRows") && !name.starts_with("Columns.")) reads += count;
        }
        return reads;
    };
    EXPECT_LE(readsOf([&] { selected.Call("Add", neverShown); }), 2);
    for (const Value& refused : {Value("junk"), Value(""), deleted}) {
        EXPECT_LE(readsOf([&] { EXPECT_EQ(ErrorOf([&] { selected.Call("Add", refused); }), 380) << refused; }), 2);
    }
    EXPECT_EQ(selected.Get("Count"), 1);
    EXPECT_EQ(grid.Get("Columns").Item(1).Call("CellText", selected.Item(0)), "r40c1");
    user::Scroll(VerticalBarOf(grid), SB_LINEDOWN);
    selected.Call("Add", grid.Call("GetBookmark", 45));
    grid.Host().Place({0, 0, 400, 200 + grid.Get("RowHeight").Int()});
    user::Pump();
    ExpectRowsFrom(grid, 1);
    selected.Call("Add", grid.Call("GetBookmark", 30));
    grid.Call("Refresh");
    ExpectRowsFrom(grid, 1);
}

// A bookmark that names no row moves nothing, however near it looks to one, and raises nothing: the grid and its
// source stay on the row they stood on.
TEST_P(RowsFrom, StayPutWhenABookmarkThatNamesNoneIsPut) {
    HostedControl& grid = Add(ControlType::Grid, NumberedRows(5, 2));
    grid.Call("MoveNext");
    const Value current = grid.Get("Bookmark");
    for (const Value& refused : {Value(""), Value("12.5"), Value("junk"), Value(12)}) {
        EXPECT_EQ(ErrorOf([&] { grid.Put("Bookmark", refused); }), 0) << refused;
        EXPECT_EQ(grid.Get("Bookmark"), current) << refused;
        EXPECT_EQ(grid.Get("Row"), 1) << refused;
        EXPECT_EQ(grid.Call("RowBookmark", 1), current) << refused;
        EXPECT_EQ(Current(grid), "r1c1") << refused;
    }
    grid.Put("Bookmark", grid.Call("RowBookmark", 2));
    EXPECT_EQ(Current(grid), "r2c1");
}

TEST_P(RowsFrom, FollowOutsideChanges) {
    HostedControl& grid = Add(ControlType::Grid, NumberedRows(4, 2));
    AppendRow({"new", "last"});
    EXPECT_EQ(ShownRows(grid), (Texts{"r0c1", "r1c1", "r2c1", "r3c1", "last"}));
    DeleteRow(1);
    EXPECT_EQ(ShownRows(grid), (Texts{"r0c1", "r2c1", "r3c1", "last"}));
    for (int row = 3; row >= 0; --row) DeleteRow(row);
    EXPECT_EQ(grid.Get("Rows"), 0);
    AppendRow({"only", "one"});
    EXPECT_EQ(ShownRows(grid), Texts{"one"});
}

TEST_P(RowsFrom, StayPutWhenTheHostRefusesAMove) {
    HostedControl& grid = Add(ControlType::Grid, NumberedRows(90, 2));
    grid.On("BeforeRowColChange", [](const FiredEvent& event) { event.Cancel(); });
    for (const int rows : {1, 3, 50}) grid.Call("MoveRecords", rows);
    EXPECT_EQ(grid.Events().Count("BeforeRowColChange"), 3);
    EXPECT_EQ(grid.Get("Columns").Item(1).Call("CellText", grid.Get("Bookmark")), "r0c1");
    ExpectRowsFrom(grid, 0);
}

TEST_P(RowsFrom, AreLoadedOnceEachWhileTheHandlerReadsOthers) {
    HostedControl& grid = Add(ControlType::Grid, NumberedRows(60, 2));
    const Value column = grid.Get("Columns").Item(1);
    const Value firstRow = grid.Get("Bookmark");
    Texts loaded;
    grid.On("RowLoaded", [&](const FiredEvent&) {
        EXPECT_EQ(column.Call("CellText", firstRow), "r0c1");
        EXPECT_EQ(column.Call("CellText", grid.Call("GetBookmark", 24)), "r24c1");
        loaded.push_back(column.Get("Text").Text());
    });
    grid.Call("Scroll", 0, 20);
    ASSERT_EQ(std::ssize(loaded), grid.Get("VisibleRows").Int() + 1);
    for (int slot = 0; slot < std::ssize(loaded); ++slot) EXPECT_EQ(loaded[slot], CellName(20 + slot, 1));

    loaded.clear();
    user::Scroll(VerticalBarOf(grid), SB_LINEUP);
    EXPECT_EQ(loaded, Texts{"r19c1"});
}

TEST_P(RowsFrom, SurviveWhateverARowLoadedHandlerDoes) {
    HostedControl& grid = Add(ControlType::Grid, NumberedRows(90, 3));
    const auto scrollWhile = [&](std::function<void()> action) {
        grid.On("RowLoaded", [action, countdown = std::make_shared<int>(3)](const FiredEvent&) {
            if (--*countdown == 0) action();
        });
        Value(grid).Call("Scroll", 0, 15);
        user::Pump();
    };
    scrollWhile([&] { grid.Get("Columns").Call("Remove", 2); });
    ExpectRowsFrom(grid, 15);
    scrollWhile([&] { grid.Put("RowHeight", 30); });
    ExpectRowsFrom(grid, 30);
    scrollWhile([&] { grid.Window().Send(WM_VSCROLL, SB_LINEDOWN, ToLParam(VerticalBarOf(grid).Handle())); });
    ExpectRowsFrom(grid, 46);
    scrollWhile([&] { grid.Release(); });
}

TEST_P(RowsFrom, LeaveNoEditBehindWhenANewRowIsCancelled) {
    HostedControl& grid = Add(ControlType::Grid, NumberedRows(3, 2), {{"AllowAddNew", true}});
    grid.Call("MoveNext");
    grid.Call("AddNew");
    EXPECT_EQ(grid.Get("Rows"), 4);
    grid.Get("Columns").Item(0).Put("Text", "typed");
    grid.Call("CancelUpdate");
    EXPECT_EQ(grid.Get("Rows"), 3);
    EXPECT_EQ(Current(grid), "r1c1");
    EXPECT_EQ(grid.Get("DataChanged"), false);
    EXPECT_EQ(grid.Get("Columns").Item(1).Get("ColChanged"), false);
}

TEST_P(RowsFrom, AreWrittenWhereTheGridStandsAfterANewRowPastTheEndIsCancelled) {
    HostedControl& grid = Add(ControlType::Grid, NumberedRows(3, 2), {{"AllowAddNew", true}});
    const Value column = grid.Get("Columns").Item(1);
    grid.Call("MoveLast");
    grid.Call("MoveNext");
    column.Put("Text", "given up");
    grid.Call("CancelUpdate");
    const int row = grid.Get("Row").Int();
    column.Put("Text", "kept");
    grid.Call("Update");
    EXPECT_EQ(SourceRows().at(row)[1], "kept");
}

TEST_P(RowsFrom, TakeNoEditWhileThereAreNone) {
    HostedControl& grid = Add(ControlType::Grid, {}, {}, 2);
    grid.Get("Columns").Item(1).Put("Text", "nowhere");
    EXPECT_FALSE(grid.Get("DataChanged").Bool());
    grid.Call("Update");
    const Texts events = grid.Events().TakeNames();
    EXPECT_EQ(std::ranges::count(events, "Error"), 0);
    EXPECT_EQ(std::ranges::count(events, "UnboundWriteData"), 0);
}

TEST_P(RowsFrom, KeepAnEditWithoutACurrentCellWhenScrolledAway) {
    HostedControl& grid = Add(ControlType::Grid, NumberedRows(60, 2));
    grid.Call("MoveNext");
    grid.Get("Columns").Item(1).Put("Text", "edited");
    grid.Call("Scroll", 0, 30);
    grid.Call("Scroll", 0, -30);
    EXPECT_EQ(Current(grid), "edited");
    grid.Call("MoveNext");
    EXPECT_EQ(SourceRows()[1], (Texts{"r1c0", "edited"}));
}

// The host may go to a row off the screen while it supplies the rows, or as soon as one of them is loaded. The grid
// then shows the rows around that row, and an edit goes to it.
TEST_P(RowsFrom, FollowAMoveThatAHandlerMakesWhileTheyAreRead) {
    using Move = void (*)(HostedControl&, const Value& row20);
    const std::tuple<const char*, Move, int> moves[] = {
        {"MoveLast", [](HostedControl& grid, const Value&) { grid.Call("MoveLast"); }, 29},
        {"Bookmark", [](HostedControl& grid, const Value& row20) { grid.Put("Bookmark", row20); }, 20},
        {"MoveRecords", [](HostedControl& grid, const Value&) { grid.Call("MoveRecords", 15); }, 15},
    };
    for (const auto& [name, move, row] : moves) {
        for (const int read : {1, 2}) {
            SCOPED_TRACE(testing::Message() << name << " in read " << read);
            HostedControl& grid = Add(ControlType::Grid, NumberedRows(30, 2));
            const Value row20 = grid.Call("GetBookmark", 20);
            int reads = 0;
            const auto handle = [&, move = move](const FiredEvent& event) {
                if (GetParam() == RowSource::Unbound) SupplyUnboundRows(Table().Data(), event);
                if (++reads == read) move(grid, row20);
            };
            grid.On(GetParam() == RowSource::Unbound ? "UnboundReadData" : "RowLoaded", handle);
            grid.Call("Refresh");
            user::Pump();
            ASSERT_GE(reads, read);

            EXPECT_EQ(grid.Call("RowBookmark", grid.Get("Row")), grid.Get("Bookmark"));
            EXPECT_EQ(Current(grid), CellName(row, 1));
            ExpectRowsFrom(grid, row - grid.Get("Row").Int());
            grid.Get("Columns").Item(1).Put("Text", "edited");
            grid.Call("Update");
            const TextRows rows = SourceRows();
            EXPECT_EQ(rows[row], (Texts{CellName(row, 0), "edited"}));
            EXPECT_EQ(std::ranges::count_if(rows, [](const Texts& texts) { return texts[1] == "edited"; }), 1);
            grid.Release();
        }
    }
}

// A new row begun while the rows are read comes after all of them, also where the grid has yet to count them.
TEST_P(RowsFrom, TakeANewRowThatAHandlerBeginsWhileTheyAreReadAfterTheLast) {
    HostedControl& grid = Add(ControlType::Grid, NumberedRows(30, 2), {{"AllowAddNew", true}});
    bool begun = false;
    grid.On("RowLoaded", [&](const FiredEvent&) {
        if (!std::exchange(begun, true)) grid.Call("AddNew");
    });
    // Rows in the own store are read again, not counted again.
    grid.Call(GetParam() == RowSource::AddItem ? "Refresh" : "ReBind");
    user::Pump();
    ASSERT_TRUE(begun);

    EXPECT_TRUE(grid.Call("IsAddRow").Bool());
    EXPECT_EQ(grid.Get("Rows"), 31);
    if (const int row = grid.Get("Row").Int(); row >= 0) {
        EXPECT_EQ(grid.Call("RowBookmark", row).Type(), VT_EMPTY);
    }
    const std::string first = grid.Get("Columns").Item(0).Call("CellText", grid.Call("RowBookmark", 0)).Text();
    ExpectRowsFrom(grid, std::stoi(first.substr(1)));
    grid.Get("Columns").Item(1).Put("Text", "added");
    grid.Call("Update");
    const TextRows rows = SourceRows();
    ASSERT_EQ(rows.size(), 31);
    EXPECT_EQ(rows.back()[1], "added");
    EXPECT_EQ(rows[0][1], "r0c1");
}

TEST(UnboundRows, AreCountedAheadAndNotSearchedForTheRowThatWasMovedTo) {
    const DataTable table(NumberedRows(1000, 1), 1);
    Form form;
    HostedControl& grid = form.AddDesigned(ControlType::Grid, {{"DataMode", DataMode::Unbound}, {"Cols", 1}});
    ServeUnbound(grid, table.Data());
    grid.On("UnboundPositionData", [](const FiredEvent& event) {
        const Value start = event["StartLocation"];
        event.Set("NewLocation", (start.Type() == VT_NULL ? 1 : start.Int()) + event["NumberOfRowsToMove"].Int());
    });
    grid.Call("ReBind");
    EXPECT_EQ(grid.Get("Rows"), 100);

    grid.Put("Rows", 1000);
    grid.Events().Clear();
    grid.Call("MoveLast");
    EXPECT_EQ(grid.Get("Columns").Item(0).Get("Text"), "r999c0");
    EXPECT_EQ(TextInSlot(grid, 1), CellName(1000 - grid.Get("Row").Int(), 0));
    EXPECT_LT(grid.Events().Count("UnboundReadData"), 8);
}

// Selecting a row far from the screen asks the host for the row before it and the one after that, whether or not the
// host says how many rows it has and answers moves, instead of reading from the first row until the bookmark shows up.
TEST(UnboundRows, AreSelectedWithAtMostTwoReadsWhereverTheyLie) {
    for (const bool helpful : {false, true}) {
        const DataTable table(NumberedRows(300, 1), 1);
        Form form;
        HostedControl& grid =
            form.AddDesigned(ControlType::Grid, {{"DataMode", DataMode::Unbound}, {"Cols", 1}, {"SelectTypeRow", 2}});
        ServeUnbound(grid, table.Data());
        if (helpful) {
            grid.On("UnboundPositionData", [](const FiredEvent& event) {
                const Value start = event["StartLocation"];
                event.Set("NewLocation",
                          (start.Type() == VT_NULL ? 1 : start.Int()) + event["NumberOfRowsToMove"].Int());
            });
        }
        grid.Call("ReBind");
        if (helpful) grid.Put("Rows", 300);
        const Value selected = grid.Get("SelBookmarks");
        const auto readsOfAdding = [&](const Value& bookmark) {
            grid.Events().Clear();
            const int error = ErrorOf([&] { selected.Call("Add", bookmark); });
            return std::pair{error, grid.Events().Count("UnboundReadData")};
        };

        const Value deleted = table.Data().rows[200].id;
        table.Data().rows.erase(table.Data().rows.begin() + 200);
        for (const int row : {250, 0, 298}) {
            EXPECT_LE(readsOfAdding(table.Data().rows[row].id).second, 2) << row << (helpful ? " helpful" : "");
        }
        for (const Value& refused : {Value("junk"), deleted}) {
            const auto [error, reads] = readsOfAdding(refused);
            EXPECT_EQ(error, 380) << refused;
            EXPECT_LE(reads, 2) << refused << (helpful ? " helpful" : "");
        }
        ASSERT_EQ(selected.Get("Count"), 3);
        EXPECT_EQ(grid.Get("Columns").Item(0).Call("CellText", selected.Item(0)), "r251c0");
    }
}

// The host brings at most three rows for each request, and lowers the row count to say so.
TEST(UnboundRows, ThatComeAFewAtATimeFillTheSlotsInOrder) {
    const DataTable table(NumberedRows(1000, 1), 1);
    Form form;
    HostedControl& grid = form.AddDesigned(ControlType::Grid, {{"DataMode", DataMode::Unbound}, {"Cols", 1}});
    grid.On("UnboundReadData", [&table](const FiredEvent& event) {
        const Value buffer = event["RowBuf"];
        buffer.Put("RowCount", std::min(buffer.Get("RowCount").Int(), 3));
        SupplyUnboundRows(table.Data(), event);
    });
    grid.Host().Place({0, 0, 400, 400});
    const auto expectRowsFrom = [&](int first) {
        const int rows = static_cast<int>(table.Data().rows.size());
        Texts shown;
        Texts expected;
        for (int slot = 0; slot < grid.Get("VisibleRows").Int(); ++slot) {
            const Value bookmark = grid.Call("RowBookmark", slot);
            shown.push_back(
                bookmark.Type() == VT_EMPTY ? "" : grid.Get("Columns").Item(0).Call("CellText", bookmark).Text());
            expected.push_back(first + slot < rows ? CellName(first + slot, 0) : "");
        }
        EXPECT_EQ(shown, expected) << "from row " << first;
    };

    grid.Call("ReBind");
    ASSERT_GT(grid.Get("VisibleRows").Int(), 13);
    expectRowsFrom(0);
    grid.Call("Scroll", 0, 20);
    expectRowsFrom(20);

    table.Data().rows.resize(5);
    grid.Call("ReBind");
    expectRowsFrom(0);
}

// An unbound grid of that many columns that takes new rows, served from the table, which it has read.
HostedControl& AddUnboundGridTakingNewRows(Form& form, const DataTable& table, int columns) {
    HostedControl& grid = form.AddDesigned(ControlType::Grid,
                                           {{"DataMode", DataMode::Unbound}, {"Cols", columns}, {"AllowAddNew", true}});
    ServeUnbound(grid, table.Data());
    grid.Call("ReBind");
    return grid;
}

// The grid counts an unbound host's rows only as far as it has read them, and a move past those reaches the rows that
// the host holds beyond them before it ends on the add-new row.
TEST(UnboundRows, AMovePastThoseCountedGoesOnToTheHostsLast) {
    const DataTable table(NumberedRows(30, 2), 2);
    Form form;
    HostedControl& grid = AddUnboundGridTakingNewRows(form, table, 2);
    grid.Put("Rows", 10);
    grid.Put("Bookmark", table.Data().rows[4].id);
    grid.Call("MoveRecords", 29);
    EXPECT_TRUE(grid.Call("IsAddRow").Bool());
    EXPECT_EQ(grid.Get("Rows"), 30);

    grid.Focus();
    user::Press(VK_PRIOR, 1);
    EXPECT_EQ(grid.Get("Columns").Item(1).Get("Text"), CellName(30 - grid.Get("VisibleRows").Int(), 1));
    EXPECT_EQ(grid.Call("RowBookmark", grid.Get("Row")), grid.Get("Bookmark"));
}

// A host that says it has more rows than it gives: the grid counts them, but a key that reaches one of those it lacks
// leaves the grid where it was, since the source cannot go there.
TEST(UnboundRows, ThatTheHostCountsButLacksAreNotMovedTo) {
    const DataTable table(NumberedRows(1, 1), 1);
    Form form;
    HostedControl& grid = AddUnboundGridTakingNewRows(form, table, 1);
    grid.Put("Rows", 6);
    grid.Call("AddNew");
    ASSERT_TRUE(grid.Call("IsAddRow").Bool());

    grid.Focus();
    for (int press = 1; press <= 2; ++press) {
        user::Press(VK_UP);
        if (grid.Call("IsAddRow").Bool()) continue;
        EXPECT_EQ(grid.Call("RowBookmark", grid.Get("Row")), grid.Get("Bookmark")) << "press " << press;
    }
    grid.Call("MoveFirst");
    EXPECT_EQ(grid.Call("RowBookmark", grid.Get("Row")), table.Data().rows[0].id);
    EXPECT_EQ(grid.Get("Bookmark"), table.Data().rows[0].id);
}

// The unbound cursor that the move was made on is the grid's no longer, and its move is not one of the new source.
TEST(UnboundRows, AMoveIsGivenUpWhereAHandlerOfTheWriteBindsTheGridToAnotherSource) {
    for (const bool byKey : {false, true}) {
        const DataTable table(NumberedRows(30, 2), 2);
        const DataTable other(NumberedRows(30, 2), 2);
        Form form;
        HostedControl& grid = AddUnboundGridTakingNewRows(form, table, 2);
        grid.Put("Row", 8);
        grid.Get("Columns").Item(0).Put("Text", "typed");
        grid.On("AfterUpdate", [&](const FiredEvent&) { other.Bind(grid); });
        if (byKey) {
            grid.Focus();
            user::Press(VK_DOWN);
        } else {
            grid.Call("MoveRecords", 15);
        }
        EXPECT_EQ(table.Data().rows[8].texts[0], "typed") << "by key " << byKey;
        EXPECT_EQ(grid.Get("Bookmark").Describe(), "Bytes(01 00 00 00)") << "by key " << byKey;
        EXPECT_EQ(grid.Call("RowBookmark", grid.Get("Row")).Describe(), "Bytes(01 00 00 00)") << "by key " << byKey;
    }
}

// Rows put lower than the rows on screen ends the rows there, and a new row then comes below those that are left.
TEST(UnboundRows, EndWhereRowsIsPut) {
    const DataTable table(NumberedRows(5, 1), 1);
    Form form;
    HostedControl& grid = AddUnboundGridTakingNewRows(form, table, 1);
    const auto shown = [&] {
        Texts keys;
        for (int slot = 0; slot < grid.Get("VisibleRows").Int(); ++slot)
            keys.push_back(grid.Call("RowBookmark", slot).Text());
        return keys;
    };
    for (const int rows : {2, 0}) {
        SCOPED_TRACE(rows);
        grid.Put("Rows", rows);
        grid.Call("AddNew");
        Texts expected(shown().size());
        for (int row = 0; row < rows; ++row) expected[row] = std::to_string(table.Data().rows[row].id);
        EXPECT_EQ(shown(), expected);
        grid.Call("CancelUpdate");
    }
}

// The add-new row stays below the rows counted wherever Rows is put, as the grid stands on it, and its number would
// otherwise name a row that the count takes in.
TEST(UnboundRows, TheAddNewRowStaysTheLastWhereRowsIsPut) {
    const DataTable table(NumberedRows(2, 1), 1);
    Form form;
    HostedControl& grid = AddUnboundGridTakingNewRows(form, table, 1);
    grid.Put("Row", 2);
    ASSERT_TRUE(grid.Call("IsAddRow").Bool());
    for (const int rows : {4, 1}) {
        SCOPED_TRACE(rows);
        grid.Put("Rows", rows);
        EXPECT_TRUE(grid.Call("IsAddRow").Bool());
        EXPECT_EQ(grid.Get("Row"), rows);
        EXPECT_EQ(grid.Get("Columns").Item(0).Get("Text"), "");
    }
}

// A grid that counts no rows stands on none of them, not on the add-new row, and the first that it reads is current.
TEST(UnboundRows, ThatRowsCountsBeforeAnyIsReadBeginWithTheFirst) {
    const DataTable table(NumberedRows(5, 1), 1);
    Form form;
    HostedControl& grid = AddUnboundGridTakingNewRows(form, table, 0);
    grid.Put("Rows", 2);
    grid.Get("Columns").Call("Add", 0);
    EXPECT_EQ(grid.Get("Row"), 0);
    EXPECT_EQ(grid.Get("Bookmark"), table.Data().rows[0].id);
    EXPECT_EQ(grid.Call("RowBookmark", 0), table.Data().rows[0].id);
}

// A grid without columns reads no rows, so a page key moves it by the count alone; the first column then reads the
// rows from the first, which is current.
TEST(UnboundRows, ThatAGridWithoutColumnsPagedPastAreReadFromTheFirstByItsFirstColumn) {
    const DataTable table(NumberedRows(1, 1), 1);
    Form form;
    HostedControl& grid = AddUnboundGridTakingNewRows(form, table, 0);
    grid.Put("Rows", 23);
    grid.Focus();
    user::Press(VK_NEXT);
    grid.Get("Columns").Call("Add", 0);
    const Value column = grid.Get("Columns").Item(0);
    EXPECT_EQ(grid.Get("Row"), 0);
    EXPECT_EQ(grid.Get("Bookmark"), table.Data().rows[0].id);
    EXPECT_EQ(grid.Call("RowBookmark", 0), table.Data().rows[0].id);
    EXPECT_EQ(column.Get("Text"), column.Call("CellText", grid.Get("Bookmark")));
    EXPECT_EQ(column.Get("Text"), "r0c0");
}

// Reading the rows anew gives up a new row being typed into: the grid stands on the first row, which it then writes
// as it was, and adds no row when it leaves it.
TEST(UnboundRows, ReadAnewGiveUpTheRowBeingAdded) {
    const DataTable table(NumberedRows(3, 2), 2);
    Form form;
    HostedControl& grid = AddUnboundGridTakingNewRows(form, table, 2);
    grid.Focus();
    grid.Put("Col", 0);
    grid.Put("Row", 3);
    user::Pump();
    user::Type("x");
    ASSERT_TRUE(grid.Get("RowChanged").Bool());

    grid.Call("ReBind");
    EXPECT_FALSE(grid.Call("IsAddRow").Bool());
    EXPECT_FALSE(grid.Get("RowChanged").Bool());
    EXPECT_EQ(grid.Get("Row"), 0);
    EXPECT_EQ(grid.Get("Bookmark"), table.Data().rows[0].id);
    user::Press(VK_DOWN);
    EXPECT_EQ(table.Rows(), NumberedRows(3, 2));
    EXPECT_EQ(grid.Get("Bookmark"), table.Data().rows[1].id);
}

// A current row that Rows leaves past the rows counted stays where it is, with its texts but in no slot, until the grid
// moves; writing it, whether the grid then stays or moves on, shows it no more than reading the rows again would.
TEST(UnboundRows, ACurrentRowPastRowsKeepsItsTextsInNoSlot) {
    for (const bool movesOn : {false, true}) {
        SCOPED_TRACE(movesOn ? "Page Down" : "Update");
        const DataTable table(NumberedRows(5, 1), 1);
        Form form;
        HostedControl& grid = AddUnboundGridTakingNewRows(form, table, 1);
        grid.Put("Row", 3);
        grid.Put("Col", 0);
        grid.Focus();
        user::Pump();
        grid.Put("Rows", 1);
        EXPECT_EQ(grid.Get("Columns", 0).Get("Text"), "r3c0");
        EXPECT_EQ(grid.Call("RowBookmark", 3).Text(), "");
        EditorOf(grid).Send(EM_SETSEL, 0, -1);
        user::Type("typed");
        if (movesOn)
            user::Press(VK_NEXT);
        else
            grid.Call("Update");
        EXPECT_EQ(table.Data().rows[3].texts[0], "typed");
        for (int slot = 1; slot < grid.Get("VisibleRows").Int(); ++slot)
            EXPECT_EQ(grid.Call("RowBookmark", slot).Text(), "") << slot;
    }
}

// Rows that the count reaches again once Rows was put lower show in their slots: those that Rows put higher counts,
// and those up to a row past the count that CellText read, which a move then reaches where it is shown.
TEST(UnboundRows, CountedAgainShowInTheirSlots) {
    enum class Then { RowsPutHigher, Down, MoveRecords };
    for (const Then then : {Then::RowsPutHigher, Then::Down, Then::MoveRecords}) {
        SCOPED_TRACE(static_cast<int>(then));
        const DataTable table(NumberedRows(35, 1), 1);
        const auto id = [&](int row) { return Value(table.Data().rows[row].id); };
        Form form;
        HostedControl& grid = AddUnboundGridTakingNewRows(form, table, 1);
        grid.Put("FirstRow", id(24));
        grid.Put("Row", 0);
        grid.Put("Rows", 25);
        if (then == Then::RowsPutHigher) {
            grid.Put("Rows", 30);
        } else {
            EXPECT_EQ(grid.Get("Columns").Item(0).Call("CellText", id(30)), "r30c0");
            grid.Focus();
            if (then == Then::Down)
                user::Press(VK_DOWN);
            else
                grid.Call("MoveRecords", 2);
        }
        const int moved = then == Then::RowsPutHigher ? 0 : then == Then::Down ? 1 : 2;
        EXPECT_EQ(grid.Get("Row"), moved);
        EXPECT_EQ(grid.Get("Bookmark"), id(24 + moved));
        for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(grid.Call("RowBookmark", slot), id(24 + slot)) << slot;
    }
}

// A row written on the way from a row that the host counts but does not give, where the source still stands on the
// row being written: the texts that AfterUpdate reads are those written, and the grid ends on the first row.
TEST(UnboundRows, WrittenOnTheWayFromOneThatTheHostLacksKeepTheirTexts) {
    DataTable table(NumberedRows(1, 1), 1);
    Form form;
    HostedControl& grid = AddUnboundGridTakingNewRows(form, table, 1);
    const Value column = grid.Get("Columns").Item(0);
    grid.Put("Row", 1);
    column.Put("Text", "added");
    grid.Put("Rows", 2);
    grid.Call("Update");
    grid.Focus();
    user::Press(VK_NEXT);
    column.Put("Text", "typed");

    Texts written;
    grid.On("AfterUpdate", [&](const FiredEvent&) { written.push_back(column.Get("Text").Text()); });
    grid.Call("MoveFirst");
    EXPECT_EQ(written, (Texts{"typed"}));
    EXPECT_EQ(table.Data().rows.back().texts[0], "typed");
    EXPECT_EQ(grid.Get("Row"), 0);
    EXPECT_EQ(grid.Get("Bookmark"), table.Data().rows[0].id);
    EXPECT_EQ(column.Get("Text"), "r0c0");
}

// A host of 1,000 rows that brings at most three for each request, and that leaves the position event unanswered or
// answers it. A move reads its way to its row, counting the rows that each answer brought, whether the host has said
// how many rows it has or the control knows only those that it has read ahead.
class RowsThatComeAFewAtATime : public testing::Test {
protected:
    struct Host {
        bool withRows;
        bool answersPosition;
    };
    static constexpr Host kHosts[] = {{false, false}, {false, true}, {true, false}, {true, true}};

    RowsThatComeAFewAtATime() { user::Reset(); }

    HostedControl& Add(ControlType type, Host host) {
        setup_ = std::string(host.withRows ? "with" : "without") + " Rows, " +
                 (host.answersPosition ? "answering" : "not answering") + " the position";
        form_.emplace();
        HostedControl& control = form_->AddDesigned(type, {{"DataMode", DataMode::Unbound}, {"Cols", 1}});
        control.On("UnboundReadData", [this](const FiredEvent& event) {
            const Value buffer = event["RowBuf"];
            buffer.Put("RowCount", std::min(buffer.Get("RowCount").Int(), 3));
            SupplyUnboundRows(table_.Data(), event);
        });
        if (host.answersPosition) {
            control.On("UnboundPositionData", [](const FiredEvent& event) {
                const Value start = event["StartLocation"];
                const int to = (start.Type() == VT_NULL ? 1 : start.Int()) + event["NumberOfRowsToMove"].Int();
                if (to >= 1 && to <= 1000) event.Set("NewLocation", to);
            });
        }
        if (type == ControlType::Grid) control.Host().Place({0, 0, 400, 400});
        control.Call("ReBind");
        if (host.withRows) control.Put("Rows", 1000);
        control.Focus();
        user::Pump();
        return control;
    }

    // The current row as the current cell shows it, and as Bookmark names it.
    void ExpectCurrent(const HostedControl& control, int row, const std::string& move) const {
        const Value column = control.Get("Columns").Item(0);
        EXPECT_EQ(column.Get("Text"), CellName(row, 0)) << move << ", " << setup_;
        EXPECT_EQ(column.Call("CellText", control.Get("Bookmark")), CellName(row, 0)) << move << ", " << setup_;
    }

    struct Move {
        std::string name;
        std::function<void(HostedControl&)> make;
        int row;  // the last row when negative
    };

    void ExpectMoves(HostedControl& control, std::span<const Move> moves) const {
        const int last = control.Get("Rows").Int() - 1;
        for (const auto& [name, make, row] : moves) {
            make(control);
            user::Pump();
            ExpectCurrent(control, row < 0 ? last + row + 1 : row, name);
        }
    }

    static Move Method(const char* method, int row) {
        return {method, [method](HostedControl& control) { control.Call(method); }, row};
    }
    static Move Records(int rows, int row) {
        return {"MoveRecords " + std::to_string(rows),
                [rows](HostedControl& control) { control.Call("MoveRecords", rows); }, row};
    }

    std::string setup_;

private:
    DataTable table_{NumberedRows(1000, 1), 1};
    MessageBoxes boxes_;
    std::optional<Form> form_;
};

TEST_F(RowsThatComeAFewAtATime, AreCountedOnEveryMoveOfTheGrid) {
    for (const Host host : kHosts) {
        HostedControl& grid = Add(ControlType::Grid, host);
        // A page key moves by the slots less one, and the slot below the last whole row is one of them.
        const int page = grid.Get("VisibleRows").Int();
        ASSERT_GT(page, 10) << setup_;
        ASSERT_GT(grid.Get("Rows").Int(), 60) << setup_;
        const auto key = [](const char* name, int code, int row) {
            return Move{name, [code](HostedControl&) { user::Press(code); }, row};
        };
        const Move moves[] = {Records(37, 37),
                              Method("MoveNext", 38),
                              Method("MovePrevious", 37),
                              key("Page Down", VK_NEXT, 37 + page),
                              key("Page Up", VK_PRIOR, 37),
                              key("Page Up again", VK_PRIOR, 37 - page),
                              Method("MoveLast", -1),
                              Records(-25, -26),
                              Method("MoveFirst", 0)};
        ExpectMoves(grid, moves);
        const auto expectTop = [&](int row, const std::string& move) {
            for (const int slot : {0, 1, page - 1}) {
                EXPECT_EQ(TextInSlot(grid, slot), CellName(row + slot, 0)) << move << ", " << setup_;
            }
        };
        const int largest = grid.Get("Rows").Int() - grid.Get("VisibleRows").Int();
        user::Scroll(VerticalBarOf(grid), SB_THUMBPOSITION, 40 * CQVScrollBar::kLastThumb / largest);
        expectTop(40, "the thumb");
        user::Wheel(-WHEEL_DELTA);
        expectTop(43, "the wheel");
        user::Wheel(2 * WHEEL_DELTA);
        expectTop(37, "the wheel back");
        ExpectCurrent(grid, 0, "scrolling");
        EXPECT_EQ(TextInSlot(grid, grid.Get("Row").Int()), CellName(0, 0)) << setup_;
    }
}

TEST_F(RowsThatComeAFewAtATime, AreCountedOnEveryMoveOfAList) {
    const Move moves[] = {Records(37, 37),        Method("MoveNext", 38), Method("MovePrevious", 37),
                          Method("MoveLast", -1), Records(-25, -26),      Method("MoveFirst", 0)};
    for (const ControlType type : {ControlType::Combo, ControlType::DropDown}) {
        for (const Host host : kHosts) ExpectMoves(Add(type, host), moves);
    }
}

// Where Rows claims more rows than the host has, a move past the host's last row ends on that row, and the current
// slot, the cells and Bookmark all name it.
TEST_F(RowsThatComeAFewAtATime, ThatEndBeforeTheClaimedRowsEndAMoveOnTheLast) {
    for (const Host host : {kHosts[2], kHosts[3]}) {
        for (const ControlType type : {ControlType::Grid, ControlType::Combo}) {
            HostedControl& control = Add(type, host);
            control.Put("Rows", 1200);
            for (const Move& move : {Method("MoveLast", 999), Records(-10, 989), Records(150, 999)}) {
                move.make(control);
                user::Pump();
                ExpectCurrent(control, move.row, move.name);
                if (type == ControlType::Grid) {
                    EXPECT_EQ(TextInSlot(control, control.Get("Row").Int()), CellName(move.row, 0))
                        << move.name << ", " << setup_;
                }
            }
        }
    }
}

class OwnRows : public GridTest {};

TEST_F(OwnRows, TheRowThatFollowsADeletedOneCanBeEdited) {
    HostedControl& grid = MakeGrid(4, 1);
    grid.Put("Row", 2);
    grid.Call("RemoveItem", 2);
    grid.Call("MoveRecords", 0);
    Column(0).Put("Text", "edited");
    grid.Call("Update");
    EXPECT_EQ(Column(0).Call("CellText", grid.Call("AddItemBookmark", 2)), "edited");
}

TEST_F(OwnRows, AnAddedColumnGetsAFieldOfItsOwn) {
    HostedControl& grid = MakeGrid(1, 2);
    grid.Get("Columns").Call("Add", 2);
    grid.Call("AddItem", "a\tb\tc");
    EXPECT_EQ(Column(2).Get("DataField"), "Column 2");
    EXPECT_EQ(TextInSlot(grid, 1, 2), "c");
    EXPECT_EQ(grid.Call("MetaDataCount"), 3);

    grid.Get("Columns").Call("RemoveAll");
    EXPECT_EQ(grid.Get("Rows"), 0);
    EXPECT_EQ(grid.Call("MetaDataCount"), 0);
}

// RowLoaded names each row read, also one that an unbound host gives before the grid has counted it; a handler that
// keys a move from such a row otherwise found no row to move from.
TEST(UnboundRows, AreNamedInRowLoadedAlsoBeforeTheyAreCounted) {
    const DataTable table(NumberedRows(30, 2), 2);
    Form form;
    HostedControl& grid = form.AddDesigned(ControlType::Grid, {{"DataMode", DataMode::Unbound}, {"Cols", 2}});
    std::vector<Value> loaded;
    grid.On("RowLoaded", [&](const FiredEvent& event) { loaded.push_back(event["Bookmark"]); });
    ServeUnbound(grid, table.Data());
    grid.Call("ReBind");
    user::Pump();
    ASSERT_GE(loaded.size(), 3);
    for (size_t row = 0; row < loaded.size(); ++row) EXPECT_EQ(loaded[row], table.Data().rows[row].id) << row;
}

// A handler's move while the first rows are read, before the grid has counted them, goes to the row that the host
// gives after the first, not to the add-new row.
TEST(UnboundRows, AreMovedThroughByAHandlerWhileTheFirstAreRead) {
    for (const std::vector<int>& keys : std::vector<std::vector<int>>{{VK_DOWN}, {VK_RETURN, VK_DOWN}}) {
        SCOPED_TRACE(keys.size());
        const DataTable table(NumberedRows(30, 2), 2);
        Form form;
        // The first rows are read as the control is shown.
        HostedControl& grid = form.Create(ControlType::Grid);
        grid.Host().Load(Design(ControlType::Grid, [](HostedControl& control) {
            control.Put("DataMode", DataMode::Unbound);
            control.Put("Cols", 2);
            control.Put("AllowAddNew", true);
        }));
        grid.Connect();
        int loaded = 0;
        grid.On("RowLoaded", [&](const FiredEvent&) {
            if (++loaded != 5) return;
            grid.Focus();
            for (const int key : keys) user::Press(key);
        });
        ServeUnbound(grid, table.Data());
        grid.Show();
        user::Pump();
        ASSERT_GE(loaded, 5);

        EXPECT_FALSE(grid.Call("IsAddRow").Bool());
        EXPECT_EQ(grid.Get("Rows"), 30);
        EXPECT_EQ(grid.Get("Bookmark"), table.Data().rows[1].id);
        EXPECT_EQ(grid.Call("RowBookmark", grid.Get("Row")), table.Data().rows[1].id);
    }
}

}  // namespace
}  // namespace lattix::test
