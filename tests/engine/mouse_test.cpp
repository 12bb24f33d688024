// Presses on rows and cells, the pointer, the wheel and panning.
#include <chrono>
#include <functional>

#include "platform/desktop.h"
#include "support/grid_fixture.h"

namespace lattix::test {
namespace {

class MouseTest : public GridTest {
protected:
    // Leaves a focused grid with an empty event record. Messages still waiting are handled before
    // the record is cleared, so what the setup raises cannot turn up in a test's list. The ignored
    // names are merely not recorded: a handler set for one of them still runs.
    void Start(const Properties& properties = {}, int rows = 50, int columns = 3) {
        MakeGrid(rows, columns, properties).Focus();
        Grid().Events().Ignore({"MouseMove", "RowLoaded", "RowColChange", "BeforeRowColChange"});
        user::Pump();
        Grid().Events().Clear();
    }

    void SetStyle(int column, CellStyle style) const {
        Column(column).Put("Style", style);
        user::Pump();
    }

    int SelectedCount() const { return Grid().Get("SelBookmarks").Get("Count").Int(); }
    std::string TopText() const { return TextInSlot(Grid(), 0); }
    // The handler stays in place for the rest of the test unless it is replaced, so a test does
    // its preparing clicks first.
    void CancelEvery(const char* event) const {
        Grid().On(event, [](const FiredEvent& fired) { fired.Cancel(); });
    }
};

TEST_F(MouseTest, AClickEntersTheCellOrOnlyItsRowWithoutUpdates) {
    Start();
    user::Click(Cell(2, 1));
    EXPECT_EQ(Grid().Get("Row"), 2);
    EXPECT_EQ(Grid().Get("Col"), 1);
    EXPECT_TRUE(Editor().HasFocus());
    EXPECT_EQ(Grid().Events().TakeNames(), (Texts{"MouseDown", "MouseUp", "Click"}));

    // Without updates the click still moves the row, but it opens no editor and selects nothing
    // until `SelectByCell` is set.
    Grid().Put("AllowUpdate", false);
    user::Click(Cell(3, 2));
    EXPECT_EQ(Grid().Get("Row"), 3);
    EXPECT_FALSE(Editor().Exists());
    EXPECT_EQ(SelectedCount(), 0);

    Grid().Put("SelectByCell", true);
    user::Click(Cell(4, 2));
    EXPECT_EQ(SelectedCount(), 1);
    EXPECT_FALSE(WindowRef::Capturing().Exists());
}

TEST_F(MouseTest, ACancelledSelChangeKeepsTheSelectionThatWasThere) {
    for (const SelectionType type : {SelectionType::SingleSelect, SelectionType::MultiSelect}) {
        Start({{"SelectTypeRow", type}});
        user::Click(Selector(1));
        CancelEvery("SelChange");
        user::MouseDown(Selector(3));
        // One `SelChange` comes from the click on row 1. Single selection asks again only at the
        // release, so the count is still 1 here; multiple selection asks at the press, which makes
        // 2. After the release both stand at 2.
        EXPECT_EQ(Grid().Events().Count("SelChange"), type == SelectionType::SingleSelect ? 1 : 2);
        user::MouseUp(Selector(3));
        EXPECT_EQ(Grid().Events().Count("SelChange"), 2);
        ASSERT_EQ(SelectedCount(), 1);
        EXPECT_EQ(Column(0).Call("CellText", Grid().Get("SelBookmarks").Item(0)), "r1c0");

        // The handler is still set, so selecting a column by its heading is refused as well.
        user::Click(Heading(1));
        EXPECT_EQ(Column(1).Get("Selected"), false);
    }
}

TEST_F(MouseTest, TooManyRowsAreRefusedWithAMessageUnlessTheHostDeclinesIt) {
    Start({{"MaxSelectedRows", 1}});
    user::Click(Selector(0));
    user::Click(Selector(1));
    // Set after the second click, so that one still brings up the message; the third is refused
    // silently. That is why one text is expected for two refusals.
    Grid().On("SelChange", [](const FiredEvent& event) { event.Set("DispSelRowOverflow", 0); });
    user::Click(Selector(2));
    EXPECT_EQ(boxes_.Texts(), (Texts{"Record selection range too large."}));
    EXPECT_EQ(SelectedCount(), 1);
    EXPECT_FALSE(WindowRef::Capturing().Exists());
}

TEST_F(MouseTest, DraggingBelowTheRowsScrollsUntilTheReleaseOrACancel) {
    Start({}, 200);
    // A point under the rows, so holding the button there keeps the grid scrolling without further
    // moves.
    const Spot below = Grid().At(10, 230);
    const auto start = std::chrono::steady_clock::now();
    user::DragAlong({Selector(1), below}, 600);
    const auto taken = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    const std::string reached = TopText();
    EXPECT_GT(std::stoi(reached.substr(1)), 2);
    // The number is the row reached, as `stoi` stops at the "c" of a text like "r12c0". The bound
    // is one row per 20 ms, so under row 30 for 600 ms, and it grows with the measured time so
    // that a slow machine does not fail.
    EXPECT_LT(std::stoi(reached.substr(1)), std::max<int>(600, taken.count()) / 20);
    user::Wait(200);
    EXPECT_EQ(TopText(), reached);

    CancelEvery("Scroll");
    Grid().Events().Clear();
    user::DragAlong({Selector(1), below}, 300);
    // Here a refused scroll ends the scrolling for this drag; if it were tried again at each tick,
    // 300 ms would give more events than this.
    EXPECT_LE(Grid().Events().Count("Scroll"), 2);
}

// A multi-line editor does not announce a text that it is given, and a single-line one does.
TEST_F(MouseTest, ACheckBoxTogglesAtTheReleaseWhateverItsText) {
    for (const bool multiLine : {false, true}) {
        Start({{"MultiLine", multiLine}});
        SetStyle(1, CellStyle::CheckBox);
        int slot = 0;
        for (const auto& [before, after] : {std::pair{"true", "0"}, {"2", "-1"}, {"1", "0"}, {"0", "-1"}}) {
            // Each pair gets a row of its own, and clicking column 0 first makes that row current,
            // so the put below goes to it.
            user::Click(Cell(++slot, 0));
            Column(1).Put("Text", before);
            // Drops whatever the put itself announced, so the one `Change` counted below is the
            // toggle's.
            Grid().Events().Clear();
            user::Click(Cell(slot, 1));
            EXPECT_EQ(Column(1).Get("Text"), after) << before << multiLine;
            EXPECT_EQ(Grid().Events().Count("Change"), 1);
        }
        Grid().Call("Update");
        // After the four pairs `slot` is 4, whose text went from 0 to -1; the update must bring
        // that value into the displayed row.
        EXPECT_EQ(TextInSlot(Grid(), slot, 1), "-1");
    }
}

TEST_F(MouseTest, AnAbandonedCheckBoxPressIsNoEdit) {
    Start();
    SetStyle(1, CellStyle::CheckBox);
    // Two ways to give up a press: letting go over another cell, and losing the focus while the
    // button is down. In the second the release does come back to the check box, but the press is
    // no longer live.
    user::Drag(Cell(1, 1), Cell(3, 2));
    user::MouseDown(Cell(1, 1));
    form_.TakeFocus();
    user::MouseUp(Cell(1, 1));
    EXPECT_EQ(Grid().Events().Count("Change"), 0);
    EXPECT_EQ(Grid().Get("RowChanged"), false);
    EXPECT_FALSE(WindowRef::Capturing().Exists());
}

TEST_F(MouseTest, ACheckBoxThatTheHostLeavesBeforeTheReleaseDoesNotStayPressed) {
    for (const char* event : {"MouseDown", "Click"}) {
        Start();
        SetStyle(1, CellStyle::CheckBox);
        // The host moves the row while the press is still being worked on, once before the release
        // and once after it but ahead of the toggle.
        Grid().On(event, [&](const FiredEvent&) { Grid().Put("Row", 2); });
        user::Click(Cell(1, 1));
        EXPECT_EQ(Grid().Events().Count("Change"), 0);
        // Going back shows the check box again, and a press left over from before would show up in
        // its text.
        Grid().Put("Row", 1);
        EXPECT_EQ(Editor().Text(), "0") << event;
    }
}

TEST_F(MouseTest, ACellButtonClicksOnlyWhenReleasedOnItself) {
    Start();
    SetStyle(1, CellStyle::Button);
    SetStyle(2, CellStyle::EditButton);
    Column(1).Put("ButtonsAlways", true);
    // With `ButtonsAlways` the button is there before its cell is current, so a single click both
    // enters the cell and gives `BtnClick`.
    user::Click(Cell(2, 1));
    EXPECT_EQ(Grid().Events().TakeNames(), (Texts{"MouseDown", "MouseUp", "Click", "BtnClick"}));

    // Column 2 has no `ButtonsAlways`, so its cell is made current before the button at its right
    // edge is used.
    user::Click(Cell(2, 2));
    const Spot button = Grid().At(CellRect(Grid(), 2, 2).right - 6, Cell(2, 2).point.y);
    Grid().Events().Clear();
    // The first end is still inside the same cell but off the button, which shows that the button
    // and not the cell decides. Neither drag gives a `MouseUp` or a `Click`.
    for (const Spot& end : {Cell(2, 2), Grid().At(450, 50)}) {
        user::Drag(button, end);
        EXPECT_EQ(Grid().Events().TakeNames(), (Texts{"MouseDown"}));
    }
    user::MouseDown(button);
    // Losing the focus gives up the capture at once, so the release on the button itself finds no
    // press to complete.
    form_.TakeFocus();
    EXPECT_FALSE(WindowRef::Capturing().Exists());
    user::MouseUp(button);
    EXPECT_EQ(Grid().Events().Count("BtnClick"), 0);
}

// A button and a record selector pair their events as a cell does: the second press of a double click is the DblClick
// and its release one MouseUp, and each press that a button sees through is one BtnClick.
TEST_F(MouseTest, ADoubleClickOnAButtonOrARecordSelectorPairsItsEventsAsOnACell) {
    HostedControl& dropDown = form_.Add(ControlType::DropDown, {{"DataMode", DataMode::AddItem}});
    dropDown.Get("Columns").Call("Add", 0);
    Start();
    // These come from selecting rows and opening lists, and would only blur the order of the mouse
    // events compared here.
    Grid().Events().Ignore({"SelChange", "ComboDropDown", "ComboCloseUp"});
    SetStyle(0, CellStyle::ComboBox);
    SetStyle(1, CellStyle::Button);
    SetStyle(2, CellStyle::EditButton);
    Column(3).Put("DropDownHwnd", dropDown.Get("hWnd"));
    for (const int column : {0, 1, 2, 3}) Column(column).Put("ButtonsAlways", true);
    const Texts click{"MouseDown", "MouseUp", "Click"};
    const Texts doubleClick{"MouseDown", "MouseUp", "Click", "DblClick", "MouseUp"};
    const Texts buttonClick{"MouseDown", "MouseUp", "Click", "BtnClick"};
    const Texts buttonDoubleClick{"MouseDown", "MouseUp", "Click", "BtnClick", "DblClick", "MouseUp", "BtnClick"};
    const auto buttonOf = [&](int slot, int column) {
        return Grid().At(CellRect(Grid(), slot, column).right - 6, Cell(slot, column).point.y);
    };
    struct Case {
        const char* name;
        // A function rather than a point, so the cell is measured when its case runs and not when
        // the table is built.
        std::function<Spot()> spot;
        bool twice;
        Texts events;
        int row;
    };
    // The cases share one grid and depend on their order: the last one needs row 8 to be current,
    // as the case before it leaves it.
    const Case cases[] = {
        {"a button, clicked", [&] { return Cell(2, 1); }, false, buttonClick, 2},
        {"a button, double-clicked", [&] { return Cell(3, 1); }, true, buttonDoubleClick, 3},
        {"an edit button, double-clicked", [&] { return buttonOf(4, 2); }, true, buttonDoubleClick, 4},
        // The list that the second press opens takes the mouse, so its release is announced at once.
        {"a combo box's button, double-clicked", [&] { return buttonOf(9, 0); }, true, doubleClick, 9},
        {"a linked drop-down's button, double-clicked", [&] { return buttonOf(7, 3); }, true, doubleClick, 7},
        {"a record selector that moves the row, clicked", [&] { return Selector(6); }, false, click, 6},
        {"a record selector that moves the row, double-clicked", [&] { return Selector(8); }, true, doubleClick, 8},
        {"the current row's record selector, double-clicked", [&] { return Selector(8); }, true, doubleClick, 8},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Grid().Events().Clear();
        test.twice ? user::DoubleClick(test.spot()) : user::Click(test.spot());
        EXPECT_EQ(Grid().Events().TakeNames(), test.events);
        EXPECT_EQ(Grid().Get("Row"), test.row);
        // Closes a list that the case may have opened, so that it cannot take the next case's
        // first press.
        user::Press(VK_ESCAPE);
        EXPECT_FALSE(WindowRef::Capturing().Exists());
        user::Wait(1000);  // the next case's first press starts no double click
    }
}

// The pressed look belongs to the current row's button, so a host that moves the row takes the press away with it.
TEST_F(MouseTest, AButtonWhoseRowTheHostLeavesAtThePressDoesNotClick) {
    for (const bool always : {false, true}) {
        Start();
        SetStyle(1, CellStyle::Button);
        Column(1).Put("ButtonsAlways", always);
        // Makes the cell current first, so the button is there for the next press even when
        // `always` is false.
        user::Click(Cell(2, 1));
        Grid().Events().Clear();
        Grid().On("MouseDown", [&](const FiredEvent&) { Grid().Put("Row", 4); });
        user::Click(Cell(2, 1));
        EXPECT_EQ(Grid().Events().TakeNames(), (Texts{"MouseDown"})) << always;
        EXPECT_EQ(Grid().Get("Row"), 4);
        EXPECT_FALSE(WindowRef::Capturing().Exists());

        // Without the handler, the button of the row that the host moved to must work in full, so
        // nothing of the lost press has stayed behind.
        Grid().On("MouseDown", {});
        user::Click(Cell(4, 1));
        EXPECT_EQ(Grid().Events().TakeNames(), (Texts{"MouseDown", "MouseUp", "Click", "BtnClick"})) << always;
    }
}

TEST_F(MouseTest, ARefusedMoveStartsNothingOnTheOldCell) {
    Start({}, 20, 4);
    SetStyle(1, CellStyle::CheckBox);
    SetStyle(2, CellStyle::Button);
    user::Click(Cell(0, 0));
    // Set after the first click, which has to succeed so that there is an old cell at all. From
    // here on moves to another row or column are refused.
    CancelEvery("BeforeRowColChange");
    const Spot dragEdge = Grid().At(CellRect(Grid(), 3, 3).left + 2, Cell(3, 3).point.y);
    // A check box in the current row and one in another, a button, the strip at a cell's left edge
    // and a record selector: each would start something of its own if the move were allowed.
    for (const Spot& spot : {Cell(0, 1), Cell(3, 1), Cell(3, 2), dragEdge, Selector(3)}) {
        Grid().Events().Clear();
        user::MouseDown(spot);
        EXPECT_FALSE(WindowRef::Capturing().Exists());
        // Moving to the old cell with the button still down would show a drag or a selection that
        // had been started in spite of the refusal.
        user::MoveTo(Grid().At(Cell(0, 0).point.x, Cell(0, 0).point.y));
        user::MouseUp(spot);
        EXPECT_EQ(Grid().Events().TakeNames(), Texts{});
        EXPECT_EQ(Grid().Get("Row"), 0);
        EXPECT_EQ(Column(0).Get("Text"), "r0c0");
        EXPECT_EQ(SelectedCount(), 0);
        EXPECT_TRUE(Editor().IsVisible());
    }
}

TEST_F(MouseTest, EachZoneHasItsOwnPointer) {
    Start();
    SetStyle(2, CellStyle::CheckBox);
    const RECT cell = CellRect(Grid(), 2, 1);
    std::set<HCURSOR> pointers;
    for (const Spot& spot :
         {Heading(1), Grid().At(cell.right - 1, Heading(1).point.y), Selector(2), Grid().At(10, cell.bottom),
          Cell(2, 1), Cell(2, 2), Grid().At(cell.left + 2, Cell(2, 1).point.y)}) {
        user::MoveTo(spot);
        // The insertion fails for a pointer seen before, so the seven spots must give seven
        // different ones; a missing pointer fails too.
        EXPECT_TRUE(desktop::CurrentCursor() && pointers.insert(desktop::CurrentCursor()).second) << pointers.size();
    }
    EXPECT_EQ(desktop::CurrentCursor(), desktop::SystemCursor(IDC_ARROW));
}

TEST_F(MouseTest, TheWheelScrollsByWholeNotches) {
    Start();
    user::Wheel(-WHEEL_DELTA / 2);
    // A notch with Shift does not scroll the rows, nor does it use up or discard the half notch
    // before it: the second half still completes one notch of three rows, with a single pair of
    // events.
    user::Wheel(-WHEEL_DELTA, kShift);
    EXPECT_EQ(TopText(), "r0c0");
    user::Wheel(-WHEEL_DELTA / 2);
    EXPECT_EQ(TopText(), "r3c0");
    EXPECT_EQ(Grid().Events().TakeNames(), (Texts{"Scroll", "ScrollAfter"}));

    user::Wheel(-2 * WHEEL_DELTA);
    user::Wheel(WHEEL_DELTA);
    CancelEvery("Scroll");
    user::Wheel(WHEEL_DELTA);
    // From row 3, two notches down lead to row 9 and one up to row 6; the last one is refused and
    // changes nothing.
    EXPECT_EQ(TopText(), "r6c0");
}

// The pointer that follows panning is the one for where the button went up, wherever the pointer is when the release
// is handled.
TEST_F(MouseTest, ThePointerAfterPanningIsChosenWhereTheButtonWentUp) {
    Start();
    user::MouseDown(Grid().At(183, 100), Button::Middle);
    user::Wait(10);
    const HCURSOR panning = desktop::CurrentCursor();
    ASSERT_NE(panning, desktop::SystemCursor(IDC_ARROW));
    // Sent straight to the window with a point outside it, while the real pointer stays where
    // panning began. The arrow must follow from the point in the message.
    Grid().Window().Send(WM_MBUTTONUP, 0, PackPoint({-30, -30}));
    EXPECT_EQ(desktop::CurrentCursor(), desktop::SystemCursor(IDC_ARROW));
    EXPECT_EQ(Grid().Events().Count("MouseUp"), 1);
    // The release bypassed the simulated mouse, whose middle button is still down until this.
    user::Reset();
}

TEST_F(MouseTest, PanningScrollsBeyondTheDeadZoneUntilItEnds) {
    // The many rows and columns leave room for three pans in a row, each of which must get further
    // than the one before.
    Start({}, 500, 12);
    const std::function<void()> endings[] = {
        [&] { user::MouseUp(Grid().At(200, 117), Button::Middle); },
        [&] { form_.TakeFocus(); },
        [&] { WindowRef::ReleaseMouse(); },
    };
    for (const auto& end : endings) {
        const std::string before = TopText();
        const int leftBefore = Grid().Get("LeftCol").Int();
        user::MouseDown(Grid().At(183, 100), Button::Middle);
        // This is 16 pixels from the press in both directions and still within the dead zone; one
        // pixel more, at (200, 117), starts scrolling both ways.
        user::MoveTo(Grid().At(199, 116));
        user::Wait(100);
        EXPECT_EQ(TopText(), before);
        user::MoveTo(Grid().At(200, 117));
        user::Wait(100);
        end();
        const std::string reached = TopText();
        EXPECT_NE(reached, before);
        EXPECT_GT(Grid().Get("LeftCol").Int(), leftBefore);
        EXPECT_FALSE(WindowRef::Capturing().Exists());
        user::Wait(200);
        EXPECT_EQ(TopText(), reached);
        // Two of the endings leave the button down, so it is let go here before the next round
        // presses it again.
        user::MouseUp(Grid().At(200, 117), Button::Middle);
    }

    // A refused step is only that step.
    CancelEvery("Scroll");
    const std::string before = TopText();
    const int leftBefore = Grid().Get("LeftCol").Int();
    Grid().Events().Clear();
    user::MouseDown(Grid().At(183, 100), Button::Middle);
    user::MoveTo(Grid().At(200, 117));
    user::Wait(200);
    EXPECT_EQ(TopText(), before);
    EXPECT_EQ(Grid().Get("LeftCol").Int(), leftBefore);
    // Unlike the scrolling of a left drag, panning keeps trying after a refusal: several `Scroll`
    // events, none completed, and the capture stays until the button is released.
    EXPECT_GT(Grid().Events().Count("Scroll"), 2);
    EXPECT_EQ(Grid().Events().Count("ScrollAfter"), 0);
    EXPECT_TRUE(Grid().Window().HasCapture());
    user::MouseUp(Grid().At(200, 117), Button::Middle);
    EXPECT_FALSE(WindowRef::Capturing().Exists());
}

TEST_F(MouseTest, TheGridMayGoInTheMiddleOfAGesture) {
    for (const Button button : {Button::Left, Button::Middle}) {
        Start({}, 200);
        // The handler destroys the grid from inside its own event, so the code that raised it
        // returns to a control that is gone.
        Grid().On("Scroll", [&](const FiredEvent&) { Grid().Release(); });
        // Taken beforehand, because the grid can no longer be asked for its window afterwards.
        const WindowRef window = Grid().Window();
        user::MouseDown(Selector(2), button);
        // One point serves both gestures: it is below the rows for the left button's drag and
        // beyond the dead zone for the middle button's panning.
        user::MoveTo(Grid().At(10, 230));
        user::Wait(100);
        EXPECT_FALSE(window.Exists());
        EXPECT_FALSE(WindowRef::Capturing().Exists());
        // The button was never released, so the simulated mouse is reset before the next round.
        user::Reset();
    }
}

}  // namespace
}  // namespace lattix::test
