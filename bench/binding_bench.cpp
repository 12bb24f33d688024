#include <gtest/gtest.h>

#include "figures.h"
#include "support/grid_fixture.h"

namespace lattix::test {
namespace {

constexpr int kRuns = 3;
constexpr int kManyColumns = 30'000;

// A stored grid binds each of its columns to the field of its DataField as it is loaded.
double MillisecondsToLoadColumns(int columns) {
    const SavedControl saved = Design(
        ControlType::Grid,
        [&](HostedControl& grid) {
            grid.Put("DataMode", DataMode::AddItem);
            grid.Put("Cols", columns);
        },
        Medium::Stream);
    Form form;
    return BestMilliseconds(kRuns, [&] {
        HostedControl& loaded = form.Load(ControlType::Grid, saved);
        EXPECT_EQ(loaded.Get("Columns").Get("Count"), columns);
        loaded.Release();
    });
}

TEST(BindingBench, LoadingGrowsInProportionToTheStoredColumns) {
    const double few = MillisecondsToLoadColumns(kManyColumns / 10);
    const double many = MillisecondsToLoadColumns(kManyColumns);
    ReportFigure("Binding 30,000 stored columns", many, "ms");
    ReportFigure("Binding 30,000 stored columns against 3,000", many / few, "times", 15);
}

}  // namespace
}  // namespace lattix::test
