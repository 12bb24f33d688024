/*
 * Exercises the one combo box that the grid shows inside its cells and headings. ValueListTest
 * drops it as the list of a column's values, where a choice changes the cell. SwapListTest drops
 * it from a heading, where a choice swaps columns or groups. Both look at the real combo box
 * through window messages and compare the events the host receives, so the log is cleared once the
 * set-up is done. Several handlers move the cell, remove columns or release the grid while the
 * list opens or closes.
 */
#include "common/messages.h"
#include "resources/enumerations.h"
#include "support/grid_fixture.h"

namespace lattix::test {
namespace {

// Distance from the right and top edges of a cell to a point on its drop-down button.
constexpr int kButtonMiddle = 7;

bool IsDropped(const HostedControl& grid) {
    return InCellComboOf(grid).Send(CB_GETDROPPEDSTATE) != 0;
}

Texts EntriesOf(WindowRef comboBox) {
    Texts entries;
    for (int index = 0; index < comboBox.Send(CB_GETCOUNT); ++index) {
        // CB_GETLBTEXT is told no buffer size, so the entries of these tests have to stay shorter
        // than 64 characters.
        char text[64] = {};
        comboBox.Send(CB_GETLBTEXT, index, ToLParam(text));
        entries.emplace_back(text);
    }
    return entries;
}

class ValueListTest : public GridTest {
protected:
    ValueListTest() { AddGridWithList(); }

    // Also called in the middle of a test, to go on with a fresh grid after a handler has emptied
    // or released the old one.
    void AddGridWithList() {
        MakeGrid(5);
        Column(1).Put("Style", CellStyle::ComboBox);
        // The second entry differs from the cell's text "r0c1" only in case.
        for (const char* entry : {"red", "R0C1", "blue"}) Column(1).Call("AddItem", entry);
        user::Click(Cell(0, 1));
        Grid().Events().Ignore({"MouseMove", "BeforeRowColChange", "RowColChange"});
        Grid().Events().Clear();
    }

