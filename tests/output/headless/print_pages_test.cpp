// Which cells go onto which sheet.
#include <set>

#include "output/headless/print_fixture.h"

namespace lattix::test {
namespace {

class PrintedPages : public PrintTest {
protected:
    // Each cell is printed once, on the paper, and over no other text.
    void ExpectEveryCellOnce(int rows, int columns) const {
        // A multiset, so that a cell printed twice differs from one printed once.
        std::multiset<std::string> printed;
        for (const Sheet& sheet : job_->sheets) {
            std::vector<RECT> taken;
            for (const Drawing& drawing : sheet.drawings) {
                if (drawing.kind != Drawing::Kind::Text) continue;
                // Heights are negative downwards on the sheet. Turning the sign makes the top
                // smaller than the bottom, as the rectangle functions need.
                const RECT rect{drawing.rect.left, -drawing.rect.top, drawing.rect.right, -drawing.rect.bottom};
                const RECT page{0, 0, RecordingPrintJob::kPage.right, -RecordingPrintJob::kPage.bottom};
                EXPECT_TRUE(!IsEmpty(rect) && Intersection(rect, page) == rect) << drawing.text;
                // Headings are compared too, so a cell may not run into a caption either. Only the
                // texts that begin with "r" are counted as cells.
                for (const RECT& other : taken) EXPECT_FALSE(Intersects(rect, other)) << drawing.text;
                taken.push_back(rect);
                if (drawing.text.starts_with('r')) printed.insert(drawing.text);
            }
        }
        std::multiset<std::string> cells;
        // Counts through the grid row by row: with 7 columns, cell 8 is r1c1.
        for (int cell = 0; cell < rows * columns; ++cell) cells.insert(CellName(cell / columns, cell % columns));
        EXPECT_EQ(printed, cells);
    }
};

TEST_F(PrintedPages, AWideAndLongGridGoesAcrossAndThenDown) {
    std::string pageNumbers;
    MakePrintedGrid(21, 7).On("RowPrint", [&](const FiredEvent& event) { pageNumbers += event["PageNumber"].Text(); });
    Print();
    // Three columns fit across, so each page of rows takes three sheets. The first page has the
    // headings and 9 rows, the second has 10 rows, and the third has the last 2.
    EXPECT_EQ(Outline(), (Texts{"#r0c0-r8c2", "#r0c3-r8c5", "#r0c6-r8c6", "r9c0-r18c2", "r9c3-r18c5", "r9c6-r18c6",
                                "r19c0-r20c2", "r19c3-r20c5", "r19c6-r20c6"}));
    // One event for each row, not for each sheet that the row is spread over: 9 rows on page 1, 10
    // on page 2 and 2 on page 3.
    EXPECT_EQ(pageNumbers, "111111111222222222233");
    EXPECT_EQ(job_->ends, "++++++++.");
    ExpectEveryCellOnce(21, 7);

    const QV_PRINT_SETTINGS& second = job_->sheets[1].settings;
    // The second sheet runs from column 3 to column 5. In a grid without groups `lastGroup` holds
    // the last column.
    EXPECT_EQ(std::tuple(second.pageStartColumn, second.lastGroup, second.rowOnPage), std::tuple(3, 5, 9));
}

TEST_F(PrintedPages, RangesCopiesAndCollation) {
    // The pages of 25 rows with headings on the first one only: 9, 10 and 6 rows. Where every page
    // has headings, they hold 9, 9 and 7.
    const std::string one = "#r0c0-r8c0", two = "r9c0-r18c0", three = "r19c0-r24c0";
    const struct {
        Properties setup;
        Texts sheets;
        std::string ends;
        int rowsRead;
    } cases[] = {
        {{{"PrintHeaders", 0}}, {one, "#r9c0-r17c0", "#r18c0-r24c0"}, "++.", 25},
        {{{"PrintColumnHeaders", 0}}, {"r0c0-r9c0", "r10c0-r19c0", "r20c0-r24c0"}, "++.", 25},
        {{{"Copies", 2}}, {one, one, two, two, three, three}, "+++++.", 25},
        {{{"Copies", 2}, {"Collate", true}}, {one, two, three, one, two, three}, "+++++.", 50},
        {{{"PageStart", 2}, {"PageEnd", 2}}, {"#r9c0-r17c0"}, ".", 18},
        {{{"PageStart", 1}, {"PageEnd", 2}, {"Copies", 2}, {"Collate", true}}, {one, two, one, two}, "+++.", 38},
        {{{"PageStart", 3}, {"PageEnd", 9}}, {"#r18c0-r24c0"}, ".", 25},
        {{{"PageStart", 7}, {"PageEnd", 9}}, {}, ".", 25},
        {{{"PageStart", 1}}, {}, ".", 1},
        {{{"PageEnd", 1}}, {one, two, three}, "++.", 25},
        {{{"Copies", 0}}, {}, ".", 25},
    };
    // Collated copies read all rows again (50), others draw each page twice from one reading (25).
    // Pages before PageStart are read but not printed: pages 2 to 2 take 9 + 9 = 18 rows.
    // PageStart alone prints nothing and stops after one row, whereas PageEnd alone sets no limit.
    MakePrintedGrid(25, 1);
    for (const auto& expected : cases) {
        // Names a failing case by its place in the list.
        SCOPED_TRACE(&expected - cases);
        Print(expected.setup);
        EXPECT_EQ(Outline(), expected.sheets);
        EXPECT_EQ(job_->ends, expected.ends);
        EXPECT_EQ(Grid().Events().Count("RowPrint"), expected.rowsRead);
        EXPECT_EQ(job_->result, S_OK);
    }
}

TEST_F(PrintedPages, AFullLastPageAndAnEmptyGridEndTheJobOnce) {
    MakePrintedGrid(9, 1);
    EXPECT_EQ(Print().size(), 1U);
    // Nine rows fill the page exactly, so it is ended with a '+' before the rows run out. The
    // empty page that follows closes the job and leaves no sheet.
    EXPECT_EQ(job_->ends, "+.");
    Grid().Call("RemoveAll");
    EXPECT_TRUE(Print().empty());
    EXPECT_EQ(job_->ends, ".");
}

TEST_F(PrintedPages, AGridThatWasNeverLaidOutOrHasNoColumnsPrintsNothing) {
    HostedControl& unshown = form_.Create(ControlType::Grid);
    unshown.Connect();
    unshown.Call("PrintData", PrintFlags::AllRows, false, false);
    EXPECT_TRUE(job_->sheets.empty());
    // Even a grid that was never laid out must put a usable number of rows into the record.
    EXPECT_GT(job_->record.rowsPerPage, 0);

    // Removing the groups takes their columns along, so two rows are left with nothing to show.
    MakeGroupedGrid(2, {{0, 1}}).Get("Groups").Call("RemoveAll");
    EXPECT_TRUE(Print({{"RowAutoSize", true}}).empty());
}

TEST_F(PrintedPages, FlagsChooseTheRowsAndTheOrderOfTheColumns) {
    HostedControl& grid = MakePrintedGrid(3, 4);
    Column(2).Put("Position", 0);
    Column(1).Put("Visible", false);
    // The third row is selected while the first remains the current one, so the two flags below
    // choose different rows.
    grid.Get("SelBookmarks").Call("Add", grid.Call("AddItemBookmark", 2));
    // By default the columns come in the order of their positions, with C2 in front. Adding 16
    // gives the order of the collection instead. The hidden column is left out both times.
    EXPECT_EQ(Print({}, 1).at(0).AllTexts(), (Texts{"C2", "C0", "C3", "r0c2", "r0c0", "r0c3"}));
    EXPECT_EQ(Print({}, 2 | 16).at(0).AllTexts(), (Texts{"C0", "C2", "C3", "r2c0", "r2c2", "r2c3"}));
}

TEST_F(PrintedPages, AColumnWiderThanThePageIsCutAndStandsAlone) {
    MakePrintedGrid(1, 3);
    // 900 pixels are about 23800 units, and the page is 7000 wide. The cell must be cut to the
    // page, and neither neighbour may share its sheet.
    Column(1).Put("Width", 900);
    Print();
    EXPECT_EQ(Outline(), (Texts{"#r0c0-r0c0", "#r0c1-r0c1", "#r0c2-r0c2"}));
    ExpectEveryCellOnce(1, 3);
}

TEST_F(PrintedPages, GroupsBreakByColumnsOrStayApart) {
    MakeGroupedGrid(1, {{0, 0}, {0, 0}, {0, 0, 0, 0}, {0}});
    // Without a rule, sheets are filled with three columns each. This splits G1 and G2, and a
    // group's heading is repeated above each of its parts.
    EXPECT_EQ(Print().at(1).AllTexts(), (Texts{"G1", "G2", "C3", "C4", "C5", "r0c3", "r0c4", "r0c5"}));
    EXPECT_EQ(Outline(), (Texts{"#r0c0-r0c2", "#r0c3-r0c5", "#r0c6-r0c8"}));
    ExpectEveryCellOnce(1, 9);

    for (const int rule : {1, 2}) {
        Print({{"PageBreakOnGroups", rule}});
        // Now a group starts on a new sheet if it does not fit beside the last one. G2 is too wide
        // for any sheet and is split into three columns and one; G3 does not join that remainder.
        EXPECT_EQ(Outline(), (Texts{"#r0c0-r0c1", "#r0c2-r0c3", "#r0c4-r0c6", "#r0c7-r0c7", "#r0c8-r0c8"}));
        ExpectEveryCellOnce(1, 9);
        const RECT heading = job_->sheets[0].Find("G0").rect;
        // Rule 1 puts the groups at the left edge, and rule 2 centres them, so that the room on
        // both sides is equal.
        EXPECT_NEAR(heading.left, rule == 1 ? 50 : RecordingPrintJob::kPage.right - heading.right, 1);
    }
}

TEST_F(PrintedPages, EveryCellOfSeveralLevelsIsPrintedOnce) {
    HostedControl& grid = MakeGroupedGrid(12, {{0, 0, 1}, {0, 0, 0, 0, 1, 1, 1}, {0, 1}});
    grid.Put("RowHeight", 48);
    for (const int headLines : {1, 2}) {
        grid.Put("HeadLines", headLines);
        for (const bool autoSize : {false, true}) {
            for (const int rule : {0, 1, 2}) {
                const Sheet& first = Print({{"PageBreakOnGroups", rule}, {"RowAutoSize", autoSize}}).at(0);
                // C2 is on the second level, so its text starts below that of C0. Further down
                // means a smaller number here.
                EXPECT_LT(first.Find("r0c2").rect.top, first.Find("r0c0").rect.bottom);
                ExpectEveryCellOnce(12, 12);
            }
        }
    }
}

TEST_F(PrintedPages, HeadingsAndRowsOfAnyHeightLoseNoRow) {
    HostedControl& grid = MakePrintedGrid(25, 1);
    grid.Put("HeadLines", 6);
    Print();
    // A heading of six lines leaves room for 4 rows. The later pages have no heading and take 10,
    // 10 and the last one.
    EXPECT_EQ(Outline(), (Texts{"#r0c0-r3c0", "r4c0-r13c0", "r14c0-r23c0", "r24c0-r24c0"}));

    grid.Put("HeadLines", 1);
    grid.Get("HeadFont").Put("Size", 60);
    EXPECT_LT(Print().at(0).settings.rowOnPage, 9);

    // A row of 400 pixels is taller than the page, which is about 242 high. Each row must still
    // get a sheet, or the job would never move on.
    grid.Put("RowHeight", 400);
    EXPECT_EQ(Print().size(), 25U);
}

TEST_F(PrintedPages, AutoSizedRowsGrowAndMoveToTheNextPageWhole) {
    HostedControl& grid = MakePrintedGrid(8, 2);
    grid.Put("HeadLines", 2);
    const std::string threeLines = "rrrrrrrr rrrrrrrr rrrrrrrr";
    grid.Call("AddItem", "r8c0\t" + threeLines);
    grid.Call("AddItem", "r9c0\tr9c1");
    // The distance from the top of r8 to the top of r9 is the height of the row that grows.
    const auto pitch = [&] {
        return job_->sheets.back().Find("r8c0").rect.top - job_->sheets.back().Find("r9c0").rect.top;
    };

    Print({{"RowAutoSize", true}});
    // The tall row does not fit under r7, and it moves on whole instead of being divided.
    EXPECT_EQ(Outline(), (Texts{"#r0c0-r7c1", "r8c0-r9c1"}));
    // A grown row is its three lines plus 50. A limit of two lines makes it twice a line and its
    // 50, so a line of 350 gives 1100 and then 800.
    const int line = (pitch() - 50) / 3;
    EXPECT_NEAR(line, 350, 50);
    Print({{"RowAutoSize", true}, {"MaxLinesPerRow", 2}});
    EXPECT_EQ(pitch(), 2 * (line + 50));

    // The first row is then taller than the page, and the other column has no room for text.
    std::string endless;
    for (int count = 0; count < 20; ++count) endless += threeLines + ' ';
    grid.Call("AddItem", "r\t" + endless, 0);
    // Three pixels are about 79 units, less than the two insets of 50 beside the text.
    Column(0).Put("Width", 3);
    // The row that is too tall is still counted as one row on the first sheet, so the job gets
    // past it.
    EXPECT_EQ(Print({{"RowAutoSize", true}}).at(0).settings.rowOnPage, 1);
}

}  // namespace
}  // namespace lattix::test
