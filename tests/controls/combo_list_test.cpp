/*
 * Works the combo's dropped list with simulated keys, mouse and host calls, then compares the
 * text, the value, the fired events and the row that the list calls current. The tests come in
 * three groups: over each row source, over the two cursor sources whose rows another control can
 * change too, and over rows put in with AddItem. Each combo starts with the focus and an empty
 * event log, so what a test takes from the log stems from its own steps. Reading Value is itself a
 * step: it looks the text up, may refuse it and may fire events, so its place among the checks
 * matters.
 */
#include <functional>

#include "controls/combo_fixture.h"
#include "engine/engine_base.h"
#include "platform/canvas.h"
#include "platform/desktop.h"

namespace lattix::test {
namespace {

// The rows come from the source that the test parameter names, with column 0 as the value and
// column 1 as the text, so one set of expectations has to hold for each source.
class ComboRows : public RowSourceTest {
protected:
    // The log is cleared last, after the focus and the binding have fired what they fire.
    // Changes() is not emptied here, so a test that looks at it has to take the earlier ones
    // first.
    HostedControl& AddCombo(const TextRows& rows = kCustomerRows) {
        HostedControl& combo = Add(ControlType::Combo, rows, kNumberAndName);
        combo.Focus();
        IgnoreInputEvents(combo);
        combo.Events().Clear();
        return combo;
    }
};
FROM_EACH_ROW_SOURCE(ComboRows);

// Smith stands in rows 1 and 3. A choice that went by the text would find row 1 and give "12"; the
// click on slot 3 has to give "14".
TEST_P(ComboRows, TheMouseChoosesOneOfTwoRowsWithTheSameText) {
    HostedControl& combo = AddCombo();
    user::Click(ButtonOf(combo));
    ASSERT_TRUE(ShowsList(combo));
    user::Click(ListRowOf(combo, 3));

    EXPECT_FALSE(ShowsList(combo));
    EXPECT_EQ(combo.Events().TakeNames(), (Texts{"DropDown", "Click", "CloseUp"}));
    EXPECT_EQ(combo.Get("Text"), "Smith");
    EXPECT_EQ(combo.Get("Value"), "14");

    user::Click(ButtonOf(combo));
    // Taken after the list opens and before the click, so that only the choice is left. The text
    // stays "Smith" from row 3 to row 1, which is why Value alone is reported.
    combo.Changes().Take();
    user::Click(ListRowOf(combo, 1));
    EXPECT_EQ(combo.Get("Value"), "12");
    EXPECT_EQ(combo.Changes().Take(), Texts{"Value"});
}

// Value 14 is in row 3 and shows "Smith"; the text "Baker" is in row 2 and gives 13.
TEST_P(ComboRows, ValueAndTextTranslateBothWays) {
    HostedControl& combo = AddCombo();
    combo.Put("Value", 14);
    EXPECT_EQ(EditPartOf(combo).Text(), "Smith");
    EXPECT_EQ(combo.Get("Value"), 14);

    combo.Put("Text", "Baker");
    EXPECT_EQ(combo.Get("Value"), 13);
    // Counted after Value has been read, because a text that has no row is refused on that read
    // and not when it is put.
    EXPECT_EQ(combo.Events().Count("TextError"), 0);
}

TEST_P(ComboRows, TypingFindsARowAndEnterTakesIt) {
    HostedControl& combo = AddCombo();
    user::Press(VK_F4);
    // "S" alone would fit Smith first; "St" fits only Stone. The typed text is not completed while
    // the list is open, so Text is still "St" until Enter takes the row.
    user::Type("St");
    EXPECT_EQ(combo.Get("Text"), "St");
    user::Press(VK_RETURN);

    // One Change for each letter typed; both Clicks and the CloseUp follow them.
    EXPECT_EQ(combo.Events().TakeNames(), (Texts{"DropDown", "Change", "Change", "Click", "Click", "CloseUp"}));
    EXPECT_EQ(combo.Get("Text"), "Stone");
    EXPECT_EQ(combo.Get("Value"), "15");
}

TEST_P(ComboRows, TheKeysWalkThroughAClosedListAndAnOpenOne) {
    HostedControl& combo = AddCombo(NumberedRows(40, 2));
    // The closed list starts on row 0, so three presses lead to row 3. The wheel turned away from
    // the user then goes back one, to row 2.
    for (int press = 0; press < 3; ++press) user::Press(VK_DOWN);
    EXPECT_EQ(combo.Get("Text"), "r3c1");
    user::Wheel(WHEEL_DELTA);
    EXPECT_EQ(combo.Get("Value"), "r2c0");

    combo.Put("Value", "r30c0");
    // Alt and Down only opens the list, on row 30; the plain Down after it makes the one step to
    // row 31.
    user::Press(VK_DOWN, kAlt);
    user::Press(VK_DOWN);
    EXPECT_EQ(combo.Get("Text"), "r31c1");
    EXPECT_EQ(combo.Get("VisibleRows"), 8);
}

TEST_P(ComboRows, ATextThatIsNotInTheListIsRestoredAsTheHostSays) {
    HostedControl& combo = AddCombo();
    combo.Put("Value", "14");
    combo.Put("Text", "Nobody");
    // Cleared after the bad text is put, so the log shows what the read of Value does: it refuses
    // "Nobody", goes back to "Smith", and that restoring fires the Change.
    combo.Events().Clear();
    EXPECT_EQ(combo.Get("Value"), "14");
    EXPECT_EQ(combo.Events().Take(),
              (Texts{R"(TextError(30422, "Item is not in list.", "Smith", "Nobody", 0, -1))", "Change"}));
    EXPECT_EQ(combo.Get("Text"), "Smith");

    // The handler turns both defaults round: show the message, and leave the text. It also reads
    // Value while that text is being refused, which must not raise a second TextError; the count
    // of 1 below checks this.
    combo.On("TextError", [&](const FiredEvent& event) {
        combo.Get("Value");
        event.Set("RtnDispErrMsg", -1);
        event.Set("RtnRestore", 0);
    });
    combo.Put("Text", "Nobody");
    EXPECT_EQ(combo.Get("Value"), "14");
    EXPECT_EQ(combo.Events().Count("TextError"), 1);
    // One box in all, so the first refusal, which left RtnDispErrMsg at 0, showed none.
    EXPECT_EQ(boxes.Texts(), Texts{"Item is not in list."});
    EXPECT_EQ(combo.Get("Text"), "Nobody");
}

TEST_P(ComboRows, AnInvalidTextGivesWayToTheRowChosenLast) {
    HostedControl& combo = AddCombo();
    user::Click(ButtonOf(combo));
    user::Click(ListRowOf(combo, 3));
    // Typing replaces the whole text of the chosen row: the text refused below is "Xyzzy" and has
    // nothing of "Smith" in it.
    user::Type("Xyzzy");
    combo.Events().Clear();
    EXPECT_EQ(combo.Get("Value"), "14");
    EXPECT_EQ(combo.Events().Take(),
              (Texts{R"(TextError(30422, "Item is not in list.", "Smith", "Xyzzy", 0, -1))", "Change"}));
    EXPECT_EQ(combo.Get("Text"), "Smith");

    // Putting a Value leaves the closed list on row 3, where the click took it. The two presses go
    // by row 2 to row 1, the other Smith, so Escape has to bring back "12" and neither "14" nor
    // "11".
    combo.Put("Value", "11");
    user::Press(VK_UP);
    user::Press(VK_UP);
    user::Type("Xyzzy");
    user::Press(VK_ESCAPE);
    EXPECT_EQ(combo.Get("Text"), "Smith");
    EXPECT_EQ(combo.Get("Value"), "12");
}

TEST_P(ComboRows, AnEmptyTextThatIsRestoredTakesItsValueAlong) {
    HostedControl& combo = AddCombo();
    combo.Put("Value", "");
    combo.Put("Text", "Baker");
    EXPECT_EQ(combo.Get("Value"), "13");
    // End puts the caret behind the text, so the letter makes "Bakers", which no row has. What
    // comes back is the empty text put as Value at the start, not "Baker", though reading Value
    // had found its row; the value must go back with it and not stay "13".
    user::Press(VK_END);
    user::Type("s");
    EXPECT_EQ(combo.Get("Value"), "");
    EXPECT_EQ(combo.Get("Text"), "");
}

// A text put into a cell of the current row is never written: it stands only until the list moves to another row,
// also where that row is later off the open list's screen.
TEST_P(ComboRows, ATextPutIntoTheCurrentRowGoesWithTheRow) {
    HostedControl& combo = AddCombo(NumberedRows(40, 2));
    for (const auto& [move, row] : {std::pair{"MoveLast", "r39c1"}, {"MovePrevious", "r38c1"}}) {
        SCOPED_TRACE(move);
        combo.Get("Columns", 1).Put("Text", "put");
        combo.Call(move);
        // The open list shows the row of the combo's text, and the wheel scrolls it off screen.
        combo.Put("Text", row);
        // Alt and Down opens the list here; the Escape at the end of the round closes it, so that
        // the next round opens it again.
        user::Press(VK_DOWN, kAlt);
        for (int turn = 0; turn < 5; ++turn) user::Wheel(WHEEL_DELTA);
        // Row is a place on the screen, and -1 means that the current row is not on it. Without
        // this check the text below might be read from a visible row, which is not the case under
        // test.
        ASSERT_EQ(combo.Get("Row"), -1);
        EXPECT_EQ(combo.Get("Columns", 1).Get("Text"), row);
        user::Press(VK_ESCAPE);
    }
    // Nor does it come back with the row.
    combo.Call("MoveFirst");
    combo.Get("Columns", 1).Put("Text", "put");
    // Leaves row 0 and returns to it: the text there has to be the source's "r0c1" again, not
    // "put".
    for (const auto& [move, row] : {std::pair{"MoveNext", "r1c1"}, {"MovePrevious", "r0c1"}}) {
        combo.Call(move);
        EXPECT_EQ(combo.Get("Columns", 1).Get("Text"), std::string(row)) << move;
    }
}

// A list whose rows are read only after the host has moved it, as after a reload of its properties, still follows
// every key with its Bookmark.
TEST_P(ComboRows, AKeyMovesAListThatTheHostMovedBeforeItsRowsWereRead) {
    HostedControl& combo = AddCombo(NumberedRows(40, 2));
    combo.Host().Load(combo.Host().Save(Medium::Bag));
    combo.Call("MovePrevious");
    combo.Put("RowHeight", 300);
    // Shift must make no difference. Both rounds use the same combo, so the second key goes on
    // from where the first one stopped.
    for (const int shift : {0, int{kShift}}) {
        SCOPED_TRACE(testing::Message() << "shift " << shift);
        user::Press(VK_DOWN, shift);
        const Value bookmark = combo.Get("Bookmark");
        // Row counts from the top of the screen and Bookmark names a row of the source.
        // RowBookmark turns the first into the second, so the two agree only if the highlight is
        // on the current row.
        EXPECT_EQ(combo.Call("RowBookmark", combo.Get("Row")).Describe(), bookmark.Describe());
        EXPECT_EQ(combo.Get("Columns").Item(1).Call("CellText", bookmark), combo.Get("Text"));
    }
    // MovePrevious cannot leave row 0 upwards, so the two presses lead to row 1 and then to row 2.
    EXPECT_EQ(combo.Get("Text"), "r2c1");
}

// Up and Down move a closed list that has yet to read its rows to the next row, whose text the combo then shows.
TEST_P(ComboRows, TheFirstKeyOnAClosedListHandsOverTheRowItMovesTo) {
    for (const int shift : {0, int{kShift}}) {
        SCOPED_TRACE(testing::Message() << "shift " << shift);
        // A new combo for each shift state, since only the first key after the binding meets a
        // list that has not read its rows.
        HostedControl& combo = AddCombo(NumberedRows(40, 2));
        for (const auto& [key, text] : {std::pair{VK_DOWN, "r1c1"}, {VK_DOWN, "r2c1"}, {VK_UP, "r1c1"}}) {
            user::Press(key, shift);
            const Value bookmark = combo.Get("Bookmark");
            EXPECT_EQ(combo.Get("Text"), text);
            EXPECT_EQ(combo.Get("Columns").Item(1).Call("CellText", bookmark), text);
            EXPECT_EQ(combo.Call("RowBookmark", combo.Get("Row")).Describe(), bookmark.Describe());
        }
        combo.Release();
    }
}

// A list over a cursor that other controls move too.
class ComboOverCursor : public ComboRows {};
// These tests move the cursor, delete its rows and bind a second control to it, so they run only
// over the sources that have one.
INSTANTIATE_TEST_SUITE_P(, ComboOverCursor, testing::Values(RowSource::CursorInOrder, RowSource::CursorByBookmark),
                         testing::PrintToStringParamName());

// The cursor under the list moves, closed or open, or its rows are announced anew: Bookmark, the highlight and the
// columns' texts all name one row, the one that Enter hands over.
TEST_P(ComboOverCursor, TheListFollowsItsCursorWithItsBookmark) {
    // One round: `closed` acts before the list opens and `atOpen` is column 0 of the current row
    // right after; `open` acts while it is down, and `chosen` is the row current then, which Enter
    // must hand over.
    struct Case {
        const char* name;
        std::function<void()> closed;  // before the list opens
        const char* atOpen;
        std::function<void()> open;
        const char* chosen;
    };
    // The cases are built before there is a combo, so the one that needs it reaches it through
    // this pointer. Each round sets it before it runs the case.
    HostedControl* tested = nullptr;
    // The returned function runs long after this call has ended, so it holds its own copy of
    // `row`.
    const auto moveTo = [&](int row) { return [=, this] { Table().MoveTo(row); }; };
    const Case cases[] = {
        {"another control moves it", moveTo(7), "r7c0", moveTo(9), "r9c0"},
        {"the rows are announced anew",
         [&] {
             Table().MoveTo(4);
             Table().Requery();
         },
         "r4c0", [&] { Table().Requery(); }, "r4c0"},
        {"another control deletes the row it stands on and a text finds another",
         [&] {
             // With ListAutoPosition on, opening the list seeks the combo's text, so "r3c1" takes
             // it to row 3 whatever row the cursor was left on.
             tested->Put("ListAutoPosition", true);
             Table().Delete(9);
             tested->Put("Text", "r3c1");
         },
         "r3c0", [] {}, "r3c0"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        HostedControl& combo = AddCombo(NumberedRows(30, 2));
        // Off, so that opening does not go to the row of the combo's text and hide where the
        // cursor took the list. The last case turns it on again.
        combo.Put("ListAutoPosition", false);
        tested = &combo;
        // Asks for the current row by three routes: the highlighted place on the screen, the
        // column's own text, and the cell read by Bookmark. A list that updates only some of them
        // after the cursor moves fails here.
        const auto expectCurrent = [&](const char* text) {
            const Value bookmark = combo.Get("Bookmark");
            EXPECT_EQ(combo.Call("RowBookmark", combo.Get("Row")).Describe(), bookmark.Describe());
            EXPECT_EQ(combo.Get("Columns").Item(0).Get("Text"), text);
            EXPECT_EQ(combo.Get("Columns").Item(0).Call("CellText", bookmark), text);
        };
        test.closed();
        user::Press(VK_F4);
        ASSERT_TRUE(ShowsList(combo));
        expectCurrent(test.atOpen);
        test.open();
        expectCurrent(test.chosen);
        user::Press(VK_RETURN);
        EXPECT_EQ(combo.Get("Value"), test.chosen);
        combo.Release();
    }
}

// A key that moves a closed list from a row that another control deleted moves it by the rows that are left, and the
// list opens on the row that Bookmark names; also where the list is bound only once the source stands on that row.
TEST_P(ComboOverCursor, AKeyMovesOnFromARowThatAnotherControlDeleted) {
    for (const bool boundAfter : {false, true}) {
        for (const int key : {VK_NEXT, VK_DOWN, VK_PRIOR, VK_UP}) {
            SCOPED_TRACE(testing::Message() << "key " << key << (boundAfter ? ", bound after" : ""));
            HostedControl& combo = AddCombo(NumberedRows(30, 2));
            Table().Delete(12);
            // Binding again after the deletion makes the list meet the cursor for the first time
            // when the row is already gone, instead of being told of the loss.
            if (boundAfter) Table().Bind(combo);
            user::Press(key);
            // Read while the list is still closed, to show that opening it does not go to another
            // row than the key did.
            const Value moved = combo.Get("Bookmark");
            user::Press(VK_F4);
            ASSERT_TRUE(ShowsList(combo));
            const Value bookmark = combo.Get("Bookmark");
            EXPECT_EQ(bookmark.Describe(), moved.Describe());
            EXPECT_EQ(combo.Call("RowBookmark", combo.Get("Row")).Describe(), bookmark.Describe());
            // Which row it is depends on the key, so the check asks only that the column's text
            // and the cell under Bookmark are the same.
            EXPECT_EQ(combo.Get("Columns").Item(0).Get("Text"),
                      combo.Get("Columns").Item(0).Call("CellText", bookmark));
            combo.Release();
        }
    }
}

// A list has no row to add: when another control begins a new row on the cursor, the list stays on its own row, which
// Bookmark names, and shows it.
TEST_P(ComboOverCursor, TheListStaysOnItsRowWhileAnotherControlAddsOne) {
    HostedControl& combo = AddCombo(NumberedRows(3, 2));
    HostedControl& grid = form.Create(ControlType::Grid);
    grid.Host().Load(Design(ControlType::Grid, [](HostedControl& designed) { designed.Put("AllowAddNew", true); }));
    grid.Connect();
    grid.Show();
    Table().Bind(grid);
    user::Pump();
    // Keys go to the window that has the focus, so the combo must have it for F4 to open its list
    // while the grid stands beside it.
    combo.Focus();
    user::Press(VK_F4);
    ASSERT_TRUE(ShowsList(combo));
    const Value before = combo.Get("Bookmark");

    grid.Call("AddNew");
    const Value bookmark = combo.Get("Bookmark");
    EXPECT_EQ(bookmark.Describe(), before.Describe());
    EXPECT_EQ(combo.Call("RowBookmark", combo.Get("Row")).Describe(), bookmark.Describe());
    EXPECT_EQ(combo.Get("Columns").Item(0).Get("Text"), combo.Get("Columns").Item(0).Call("CellText", bookmark));
    EXPECT_EQ(combo.Get("Columns").Item(0).Get("Text"), "r0c0");

    // Writing the new row is a second chance for the list to slip: the rows grow from three to
    // four, and the current one must still be "r0c0".
    grid.Get("Columns").Item(0).Put("Text", "added");
    grid.Call("Update");
    EXPECT_EQ(combo.Get("Bookmark").Describe(), before.Describe());
    EXPECT_EQ(combo.Call("RowBookmark", combo.Get("Row")).Describe(), before.Describe());
    EXPECT_EQ(combo.Get("Columns").Item(0).Get("Text"), "r0c0");
    // Slots 0 to 2 held the rows at the start. A bookmark at slot 3 shows that the list has taken
    // in the added row, so its staying put is not just a failure to notice.
    EXPECT_NE(combo.Call("RowBookmark", 3).Type(), VT_EMPTY);
}

using ComboList = ComboTest;

TEST_F(ComboList, EveryWayOfClosingItFiresCloseUpOnce) {
    HostedControl& combo = MakeCombo();
    // Hiding has to stay last: nothing shows the combo again, and the check after the loop needs
    // it hidden.
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"F4", [] { user::Press(VK_F4); }},
        {"Esc", [] { user::Press(VK_ESCAPE); }},
        {"Alt and a letter",
         [] {
             // Only the key down is sent, since that alone has to close the list. Reset then ends
             // the held keys before the next way is tried.
             user::KeyDown('Q', kAlt);
             user::Reset();
         }},
        {"Alt, then Up",
         [] {
             user::KeyDown(VK_MENU, kAlt);
             user::KeyDown(VK_UP, kAlt);
             user::Reset();
         }},
        {"the button", [&] { user::Click(ButtonOf(combo)); }},
        {"a click outside",
         [&] {
             user::Click({form_.Window(), {400, 300}});
         }},
        {"the property", [&] { combo.Put("DroppedDown", false); }},
        {"losing the focus", [&] { form_.TakeFocus(); }},
        {"hiding", [&] { combo.Window().Hide(); }},
    };
    for (const auto& [name, close] : ways) {
        SCOPED_TRACE(name);
        combo.Focus();
        combo.Events().Clear();
        combo.Put("DroppedDown", true);
        // Dropping a list that is already down must do nothing; a second DropDown event would make
        // the count below 2.
        combo.Put("DroppedDown", true);
        ASSERT_TRUE(ShowsList(combo));
        close();
        EXPECT_FALSE(ShowsList(combo));
        EXPECT_EQ(combo.Get("DroppedDown"), false);
        EXPECT_EQ(combo.Events().Count("DropDown"), 1);
        EXPECT_EQ(combo.Events().Count("CloseUp"), 1);
    }
    // The combo is still hidden from the last way, and a hidden combo does not open its list.
    combo.Put("DroppedDown", true);
    EXPECT_EQ(combo.Get("DroppedDown"), false);
}

TEST_F(ComboList, EscapeBringsBackTheRowAtTheDropAndThenTheRowChosenBeforeIt) {
    HostedControl& combo = MakeCombo();
    combo.Put("Value", "11");
    // From row 0 to row 3, the second Smith, whose value is "14".
    for (int press = 0; press < 3; ++press) user::Press(VK_DOWN);
    user::Press(VK_F4);
    // Opening seeks the text "Smith" and stops at the first row that has it, row 1, so this step
    // leads to Baker in row 2. The Escape below must still bring back "14" and not the "12" that
    // the search came upon.
    user::Press(VK_DOWN);
    EXPECT_EQ(combo.Get("Text"), "Baker");

    user::Press(VK_ESCAPE);
    EXPECT_EQ(combo.Get("Text"), "Smith");
    EXPECT_EQ(combo.Get("Value"), "14");
    user::Type("x");
    user::Press(VK_ESCAPE);
    EXPECT_EQ(combo.Get("Text"), "Smith");
    EXPECT_EQ(combo.Get("Value"), "14");
}

// What is highlighted is the current row, which Enter hands over: Denmark while another row goes, and the row that
// takes its place once Denmark goes.
TEST_F(ComboList, ARemovedRowLeavesTheHighlightedRowCurrent) {
    HostedControl& combo = MakeCombo(
        kNumberAndName, {{"1", "Austria"}, {"2", "Belgium"}, {"3", "Chile"}, {"4", "Denmark"}, {"5", "Egypt"}});
    combo.Put("Value", "4");
    user::Press(VK_F4);
    ASSERT_TRUE(ShowsList(combo));
    // Both removals leave the current row at index 2, so the same numbers serve twice and only the
    // key tells the rows apart.
    const auto expectCurrent = [&](const char* key) {
        const Value row = combo.Get("Bookmark");
        EXPECT_EQ(combo.Call("AddItemRowIndex", row), 2);
        EXPECT_EQ(combo.Get("Row"), 2);
        EXPECT_EQ(combo.Get("SelBookmarks").Get("Count"), 1);
        EXPECT_EQ(combo.Get("SelBookmarks", 0).Describe(), row.Describe());
        EXPECT_EQ(combo.Get("Columns").Item(0).Get("Text"), key);
    };

    // Belgium goes from above, and Denmark moves up from index 3 to 2. The next call removes index
    // 2, Denmark itself, and Egypt moves into its place.
    combo.Call("RemoveItem", 1);
    expectCurrent("4");
    combo.Call("RemoveItem", 2);
    expectCurrent("5");
    user::Press(VK_RETURN);
    EXPECT_EQ(combo.Get("Value"), "5");
}

// Rows added above it, at once or while Redraw is off, leave the highlight on Denmark, and Enter hands it over.
TEST_F(ComboList, AnAddedRowLeavesTheHighlightedRowCurrent) {
    for (const bool withoutRedraw : {false, true}) {
        HostedControl& combo = MakeCombo(
            kNumberAndName, {{"1", "Austria"}, {"2", "Belgium"}, {"3", "Chile"}, {"4", "Denmark"}, {"5", "Egypt"}});
        combo.Put("Value", "4");
        user::Press(VK_F4);
        ASSERT_TRUE(ShowsList(combo));

        if (withoutRedraw) combo.Put("Redraw", false);
        // Albania at index 0 pushes Denmark from 3 to 4; Finland goes to the end and moves
        // nothing. With Redraw off, the list has to make up for both once it is turned on again.
        combo.Call("AddItem", "0\tAlbania", 0);
        combo.Call("AddItem", "6\tFinland");
        if (withoutRedraw) combo.Put("Redraw", true);
        const Value row = combo.Get("Bookmark");
        EXPECT_EQ(combo.Call("AddItemRowIndex", row), 4) << withoutRedraw;
        EXPECT_EQ(combo.Get("Row"), 4) << withoutRedraw;
        EXPECT_EQ(combo.Get("SelBookmarks").Get("Count"), 1);
        EXPECT_EQ(combo.Get("SelBookmarks", 0).Describe(), row.Describe());
        EXPECT_EQ(combo.Get("Columns").Item(0).Get("Text"), "4");
        user::Press(VK_RETURN);
        EXPECT_EQ(combo.Get("Value"), "4") << withoutRedraw;
        EXPECT_EQ(combo.Get("Text"), "Denmark") << withoutRedraw;
        combo.Release();
    }
}

// The text that an invalid one gives way to never names a row that has gone: it is the row that takes that row's
// place, as the current row is, since a text that no row shows would only be refused again; with no row left it is
// empty.
TEST_F(ComboList, ARemovedRowTakesTheTextThatAnInvalidOneGivesWayTo) {
    constexpr int kEveryRow = -1;  // RemoveAll
    const TextRows countries{{"1", "Austria"}, {"2", "Belgium"}, {"3", "Chile"}, {"4", "Denmark"}, {"5", "Egypt"}};
    // `before` brings the combo to its row, `removed` is the index to take out, and `after` runs
    // between the removal and the read of Value that has to give `events` and `value`.
    struct Case {
        const char* name;
        TextRows rows;
        std::function<void(HostedControl&)> before;  // what leads up to the removal
        int removed;
        std::function<void()> after;
        Texts events;  // of the read of Value
        const char* value;
    };
    const auto put = [](const char* value) { return [=](HostedControl& combo) { combo.Put("Value", value); }; };
    const auto putAndDrop = [](HostedControl& combo) {
        combo.Put("Value", "4");
        user::Press(VK_F4);
    };
    const auto chosen = [](HostedControl& combo) {
        user::Click(ButtonOf(combo));
        user::Click(ListRowOf(combo, 3));
    };
    const auto none = [] {};
    // The combo goes on showing the text of the removed row until Value is read. That read finds
    // no such row, refuses `text` and puts `restored` in its place, which fires the Change.
    const auto gaveWayTo = [](const char* restored, const char* text) {
        return Texts{
            "TextError(30422, \"Item is not in list.\", \"" + std::string(restored) + "\", \"" + text + "\", 0, -1)",
            "Change"};
    };
    // With Denmark gone from index 3, Egypt moves into that index and supplies the text. Behind
    // Egypt at index 4 there is nothing, so the new last row, Denmark, does. Removing Belgium
    // leaves Denmark valid, so that read fires nothing.
    const Case cases[] = {
        {"a Value put", countries, put("4"), 3, none, gaveWayTo("Egypt", "Denmark"), "5"},
        {"the list open", countries, putAndDrop, 3, none, gaveWayTo("Egypt", "Denmark"), "5"},
        {"Esc after it", countries, putAndDrop, 3, [] { user::Press(VK_ESCAPE); }, gaveWayTo("Egypt", "Denmark"), "5"},
        {"a row chosen", countries, chosen, 3, none, gaveWayTo("Egypt", "Denmark"), "5"},
        {"the last row", countries, put("5"), 4, none, gaveWayTo("Denmark", "Egypt"), "4"},
        {"the only row", {{"4", "Denmark"}}, put("4"), 0, none, gaveWayTo("", "Denmark"), ""},
        {"another row", countries, put("4"), 1, none, {}, "4"},
        {"every row", countries, put("4"), kEveryRow, none, gaveWayTo("", "Denmark"), ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        HostedControl& combo = MakeCombo(kNumberAndName, test.rows);
        test.before(combo);
        test.removed == kEveryRow ? combo.Call("RemoveAll") : combo.Call("RemoveItem", test.removed);
        test.after();
        // Drops what the removal itself fired, so that the log holds only what reading Value adds.
        // Value must therefore be read before the log is compared.
        combo.Events().Clear();
        EXPECT_EQ(combo.Get("Value"), test.value);
        EXPECT_EQ(combo.Events().Take(), test.events);
        combo.Release();
    }
}

// A handler removes the first row while the list reads its rows after another removal, which takes the list to its
// first row: the highlight, the bookmark and the texts all name that row, and Enter hands it over.
TEST_F(ComboList, ARowRemovedByAHandlerLeavesOneCurrentRow) {
    HostedControl& combo = MakeCombo(
        kNumberAndName, {{"1", "Austria"}, {"2", "Belgium"}, {"3", "Chile"}, {"4", "Denmark"}, {"5", "Egypt"}});
    combo.Put("Value", "4");
    user::Press(VK_F4);
    ASSERT_TRUE(ShowsList(combo));
    bool removed = false;
    // RowLoaded comes for row after row, and the removal makes the list read rows again from
    // inside the handler. The flag is set before the call, so the nested events remove nothing
    // more.
    combo.On("RowLoaded", [&](const FiredEvent&) {
        if (!std::exchange(removed, true)) combo.Call("RemoveItem", 0);
    });

    // Chile goes first; while the rest is read, the handler takes Austria. Belgium, Denmark and
    // Egypt are left, so the first row has index 0 and key "2".
    combo.Call("RemoveItem", 2);
    ASSERT_TRUE(removed);
    // The combo outlives this function, and the handler refers to a local variable, so it is taken
    // off while that still exists.
    combo.On("RowLoaded", {});
    const Value row = combo.Get("Bookmark");
    EXPECT_EQ(combo.Call("AddItemRowIndex", row), 0);
    EXPECT_EQ(combo.Get("Row"), 0);
    EXPECT_EQ(combo.Get("SelBookmarks", 0).Describe(), row.Describe());
    EXPECT_EQ(combo.Get("Columns").Item(0).Get("Text"), "2");
    EXPECT_EQ(combo.Get("Columns").Item(1).Get("Text"), "Belgium");
    user::Press(VK_RETURN);
    EXPECT_EQ(combo.Get("Value"), "2");
}

TEST_F(ComboList, ADragFromTheButtonChoosesARow) {
    HostedControl& combo = MakeCombo();
    user::MouseDown(ButtonOf(combo));
    // ListRowOf looks for the window below the combo, so it can be used only once the press on the
    // button has dropped the list. Row 0 is merely passed over; the row under the pointer at the
    // release is the one chosen.
    user::MoveTo(ListRowOf(combo, 0));
    user::MoveTo(ListRowOf(combo, 2));
    user::MouseUp(ListRowOf(combo, 2));
    EXPECT_EQ(combo.Get("Value"), "13");
    EXPECT_FALSE(ShowsList(combo));
}

// The point stays in the list's coordinates, so that where it lies on the combo decides.
TEST_F(ComboList, ADoubleClickInItIsAPressOnTheCombo) {
    HostedControl& combo = MakeCombo();
    user::Press(VK_F4);
    const WindowRef list = WindowBelow(combo);
    combo.Events().Clear();
    // The same 10 and 5 arrive in the combo's event. On the combo that point lies in the text, so
    // the list stays open.
    list.Send(WM_LBUTTONDBLCLK, MK_LBUTTON, PackPoint({10, 5}));
    EXPECT_EQ(combo.Events().Take(), Texts{"MouseDown(1, 0, 10, 5)"});
    EXPECT_TRUE(ShowsList(combo));
    // The button's place is given in the combo's coordinates but sent to the list unchanged. Read
    // as a point on the combo it hits the button, which closes the list.
    list.Send(WM_LBUTTONDBLCLK, MK_LBUTTON, PackPoint(ButtonOf(combo).point));
    EXPECT_EQ(combo.Events().Take(), Texts{"CloseUp"});
    EXPECT_FALSE(ShowsList(combo));
}

TEST_F(ComboList, TheNoticesOfItsEngineReachTheCombo) {
    HostedControl& combo = MakeCombo();
    user::Press(VK_F4);
    const WindowRef list = WindowBelow(combo);
    combo.Events().Clear();
    // An edit control tells its parent of a change with this message. It goes to the list's window
    // here, and the event has to come from the combo.
    list.Send(WM_COMMAND, MAKEWPARAM(kEditorId, EN_CHANGE));
    EXPECT_EQ(combo.Events().Take(), Texts{"Change"});
    const WindowCanvas canvas;
    // The answer to this message is the brush for the edit control's background, so zero would
    // mean that nobody dealt with it.
    EXPECT_NE(list.Send(WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(canvas.Handle())), 0);
    EXPECT_TRUE(ShowsList(combo));
}

TEST_F(ComboList, WithoutInputALetterGoesFromRowToRow) {
    HostedControl& combo = MakeCombo({{"AllowInput", false}});
    Texts values;
    for (int press = 0; press < 4; ++press) {
        user::Type("s");
        // Value is collected and not Text, since both Smiths show the same text. The names with S
        // are in rows 1, 3 and 4, and the fourth press starts again at row 1.
        values.push_back(combo.Get("Value").Text());
    }
    EXPECT_EQ(values, (Texts{"12", "14", "15", "12"}));
}

TEST_F(ComboList, ItsSizeFollowsTheRowsAndTheLimits) {
    // One row still gets the minimum of 3 places, 5 and 8 rows get as many as they are, and 30
    // stop at 8.
    for (const auto& [rows, shown] : {std::pair{1, 3}, {5, 5}, {8, 8}, {30, 8}}) {
        HostedControl& combo = MakeCombo({{"MinDropDownItems", 3}, {"ListWidthAutoSize", false}, {"ListWidth", 400}},
                                         NumberedRows(rows, 2));
        user::Press(VK_F4);
        const RECT list = WindowBelow(combo).ClientRect();
        EXPECT_EQ(Width(list), 400);
        // RowTop of slot 0 is the space above the rows. The rest of the height, divided as whole
        // numbers, gives the rows that fit and drops any remainder.
        EXPECT_EQ((Height(list) - combo.Call("RowTop", 0).Int()) / combo.Get("RowHeight").Int(), shown) << rows;
        combo.Release();
    }
}

TEST_F(ComboList, NearTheBottomOfTheScreenItOpensUpwards) {
    HostedControl& combo = MakeCombo();
    // Leaves 20 pixels below the combo, too few for the list. On a screen 1080 high with the
    // combo's bottom at 124, the form moves down by 936, and the bottom comes to 1060.
    const int lift = desktop::ScreenSize().cy - 20 - combo.Window().ScreenRect().bottom;
    form_.Window().Move(Offset(form_.Window().ScreenRect(), 0, lift));
    combo.Put("DroppedDown", true);
    // The list is above the combo now, where WindowBelow does not look, so its frame is found by
    // window class and title.
    EXPECT_EQ(desktop::FindTopLevelWindow("QVDropDownWndClass", "QVDropDownFrame").ScreenRect().bottom,
              combo.Window().ScreenRect().top);
}

TEST_F(ComboList, TheMiddleButtonPansItAndLeavesItOpen) {
    HostedControl& combo = MakeCombo({{"Text", ""}}, NumberedRows(40, 2));
    user::Press(VK_F4);
    const Spot lower = ListRowOf(combo, 6);
    user::MouseDown(ListRowOf(combo, 0), Button::Middle);
    user::MoveTo(lower);
    // Panning scrolls for as long as the button is held away from where it went down, so it needs
    // some time to produce a ScrollAfter.
    user::Wait(200);
    user::MouseUp(lower, Button::Middle);
    EXPECT_GT(combo.Events().Count("ScrollAfter"), 0);
    EXPECT_TRUE(ShowsList(combo));
    EXPECT_EQ(combo.Get("Text"), "");
}

TEST_F(ComboList, AnOpeningThatComesToNothingLeavesItUsable) {
    // With ListAutoPosition off, the list asks the host through PositionList where to stand, and
    // the handler takes the focus away in the middle of the opening. No CloseUp follows, since the
    // list never came up.
    HostedControl& combo = MakeCombo({{"ListAutoPosition", false}, {"Text", "Ba"}});
    combo.On("PositionList", [&](const FiredEvent&) { form_.TakeFocus(); });
    user::Click(ButtonOf(combo));
    EXPECT_EQ(combo.Events().Take(), (Texts{"DropDown", R"(PositionList("Ba"))"}));
    EXPECT_FALSE(ShowsList(combo));
    combo.On("PositionList", {});

    combo.On("DropDown", [&](const FiredEvent&) { combo.Put("DroppedDown", false); });
    user::Click(ButtonOf(combo));
    EXPECT_FALSE(ShowsList(combo));
    combo.On("DropDown", {});

    EXPECT_EQ(combo.Window().Send(CB_SHOWDROPDOWN, TRUE), 0);
    combo.Put("DataFieldList", "");
    combo.Events().Clear();
    user::Click(ButtonOf(combo));
    EXPECT_EQ(combo.Events().TakeNames(), Texts{"DropDown"});
    // Naming the list's column again is enough: the same click that fired just DropDown now opens
    // the list.
    combo.Put("DataFieldList", "Column 0");
    user::Click(ButtonOf(combo));
    EXPECT_TRUE(ShowsList(combo));
}

TEST_F(ComboList, ReleasingAComboWithAnOpenListLeavesNoHookBehind) {
    HostedControl& first = MakeCombo();
    user::Press(VK_F4);
    // Held from here on, because WindowBelow could not tell later whether this very window still
    // exists.
    const WindowRef list = WindowBelow(first);
    // A second combo comes and goes while the first one's list is open, so its end must not upset
    // what the first one still has to undo.
    form_.Add(ControlType::Combo).Release();
    first.Release();
    EXPECT_FALSE(list.Exists());
    // With both combos gone, a mouse hook left behind would be called by this click.
    user::Click({form_.Window(), {400, 300}});
}

TEST_F(ComboList, TheHostMayDoAnythingInAnEvent) {
    // Each deed pulls something from under the code that fired the event: the control itself, its
    // edit part's style, its contents, or the state of the list.
    const std::function<void(HostedControl&)> deeds[] = {
        [](HostedControl& combo) { combo.Release(); },
        [](HostedControl& combo) { combo.Put("MultiLine", !combo.Get("MultiLine").Bool()); },
        [](HostedControl& combo) { combo.Call("Reset"); },
        [](HostedControl& combo) { combo.Put("DroppedDown", !combo.Get("DroppedDown").Bool()); },
    };
    for (const char* event : {"DropDown", "CloseUp", "Click", "Change", "KeyDown", "KeyPress", "MouseDown", "TextError",
                              "PositionList", "RowLoaded"}) {
        for (const auto& deed : deeds) {
            SCOPED_TRACE(event);
            // ListAutoPosition is off only for PositionList, the event with which the list leaves
            // its positioning to the host.
            HostedControl& combo = MakeCombo(
                {{"ListAutoPosition", event != std::string("PositionList")}, {"AllowNull", false}, {"Text", ""}});
            combo.Host().Place({0, 0, 150, 24});
            // Worked out now, since the deed may release the combo. It sits at the form's origin,
            // so its own coordinates also serve as the form's in the clicks below: {40, 12} is in
            // its text, {40, 70} is beneath it.
            const Spot button = ButtonOf(combo);
            bool done = false;
            combo.On(event, [&](const FiredEvent&) {
                // The flag is set before the deed runs. Without it, toggling DroppedDown in
                // DropDown or CloseUp would set off the next event, and so on without end.
                if (!std::exchange(done, true)) deed(combo);
            });
            combo.Focus();
            form_.TakeFocus();
            user::Click({form_.Window(), {40, 12}});
            user::Press(VK_F4);
            user::Type("S");
            user::Press(VK_DOWN);
            user::Press(VK_RETURN);
            user::Click({form_.Window(), button.point});
            user::Click({form_.Window(), {40, 70}});
            // Shows that the steps above did reach the event; otherwise a round would pass without
            // its deed having been tried.
            EXPECT_TRUE(done);
            // After the first deed this is a second Release, so it has to be harmless on a control
            // that has already gone.
            combo.Release();
        }
    }
}

}  // namespace
}  // namespace lattix::test
