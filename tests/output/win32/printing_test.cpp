// Real printing through qvprn32.dll.
#include <set>

#include "output/win32/file_printer.h"
#include "platform/thread_timer.h"
#include "support/grid_fixture.h"

namespace lattix::test {
namespace {

class Printing : public GridTest {
protected:
    void SetUp() override {
        // Wine's ntdll exports this function and that of Windows does not, so the tests are
        // skipped there.
        if (!GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version")) GTEST_SKIP();
    }

    // Answers the numbers of the errors.
    std::vector<int> Print(const Properties& setup = {}, bool setupDialog = false, bool printDialog = false) {
        std::vector<int> errors;
        Grid().On("PrintInitialize", [setup](const FiredEvent& event) {
            EXPECT_EQ(event["qvPrintInfo"].Get("PrinterDeviceName"), "Lattix test");
            for (const auto& [name, value] : setup) event["qvPrintInfo"].Put(name, value);
        });
        Grid().On("PrintError", [&](const FiredEvent& event) {
            errors.push_back(event["PrintError"].Int());
            event.Set("Response", 0);
        });
        Grid().Call("PrintData", PrintFlags::AllRows, setupDialog, printDialog);
        return errors;
    }

    void AnswerDialogs(int button) {
        // An open dialog holds up the call that prints, so the answer has to come from the timer.
        // #32770 is the window class of standard dialogs, and the command stands for a click on
        // the button. The timer goes on, so one call answers several dialogs in a row.
        user_.Start(100, [button] {
            if (const HWND dialog = FindWindowA("#32770", nullptr)) SendMessageA(dialog, WM_COMMAND, button, 0);
        });
    }

private:
    ThreadTimer user_;
};

TEST_F(Printing, AWideAndLongGridHasEveryCellOnce) {
    const FilePrinter printer;
    MakeGrid(80, 10);
    EXPECT_EQ(Print({{"PageHeader", "Orders\t<date>\tPage <page number>"}, {"PageFooter", "\tEnd"}}),
              std::vector<int>{});

    // A multiset keeps repeats, so a cell printed on two pages would count as 2.
    std::multiset<std::string> printed;
    const std::vector<Texts> pages = printer.Pages();
    for (const Texts& page : pages) printed.insert(page.begin(), page.end());
    EXPECT_EQ(pages.size(), 4U);
    EXPECT_EQ(printed.count("End"), 4U);
    // The number splits into row and column: cell 37 is r3c7.
    for (int cell = 0; cell < 800; ++cell) ASSERT_EQ(printed.count(CellName(cell / 10, cell % 10)), 1U) << cell;
}

TEST_F(Printing, TheSettingsSurviveTheDialogs) {
    const FilePrinter printer;
    MakeGrid(80, 10);
    AnswerDialogs(IDOK);
    // One page in two copies makes two equal pages, provided that both dialogs hand the settings
    // back unchanged.
    EXPECT_EQ(Print({{"Portrait", false}, {"Copies", 2}, {"PageStart", 2}, {"PageEnd", 2}}, true, true),
              std::vector<int>{});

    const std::vector<Texts> pages = printer.Pages();
    ASSERT_EQ(pages.size(), 2U);
    EXPECT_EQ(pages[0], pages[1]);
    EXPECT_TRUE(pages[0].back().ends_with("c9"));
}

TEST_F(Printing, WhatStopsAJobIsReportedAndLeavesNoPage) {
    MakeGrid();
    // The call fails either way for want of a buffer, but with a default printer it sets the size.
    // A size of 0 therefore means that there is none. This must come before FilePrinter installs
    // one.
    if (DWORD size = 0; !GetDefaultPrinterA(nullptr, &size) && size == 0) {
        EXPECT_EQ(Print(), std::vector{30458});
    }

    const FilePrinter printer;
    EXPECT_EQ(Print({{"MarginLeft", 900}}), std::vector{30454});
    // A range beyond the last page prints nothing and is no error.
    EXPECT_EQ(Print({{"RowAutoSize", true}, {"PageStart", 5}, {"PageEnd", 5}}), std::vector<int>{});
    AnswerDialogs(IDCANCEL);
    EXPECT_EQ(Print({}, true, false), std::vector{30457});
    EXPECT_EQ(Print({}, false, true), std::vector{30457});
    EXPECT_TRUE(printer.Pages().empty());
}

}  // namespace
}  // namespace lattix::test
