#include "platform/headless/drawing_log.h"
#include "support/grid_fixture.h"

namespace lattix::test {
namespace {

constexpr OLE_COLOR kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000;

class Painting : public GridTest {
protected:
    void Repaint(const HostedControl& grid) {
        user::Pump();
        log_.Clear();
        grid.Window().Invalidate();
        user::Pump();
    }
    Value StyleSet(const char* name) const { return Grid().Get("StyleSets").Item(name); }
    COLORREF ColorOf(const char* text) const { return log_.FindText(text) ? log_.FindText(text)->color : CLR_INVALID; }

    headless::DrawingLog log_;
};

// The headless font is 13 pixels high.
TEST_F(Painting, HeadingsAndRowsTakeTheirHeightsFromTheFonts) {
    MakeGrid();
    EXPECT_EQ(CellRect(Grid(), 0, 0), (RECT{21, 18, 101, 34}));
    EXPECT_EQ(Grid().Get("VisibleRows"), 11);

    Grid().Put("Caption", "Orders");
    Grid().Put("HeadLines", 2);
    Grid().Put("RowHeight", 20);
    Grid().Put("RecordSelectors", false);
    Grid().Put("BorderStyle", BorderStyle::None);
    EXPECT_EQ(CellRect(Grid(), 1, 1), (RECT{79, 73, 159, 93}));

    Grid().Host().Place({10, 10, 410, 30});
    user::Pump();
    EXPECT_EQ(TextInSlot(Grid(), 1), "r1c0");
}

TEST_F(Painting, TheGridsStyleSetColoursTheVeryFirstPaint) {
    MakeGrid(2);
    StyleSet("rows").Put("BackColor", kGreen);
    StyleSet("rows").Put("ForeColor", kRed);
    Grid().Put("StyleSet", "rows");
    log_.Clear();
    Grid().Window().Invalidate();
    Grid().Window().Update();
    EXPECT_EQ(log_.FillAt(Cell(0, 1).point), kGreen);
    EXPECT_EQ(log_.FillAt(Cell(1, 1).point), kGreen);
    EXPECT_EQ(ColorOf("r1c1"), kRed);
}

TEST_F(Painting, TheHeadStyleSetHoldsOnlyWhileItIsApplied) {
    MakeGrid(2).Put("Caption", "Orders");
    Grid().Put("ForeColor", kGreen);
    StyleSet("head").Put("ForeColor", kRed);
    StyleSet("head").Put("BackColor", kBlue);
    StyleSet("head").Get("Font").Put("Italic", true);
    Grid().Put("HeadStyleSet", "head");
    Repaint(Grid());
    EXPECT_EQ(ColorOf("Orders"), kRed);
    EXPECT_TRUE(log_.FindText("C1")->font.italic);
    EXPECT_EQ(log_.FillAt(Selector(1).point), kBlue);

    Grid().Put("HeadStyleSet", "");
    Grid().Get("StyleSets").Call("RemoveAll");
    Repaint(Grid());
    EXPECT_EQ(ColorOf("Orders"), kGreen);
    EXPECT_FALSE(log_.FindText("C1")->font.italic);
    EXPECT_NE(log_.FillAt(Selector(1).point), kBlue);
}

TEST_F(Painting, TheEditorTakesEachColourFromTheNearestStyleThatHasIt) {
    MakeGrid().Put("Col", 0);
    Column(0).Put("BackColor", kRed);
    Column(0).Put("ForeColor", kGreen);
    StyleSet("row").Put("BackColor", kBlue);
    Grid().Put("ActiveRowStyleSet", "row");

    WindowCanvas canvas;
    EXPECT_NE(Grid().Window().Send(WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(canvas.Handle())), 0);
    EXPECT_EQ(canvas.TextColor(), kGreen);
    EXPECT_EQ(canvas.SetBackColor(0), kBlue);
}

TEST_F(Painting, AGridThatWasNeverInitialisedLooksLikeANewOne) {
    const auto looksOf = [&](bool initialised) {
        Form form;
        HostedControl& grid = form.Create(ControlType::Grid);
        if (initialised) grid.Host().InitNew();
        grid.Show();
        grid.Put("DataMode", DataMode::AddItem);
        grid.Get("Columns").Call("Add", 0);
        grid.Put("BackColor", kGreen);
        for (const char* item : {"even", "odd"}) grid.Call("AddItem", item);
        Repaint(grid);
        std::vector<std::pair<std::string, COLORREF>> looks;
        for (const auto& drawing : log_.All()) looks.emplace_back(drawing.text, drawing.color);
        return looks;
    };
    EXPECT_EQ(looksOf(false), looksOf(true));
}

TEST_F(Painting, DataLoadedIntoAShownGridReplacesItsColumnsAndRows) {
    MakeGrid(2, 3);
    Column(2).Put("Style", 4);
    const SavedControl saved = Grid().Host().Save(Medium::Stream);
    EXPECT_EQ(Grid().Get("VisibleRows"), 11);
    Repaint(Grid());
    const Texts expected = log_.Texts();

    MakeGrid(40, 7).Call("MoveLast");
    user::Scroll(HorizontalBarOf(Grid()), SB_LINERIGHT);
    Grid().Host().Load(saved);
    Repaint(Grid());
    EXPECT_EQ(log_.Texts(), expected);
    EXPECT_EQ(Column(1).Get("Text"), "r0c1");
}

TEST_F(Painting, AColumnRemovedWhileAPaintReadsTheRowsLeavesNoneUnread) {
    MakeGrid(40, 3);
    bool done = false;
    Grid().On("RowLoaded", [&](const FiredEvent&) {
        if (!std::exchange(done, true)) Grid().Get("Columns").Call("Remove", 2);
    });
    Grid().Host().Place({10, 10, 410, 310});
    Repaint(Grid());
    EXPECT_TRUE(log_.FindText("r15c1"));
}

TEST_F(Painting, ADesignerSeesSampleRows) {
    Form designer({.designMode = true});
    Repaint(designer.Add(ControlType::Grid));
    for (const char* text : {"Grid1", "This is an even line", "This is an odd line"})
        EXPECT_TRUE(log_.FindText(text)) << text;
}

}  // namespace
}  // namespace lattix::test
