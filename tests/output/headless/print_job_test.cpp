// The course of a print job, its errors, and the PrintInfo object.
#include "output/headless/print_fixture.h"
#include "support/row_sources.h"

namespace lattix::test {
namespace {

class PrintJob : public PrintTest {
protected:
    Texts Errors() const {
        Texts events = Grid().Events().Take();
        std::erase_if(events, [](const std::string& event) { return !event.starts_with("PrintError"); });
        return events;
    }

    // Runs inside PrintInitialize.
    void WithPrintInfo(const std::function<void(const Value&)>& use) {
        // The handler refers to `use`, which lives only as long as this call, so it has to be
        // taken off again at the end.
        Grid().On("PrintInitialize", [&](const FiredEvent& event) { use(event["qvPrintInfo"]); });
        Grid().Events().Clear();
        Grid().Call("PrintData", PrintFlags::AllRows, false, false);
        Grid().On("PrintInitialize", {});
    }
};

// The number of the error and the Response that decides on a message box: at -1 a box is shown, at
// 0 none is.
const Texts kInternalError{"PrintError(30454, -1)"};

TEST_F(PrintJob, EventsComeInOrderAndASecondJobIsIgnored) {
    HostedControl& grid = MakePrintedGrid(1, 1);
    grid.On("PrintBegin", [&](const FiredEvent& event) {
        const Value info = event["qvPrintInfo"];
        // PrintBegin is not too late to change the header; the change still reaches the paper. The
        // second PrintData, called while this job runs, leaves no events of its own.
        info.Put("PageHeader", info.Get("PageHeader").Text() + " two");
        grid.Call("PrintData", PrintFlags::AllRows, false, false);
    });
    EXPECT_EQ(Print({{"PageHeader", "one"}}).at(0).AllTexts().front(), "one two");
    EXPECT_EQ(grid.Events().TakeNames(), (Texts{"PrintInitialize", "PrintBegin", "RowPrint"}));
}

TEST_F(PrintJob, ALibraryThatIsMissingOrBrokenIsReported) {
    HostedControl& grid = MakePrintedGrid(1, 1);
    job_->throws = true;
    Print();
    EXPECT_EQ(Errors(), kInternalError);
    // Now the library refuses the callback, so its Print has nothing to call. The error is the
    // same as for a library that throws.
    job_->callbackResult = E_FAIL;
    Print();
    EXPECT_EQ(Errors(), kInternalError);

    // The class can still be created, but what comes out is not a print job, and this counts as a
    // missing library. By now three jobs have failed, each with one message box.
    library_.emplace(kClsidPrintJob, [] { return MakeCom<PropertyTable>(); });
    Print();
    EXPECT_EQ(Errors(), Texts{"PrintError(30456, -1)"});
    ASSERT_EQ(boxes_.Shown().size(), 3U);
    EXPECT_EQ(boxes_.Shown().back().text, "Printing support file qvprn32.dll missing or not registered.");
    EXPECT_EQ(boxes_.Shown().back().caption, "Print Error");

    library_.reset();
    // The handler sets Response to 0, so this error is reported without a box.
    grid.On("PrintError", [](const FiredEvent& event) { event.Set("Response", 0); });
    Print();
    EXPECT_EQ(Errors().size(), 1U);

    // In a browser page Response is already 0 when the event fires. The count of boxes therefore
    // stays at 3 through both of the last jobs.
    Form page({.browser = FormOptions::Browser::Document2});
    HostedControl& inPage = AddFilledGrid(page, 1, 1);
    inPage.Call("PrintData", PrintFlags::AllRows, false, false);
    EXPECT_EQ(inPage.Events().Take(), Texts{"PrintError(30456, 0)"});
    EXPECT_EQ(boxes_.Shown().size(), 3U);
}

TEST_F(PrintJob, AFailingPrinterOrCursorIsNoSuccess) {
    HostedControl& grid = MakePrintedGrid(12, 1);
    // Twelve rows need two sheets. With no paper the job fails before its first page ends, and
    // with one sheet it fails after a single '+'. The closing '.' must not appear either time.
    for (const int paper : {0, 1}) {
        for (const bool autoSize : {false, true}) {
            job_->paper = paper;
            Print({{"RowAutoSize", autoSize}});
            EXPECT_EQ(Errors(), kInternalError);
            EXPECT_EQ(job_->ends, std::string(paper, '+'));
        }
    }

    job_->paper.reset();
    const DataTable table(NumberedRows(80, 1), 1);
    table.Bind(grid);
    // The first row switches the failure on, so the job has begun when a later read of rows fails.
    // That error must come out as the job's result and not pass for the end of the data.
    grid.On("RowPrint", [&](const FiredEvent&) { table.Data().failures["Clone.GetNextRows"] = E_OUTOFMEMORY; });
    Print();
    EXPECT_EQ(job_->result, E_OUTOFMEMORY);
    EXPECT_EQ(job_->ends.find('.'), std::string::npos);
    // The grid has to go before the local table that it is bound to and that its handler uses.
    grid.Release();
}

TEST_F(PrintJob, CancelPrintsTheRowsHeldAndLaterCopiesStillRun) {
    int rows = 0;
    MakePrintedGrid(5, 1).On("RowPrint", [&](const FiredEvent& event) {
        // Row 2 of the first copy is cancelled, so that copy ends with r1. The count then runs on
        // past 3, and the second copy prints all five rows.
        if (++rows == 3) event.Cancel();
    });
    Print({{"Copies", 2}, {"Collate", true}});
    EXPECT_EQ(Outline(), (Texts{"#r0c0-r1c0", "#r0c0-r4c0"}));
    // The grid makes collated copies itself by going through the rows again, so the library is
    // asked for one copy.
    EXPECT_EQ(job_->record.copies, 1);
    EXPECT_EQ(Errors(), Texts{});
}

TEST_F(PrintJob, AColumnAddedWhilePrintingStopsTheJobWithOneError) {
    HostedControl& grid = MakePrintedGrid(5, 2);
    grid.On("RowPrint", [&](const FiredEvent&) { grid.Get("Columns").Call("Add", 2); });
    // The job stops at the first row, before any page ends. Two copies were asked for, but the
    // error comes once.
    EXPECT_TRUE(Print({{"Copies", 2}, {"Collate", true}}).empty());
    EXPECT_EQ(Errors(), Texts{"PrintError(30459, -1)"});
    EXPECT_EQ(job_->ends, "");
}

TEST_F(PrintJob, TheHostMayClearOrReleaseTheGridInAnyEvent) {
    for (const char* event : {"PrintInitialize", "PrintBegin", "RowPrint"}) {
        for (const bool release : {false, true}) {
            HostedControl& grid = MakePrintedGrid(12, 4);
            grid.On(event,
                    [&](const FiredEvent&) { release ? grid.Release() : void(grid.Get("Columns").Call("RemoveAll")); });
            // PrintData is called directly because the Print helper would put its own handler on
            // PrintInitialize, one of the events under test.
            grid.Call("PrintData", PrintFlags::AllRows, false, false);
            // Either the job fails or it is closed with a '.'; it must not report success and
            // leave its last page open.
            EXPECT_TRUE(FAILED(job_->result) || job_->ends.ends_with('.')) << event;
        }
    }
}

TEST_F(PrintJob, APageBoundOfZeroStopsThatJobSilently) {
    MakePrintedGrid(1, 1);
    // The put itself answers error 380, and the job is stopped as well. The library reports the
    // failure to the grid, but the host sees neither PrintBegin nor PrintError.
    WithPrintInfo([](const Value& info) { EXPECT_EQ(ErrorOf([&] { info.Put("PageEnd", 0); }), 380); });
    EXPECT_EQ(job_->result, E_FAIL);
    EXPECT_EQ(Grid().Events().TakeNames(), Texts{"PrintInitialize"});

    // The silence must not outlast that job: the next one has no library, and its error is
    // reported.
    library_.reset();
    Print();
    EXPECT_EQ(Errors().size(), 1U);
}

TEST_F(PrintJob, PrintInfoChecksAndConvertsWhatGoesIntoTheRecord) {
    MakePrintedGrid(1, 1);
    Value kept;
    WithPrintInfo([&](const Value& info) {
        kept = info;
        // Read before anything is put, so these are the options that the job starts with.
        EXPECT_EQ(job_->record.options, 0x048B);
        // Each pair holds a property and its highest value. One above it and -1 are refused with
        // error 380, and the value put before stays.
        const std::pair<const char*, int> choices[] = {{"PrintGridLines", 3}, {"PrintColumnHeaders", 2},
                                                       {"PrintHeaders", 1},   {"PageBreakOnGroups", 2},
                                                       {"DriverOverride", 2}, {"ClippingOverride", 2}};
        for (const auto& choice : choices) {
            info.Put(choice.first, choice.second);
            for (const int wrong : {-1, choice.second + 1})
                EXPECT_EQ(ErrorOf([&] { info.Put(choice.first, wrong); }), 380);
            EXPECT_EQ(info.Get(choice.first), choice.second);
        }
        info.Put("MarginTop", 0.7);
        // Margins go into the record times 1000 and cut to whole numbers: 0.7 becomes 700, and
        // 0.0009 gives 0.9 and so becomes 0.
        info.Put("MarginBottom", 0.0009);
        info.Put("MarginLeft", 0.5);
        info.Put("MarginRight", 1e30);
        info.Put("PageStart", -1);
        info.Put("Portrait", false);
        EXPECT_EQ(info.Get("MarginLeft"), 0.5);
        EXPECT_EQ(ErrorOf([&] { info.Put("PrinterDeviceName", "Mine"); }), 383);
    });
    const QV_PRINT_SETTINGS& record = job_->record;
    EXPECT_EQ(std::tuple(record.marginTop, record.marginBottom, record.marginLeft, record.pageStart),
              std::tuple(700, 0, 500, -1));
    EXPECT_FALSE(record.Has(PrintOption::Portrait));

    Grid().Release();
    // Once the control is gone, the kept object answers a margin of 1 and not the 0.7 put during
    // the job. What is put now stays in the object and does not reach the record, whose copies
    // remain 1.
    EXPECT_EQ(kept.Get("MarginTop"), 1);
    kept.Put("Copies", 9);
    kept.Put("PageStart", 0);
    EXPECT_EQ(kept.Get("Copies"), 9);
    EXPECT_EQ(record.copies, 1);
}

}  // namespace
}  // namespace lattix::test
