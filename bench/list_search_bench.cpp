#include <gtest/gtest.h>

#include "common/messages.h"
#include "figures.h"
#include "support/grid_fixture.h"

namespace lattix::test {
namespace {

constexpr int kRuns = 9;

// The worst case of find as you type: no row has the whole text, and only the last one begins with it.
double MeasureSearch(int rows) {
    Form form;
    HostedControl& list = form.AddDesigned(
        ControlType::DropDown, {{"DataMode", DataMode::AddItem}, {"Cols", 2}, {"DataFieldList", "Column 1"}});
    list.Put("Redraw", false);
    for (int row = 0; row < rows; ++row) list.Call("AddItem", CellName(row, 0) + '\t' + CellName(row, 1));
    list.Put("Redraw", true);

    const std::string typed = "r" + std::to_string(rows - 1) + "c";
    const double time =
        BestMilliseconds(kRuns, [&] { list.Window().Send(QVM_PositionToText, 0, ToLParam(typed.c_str())); });
    EXPECT_EQ(list.Call("AddItemRowIndex", list.Get("Bookmark")), rows - 1);
    return time;
}

TEST(ListSearchBench, ASearchGrowsInProportionToTheRows) {
    constexpr double kMostGrowth = 15;
    const double few = MeasureSearch(10'000);
    const double many = MeasureSearch(100'000);
    ReportFigure("Searching a list of 100,000 rows", many, "ms");
    ReportFigure("Searching a list of 100,000 rows against 10,000", many / few, "times", kMostGrowth);
}

}  // namespace
}  // namespace lattix::test
