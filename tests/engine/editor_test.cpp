// The current cell, its editor and the ActiveCell object.
#include "resources/enumerations.h"
#include "support/grid_fixture.h"

namespace lattix::test {
namespace {

// Tests start with the editor on row 0, column 0, and with an empty event log.
class CellEditor : public GridTest {
protected:
    HostedControl& Edit(int rows = 5, const Properties& properties = {}) {
        HostedControl& grid = MakeGrid(rows, 3, properties);
        grid.Events().Ignore({"RowLoaded", "KeyUp", "MouseMove"});
        grid.Focus();
        grid.Put("Col", 0);
        // Lets the RowColChange that waits in the message queue come now, so that Clear removes it
        // and it does not turn up in the test.
        user::Pump();
        grid.Events().Clear();
        return grid;
    }

    // Asked for afresh on each call. Two tests below keep the object instead, one of them to see
    // what it does without its grid.
    Value ActiveCell() const { return Grid().Get("ActiveCell"); }
};

TEST_F(CellEditor, LiesOverTheCurrentCellInTheStyleOfItsColumn) {
    HostedControl& grid = Edit(40);
    Column(1).Put("Alignment", CaptionAlignment::Right);
    Column(1).Put("Locked", true);
    Column(2).Put("Style", CellStyle::Button);
    grid.Put("Row", 2);
    grid.Put("Col", 1);
    const RECT editor = grid.Window().FromScreen(Editor().ScreenRect());
    EXPECT_FALSE(IsEmpty(editor));
    // The intersection equals the editor only if the editor lies wholly inside the cell, with one
    // pixel to spare on each side.
    EXPECT_EQ(Intersection(editor, Inflate(CellRect(grid, 2, 1), 1, 1)), editor);
    // Right alignment and the lock of column 1 have to arrive as styles of the edit control.
    EXPECT_EQ(Editor().Style() & (ES_RIGHT | ES_READONLY | WS_VISIBLE), DWORD{ES_RIGHT | ES_READONLY | WS_VISIBLE});
    EXPECT_EQ(Editor().Text(), "r2c1");

    grid.Call("Scroll", 0, 10);
    // The current cell stays current when it is scrolled away. Its editor remains but lies outside
    // the grid, and ActiveCell gives a width of 0.
    EXPECT_FALSE(Intersects(Editor().ScreenRect(), grid.Window().ScreenRect()));
    EXPECT_EQ(ActiveCell().Get("Width"), 0);

    grid.Call("Scroll", 0, -10);
    grid.Put("Col", 2);
    // A button cell has no text to edit, so the editor is gone and the focus falls back to the
    // grid's own window.
    EXPECT_FALSE(Editor().Exists());
    EXPECT_TRUE(grid.Window().HasFocus());
}

// A new grid has no current cell: the focus alone shows no editor, and typing changes nothing. The arrow keys move the
// current row but give it no cell; a click or Col does.
TEST_F(CellEditor, AppearsWithTheFocusOnlyOnceTheGridHasACurrentCell) {
    for (const bool colSet : {false, true}) {
        SCOPED_TRACE(colSet ? "Col set" : "Col not set");
        Form form;
        HostedControl& grid = AddFilledGrid(form, 3, 2);
        if (colSet) grid.Put("Col", 0);
        form.TakeFocus();
        grid.Focus();
        user::Pump();
        EXPECT_EQ(EditorOf(grid).Exists(), colSet);
        user::Type("x");
        // The caret stands before the first character, so the typed letter goes in front: "xr0c0".
        EXPECT_EQ(grid.Get("Columns", 0).Get("Text"), colSet ? "xr0c0" : "r0c0");
        if (colSet) continue;

        user::Press(VK_RIGHT);
        user::Press(VK_DOWN);
        user::Pump();
        // The arrow keys leave the column at -1, though the row has moved from 0 to 1.
        EXPECT_EQ(grid.Get("Col"), -1);
        EXPECT_EQ(grid.Get("Row"), 1);
        EXPECT_FALSE(EditorOf(grid).Exists());
        user::Click(grid.At(60, 40));
        EXPECT_TRUE(EditorOf(grid).HasFocus());
    }
}

TEST_F(CellEditor, ABurstOfMovesFiresOneRowColChangeForTheLast) {
    HostedControl& grid = Edit();
    grid.Put("Row", 1);
    grid.Put("Col", 2);
    // Nothing is pumped between the moves, so the notification for them is still waiting when the
    // log is cleared.
    grid.Put("Row", 3);
    grid.Events().Clear();
    user::Pump();
    // The arguments name the cell before the last move, row 1 and column 2, and not row 0 and
    // column 0, where the burst began.
    EXPECT_EQ(grid.Events().Take(), Texts{"RowColChange(" + grid.Call("RowBookmark", 1).Describe() + ", 2)"});
}

TEST_F(CellEditor, ACancelledBeforeColUpdateRestoresTheTextAndKeepsTheCell) {
    HostedControl& grid = Edit();
    ActiveCell().Put("Text", "new");
    grid.On("BeforeColUpdate", [&](const FiredEvent& event) {
        // The new text can already be read from the column while the event asks whether to accept
        // it.
        EXPECT_EQ(Column(0).Get("Text"), "new");
        event.Cancel();
    });
    grid.Events().Clear();
    grid.Put("Col", 1);
    // The Change at the end comes from putting the old text back. There is no AfterColUpdate, as
    // nothing was accepted.
    EXPECT_EQ(grid.Events().TakeNames(), (Texts{"BeforeRowColChange", "BeforeColUpdate", "Change"}));
    EXPECT_EQ(grid.Get("Col"), 0);
    EXPECT_EQ(Editor().Text(), "r0c0");
    EXPECT_TRUE(Editor().HasFocus());
}

TEST_F(CellEditor, EveryLossOfTheFocusAcceptsTheText) {
    HostedControl& grid = Edit();
    // The second round shows that the text is accepted again after the focus has come back, and
    // not just the first time.
    for (const char* text : {"once", "twice"}) {
        grid.Focus();
        ActiveCell().Put("Text", text);
        grid.Events().Clear();
        form_.TakeFocus();
        EXPECT_EQ(grid.Events().TakeNames(), (Texts{"BeforeColUpdate", "AfterColUpdate"})) << text;
        EXPECT_FALSE(Editor().IsVisible());
    }
}

TEST_F(CellEditor, AValueOfTheWrongTypeGivesUpdateErrorWhoseHandlerMayCorrectIt) {
    HostedControl& grid = Edit();
    // The column now takes whole numbers, which "many" cannot be converted to. The text is checked
    // when the row is left.
    Column(1).Put("DataType", VT_I4);
    Column(1).Put("Text", "many");
    grid.Events().Clear();
    grid.Events().Ignore({"BeforeRowColChange"});
    grid.Put("Row", 1);
    EXPECT_EQ(grid.Events().Take(),
              (Texts{"BeforeUpdate(0)", "UpdateError(1, \"many\", 5, \"Data type conversion error.\", 0)",
                     "AfterUpdate(0)"}));
    EXPECT_EQ(grid.Get("Row"), 0);
    EXPECT_EQ(Column(1).Get("Text"), "many");

    // Cancelling also leaves out AfterUpdate. The row is not left in this case either, as the next
    // attempts start from it again.
    grid.On("UpdateError", [](const FiredEvent& event) { event.Cancel(); });
    grid.Put("Row", 1);
    EXPECT_EQ(grid.Events().TakeNames(), (Texts{"BeforeUpdate", "UpdateError"}));

    // A correction of the wrong type is no correction.
    grid.On("UpdateError", [](const FiredEvent& event) { event.Set("Text", "more"); });
    grid.Put("Row", 1);
    EXPECT_EQ(grid.Get("Row"), 0);
    EXPECT_EQ(grid.Events().TakeNames(), (Texts{"BeforeUpdate", "UpdateError", "AfterUpdate"}));

    // This text can be converted, so the move goes through and the corrected value, not the typed
    // one, is stored.
    grid.On("UpdateError", [](const FiredEvent& event) { event.Set("Text", "12"); });
    grid.Put("Row", 1);
    EXPECT_EQ(grid.Get("Row"), 1);
    EXPECT_EQ(TextInSlot(grid, 0, 1), "12");
}

TEST_F(CellEditor, RestylingKeepsTheTextAndBeginsNoEdit) {
    HostedControl& grid = Edit(5, {{"MultiLine", false}});
    // A change of style must not look like typing: the row is still unchanged afterwards.
    Column(0).Put("Alignment", CaptionAlignment::Center);
    EXPECT_NE(Editor().Style() & ES_CENTER, 0U);
    EXPECT_FALSE(grid.Get("RowChanged").Bool());

    ActiveCell().Put("Text", "typed");
    EXPECT_EQ(grid.Events().TakeNames(), Texts{"Change"});
    // Windows settles ES_MULTILINE when an edit control is created, so the text in progress has to
    // survive the change to the other kind of editor.
    grid.Put("MultiLine", true);
    EXPECT_NE(Editor().Style() & ES_MULTILINE, 0U);
    EXPECT_EQ(Editor().Text(), "typed");
}

TEST_F(CellEditor, ColumnTextIsAnEditUnlessTheEditorHoldsItAlready) {
    HostedControl& grid = Edit();
    // The same text as in the editor is no edit, and the row stays unchanged.
    Column(0).Put("Text", "r0c0");
    EXPECT_FALSE(grid.Get("RowChanged").Bool());

    Column(0).Put("Text", "a");
    // Column 2 has no editor, so its text has to be held elsewhere until the row is updated or
    // given up.
    Column(2).Put("Text", "c");
    EXPECT_EQ(Editor().Text(), "a");
    // Gives up the edits of the whole row, in the editor and in column 2, and leaves the grid
    // without a current column.
    grid.Put("DataChanged", false);
    EXPECT_EQ(Column(0).Get("Text"), "r0c0");
    EXPECT_EQ(Column(2).Get("Text"), "r0c2");
    EXPECT_EQ(grid.Get("Col"), -1);

    // An empty text is an edit like any other and has to be stored. Column 2 keeps "r0c2", because
    // its "c" was given up above.
    Column(0).Put("Text", "");
    grid.Call("Update");
    EXPECT_EQ(TextInSlot(grid, 0, 0), "");
    EXPECT_EQ(TextInSlot(grid, 0, 2), "r0c2");
}

TEST_F(CellEditor, ACheckBoxThatScrollsIntoViewShowsItsOwnValue) {
    HostedControl& grid = Edit(30);
    Column(0).Put("Style", CellStyle::CheckBox);
    // Leaves the cell and enters it again, now in its new style.
    grid.Put("Col", 1);
    grid.Put("Col", 0);
    for (int row = 1; row < 20; ++row) {
        user::Press(VK_DOWN);
        // Stops at the first wrong row. A value carried over from the row before would show as the
        // name of that row.
        ASSERT_EQ(Column(0).Get("Text"), CellName(row, 0));
    }
}

TEST_F(CellEditor, TheCellThatWasAimedAtIsFoundAgainAfterAColumnIsRemoved) {
    HostedControl& grid = Edit();
    grid.On("BeforeRowColChange", [&](const FiredEvent&) { grid.Get("Columns").Call("Remove", 1); });
    grid.Put("Col", 2);
    // The move aimed at index 2. With column 1 removed by the handler, the same column has index
    // 1, and the move follows the column.
    EXPECT_EQ(grid.Get("Col"), 1);
    EXPECT_EQ(Editor().Text(), Column(1).Get("Text").Text());

    // The handler above is still in place for this move. The next On replaces it with one that
    // leaves no column to go to.
    grid.Put("Col", 0);
    grid.On("BeforeRowColChange", [&](const FiredEvent&) { grid.Get("Columns").Call("RemoveAll"); });
    grid.Put("Row", 1);
    EXPECT_FALSE(Editor().Exists());
}

TEST_F(CellEditor, PassesTheMouseOnAsTheGridsOwn) {
    HostedControl& grid = Edit();
    const Spot spot = Cell(0, 0);
    // The place is that of the grid's window, although the editor receives the mouse. The string
    // brings the closing parenthesis with it.
    const std::string place = std::to_string(spot.point.x) + ", " + std::to_string(spot.point.y) + ")";
    user::Click(spot, Button::Right);
    EXPECT_EQ(grid.Events().Take(), (Texts{"MouseDown(2, 0, " + place, "MouseUp(2, 0, " + place, "Click"}));
    user::DoubleClick(spot);
    // The second press gives a DblClick in place of another MouseDown and Click, but its release
    // is still reported.
    EXPECT_EQ(grid.Events().TakeNames(), (Texts{"MouseDown", "MouseUp", "Click", "DblClick", "MouseUp"}));
}

// The first press of a double click on another cell goes to the grid, and the second to the editor that it brought up.
TEST_F(CellEditor, ADoubleClickOnAnotherCellIsOneClickAndOneDblClick) {
    HostedControl& grid = Edit();
    grid.Events().Ignore({"BeforeRowColChange", "RowColChange"});
    for (const bool hadFocus : {true, false}) {
        SCOPED_TRACE(hadFocus ? "with the focus" : "without the focus");
        if (!hadFocus) form_.Window().TakeFocus();
        // The next row each time, so that the first press falls on a cell that is not yet current.
        const int slot = grid.Get("Row").Int() + 1;
        user::DoubleClick(Cell(slot, 1));
        EXPECT_EQ(grid.Events().TakeNames(), (Texts{"MouseDown", "MouseUp", "Click", "DblClick", "MouseUp"}));
        EXPECT_EQ(grid.Get("Row"), slot);
    }
}

// The system takes the press after a double click for a plain one, and so does the editor, also when the first press
// went to the grid and the system pairs the second press with the third.
TEST_F(CellEditor, ThePressAfterADoubleClickIsAPlainClick) {
    struct Case {
        const char* name;
        bool inTheEditor;
        bool hadFocus;
        int presses;
        int column;  // each case clicks where the one before did not
    };
    // Columns 1 and 2 alternate, and the cases outside the editor also go down one row, so no case
    // continues the clicks of the one before.
    const Case cases[] = {{"three in the editor", true, true, 3, 1},
                          {"four in the editor", true, true, 4, 2},
                          {"three on another cell", false, true, 3, 1},
                          {"four on another cell", false, true, 4, 2},
                          {"three on another cell without the focus", false, false, 3, 1}};
    const Texts doubleClick{"MouseDown", "MouseUp", "Click", "DblClick", "MouseUp"};
    const Texts click{"MouseDown", "MouseUp", "Click"};
    HostedControl& grid = Edit(8);
    grid.Events().Ignore({"BeforeRowColChange", "RowColChange"});
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        int slot = grid.Get("Row").Int();
        if (test.inTheEditor) {
            grid.Put("Col", test.column);
            // The editor has to be there before the first press, or the press would go to the
            // grid.
            user::Pump();
            ASSERT_TRUE(Editor().Exists());
        } else {
            ++slot;
        }
        if (!test.hadFocus) form_.Window().TakeFocus();
        grid.Events().Clear();
        user::ClickRepeatedly(Cell(slot, test.column), test.presses);
        // The first two presses make a double click. A third is a plain click, giving 5 + 3 = 8
        // events, and a fourth pairs with the third to make a second double click, giving 10.
        Texts expected = doubleClick;
        if (test.presses == 3) expected.insert(expected.end(), click.begin(), click.end());
        if (test.presses == 4) expected.insert(expected.end(), doubleClick.begin(), doubleClick.end());
        EXPECT_EQ(grid.Events().TakeNames(), expected);
        EXPECT_EQ(grid.Get("Row"), slot);
    }
}

TEST_F(CellEditor, ActiveCellGivesThePlaceTheTextAndTheSelection) {
    HostedControl& grid = Edit();
    const Value cell = ActiveCell();
    // ActiveCell gives its place in screen coordinates, so the middle of the cell is converted
    // before the comparison. One pixel is allowed for halving an odd size.
    const POINT middle = grid.Window().ToScreen(Cell(0, 0).point);
    EXPECT_NEAR(cell.Get("Left").Int() + cell.Get("Width").Int() / 2, middle.x, 1);
    EXPECT_NEAR(cell.Get("Top").Int() + cell.Get("Height").Int() / 2, middle.y, 1);
    EXPECT_EQ(ErrorOf([&] { cell.Put("Top", 1); }), 383);

    cell.Put("Value", 123456);
    // Null is ignored: the text remains and no Change comes.
    cell.Put("Value", Variant::Null());
    cell.Put("SelLength", 0);
    // With nothing selected, SelText inserts nothing.
    cell.Put("SelText", "lost");
    EXPECT_EQ(cell.Get("Text"), "123456");
    cell.Put("SelStart", 1);
    cell.Put("SelLength", 4);
    // Moving the start from 1 to 2 leaves the end at 5, so the selection shrinks from "2345" to
    // "345". The -1 after it is ignored.
    cell.Put("SelStart", 2);
    cell.Put("SelStart", -1);
    EXPECT_EQ(cell.Get("SelText"), "345");
    cell.Put("SelText", "0");
    // "12", the new "0" and the remaining "6". With the first Value that makes two changes, as the
    // other steps fired none.
    EXPECT_EQ(Column(0).Get("Text"), "1206");
    EXPECT_EQ(grid.Events().TakeNames(), (Texts{"Change", "Change"}));
}

TEST_F(CellEditor, ActiveCellOutlivesAControlThatItsOwnChangeReleases) {
    HostedControl& grid = Edit();
    const Value cell = ActiveCell();
    grid.Get("StyleSets").Call("Add", "Marked");
    // The name is found without regard to case, and the property gives it back as the set was
    // named.
    cell.Put("StyleSet", "marked");
    EXPECT_EQ(cell.Get("StyleSet"), "Marked");

    // The grid is released while the call that changed its text is still running, so that call has
    // to return without it.
    grid.On("Change", [&](const FiredEvent&) { grid.Release(); });
    cell.Put("Text", "last");
    // The object lives on without a grid: setting the text does nothing, and reading gives empty
    // or zero values, not an error.
    cell.Put("Text", "unheard");
    EXPECT_EQ(cell.Get("Text"), "");
    EXPECT_EQ(cell.Get("StyleSet"), "");
    EXPECT_EQ(cell.Get("Height"), 0);
    EXPECT_EQ(cell.Get("Value").Type(), VT_EMPTY);
}

}  // namespace
}  // namespace lattix::test