    Spot CellButton() const {
        const RECT cell = CellRect(Grid(), 0, 1);
        return Grid().At(cell.right - kButtonMiddle, cell.top + kButtonMiddle);
    }
    WindowRef List() const { return InCellComboOf(Grid()); }
};

TEST_F(ValueListTest, TheButtonDropsTheListAndAClickTakesAnEntry) {
    user::Click(CellButton());
    EXPECT_EQ(Grid().Events().TakeNames(), (Texts{"MouseDown", "MouseUp", "Click", "ComboDropDown"}));
    EXPECT_TRUE(Grid().Get("ComboDroppedDown").Bool());
    EXPECT_EQ(EntriesOf(List()), (Texts{"red", "R0C1", "blue"}));
    // Entry 1 is "R0C1", so the cell's text finds its entry without regard to case.
    EXPECT_EQ(List().Send(CB_GETCURSEL), 1);

    user::Choose(List(), 2);
    // The cell changes before the list reports that it has closed.
    EXPECT_EQ(Grid().Events().TakeNames(), (Texts{"Change", "ComboCloseUp"}));
    EXPECT_FALSE(Grid().Get("ComboDroppedDown").Bool());
    EXPECT_EQ(Column(1).Get("Text"), "blue");
    EXPECT_TRUE(Editor().HasFocus());
}

TEST_F(ValueListTest, TheCellFollowsTheHighlightUntilEscapeOrEnter) {
    // Esc comes first and restores the cell's own "r0c1", not the entry "R0C1", so the second
    // round starts from the same text. Enter then keeps "blue" and does not move to another row.
    for (const auto& [key, result] : {std::pair(VK_ESCAPE, "r0c1"), std::pair(VK_RETURN, "blue")}) {
        user::Press(VK_F4);
        ASSERT_TRUE(IsDropped(Grid()));
        user::Press(VK_DOWN);
        EXPECT_EQ(Editor().Text(), "blue");
        user::Press(key);
        EXPECT_FALSE(IsDropped(Grid()));
        EXPECT_EQ(Editor().Text(), result);
        EXPECT_EQ(Grid().Get("Row"), 0);
    }
}

TEST_F(ValueListTest, ASecondClickOnTheButtonOnlyClosesTheList) {
    // The log sees two closings: the second click and the property below. The press on the button
    // must not close the list and then open it again.
    for (const bool open : {true, false, true}) {
        user::Click(CellButton());
        EXPECT_EQ(IsDropped(Grid()), open);
    }
    Grid().Put("ComboDroppedDown", false);
    EXPECT_FALSE(IsDropped(Grid()));
    EXPECT_EQ(Grid().Events().Count("ComboCloseUp"), 2);
}

TEST_F(ValueListTest, AListThatDoesNotOpenOrGoesAwayLeavesTheHookFree) {
    // What the host does inside ComboDropDown, before the list is on the screen: close it, leave
    // the row, remove the columns or release the grid.
    const std::function<void(HostedControl&)> reactions[] = {
        [](HostedControl& grid) { grid.Put("ComboDroppedDown", false); },
        [](HostedControl& grid) { grid.Put("Row", 1); },
        [](HostedControl& grid) { grid.Get("Columns").Call("RemoveAll"); },
        [](HostedControl& grid) { grid.Release(); },
    };
    for (const auto& react : reactions) {
        HostedControl& grid = Grid();
        // Taken before the event, because the grid may no longer exist when the list is asked for
        // its state.
        const WindowRef list = List();
        int opened = 0;
        grid.On("ComboDropDown", [&](const FiredEvent&) {
            ++opened;
            react(grid);
        });
        grid.Put("DroppedDown", true);
        // Exactly one report shows that the reaction did not make the list open a second time.
        EXPECT_EQ(opened, 1);
        EXPECT_FALSE(list.Send(CB_GETDROPPEDSTATE));
        AddGridWithList();
        Grid().Put("Col", 1);
    }
    // After all the openings that came to nothing, a list still has to open. The grid is then
    // released with its list open, and the next grid must be able to open its own.
    Grid().Put("ComboDroppedDown", true);
    ASSERT_TRUE(IsDropped(Grid()));
    Grid().Release();

    AddGridWithList();
    Grid().Put("Col", 1);
    Grid().Put("ComboDroppedDown", true);
    EXPECT_TRUE(IsDropped(Grid()));
}

TEST_F(ValueListTest, AChoiceDoesNotFollowTheHostToAnotherCell) {
    for (const char* coordinate : {"Col", "Row"}) {
        Grid().Put("Col", 1);
        // The handler leaves the cell while the choice is being completed: in the first round to
        // column 2, in the second to row 2.
        Grid().On("ComboCloseUp", [&](const FiredEvent&) { Grid().Put(coordinate, 2); });
        user::Click(CellButton());
        user::Choose(List(), 0);
        // The editor shows the untouched text of the new cell, "r0c2" and then "r2c1". The chosen
        // "red" belongs to the cell whose list was open.
        EXPECT_EQ(Editor().Text(), CellName(Grid().Get("Row").Int(), Grid().Get("Col").Int()));
    }
    EXPECT_EQ(TextInSlot(Grid(), 0, 1), "red");
}

TEST_F(ValueListTest, TheListClosesWhenAChangeHandlerLeavesItsCell) {
    Grid().On("Change", [&](const FiredEvent&) { Grid().Put("Row", 2); });
    user::Press(VK_F4);
    // Moving the highlight changes the cell and so fires Change, whose handler goes to row 2. The
    // text "blue" stays in row 0.
    user::Press(VK_DOWN);
    EXPECT_FALSE(IsDropped(Grid()));
    EXPECT_EQ(Grid().Events().Count("ComboCloseUp"), 1);
    EXPECT_EQ(TextInSlot(Grid(), 0, 1), "blue");
    EXPECT_EQ(Editor().Text(), "r2c1");
}

TEST_F(ValueListTest, LosingTheFocusClosesTheList) {
    user::Click(CellButton());
    // The focus goes to the form without a choice. The list must close and give the mouse back.
    form_.TakeFocus();
    user::Pump();
    EXPECT_FALSE(IsDropped(Grid()));
    EXPECT_FALSE(Grid().Get("ComboDroppedDown").Bool());
    EXPECT_FALSE(WindowRef::Capturing().Exists());
}

// Opens when it is asked to, and says nothing more.
class SilentDropDown final : public Window {
public:
    SilentDropDown() { Create({.className = "Static", .style = WS_POPUP}); }

