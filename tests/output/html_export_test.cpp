/*
 * Exports small grids to HTML through short templates and compares the outcome as exact text. A
 * test fills a grid, hands a template with QVREPLACE directives to files.Html, and checks the
 * document that comes back. ExportRowFiles takes the other way, one file for a row, and its
 * results are read back by file name. The last tests have the layout vanish during an export and
 * feed in scrambled templates, where finishing without an error matters more than the text.
 */
#include <random>

#include "controls/dressed_grid.h"
#include "output/export_fixture.h"
#include "output/html_exporter.h"
#include "support/grid_fixture.h"

namespace lattix::test {
namespace {

using namespace export_flag;

class HtmlExport : public GridTest {
protected:
    // Without a field the files are numbered; with one, by name or by index, the cell of that
    // column in the row names the file.
    void ExportRowFiles(const std::string& path, const std::string& text, const Value& field = Value::Missing()) {
        Grid().Call("Export", ExportType::HTMLRowFiles, kAll, path, files.Template(text), field);
    }

    ExportFolder files;
};

TEST_F(HtmlExport, TextAndTagsPassThrough) {
    MakeGrid(1, 2);
    // Both lengths are there to show a tag or a text that is cut off at some buffer size.
    const std::string longWord(400, 'w');
    const std::string longText(40'000, 't');
    // Known attributes come first, rewritten and quoted, and the others follow as they were:
    // bgcolor=navy moves ahead of class and turns into #000080. Values that are not understood,
    // such as pink, or that mean nothing, such as colspan=0, drop out. %20 counts as a space only
    // inside a tag, and the unclosed <p at the end stays text.
    const std::pair<std::string, std::string> cases[] = {
        {"a < b {} {var x} <b>c</b> <p", "a < b {} {var x} <b>c</b> <p"},
        {"<td class=\"a b\"  nowrap bgcolor=navy>", "<TD BGCOLOR=\"#000080\" class=\"a b\" nowrap>"},
        {"<td bgcolor=pink align=top colspan=0></td>", "<TD></TD>"},
        {"<table cols=2 align=center>", "<TABLE ALIGN=\"CENTER\" cols=2>"},
        {"< td\talign=right>a</ td><\ntr>%20<%20p>", "<TD ALIGN=\"RIGHT\">a</TD><TR>%20<P>"},
        {"<p title=\"" + longWord + "\">x", "<P title=\"" + longWord + "\">x"},
        {longText + "<p>", longText + "<P>"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(files.Html(Grid(), text), expected);
}

TEST_F(HtmlExport, DirectivesNameColumnsAndValues) {
    MakeGrid(1, 2).Put("Caption", "A & B");
    Grid().Put("TagVariant", "<hr>");
    Column(1).Put("Name", "Unit Price");
    // Keywords may be shortened and written in either case. Column 1 is found by its Name in
    // brackets and by its heading C1, and an unknown field gives empty text. The caption is
    // escaped, whereas a tag variant goes out raw, since it is meant to be markup. FIELD=* repeats
    // the whole enclosing cell, x=1 included, for both columns.
    const std::pair<std::string, std::string> cases[] = {
        {"{qvreplace colhead field=[Unit Price]}", "C1"},
        {"{QVR COLH FIELD=0}", "C0"},
        {"{QVREPLACE FLDNAME FIELD=\"C1\"}", "Column 1"},
        {"{QVREPLACE COLHEAD FIELD=nope}", ""},
        {"{QVREPLACE CAP}", "A &amp; B"},
        {"{QVREPLACE TAGVAR}", "<hr>"},
        {"{QVREPLACE COLTAGVAR FIELD=0}", "&nbsp;"},
        {"<tr><th x=1>{QVREPLACE COLHEAD FIELD=*}</th></tr>", "<TR><TH x=1>C0</TH>\n<TH x=1>C1</TH></TR>"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(files.Html(Grid(), text), expected) << text;
}

TEST_F(HtmlExport, TheDataRowIsRepeatedBetweenHeadAndFoot) {
    // The added row has markup characters in its first cell and nothing in its second, so it shows
    // both the escaping and the &nbsp; that fills an empty cell.
    MakeGrid(1, 2).Call("AddItem", "<\"&>\t");
    // The dot in LINKMASK marks where the cell goes: to/.x with r0c0 gives to/r0c0.x. The space
    // after </tr> belongs to the repeated part, so it comes back after both rows.
    EXPECT_EQ(files.Html(Grid(),
                         "head<table><tr><td>{QVREPLACE DATA FIELD=0 LINKFIELD=0 LINKMASK=to/.x LINKTARGET=top}</td>"
                         "<td>{QVREPLACE DATA FIELD=1}</td></tr> </table>foot"),
              "head<TABLE>"
              "<TR><TD><A HREF=\"to/r0c0.x\" TARGET=\"top\">r0c0</A></TD><TD>r0c1</TD></TR> \r\n"
              "<TR><TD><A HREF=\"to/&lt;&quot;&amp;&gt;.x\" TARGET=\"top\">&lt;&quot;&amp;&gt;</A></TD><TD>&nbsp;</TD>"
              "</TR> \r\n</TABLE>foot");
}

TEST_F(HtmlExport, StylesBecomeTagsAndCommonOnesMoveToTheRow) {
    // Rows count from 0, so the only row is an even one and gets #ff0010.
    MakeGrid(1, 3).Put("BackColorEven", RGB(255, 0, 16));
    const Value loud = Grid().Get("StyleSets", "Loud");
    loud.Put("ForeColor", RGB(0, 0, 255));
    loud.Put("BackColor", RGB(1, 2, 3));
    loud.Get("Font").Put("Bold", true);
    loud.Get("Font").Put("Size", 12);
    Column(2).Put("StyleSet", "Loud");
    Column(2).Put("Alignment", 1);

    // The first two cells share #ff0010, which therefore moves to the TR; the third differs and
    // keeps its own BGCOLOR. A directive only permits a tag: the first cell asks for B but is not
    // bold, so none is written. Font size 12 becomes SIZE 3.
    EXPECT_EQ(files.Html(Grid(),
                         "<tr><td>{QVREPLACE DATA FIELD=0 B BGCOLOR ALIGN WIDTH}</td>"
                         "<td>{QVREPLACE DATA FIELD=1 BGCOLOR ALIGN}</td>"
                         "<td>{QVREPLACE DATA FIELD=2 STRONG COLOR SIZE BGCOLOR ALIGN}</td></tr>"),
              "<TR BGCOLOR=\"#ff0010\"><TD WIDTH=\"80\">r0c0</TD><TD>r0c1</TD><TD BGCOLOR=\"#010203\" ALIGN=\"RIGHT\">"
              "<STRONG><FONT COLOR=\"#0000ff\" SIZE=\"3\">r0c2</FONT></STRONG></TD></TR>\r\n");
}

TEST_F(HtmlExport, ATableDirectiveSpansLevels) {
    HostedControl& grid = form_.Add(ControlType::Grid, {{"DataMode", DataMode::AddItem}});
    grid.Get("Groups").Call("Add", 0);
    grid.Put("LevelCount", 2);
    const Value group = grid.Get("Groups", 0);
    group.Put("Caption", "G");
    for (int index = 0; index < 3; ++index) group.Get("Columns").Call("Add", index);
    // Columns 0 and 1 land on level 0 and column 2 on level 1, so the third cell has to span two
    // columns, as the group heading does.
    for (int index = 0; index < 3; ++index) group.Get("Columns", index).Put("Level", index / 2);
    group.Put("Width", 150);
    grid.Call("AddItem", "a\tb\tc");

    const std::string html = files.Html(grid, "{QVREPLACE TABLE GRPHEAD DATA LEVELS WIDTH}");
    // The closing row holds measured widths, so the comparison stops before it and only the end of
    // the document is checked after that.
    EXPECT_EQ(html.substr(0, html.find("<TR>\n<TD WIDTH=")),
              "<TABLE border=3 cellpadding=3 cellspacing=0>\n"
              "<TR>\n<TD COLSPAN=\"2\">G</TD>\n</TR>\n"
              "<TR>\n<TD>a</TD>\n<TD>b</TD>\n</TR>\n"
              "<TR>\n<TD COLSPAN=\"2\">c</TD>\n</TR>\n\r\n");
    EXPECT_TRUE(html.ends_with("\"></TD>\n</TR>\n</TABLE>\n")) << html;
}

// The first group has nothing on the second level, so a cell of its own stands there.
TEST_F(HtmlExport, ALevelThatAGroupLeavesEmptyIsFilledOnlyInTheDocument) {
    HostedControl& grid = form_.Add(ControlType::Grid, {{"DataMode", DataMode::AddItem}});
    for (int group = 0; group < 2; ++group) grid.Get("Groups").Call("Add", group);
    grid.Get("Groups", 0).Get("Columns").Call("Add", 0);
    for (int column = 0; column < 2; ++column) grid.Get("Groups", 1).Get("Columns").Call("Add", column);
    grid.Put("LevelCount", 2);
    // Only the second group reaches level 1, which leaves a gap under Column 0.
    grid.Get("Groups", 1).Get("Columns", 1).Put("Level", 1);
    grid.Call("AddItem", "a\tb\tc");
    const std::string page = "<table>{QVREPLACE TABLE COLHEAD LEVELS}</table>";

    // The two kinds of export differ just in the filler: &nbsp; in the document and an empty cell
    // in the row file.
    const auto table = [](const std::string& filler) {
        return "<TABLE><TR>\n<TD>Column 0</TD>\n<TD>Column 1</TD>\n</TR>\n<TR>\n<TD>" + filler +
               "</TD>\n<TD>Column 2</TD>\n</TR>\n</TABLE>";
    };
    EXPECT_EQ(files.Html(grid, page), table("&nbsp;"));
    grid.Call("Export", ExportType::HTMLRowFiles, kAll, files.Path("Row"), files.Template(page));
    EXPECT_EQ(files.Read("Row0001"), table(""));
}

TEST_F(HtmlExport, RowFilesAreNamedByCounterOrByColumn) {
    MakeGrid(2, 2).Call("AddItem", "\tlast");
    const std::string page = "[{QVREPLACE DATA FIELD=0}|{QVREPLACE DATA FIELD=1}]";

    // The counter starts at 1 and goes in front of the extension, so the second row, r1, is in
    // Row0002.htm.
    ExportRowFiles(files.Path("Row.htm"), page);
    EXPECT_EQ(files.Read("Row0002.htm"), "[r1c0|r1c1]");

    // The cell is appended to the pattern. The third row has an empty cell there and falls back on
    // its number, which gives By0003.
    ExportRowFiles(files.Path("By"), page, "C0");
    EXPECT_EQ(files.Read("Byr0c0"), "[r0c0|r0c1]");
    EXPECT_EQ(files.Read("By0003"), "[|last]");

    // A cell that would lead out of the folder is refused with error 64.
    Grid().Call("AddItem", "..\\out\tx");
    EXPECT_EQ(ErrorOf([&] { ExportRowFiles(files.Path("By"), page, 0); }), 64);
}

TEST_F(HtmlExport, WithoutAPatternTheCellIsThePathAndItsFailureIsRaised) {
    // The first row can be written and the second cannot, so the test sees both the error and the
    // file that was finished before it.
    MakeGrid(0, 1).Call("AddItem", files.Path("own"));
    Grid().Call("AddItem", files.FullDisk());
    EXPECT_EQ(ErrorOf([&] { ExportRowFiles("", "page", 0); }), 61);
    EXPECT_EQ(files.Read("own"), "page");
}

TEST_F(HtmlExport, RowFilesBeyondTenThousandOverwriteNone) {
    // Row 10,000 takes 0000, which no earlier row has used because counting starts at 1. From
    // 10,001 on a fifth digit keeps the names apart.
    EXPECT_EQ((Texts{RowFileNumber(1), RowFileNumber(10'000), RowFileNumber(10'001)}),
              (Texts{"0001", "0000", "10001"}));
}

TEST_F(HtmlExport, SkippedRowsKeepTheStripesAndTheAnchorColumnCarriesTheLink) {
    MakeGrid(3, 2).Put("BackColorEven", RGB(1, 1, 1));
    Grid().Get("SelBookmarks").Call("Add", Grid().Call("RowBookmark", 1));
    // Row r2 is the second one written but keeps the even colour of its place in the grid. The
    // link takes its address from column 0, with .htm added, and wraps the text of column 1.
    const auto row = [](const std::string& name) {
        return "<TR BGCOLOR=\"#010101\"><TD>" + name + "c0</TD>\n<TD><A HREF=\"" + name + "c0.htm\">" + name +
               "c1</A></TD></TR>\r\n";
    };
    EXPECT_EQ(
        files.Html(Grid(), "<tr><td>{QVREPLACE DATA FIELD=* BGCOLOR LINKFIELD=0 LINKANCHOR=1}</td></tr>", kNotSelected),
        row("r0") + row("r2"));
}

TEST_F(HtmlExport, AHandlerMayRemoveTheLayout) {
    // The columns are gone from the first row on, while the table is still being written, and the
    // export must nevertheless reach its closing tag.
    MakeGrid(3, 2).On("RowExport", [&](const FiredEvent&) { Grid().Get("Columns").Call("RemoveAll"); });
    EXPECT_TRUE(
        files.Html(Grid(), "{QVREPLACE TABLE DATA COLTAGVAR LEVELS WIDTH FACE BGCOLOR}").ends_with("</TABLE>\n"));
}

TEST_F(HtmlExport, NoGarbledTemplateDoesHarm) {
    const Value grid = AddDressedGrid(form_);
    const char* const pieces[] = {
        "<table ",
        "</table>",
        "<tr>",
        "</tr>",
        "<td ",
        "<th>",
        "</td>",
        "<p>",
        "<caption>",
        ">",
        "<",
        "{",
        "}",
        "\"",
        "[",
        "=",
        "%20",
        "{QVREPLACE ",
        "TABLE ",
        "DATA ",
        "FIELD=* ",
        "FIELD=1 ",
        "LEVELS ",
        "WIDTH ",
        "GRPHEAD ",
        "COLHEAD ",
        "BGCOLOR ",
        "ALIGN ",
        "CAPTION ",
        "LINKFIELD=0 ",
        "LINKANCHOR=1 ",
        "GRPTAGVAR ",
        "FACE ",
        "TAGVAR ",
    };
    // The seed is fixed and the engine's numbers are set by the standard, so the same 300
    // templates come on every run. A plain remainder keeps it so, as the results of the library's
    // distributions vary between implementations.
    std::mt19937 random(1);
    for (int round = 0; round < 300; ++round) {
        std::string text;
        for (int count = 0; count < 40; ++count) text += pieces[random() % std::size(pieces)];
        EXPECT_EQ(ErrorOf([&] { files.Html(grid, text); }), 0) << text;
    }
}

}  // namespace
}  // namespace lattix::test
