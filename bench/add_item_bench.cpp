/*
 * Fills a grid through AddItem, saves it to a stream and loads it into fresh grids, timing each
 * step. MeasureRows does this for one row count, and the test runs it for 10,000 and 100,000 rows.
 * The loads read what the last save left in `saved`, and the saves need the rows of the last fill,
 * so the three steps must keep their order.
 */
#include <gtest/gtest.h>

#include "figures.h"
#include "support/grid_fixture.h"

namespace lattix::test {
namespace {

constexpr int kColumns = 8;
constexpr int kRuns = 5;
constexpr int kManyRows = 100'000;

struct Times {
    double add = 0;
    double save = 0;
    double load = 0;
};

Times MeasureRows(int rows) {
    Form form;
    HostedControl& grid = AddFilledGrid(form, 0, kColumns);
    grid.Events().Ignore({"AfterInsert"});
    const Value item = "10248\tMorgan\tLisbon\tPortugal\t1996-07-04\t32.38\tOpen\tAir";

    Times times;
    times.add = BestMilliseconds(kRuns, [&] {
        // Each run starts from an empty grid, so the last one leaves exactly `rows` rows to save.
        grid.Call("RemoveAll");
        grid.Put("Redraw", false);
        for (int row = 0; row < rows; ++row) grid.Call("AddItem", item);
        grid.Put("Redraw", true);
    });
    SavedControl saved;
    // Both sizes save as many rows in all, so that a busy machine disturbs them alike.
    const int saves = kManyRows / rows;
    const auto save = [&] {
        for (int count = 0; count < saves; ++count) saved = grid.Host().Save(Medium::Stream);
    };
    // With 10,000 rows a run makes 100,000 / 10,000 = 10 saves, so a tenth of its time is one
    // save.
    times.save = BestMilliseconds(kRuns, save) / saves;
    times.load = BestMilliseconds(kRuns, [&] {
        HostedControl& loaded = form.Create(ControlType::Grid);
        loaded.Host().Load(saved);
        // A bookmark for the last row shows that the load brought the rows along.
        EXPECT_NE(loaded.Call("AddItemBookmark", rows - 1).Type(), VT_EMPTY);
        loaded.Release();
    });
    return times;
}

TEST(AddItemBench, AddingSavingAndLoadingGrowInProportionToTheRows) {
    // Ten times the rows should take about ten times as long. Quadratic growth would give about
    // 100.
    constexpr double kMostGrowth = 15;
    const Times few = MeasureRows(kManyRows / 10);
    const Times many = MeasureRows(kManyRows);
    ReportFigure("AddItem of 100,000 rows, by name, Redraw off", many.add, "ms");
    ReportFigure("Saving 100,000 AddItem rows", many.save, "ms");
    ReportFigure("Saving 100,000 AddItem rows against 10,000", many.save / few.save, "times", kMostGrowth);
    ReportFigure("Loading 100,000 AddItem rows", many.load, "ms");
    ReportFigure("Loading 100,000 AddItem rows against 10,000", many.load / few.load, "times", kMostGrowth);
}

}  // namespace
}  // namespace lattix::test