    QV_DROPDOWN_REQUEST request;

private:
    LRESULT HandleMessage(const Message& message) override {
        // A nonzero wParam asks the list to open. All other messages, a request to close among
        // them, get the default treatment.
        if (message.id != CB_SHOWDROPDOWN || !message.wParam) return Default();
        // Copied, because the test reads the request after the message has returned.
        request = *FromLParam<QV_DROPDOWN_REQUEST>(message.lParam);
        return kDropDownHandled;
    }
};

TEST_F(ValueListTest, ALinkedDropDownThatGoesWhileOpenDoesNotStayOpenForEver) {
    SilentDropDown dropDown;
    // The property takes an int. Window handles have no more than 32 significant bits, so the cast
    // keeps them whole.
    Column(1).Put("DropDownHwnd", static_cast<int>(reinterpret_cast<intptr_t>(dropDown.Handle())));
    user::Press(VK_F4);
    ASSERT_TRUE(Grid().Get("DroppedDown").Bool());
    EXPECT_EQ(dropDown.request.strText, "r0c1");
    EXPECT_TRUE(Contains(dropDown.request.rcButton, Grid().Window().ToScreen(CellButton().point)));

    // The window goes without a word to the grid, which has to notice by itself that nothing is
    // open any longer.
    dropDown.Destroy();
    user::Press(VK_ESCAPE);
    EXPECT_FALSE(Grid().Get("DroppedDown").Bool());
}

class SwapListTest : public GridTest {
protected:
    // Two groups, "G0" with the columns 0 and 1 and "G1" with 2 and 3.
    void MakeGroups(Relocate swapping) {
        MakeGrid(3, 4, {{"AllowColumnSwapping", swapping}});
        for (const int index : {0, 1}) {
            Grid().Get("Groups").Call("Add", index);
            Grid().Get("Groups").Item(index).Put("Caption", "G" + std::to_string(index));
        }
        // Column 3 joins the second group before column 2. The tests count on C0 C1 C2 C3 from
        // left to right afterwards.
        for (const int index : {3, 2}) Column(index).Put("Group", 1);
        for (const int index : {0, 1}) Grid().Get("Groups").Item(index).Put("Width", 160);
        user::Pump();
    }

    // The owner is a column or a group, as both have Left and Width. With Left 100 and Width 80
    // the button is hit at 100 + 80 - 7 - 2 = 171.
    Spot SwapButton(const Spot& heading, const Value& owner) const {
        return Grid().At(owner.Get("Left").Int() + owner.Get("Width").Int() - kButtonMiddle - 2, heading.point.y);
    }

    void OpenList(const Spot& heading, const Value& owner) {
        user::Click(heading);
        user::Click(SwapButton(heading, owner));
        ASSERT_TRUE(IsDropped(Grid()));
        Grid().Events().Ignore({"MouseMove", "KeyDown", "KeyUp", "KeyPress"});
        // Clears the two clicks and the opening from the log, so that the tests compare only what
        // the choice brings about.
        Grid().Events().Clear();
    }
    void OpenList(int column) { OpenList(Heading(column), Column(column)); }

