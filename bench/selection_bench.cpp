/*
 * Times selecting rows in two kinds of grid. SelectionBench holds a grid of 100,000 rows with
 * their bookmarks, and selects through SelBookmarks or with the mouse. The free function builds an
 * unbound grid whose handlers work out each row from its number, and adds rows that are spread
 * over the host's range. The count of selected rows is checked after the timings, so that a
 * selection that failed cannot pass as a fast one.
 */
#include "figures.h"
#include "support/grid_fixture.h"

namespace lattix::test {
namespace {

constexpr int kRows = 100'000;
constexpr int kRangeSelection = 3;

class SelectionBench : public GridTest {
protected:
    SelectionBench() {
        MakeGrid(kRows, 4, {{"SelectTypeRow", kRangeSelection}, {"MaxSelectedRows", 0}}).Focus();
        // The bookmarks are fetched here so that the timing of Add does not include looking them
        // up.
        for (int row = 0; row < kRows; ++row) bookmarks_.push_back(Grid().Call("AddItemBookmark", row));
    }

    Value Selected() const { return Grid().Get("SelBookmarks"); }

    void SelectByAdding(int rows) const {
        const Value selected = Selected();
        // Every run starts with nothing selected, so repeated runs do the same work.
        selected.Call("RemoveAll");
        for (int row = 0; row < rows; ++row) selected.Call("Add", bookmarks_[row]);
    }

    double MillisecondsPerRange(int rows) const {
        Grid().Call("MoveFirst");
        // The plain click sets the row from which the Shift+click extends the range.
        user::Click(Selector(0));
        // Puts the end of the range third from the top. For 10,000 rows the top row has index
        // 9,997, so Selector(2) is index 9,999 and the range from 0 has 10,000 rows. `rows` must
        // be at least 3.
        Grid().Put("FirstRow", bookmarks_[rows - 3]);
        const double time = BestMilliseconds(3, [&] { user::Click(Selector(2), Button::Left, kShift); });
        EXPECT_EQ(Selected().Get("Count"), rows);
        return time;
    }

    // By the scroll bar, which keeps the selection.
    double MillisecondsPerPageDown() const {
        constexpr int kPages = 30;
        const auto pageDown = [&] {
            // The runs go on downwards from where the last one stopped, 150 pages in a call.
            for (int page = 0; page < kPages; ++page) user::Scroll(VerticalBarOf(Grid()), SB_PAGEDOWN);
        };
        return BestMilliseconds(5, pageDown) / kPages;
    }

    std::vector<Value> bookmarks_;
};

TEST_F(SelectionBench, SelectingAndPaging) {
    // Has to be measured before anything is selected, as the base for the later ratio.
    const double plainPage = MillisecondsPerPageDown();
    // Ten selections of 10,000 rows add as many rows as one of 100,000, so both timings last about
    // as long.
    const auto addTenths = [&] {
        for (int tenth = 0; tenth < 10; ++tenth) SelectByAdding(kRows / 10);
    };
    const double tenth = BestMilliseconds(3, addTenths) / 10;
    const double whole = BestMilliseconds(3, [&] { SelectByAdding(kRows); });
    ReportFigure("Selection: add 10,000 rows", tenth, "ms");
    ReportFigure("Selection: add 100,000 rows, against 10,000", whole / tenth, "times", 15);
    ReportFigure("Selection: page down with them selected, against none", MillisecondsPerPageDown() / plainPage,
                 "times", 1.5);
    // The paging must not have dropped any of the selection.
    EXPECT_EQ(Selected().Get("Count"), kRows);

    const double shortRange = MillisecondsPerRange(kRows / 10);
    ReportFigure("Selection: Shift+click over 10,000 rows", shortRange, "ms");
    ReportFigure("Selection: the same over 100,000", MillisecondsPerRange(kRows) / shortRange, "times", 15);
}

// Selecting rows that are not on screen, from a host that answers moves, so that each Add is a look for one row.
double MillisecondsToSelectUnboundRows(int rows, int adds) {
    constexpr int kRuns = 3;
    Form form;
    HostedControl& grid =
        form.AddDesigned(ControlType::Grid,
                         {{"DataMode", DataMode::Unbound}, {"Cols", 1}, {"SelectTypeRow", 2}, {"MaxSelectedRows", 0}});
    // Bookmarks are the row numbers, from 1.
    grid.On("UnboundReadData", [rows](const FiredEvent& event) {
        const Value buffer = event["RowBuf"];
        const Value start = event["StartLocation"];
        const int step = event["ReadPriorRows"].Bool() ? -1 : 1;
        // A null start stands for the end from which the reading begins: row 1 going forward, the
        // last row going back. Otherwise the start row itself is left out, so reading forward from
        // 50 supplies 51 first.
        int row = start.Type() == VT_NULL ? (step > 0 ? 1 : rows) : start.Int() + step;
        int supplied = 0;
        for (const int wanted = buffer.Get("RowCount").Int(); supplied < wanted && row >= 1 && row <= rows;
             ++supplied, row += step) {
            buffer.Put("Value", supplied, 0, row);
            buffer.Put("Bookmark", supplied, row);
        }
        // Tells how many rows were supplied, fewer than wanted when the reading runs off either
        // end.
        buffer.Put("RowCount", supplied);
    });
    grid.On("UnboundPositionData", [](const FiredEvent& event) {
        const Value start = event["StartLocation"];
        // A null start counts as row 1. From row 100 a move of -3 gives 97.
        event.Set("NewLocation", (start.Type() == VT_NULL ? 1 : start.Int()) + event["NumberOfRowsToMove"].Int());
    });
    grid.Call("ReBind");
    grid.Put("Rows", rows);
    grid.Events().Ignore({"UnboundReadData", "UnboundPositionData"});

    const Value selected = grid.Get("SelBookmarks");
    const double time = BestMilliseconds(kRuns, [&] {
        selected.Call("RemoveAll");
        // Spreads the rows evenly: of 100,000 rows, 10,000 adds take 100,000, 99,990 and so on
        // down to 10. `adds` must not exceed `rows`, or the step is 0 and the same row is added
        // each time.
        for (int add = 0; add < adds; ++add) selected.Call("Add", rows - add * (rows / adds));
    });
    EXPECT_EQ(selected.Get("Count"), adds);
    return time;
}

TEST(UnboundSelectionBench, AnAddTakesAsLongWhateverTheRows) {
    constexpr int kAdds = 10'000;
    const double few = MillisecondsToSelectUnboundRows(kAdds, kAdds);
    const double many = MillisecondsToSelectUnboundRows(100'000, kAdds);
    ReportFigure("Selection: 10,000 Adds over an unbound host of 100,000 rows", many, "ms");
    ReportFigure("Selection: the same against a host of 10,000 rows", many / few, "times", 2);
}

}  // namespace
}  // namespace lattix::test
