/*
 * Checks the text export: which rows and columns come out, what a handler may do meanwhile, and
 * which error a failure raises. files.Text exports a grid to the file "out" in the test's folder
 * and answers its content; where an export fails, the tests read "out" themselves to see how far
 * it came. ExportedRows runs its tests once for each row source, while TextExport builds the grid
 * or the data table that a case needs. Faults are planted by call name in the table's data, often
 * from within a RowExport handler, so that they strike in the middle of an export.
 */
#include <numeric>

#include "output/export_fixture.h"
#include "support/grid_fixture.h"
#include "support/row_sources.h"

namespace lattix::test {
namespace {

using namespace export_flag;

// Builds the expected text of a one-column export, so {1, 4} gives r1c0 and r4c0 on a line each.
std::string Lines(const std::vector<int>& rows) {
    std::string text;
    for (const int row : rows) text += CellName(row, 0) + "\r\n";
    return text;
}

class ExportedRows : public RowSourceTest {
protected:
    ExportFolder files;
};
FROM_EACH_ROW_SOURCE(ExportedRows);

TEST_P(ExportedRows, EveryRowComesOnceAndTheGridStaysWhereItIs) {
    constexpr int kRows = 150;  // whole batches, so that the last fetch is empty
    HostedControl& grid = Add(ControlType::Grid, NumberedRows(kRows, 2));
    // Puts the grid on row 3, away from both ends, so that a position changed by the export would
    // show in the check for r3c0.
    grid.Call("MoveRecords", 3);
    std::string expected;
    for (int row = 0; row < kRows; ++row) expected += CellName(row, 0) + "\t" + CellName(row, 1) + "\r\n";

    EXPECT_EQ(files.Text(grid), expected);
    EXPECT_EQ(grid.Events().Count("RowExport"), kRows);
    EXPECT_EQ(grid.Get("Columns", 0).Get("Text"), "r3c0");
    // A second export must start from the first row again, wherever the first one stopped reading.
    EXPECT_EQ(files.Text(grid), expected);
}

TEST_P(ExportedRows, TheFlagsChooseTheRows) {
    HostedControl& grid = Add(ControlType::Grid, NumberedRows(5, 1), {{"SelectTypeRow", 2}});
    grid.Call("MoveRecords", 2);
    // Nothing is selected yet, so only the current row is left of the two flags.
    EXPECT_EQ(files.Text(grid, kCurrent | kSelected), Lines({2}));

    // Selected in the order 4, 1, yet expected as 1, 4: rows come in the order of the grid, not of
    // the selection.
    for (const int slot : {4, 1}) grid.Get("SelBookmarks").Call("Add", grid.Call("RowBookmark", slot));
    const std::pair<int, std::vector<int>> cases[] = {
        {0, {}},
        {kCurrent, {2}},
        {kSelected, {1, 4}},
        {kCurrent | kSelected, {1, 2, 4}},
        {kNotSelected, {0, 2, 3}},
        {kSelected | kNotSelected, {0, 1, 2, 3, 4}},
    };
    for (const auto& [flags, rows] : cases) EXPECT_EQ(files.Text(grid, flags), Lines(rows)) << flags;

    // Row 1 is now both current and selected. It comes because it is current, while row 3, which
    // is only selected, stays out.
    grid.Call("MoveRecords", -1);
    grid.Get("SelBookmarks").Call("RemoveAll");
    for (const int slot : {1, 3}) grid.Get("SelBookmarks").Call("Add", grid.Call("RowBookmark", slot));
    EXPECT_EQ(files.Text(grid, kCurrent | kNotSelected), Lines({0, 1, 2, 4}));
}

TEST_P(ExportedRows, AHandlerMayMoveTheGridReadCellsAndExport) {
    std::vector<int> all(120);
    std::iota(all.begin(), all.end(), 0);
    HostedControl& grid = Add(ControlType::Grid, NumberedRows(120, 1));
    // The nested export needs a folder of its own, as both write to a file named "out".
    const ExportFolder inner;
    int row = 0;
    grid.On("RowExport", [&](const FiredEvent&) {
        if (++row == 3) grid.Call("MoveLast");
        if (row == 60) grid.Get("Columns", 0).Call("CellText", grid.Call("RowBookmark", 0));
        if (row == 61) grid.Call("MoveFirst");
        // The nested export fires RowExport too and enters this handler again. The counter already
        // stands at 70, so those 120 rows take it from 71 to 190, no condition matches again, and
        // the nesting ends there.
        if (row == 70) inner.Text(grid);
    });
    EXPECT_EQ(files.Text(grid), Lines(all));
    EXPECT_EQ(inner.Read("out"), Lines(all));
}

TEST_P(ExportedRows, AHandlerMayDeleteRowsThatAreWritten) {
    HostedControl& grid = Add(ControlType::Grid, NumberedRows(60, 1));
    int row = 0;
    grid.On("RowExport", [&](const FiredEvent&) {
        if (++row != 45) return;
        // Row 0 is deleted forty times, so rows 0 to 39 go, all of them behind the export's
        // position at the 45th row. The remaining 15 must still come, which makes 60 events, and
        // the grid keeps 20 rows.
        for (int count = 0; count < 40; ++count) DeleteRow(0);
    });
    EXPECT_TRUE(files.Text(grid).ends_with(Lines({58, 59})));
    EXPECT_EQ(row, 60);
    grid.Call("MoveLast");
    EXPECT_EQ(grid.Get("Rows"), 20);
}

TEST_P(ExportedRows, AHandlerMayReleaseTheGrid) {
    HostedControl& grid = Add(ControlType::Grid, NumberedRows(120, 1));
    grid.On("RowExport", [&](const FiredEvent&) { grid.Release(); });
    const Value held = grid;
    // Whether the export ends with an error is left open; only the rows written before the release
    // are checked.
    ErrorOf([&] { files.Text(held); });
    EXPECT_TRUE(files.Read("out").starts_with("r0c0\r\n"));
}

class TextExport : public GridTest {
protected:
    ExportFolder files;
};

TEST_F(TextExport, HeadingsOrderAndHiddenColumns) {
    MakeGrid(1, 3).Put("FieldSeparator", ",");
    // Moves column 2 to the front of the layout. Without kLayoutOrder the export still goes by
    // index and writes C0 before C2.
    Column(2).Put("Position", 0);
    Column(1).Put("Visible", false);

    EXPECT_EQ(files.Text(Grid(), kAll | kHeadings | kFieldNames), "C0,C2\r\nColumn 0,Column 2\r\nr0c0,r0c2\r\n");
    EXPECT_EQ(files.Text(Grid(), kAll | kHeadings | kLayoutOrder | kHidden), "C2,C0,C1\r\nr0c2,r0c0,r0c1\r\n");
    // Adds to the file that the call above has left, so these two exports must stay in this order.
    // The hidden column is missing again in the added line.
    EXPECT_EQ(files.Text(Grid(), kAll | kAppend), "C2,C0,C1\r\nr0c2,r0c0,r0c1\r\nr0c0,r0c2\r\n");
}

TEST_F(TextExport, ADelimiterInsideAValueIsDoubled) {
    MakeGrid(0, 3).Call("AddItem", "say \"hi\"\ta,b\ttwo\r\nlines");
    Grid().Put("FieldDelimiter", "\"");
    Grid().Put("FieldSeparator", ",");
    // Only the delimiter is doubled. A separator or a line break within a value stays as it is,
    // since the delimiters around the value enclose it.
    EXPECT_EQ(files.Text(Grid()), "\"say \"\"hi\"\"\",\"a,b\",\"two\r\nlines\"\r\n");
}

TEST_F(TextExport, TheHostChangesValuesAndCancels) {
    MakeGrid(5, 1);
    // The change is made before RowExport fires, so the handler below already compares with the
    // altered text.
    Grid().On("RowLoaded", [&](const FiredEvent&) { Column(0).Put("Text", "<" + Column(0).Get("Text").Text()); });
    Grid().On("RowExport", [&](const FiredEvent& event) {
        // Cancelling ends the whole export rather than skipping one row: r3 and r4 do not come
        // either.
        if (Column(0).Get("Text") == "<r2c0") event.Cancel();
    });
    EXPECT_EQ(files.Text(Grid()), "<r0c0\r\n<r1c0\r\n");
}

TEST_F(TextExport, FailuresAreRaised) {
    // So many rows make the full disk show while rows are still being written, and not only at the
    // end.
    MakeGrid(2000, 3);
    const auto errorOf = [&](auto... arguments) { return ErrorOf([&] { Grid().Call("Export", arguments...); }); };
    const std::string out = files.Path("out");
    const std::string page = files.Template("<P>");

    EXPECT_EQ(errorOf(3, 7, out), 30434);
    EXPECT_EQ(errorOf(1, 7, out), 30452);
    EXPECT_EQ(errorOf(1, 7, out, files.Path("none")), 53);
    // Column 3 is one past the last of three, and looking for it must not add a column.
    EXPECT_EQ(errorOf(2, 7, out, page, 3), 30403);
    EXPECT_EQ(Grid().Get("Cols"), 3);
    EXPECT_EQ(errorOf(2, 7, "", page), 64);
    // None of the calls so far may have created the file, as their arguments are refused before it
    // is opened.
    EXPECT_EQ(files.Read("out"), "(no file)");

    EXPECT_EQ(errorOf(0, 7, files.Path("none/out")), 76);
    EXPECT_EQ(errorOf(0, 7, files.FullDisk()), 61);
    EXPECT_EQ(errorOf(0, 1, files.FullDisk()), 61);  // only the last flush fails
    EXPECT_EQ(errorOf(1, 7, files.FullDisk(), page), 61);

    Form browser({.browser = FormOptions::Browser::BindHostOnly});
    EXPECT_EQ(ErrorOf([&] { files.Text(browser.Add(ControlType::Grid)); }), 30453);
}

TEST_F(TextExport, AFailingCursorIsAnErrorAndKeepsTheRowsBefore) {
    const DataTable table(NumberedRows(200, 1), 1);
    HostedControl& grid = form_.Add(ControlType::Grid);
    table.Bind(grid);
    // The first batch has been fetched when this takes effect, so rows 0 to 49 are written and the
    // next fetch fails.
    grid.On("RowExport", [&](const FiredEvent&) { table.Data().failures["Clone.GetNextRows"] = E_FAIL; });

    EXPECT_EQ(ErrorOf([&] { files.Text(grid); }), 30451);
    EXPECT_TRUE(files.Read("out").ends_with(Lines({48, 49})));
    // The table is a local and is destroyed before the fixture's form, so the grid bound to it
    // goes first.
    grid.Release();
}

// One move rewinds, one reaches a selected row, and one reads a long text whole.
TEST_F(TextExport, NoFailedMovePassesAsSuccess) {
    const std::string longText(700, 'x');
    const DataTable table({{"a"}, {longText}, {"c"}}, 1);
    TableData& data = table.Data();
    // Widens the field to 1000 characters so that the text of 700 fits.
    data.fields.back() = TableField(0, "Column 0", kTypeText, 1000);
    HostedControl& grid = form_.Add(ControlType::Grid);
    table.Bind(grid);
    grid.Get("SelBookmarks").Call("Add", grid.Call("RowBookmark", 1));

    for (const int flags : {kAll, kSelected}) {
        const std::string whole = flags == kAll ? "a\r\n" + longText + "\r\nc\r\n" : longText + "\r\n";
        data.calls.clear();
        EXPECT_EQ(files.Text(grid, flags), whole);
        // The good run above has counted the moves; now each of them fails once, from the last to
        // the first.
        for (int failing = data.calls["Clone.Move"]; failing > 0; --failing) {
            int moves = 0;
            data.onCall = [&](const std::string& call) {
                // Clearing at every call confines the failure to the one chosen move.
                data.failures.clear();
                if (call == "Clone.Move" && ++moves == failing) data.failures[call] = E_FAIL;
            };
            const int error = ErrorOf([&] { files.Text(grid, flags); });
            // An export may recover from the failed move, but then the file must be complete. A
            // short file without error 30451 is what this catches.
            EXPECT_TRUE(error == 30451 || files.Read("out") == whole) << flags << ", move " << failing;
            // The callback refers to locals of this round, so it must not outlive them.
            data.onCall = nullptr;
        }
    }
    grid.Release();
}

// The host's rows are counted ahead as the grid shows them, but not for the rows that a handler has it show while an
// export reads.
TEST_F(TextExport, AHandlerThatScrollsAnUnboundGridCountsNoRowsAhead) {
    const DataTable table(NumberedRows(1000, 1), 1);
    HostedControl& grid = form_.AddDesigned(ControlType::Grid, {{"DataMode", DataMode::Unbound}, {"Cols", 1}});
    ServeUnbound(grid, table.Data());
    grid.Call("ReBind");
    // Only 100 of the 1000 rows are counted at first, which gives the handler something to leave
    // unchanged.
    ASSERT_EQ(grid.Get("Rows"), 100);

    int exported = 0;
    grid.On("RowExport", [&](const FiredEvent&) {
        if (++exported != 1) return;
        grid.Call("Scroll", 0, 99);
        EXPECT_EQ(grid.Get("Rows"), 100);
    });
    EXPECT_TRUE(files.Text(grid).ends_with("r999c0\r\n"));
    EXPECT_EQ(exported, 1000);

    // Outside an export the same kind of scrolling does count ahead, from 100 to 200 rows.
    grid.Call("Scroll", 0, -1);
    grid.Call("Scroll", 0, 1);
    EXPECT_EQ(grid.Get("Rows"), 200);
}

TEST_F(TextExport, AFetchThatTheCursorWantsRepeatedLosesNoRow) {
    const DataTable table(NumberedRows(60, 1), 1);
    HostedControl& grid = form_.Add(ControlType::Grid);
    table.Bind(grid);
    const std::string whole = files.Text(grid);
    int fetches = 0;
    table.Data().onCall = [&](const std::string& call) {
        table.Data().failures.clear();
        // Odd fetches are refused and even ones succeed, so every batch has to be asked for twice.
        if (call == "Clone.GetNextRows" && ++fetches % 2 == 1) table.Data().failures[call] = kCursorFetchAgain;
    };
    EXPECT_EQ(files.Text(grid), whole);
    grid.Release();
}

}  // namespace
}  // namespace lattix::test
