// The grid of the real library, driven as a host drives it, beside the system's list view.
#include <windows.h>

#include <commctrl.h>

#include <array>
#include <string>

#include "../figures.h"
#include "platform/canvas.h"
#include "support/grid_fixture.h"

namespace lattix::test {
namespace {

// The list view and the grid share this place, the column width and the cells, so that a page
// shows comparable content in both.
constexpr RECT kPlace{0, 0, 800, 600};
constexpr int kColumnWidth = 94;
constexpr std::array kCells{"10248", "Morgan", "Lisbon", "Portugal", "1996-07-04", "32.38", "Open", "Air"};
constexpr int kColumns = kCells.size();
constexpr int kRuns = 9;
constexpr int kPages = 20;

// Each run starts at the top, so that a thousand rows are enough.
double MillisecondsPerPage(WindowRef window, const std::function<void()>& rewind) {
    double best = 0;
    for (int run = 0; run < kRuns; ++run) {
        rewind();
        // Handles what the rewind has left in the queue, so that it is not charged to the paging.
        user::Pump();
        const double time = BestMilliseconds(1, [&] {
            for (int page = 0; page < kPages; ++page) {
                window.Send(WM_VSCROLL, SB_PAGEDOWN);
                // Paints after every page. Otherwise the invalid areas could merge and twenty
                // scrolls end in a single repaint.
                window.Update();
            }
            // Reading a pixel waits until all has reached the screen.
            WindowCanvas(window.Handle()).PixelAt({1, 1});
        });
        // The first run replaces the 0, which no later time could beat.
        best = run == 0 ? time : std::min(best, time);
    }
    return best / kPages;
}

struct Times {
    double filling = 0;
    double page = 0;
};

Times TimeListView(int rows) {
    // Registers the list view's window class, which must exist before the window is created.
    InitCommonControls();
    Form form;
    Window list;
    list.Create({.className = WC_LISTVIEWA,
                 .style = WS_CHILD | WS_VISIBLE | LVS_REPORT,
                 .rect = kPlace,
                 .parent = form.Window()});
    list.Send(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_GRIDLINES);
    for (int column = 0; column < kColumns; ++column) {
        // The structure takes a pointer to non-const text because it also serves for reading, but
        // an insertion does not write to it.
        LVCOLUMNA heading{.mask = LVCF_WIDTH | LVCF_TEXT, .cx = kColumnWidth, .pszText = const_cast<char*>("Heading")};
        list.Send(LVM_INSERTCOLUMNA, column, reinterpret_cast<LPARAM>(&heading));
    }

    const double filling = BestMilliseconds(1, [&] {
        // Switches off painting during the filling, as Redraw does for the grid.
        list.Send(WM_SETREDRAW, FALSE);
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                LVITEMA item{
                    .mask = LVIF_TEXT, .iItem = row, .iSubItem = column, .pszText = const_cast<char*>(kCells[column])};
                // The first column inserts the row and the others set the text of an item that
                // must already exist, so column 0 has to come first.
                list.Send(column == 0 ? LVM_INSERTITEMA : LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item));
            }
        }
        list.Send(WM_SETREDRAW, TRUE);
    });
    return {filling, MillisecondsPerPage(list, [&] { list.Send(LVM_ENSUREVISIBLE, 0); })};
}

Times TimeGrid(int rows) {
    Form form;
    HostedControl& grid = AddFilledGrid(form, 0, kColumns);
    grid.Host().Place(kPlace);
    grid.Events().Ignore({"RowLoaded", "AfterInsert", "Scroll", "ScrollAfter"});
    // The same widths as in the list view, set before the timing.
    for (int column = 0; column < kColumns; ++column) grid.Get("Columns").Item(column).Put("Width", kColumnWidth);
    user::Pump();

    std::string text = kCells[0];
    // Joins the eight cells with tabs, so one AddItem call fills a row where the list view needs
    // eight messages.
    for (int column = 1; column < kColumns; ++column) text += std::string("\t") + kCells[column];
    Variant item(text);
    // One positional argument and no named ones. It points to `item`, which has to stay alive
    // through the loop.
    DISPPARAMS arguments{&item, nullptr, 1, 0};
    const ComPtr<IDispatch> dispatch = grid.Object();
    // The name is looked up once, so the loop times Invoke alone, as a host that binds early would
    // call it.
    const DISPID addItem = grid.IdOf("AddItem").value();

    const double filling = BestMilliseconds(1, [&] {
        grid.Put("Redraw", false);
        for (int row = 0; row < rows; ++row)
            dispatch->Invoke(addItem, IID_NULL, 0, DISPATCH_METHOD, &arguments, nullptr, nullptr, nullptr);
        grid.Put("Redraw", true);
    });
    // The loop ignores the results of Invoke, so this count is what shows that each call added its
    // row.
    EXPECT_EQ(grid.Get("Rows"), rows);
    // The high word of the parameter is the thumb's position. It is 0 here, which scrolls to the
    // top.
    return {filling, MillisecondsPerPage(grid.Window(), [&] { grid.Window().Send(WM_VSCROLL, SB_THUMBPOSITION); })};
}

TEST(GridBench, FillsAndPagesFasterThanTheListView) {
    constexpr int kRows = 100'000;
    const Times list = TimeListView(kRows);
    const Times grid = TimeGrid(kRows);
    ReportFigure("List view: 100,000 rows filled", list.filling, "ms");
    ReportFigure("Grid: 100,000 AddItem calls", grid.filling, "ms");
    // The grid may take at most half the time of the list view to fill.
    ReportFigure("Grid: filling, against the list view", grid.filling / list.filling, "times", 0.5);
    ReportFigure("List view: page down and repaint", list.page, "ms");
    ReportFigure("Grid: page down and repaint", grid.page, "ms");
    ReportFigure("Grid: page down, against the list view", grid.page / list.page, "times", 1);
}

TEST(GridBench, APageCostsTheSameInAMillionRows) {
    // Both grids page through the same number of screens from the top, so a ratio well above 1
    // would mean that painting depends on the total of rows.
    ReportFigure("Grid: page down in a million rows, against 1,000", TimeGrid(1'000'000).page / TimeGrid(1000).page,
                 "times", 1.5);
}

}  // namespace
}  // namespace lattix::test