    // Goes by the left edge in pixels and not by index or Position, so it tells what the user
    // sees. Columns with the same left edge would count as one.
    std::string CaptionsFromLeft() const {
        std::map<int, std::string> byEdge;
        for (int index = 0; index < Grid().Get("Cols").Int(); ++index) {
            byEdge[Column(index).Get("Left").Int()] = Column(index).Get("Caption").Text();
        }
        std::string captions;
        for (const auto& [left, caption] : byEdge) captions += caption;
        return captions;
    }
    WindowRef List() const { return InCellComboOf(Grid()); }
};

TEST_F(SwapListTest, ChoosingACaptionSwapsTheColumns) {
    MakeGrid(3, 4);
    // A hidden column is not offered, so entry 2 is C3 and not C2.
    Column(1).Put("Visible", false);
    OpenList(0);
    EXPECT_EQ(EntriesOf(List()), (Texts{"C0", "C2", "C3"}));
    EXPECT_EQ(List().Send(CB_GETCURSEL), 0);
    user::Choose(List(), 2);
    // The event names the position of C3, which is 3, and not its entry in the list, which is 2.
    EXPECT_EQ(Grid().Events().Take(), (Texts{"ColSwap(0, 3, 0)", "AfterPosChanged(2, 3)"}));
    EXPECT_EQ(Column(0).Get("Position"), 3);
    // The selection stays at the place: C3, which now stands where C0 was, is selected instead of
    // C0.
    EXPECT_TRUE(Column(3).Get("Selected").Bool());
    EXPECT_FALSE(Column(0).Get("Selected").Bool());

    // The combo box serves as a value list again.
    Column(2).Put("Style", CellStyle::ComboBox);
    // The same text as a caption of the swap list, so a choice mistaken for a swap would show up
    // as ColSwap.
    Column(2).Call("AddItem", "C3");
    user::Click(Cell(0, 2));
    user::Press(VK_F4);
    user::Choose(List(), 0);
    EXPECT_EQ(Column(2).Get("Text"), "C3");
    EXPECT_EQ(Grid().Events().Count("ColSwap"), 0);
}

TEST_F(SwapListTest, EscapeOrTheHostKeepsTheOrder) {
    MakeGrid(3);
    OpenList(0);
    // The highlight alone swaps nothing, unlike in a value list, where the cell follows it at
    // once.
    user::Press(VK_END);
    user::Press(VK_ESCAPE);
    EXPECT_FALSE(IsDropped(Grid()));
    EXPECT_EQ(Grid().Events().TakeNames(), Texts{});

    Grid().On("ColSwap", [](const FiredEvent& event) { event.Cancel(); });
    OpenList(1);
    user::Choose(List(), 2);
    EXPECT_EQ(Grid().Events().TakeNames(), Texts{"ColSwap"});
    EXPECT_EQ(CaptionsFromLeft(), "C0C1C2");

    // The handler removes the very column that was chosen. The swap then has no target, and the
    // other two keep their order.
    Grid().On("ColSwap", [&](const FiredEvent&) { Grid().Get("Columns").Call("Remove", 2); });
    OpenList(0);
    user::Choose(List(), 2);
    EXPECT_EQ(CaptionsFromLeft(), "C0C1");
}

TEST_F(SwapListTest, ASecondClickOnTheButtonOnlyClosesTheList) {
    MakeGrid(3);
    OpenList(1);
    for (const bool open : {false, true}) {
        // The list is already open here, so the first click closes it and the next one opens it
        // again.
        user::Click(SwapButton(Heading(1), Column(1)));
        EXPECT_EQ(IsDropped(Grid()), open);
    }
}

// As a choice would. The list stands on the source itself when the click comes, which in a column's list still counts
// as a swap.
TEST_F(SwapListTest, AClickElsewhereTakesTheHighlightedCaption) {
    MakeGroups(Relocate::WithinGroup);
    OpenList(0);
    user::Click(Cell(1, 2));
    EXPECT_FALSE(IsDropped(Grid()));
    // No MouseDown or Click is listed: the press that closes the list is not passed to the host.
    EXPECT_EQ(Grid().Events().TakeNames(), (Texts{"ColSwap", "AfterPosChanged"}));
    EXPECT_EQ(CaptionsFromLeft(), "C0C1C2C3");
}

// The Esc that closes the list still reaches the cell, where it takes back the edit.
TEST_F(SwapListTest, EscapeOnTheListUndoesTheEditOfTheCell) {
    MakeGrid(3);
    user::Click(Cell(1, 1));
    // Selecting the whole text first makes "x" replace it and not merely come before it.
    Editor().Send(EM_SETSEL, 0, -1);
    user::Type("x");
    OpenList(1);
    user::Press(VK_ESCAPE);
    EXPECT_FALSE(IsDropped(Grid()));
    EXPECT_EQ(Grid().Events().Count("ColSwap"), 0);
    EXPECT_EQ(Column(1).Get("Text"), "r1c1");
    EXPECT_EQ(CaptionsFromLeft(), "C0C1C2");
}

// The handlers of the press may take long, and the combo box must not stand over a cell meanwhile.
TEST_F(SwapListTest, TheComboBoxLeavesTheScreenBeforeTheHostHearsOfThePress) {
    MakeGrid(3);
    Column(1).Put("Style", CellStyle::ComboBox);
    Column(1).Call("AddItem", "C3");
    // The combo box first serves as a value list in a cell, so that it has a place on the screen
    // to leave when the heading's button is pressed.
    user::Click(Cell(0, 1));
    user::Press(VK_F4);
    user::Choose(List(), 0);
    user::Click(Heading(0));

    Texts places;
    for (const char* event : {"MouseDown", "MouseUp", "Click"}) {
        Grid().On(event, [&, event](const FiredEvent&) {
            // A right edge below zero means that the combo box lies wholly off the screen. This is
            // noted inside each handler, as later it would stand on the heading.
            places.push_back(std::string(event) + (List().ScreenRect().right < 0 ? " off" : " on"));
        });
    }
    user::Click(SwapButton(Heading(0), Column(0)));
    EXPECT_TRUE(IsDropped(Grid()));
    EXPECT_EQ(places, (Texts{"MouseDown off", "MouseUp off", "Click off"}));
}

TEST_F(SwapListTest, TheLastOfEqualCaptionsIsTheTargetEvenIfItIsTheSource) {
    MakeGroups(Relocate::WithinGroup);
    user::Click(Cell(1, 0));
    for (const int index : {0, 1}) Column(index).Put("Caption", "Twin");
    // Looked up, because it is not taken for granted which of the two columns comes first in the
    // group.
    const int first = Column(0).Get("Position") == 0 ? 0 : 1;
    // Starting from the column at position 1, the last "Twin" is that column itself, so the swap
    // is reported and nothing moves. Starting from position 0, the target is the other one, and
    // the first column ends at 1 - 0 = 1.
    for (const int position : {1, 0}) {
        SCOPED_TRACE(position);
        OpenList(position == 0 ? first : 1 - first);
        user::Choose(List(), 0);
        EXPECT_EQ(Grid().Events().TakeNames(), (Texts{"ColSwap", "AfterPosChanged"}));
        EXPECT_EQ(Column(first).Get("Position"), 1 - position);
    }
    // The current cell stays with its column through both swaps.
    EXPECT_EQ(Grid().Get("Col"), 0);
}

TEST_F(SwapListTest, GroupsSwapWithTheirColumns) {
    MakeGroups(Relocate::WithinGroup);
    OpenList(GroupHeadingSpot(Grid(), 0), Grid().Get("Groups").Item(0));
    EXPECT_EQ(EntriesOf(List()), (Texts{"G0", "G1"}));
    user::Choose(List(), 1);
    EXPECT_EQ(Grid().Events().Take(), (Texts{"GrpSwap(0, 1, 0)", "AfterPosChanged(3, 1)"}));
    EXPECT_EQ(CaptionsFromLeft(), "C2C3C0C1");

    OpenList(2);
    // Under WithinGroup a column is offered only the columns of its own group.
    EXPECT_EQ(EntriesOf(List()), (Texts{"C2", "C3"}));
    user::Choose(List(), 1);
    EXPECT_EQ(CaptionsFromLeft(), "C3C2C0C1");
}

TEST_F(SwapListTest, AColumnTakesItsDataAndTheEditOfTheRowIntoAnotherGroup) {
    MakeGroups(Relocate::Anywhere);
    user::Click(Cell(1, 1));
    Editor().Send(EM_SETSEL, 0, -1);
    user::Type("x");
    OpenList(1);
    // With Anywhere the list holds the columns of both groups, and entry 3 is C3.
    user::Choose(List(), 3);
    EXPECT_EQ(Grid().Events().Count("AfterPosChanged"), 1);
    EXPECT_EQ(CaptionsFromLeft(), "C0C3C2C1");
    // Between groups the columns trade their indexes as well: index 1 now belongs to C3, and index
    // 3 to C1.
    EXPECT_EQ(Column(1).Get("Caption"), "C3");
    EXPECT_EQ(TextInSlot(Grid(), 2, 1), "r2c3");

    // The swap neither stores nor drops the edit. After Update and Refresh the "x" appears in row
    // 1 under index 3, where C1 now is.
    EXPECT_TRUE(Grid().Get("DataChanged").Bool());
    Grid().Call("Update");
    Grid().Call("Refresh");
    EXPECT_EQ(TextInSlot(Grid(), 1, 3), "x");
}

}  // namespace
}  // namespace lattix::test
