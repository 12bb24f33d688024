/*
 * Times the export of a grid's rows to a text file and measures the memory that it takes on the
 * way. Fill makes the grid that MillisecondsToExport then exports, so it has to come first. The
 * test fills twice, with 100,000 and then a million rows, and all its later steps work on the
 * million.
 */
#include "figures.h"
#include "output/export_fixture.h"
#include "support/grid_fixture.h"

namespace lattix::test {
namespace {

class ExportBench : public GridTest {
protected:
    // Answers the time that it took.
    double Fill(int rows) {
        const HostedControl& grid = MakeGrid(0, 4, {{"SelectTypeRow", 2}, {"MaxSelectedRows", 0}});
        grid.Events().Ignore({"AfterInsert", "RowLoaded", "RowExport"});
        const Value item = "10248\tMorgan\tLisbon\t32.38";
        // One run only, since a second would add its rows to those of the first.
        return BestMilliseconds(1, [&] {
            grid.Put("Redraw", false);
            for (int row = 0; row < rows; ++row) grid.Call("AddItem", item);
            grid.Put("Redraw", true);
        });
    }

    double MillisecondsToExport(int flags) const {
        return BestMilliseconds(3, [&] { Grid().Call("Export", ExportType::Text, flags, files_.Path("out")); });
    }

    ExportFolder files_;
};

TEST_F(ExportBench, TextOfAMillionRows) {
    constexpr int kRows = 1'000'000;
    Fill(kRows / 10);
    const double tenth = MillisecondsToExport(export_flag::kAll);
    const double adding = Fill(kRows);
    const double whole = MillisecondsToExport(export_flag::kAll);
    ReportFigure("Export: a million rows as text", whole, "ms");
    ReportFigure("Export: the same, against 100,000", whole / tenth, "times", 15);
    ReportFigure("Export: the same, against adding them", whole / adding, "times", 3);

    // Selects rows 0, 2, 4 and so on, 500,000 in all.
    for (int row = 0; row < kRows; row += 2)
        Grid().Get("SelBookmarks").Call("Add", Grid().Call("AddItemBookmark", row));
    ReportFigure("Export: the selected half, against all", MillisecondsToExport(export_flag::kSelected) / whole,
                 "times", 2);

    int row = 0;
    double atFirstRow = 0;
    double atLastRow = 0;
    // The heap is read at two rows only, because each reading walks every block. Starting at the
    // first row leaves out what the export sets up beforehand. An export that kept the 25
    // characters of each row would grow by some 25 MB, far over the limit of 64 KB.
    Grid().On("RowExport", [&](const FiredEvent&) {
        if (++row == 1) atFirstRow = static_cast<double>(HeapBytesInUse());
        if (row == kRows) atLastRow = static_cast<double>(HeapBytesInUse());
    });
    Grid().Call("Export", ExportType::Text, export_flag::kAll, files_.Path("out"));
    // A lower count would mean that the reading at the last row was never taken.
    EXPECT_EQ(row, kRows);
    ReportFigure("Export: memory taken between the first row and the last", (atLastRow - atFirstRow) / 1024, "KB", 64);
}

}  // namespace
}  // namespace lattix::test
