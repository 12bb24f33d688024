// What a printed sheet looks like.
#include "output/headless/print_fixture.h"
#include "output/print_text.h"

namespace lattix::test {
namespace {

class PrintedSheet : public PrintTest {};

TEST_F(PrintedSheet, GridLinesFrameTheHeadingsOrTheRows) {
    MakePrintedGrid(2, 1);
    constexpr int kSides = 4;
    // The grid has one heading and two rows in a single column. Setting 1 frames the heading, 2
    // frames the two cells, and 3 frames all three, at four lines a frame.
    for (const auto& [lines, frames] : {std::pair{0, 0}, {1, 1}, {2, 2}, {3, 3}}) {
        EXPECT_EQ(Print({{"PrintGridLines", lines}}).at(0).Count(Drawing::Kind::Line), kSides * frames);
    }
}

TEST_F(PrintedSheet, ACellHasTheStyleThatItHadWhenItsRowWasRead) {
    HostedControl& grid = MakePrintedGrid(2, 1);
    Column(0).Put("Alignment", CaptionAlignment::Right);
    Column(0).Put("CaptionAlignment", ColumnCaptionAlignment::UseColumnAlignment);
    grid.Get("StyleSets", "Loud").Put("ForeColor", 0xFF);
    grid.Get("StyleSets", "Loud").Get("Font").Put("Bold", true);
    // The counter is not reset for the second print below, where it goes on to 3 and 4, so neither
    // branch of the handler runs again.
    int row = 0;
    grid.On("RowPrint", [&](const FiredEvent&) {
        if (row++ == 0) Column(0).Call("CellStyleSet", "Loud");
        // At the second row all style sets are removed, though the sheet is not finished. The
        // first row must still come out red and bold, so its style has to be taken when the row is
        // read and not when it is drawn.
        if (row == 2) grid.Get("StyleSets").Call("RemoveAll");
    });

    // A copy, because the next Print clears the job's sheets, while `loud` refers into this one.
    const Sheet sheet = Print().at(0);
    const Drawing& loud = sheet.Find("r0c0");
    EXPECT_EQ(std::tuple(loud.color, loud.font.weight), std::tuple(0xFFU, FW_BOLD));
    EXPECT_EQ(std::tuple(sheet.Find("r1c0").color, sheet.Find("r1c0").font.weight), std::tuple(0U, 0));
    EXPECT_EQ(loud.format, UINT{DT_RIGHT | DT_WORDBREAK | DT_NOPREFIX});
    EXPECT_EQ(sheet.Find("C0").format, loud.format);
    // The text is inset by 50 on all four sides. Heights are negative downwards, so the bottom is
    // the top less the row height of 635, plus twice 50.
    EXPECT_EQ(loud.rect, (RECT{50, loud.rect.top, 2117 - 50, loud.rect.top - kRowHeight + 100}));
    EXPECT_EQ(sheet.Count(Drawing::Kind::Fill), 3);

    Column(0).Put("ForeColor", 0xFF);
    // Without colours the red of the column is ignored and nothing is filled. The heading shows
    // the field name in place of the caption.
    const Sheet plain = Print({{"PrintColors", false}, {"PrintColumnHeaders", PrintColHeaders::UseFieldName}}).at(0);
    EXPECT_EQ(plain.AllTexts(), (Texts{Column(0).Get("DataField").Text(), "r0c0", "r1c0"}));
    EXPECT_EQ(plain.Find("r0c0").color, 0U);
    EXPECT_EQ(plain.Count(Drawing::Kind::Fill), 0);
}

TEST_F(PrintedSheet, HeaderAndFooterTakeTheirRoomOnEveryPage) {
    HostedControl& grid = MakePrintedGrid(10, 4);
    grid.Get("PageFooterFont").Put("Italic", true);
    // The library may hand back a full page rectangle at the end of a page or leave it as the grid
    // changed it. The layout must be the same both ways.
    for (const bool nextPageAtOnce : {false, true}) {
        job_->nextPageAtOnce = nextPageAtOnce;
        // Tabs part the header into left, centre and right; a fourth part is dropped. The tags
        // work in either case.
        const auto& sheets =
            Print({{"PageHeader", "Orders\t<date> <Date>\tPage <PAGE NUMBER>\tlost"}, {"PageFooter", "\tEnd"}});
        // Header and footer cost two rows: the first page holds r0 to r6, where it would hold r0
        // to r8 without them. The fourth column goes onto a sheet of its own.
        EXPECT_EQ(Outline(), (Texts{"#r0c0-r6c2", "#r0c3-r6c3", "r7c0-r9c2", "r7c3-r9c3"}));

        const Sheet& last = sheets.at(3);
        const std::string dates = last.AllTexts().at(1);
        // The fourth sheet says "Page 2", since sheets that lie side by side share a page number.
        EXPECT_EQ(last.AllTexts(), (Texts{"Orders", dates, "Page 2", "End", "r7c3", "r8c3", "r9c3"}));
        // Two dates with two slashes each, whatever today is.
        EXPECT_EQ(std::ranges::count(dates, '/'), 4);
        EXPECT_EQ(last.Find("Page 2").format, UINT{DT_RIGHT});
        EXPECT_EQ(last.Find("End").format, UINT{DT_CENTER});
        EXPECT_TRUE(last.Find("End").font.italic);
        EXPECT_EQ(last.Find("End").rect.bottom, RecordingPrintJob::kPage.bottom);
        EXPECT_EQ(last.Find("r7c3").rect.top, last.Find("Orders").rect.bottom - 50);
    }
    EXPECT_EQ(Print().at(0).AllTexts().front(), "C0");
}

TEST_F(PrintedSheet, ClippingOverrideCutsWordsAtTheEdgeAndTextAtTheBottom) {
    const InformationCanvas canvas;
    const SIZE letter = canvas.TextExtent("x");
    // Room for five letters across and, within one unit, for two lines down. The third word of
    // "abcde fghij klm" would need a third line and is dropped, and "abcdefgh" is cut to "abcde".
    const RECT fiveByTwo{0, 0, 5 * letter.cx + 1, -2 * letter.cy + 1};
    const std::pair<const char*, const char*> cases[] = {{"ab cd", "ab cd"},
                                                         {"abcdefgh ij", "abcde  ij"},
                                                         {"abcde fghij klm", "abcde fghij "},
                                                         {"abcd\nefgh", "abcd\nefgh"}};
    for (const auto& [text, kept] : cases) EXPECT_EQ(ClipText(canvas, text, fiveByTwo), kept);

    const std::string word(40, 'x');
    MakePrintedGrid(0, 1).Call("AddItem", word);
    // Without the override the whole word goes to the printer, even though its 40 letters are
    // wider than the column.
    EXPECT_EQ(Print().at(0).AllTexts().back(), word);
    EXPECT_LT(Print({{"ClippingOverride", ClippingOverride::Yes}}).at(0).AllTexts().back().size(), 20U);
}

}  // namespace
}  // namespace lattix::test
