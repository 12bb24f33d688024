/*
 * Drives a grid cell and its linked drop-down with mouse, keys and window messages, and checks
 * that the cell shows a name while the grid stores a key. Link builds the pair with the keys 103,
 * 113 and 999, which read as Banana, Melon and nothing. The tests then open the list, type or move
 * in it, leave it in various ways and compare texts, events and stored keys. A changed cell is
 * stored when the grid leaves its row, so tests move to another row before they look with
 * StoredKey.
 */
#include "controls/linked_cell.h"

#include "common/messages.h"
#include "output/export_fixture.h"

namespace lattix::test {
namespace {

class LinkedCell : public LinkedCellTest {
protected:
    // Send returns once the list has handled the message, so the lookup can live on the stack
    // while the list fills it in. An output that stays std::nullopt means that no row matched.
    std::optional<std::string> Ask(UINT message, const std::string& text) const {
        TextLookup lookup{.input = text};
        list->Window().Send(message, 0, ToLParam(&lookup));
        return lookup.output;
    }
    LRESULT IsInList(const char* text) const { return list->Window().Send(QVM_IsTextInList, 0, ToLParam(text)); }
};
// Each test below runs once per kind of row source; where the sources differ, it asks GetParam().
FROM_EACH_ROW_SOURCE(LinkedCell);

TEST_P(LinkedCell, ShowsTheNameOfAKeyAndStoresTheKeyOfAClickedRow) {
    Link();
    EnterCell(0);
    EXPECT_EQ(CellText(), "Banana");
    EXPECT_EQ(Column().Get("Value"), "103");

    user::Click(Button(0));
    ASSERT_TRUE(IsOpen());
    EXPECT_EQ(CurrentName(), "Banana");
    EXPECT_EQ(Frame().ScreenRect().top, grid->Window().ToScreen(CellRect(*grid, 0, 1)).bottom);
    EXPECT_TRUE(EditorOf(*grid).HasFocus());

    // Two rows below Banana is Cherry, whose key is 105.
    user::Click(ListRow(list->Get("Row").Int() + 2));
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(list->Events().TakeNames(), (Texts{"DropDown", "Click", "CloseUp"}));
    EXPECT_EQ(CellText(), "Cherry");

    // Going to another row stores the choice made in row 0. The list has no row for 999, so this
    // cell is blank.
    EnterCell(2);
    EXPECT_EQ(CellText(), "");
    EXPECT_EQ(StoredKey(0), "105");
}

TEST_P(LinkedCell, TheNameOfARemovedRowIsForgotten) {
    Link();
    // Asking while the row still exists gives the list a chance to remember the name, which it
    // must not return afterwards.
    EXPECT_EQ(Ask(QVM_ValueToDisplayText, "103"), "Banana");
    if (GetParam() == RowSource::AddItem) {
        list->Call("RemoveAll");
    } else {
        // Rows count from 0, so this is Banana.
        DeleteRow(2);
    }
    EXPECT_EQ(Ask(QVM_ValueToDisplayText, "103"), std::nullopt);
}

TEST_P(LinkedCell, ExportsTheNames) {
    Link();
    // A key without a row is exported as an empty text, not as the key.
    EXPECT_EQ(ExportFolder().Text(*grid), "a\tBanana\r\nb\tMelon\r\nc\t\r\n");
}

TEST_P(LinkedCell, TypingFindsARowAndEnterChoosesIt) {
    Link();
    Open(1);
    EXPECT_EQ(CurrentName(), "Melon");
    user::Type("a");
    EXPECT_EQ(CurrentName(), "Apple");
    // The letters add up to "apr", and the list goes to the first name that begins with them. The
    // cell keeps what was typed and is not completed.
    user::Type("pr");
    EXPECT_EQ(CurrentName(), "Apricot");
    EXPECT_EQ(CellText(), "apr");

    user::Press(VK_DOWN);
    EXPECT_EQ(CellText(), "Banana");
    // Typing has to replace the name that the arrow key put in; added to it, the text would be
    // "Bananapear" and match no row.
    user::Type("pear");
    user::Press(VK_RETURN);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(CellText(), "Pear");
    // Leaves row 1, which stores Pear's key.
    user::Press(VK_UP);
    EXPECT_EQ(StoredKey(1), "116");
}

// Enter takes the row that the list shows, even when it is only there because nothing matched.
TEST_P(LinkedCell, EnterTakesTheListsRowInPlaceOfTextThatNoRowMatches) {
    Link();
    // Each pass uses another cell, as the first leaves Apple in its own. With ListAutoPosition off
    // the list stands on Apple too, although the cell held Banana.
    for (const auto& [slot, autoPosition] : {std::pair{1, true}, {0, false}}) {
        list->Put("ListAutoPosition", autoPosition);
        Open(slot);
        user::Type("zzz");
        EXPECT_EQ(CellText(), "zzz");
        EXPECT_EQ(CurrentName(), "Apple");
        user::Press(VK_RETURN);
        EXPECT_FALSE(IsOpen());
        EXPECT_EQ(CellText(), "Apple") << autoPosition;
    }
}

TEST_P(LinkedCell, TextThatNoRowMatchesIsCheckedWhenAClickLeavesTheOpenList) {
    Link();
    // The pass with validation goes first, because the other one overwrites 113. With it the click
    // is refused: the grid stays on row 1 and keeps the key. Without it the grid moves and the
    // typed text itself is stored in place of a key.
    for (const bool validate : {true, false}) {
        list->Put("ListAutoValidate", validate);
        Open(1);
        user::Type("zzz");
        list->Events().Clear();
        user::Click(CellSpot(*grid, 0, 0));
        EXPECT_FALSE(IsOpen());
        EXPECT_EQ(list->Events().Count("TextError"), validate ? 1 : 0);
        EXPECT_EQ(list->Events().Count("ValidateList"), validate ? 0 : 1);
        EXPECT_EQ(grid->Get("Row"), validate ? 1 : 0);
        EXPECT_EQ(StoredKey(1), validate ? "113" : "zzz");
    }
}

TEST_P(LinkedCell, EscapeRestoresTheTextAndAClickOutsideKeepsIt) {
    Link();
    Open();
    user::Press(VK_DOWN);
    EXPECT_EQ(CellText(), "Blackberry");
    user::Press(VK_ESCAPE);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(CellText(), "Banana");

    // The list must open at the restored name and not where it was left, so that Up leads from
    // Banana to Apricot.
    user::Press(VK_DOWN, kAlt);
    EXPECT_EQ(CurrentName(), "Banana");
    user::Press(VK_UP);
    user::Click({form.Window(), {500, 5}});
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(Column().Get("Text"), "Apricot");
    // Escape closed the list once and the click outside once.
    EXPECT_EQ(list->Events().Count("CloseUp"), 2);
}

TEST_P(LinkedCell, TheButtonTogglesAndADragFromItChoosesARow) {
    Link();
    EnterCell(0);
    user::Click(Button(0));
    user::Click(Button(0));
    EXPECT_FALSE(IsOpen());

    // The press opens the list and the release over a row chooses from it, here the one below
    // Banana.
    user::MouseDown(Button(0));
    user::MouseUp(ListRow(list->Get("Row").Int() + 1));
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(CellText(), "Blackberry");
}

// Only an open list takes the rest of the press, but the grid fires no MouseUp for the release either way, and nothing
// holds the mouse after it.
TEST_P(LinkedCell, OnlyAnOpenListTakesTheRestOfAPressOnTheButton) {
    for (const bool hostCloses : {false, true}) {
        SCOPED_TRACE(hostCloses ? "closed by the host" : "open");
        Link();
        // The host closes the list from within the event that tells of its opening, so the press
        // goes on with no list open.
        if (hostCloses) list->On("DropDown", [&](const FiredEvent&) { list->Put("DroppedDown", false); });
        EnterCell(0);
        user::MouseDown(Button(0));
        EXPECT_EQ(IsOpen(), !hostCloses);
        grid->Events().Clear();
        user::MoveTo(CellSpot(*grid, 2, 0));
        user::MouseUp(CellSpot(*grid, 2, 0));
        // Under an open list the grid sees neither the move nor the release. With the list closed
        // it sees the move, but still no MouseUp.
        EXPECT_EQ(grid->Events().TakeNames(), hostCloses ? Texts{"MouseMove"} : Texts{});
        EXPECT_FALSE(WindowRef::Capturing().Exists());
        // Closes the list that this pass left open before Link builds the next pair.
        if (!hostCloses) user::Click(Button(0));
    }
}

// A list that does not open leaves the mouse alone, so that a release while the host's MouseDown handler lets messages
// run, as a message box does, costs no later click.
TEST_P(LinkedCell, AListThatStaysClosedDoesNotTakeTheMouse) {
    Link();
    // The order matters. The second refusal empties the source for good, and it removes the first
    // one's handler so that the lack of rows alone keeps the list closed.
    const std::function<void()> refusals[] = {
        [&] { list->On("DropDown", [&](const FiredEvent&) { list->Put("DroppedDown", false); }); },
        [&] {
            list->On("DropDown", {});
            if (GetParam() == RowSource::AddItem) list->Call("RemoveAll");
            while (!SourceRows().empty()) DeleteRow(0);
        }};
    for (const auto& refuse : refusals) {
        SCOPED_TRACE(&refuse == refusals ? "closed by the host" : "without rows");
        refuse();
        EnterCell(0);
        // The release comes while the press is still being handled. If the mouse were captured
        // after that, no release would follow to let it go.
        grid->On("MouseDown", [&](const FiredEvent&) { user::MouseUp(Button(0)); });
        user::MouseDown(Button(0));
        grid->On("MouseDown", {});
        EXPECT_FALSE(IsOpen());
        EXPECT_FALSE(WindowRef::Capturing().Exists());

        // The next click reaches its cell only if nothing still holds the mouse.
        grid->Events().Clear();
        user::Click(CellSpot(*grid, 1, 0));
        EXPECT_EQ(grid->Events().Count("Click"), 1);
        EXPECT_EQ(grid->Get("Row"), 1);
    }
}

// A closed list keeps its window, hidden, and must not hold the mouse there, whoever hands it over.
TEST_P(LinkedCell, ADropDownTakesTheMouseAGridHandsItOnlyWhileItsListIsOpen) {
    Link();
    for (const bool open : {false, true}) {
        SCOPED_TRACE(open ? "open" : "closed");
        if (open) Open(0);
        ASSERT_EQ(IsOpen(), open);
        // The answer is 1 whether or not the list is open, so it does not tell who has the mouse;
        // the capture itself has to be compared.
        EXPECT_EQ(list->Window().Send(QVM_CaptureList), 1);
        EXPECT_TRUE(WindowRef::Capturing() == (open ? ListWindow() : WindowRef()));
    }
    user::Press(VK_ESCAPE);
    EXPECT_FALSE(WindowRef::Capturing().Exists());
}

TEST_P(LinkedCell, AChosenRowGoesThroughTheColumnsMask) {
    // These names have five digits for the five places of the mask, so 44434 is shown as (444) 34.
    // The choice counts as one change, not one per character.
    Link({}, {{"103", "55512"}, {"113", "44434"}});
    Column().Put("Mask", "(###) ##");
    Open();
    user::Click(ListRow(1));
    EXPECT_EQ(CellText(), "(444) 34");
    EXPECT_EQ(grid->Events().Count("Change"), 1);
}

TEST_P(LinkedCell, ALockedCellTakesTheNextRowThatBeginsWithTheLetter) {
    Link();
    Column().Put("Locked", true);
    EnterCell(0);
    // A source whose rows have to be scanned is always searched from its first.
    const char* next = GetParam() == RowSource::CursorByBookmark ? "Mango" : "Melon";
    // From Banana the first "m" finds Mango and the second goes on to Melon, or to Mango again
    // where the search starts over. No name begins with "z", so the cell keeps what it shows.
    for (const auto& [letter, name] : {std::pair{"m", "Mango"}, {"m", next}, {"z", next}, {"p", "Peach"}}) {
        user::Type(letter);
        EXPECT_EQ(CellText(), name);
    }
}

TEST_P(LinkedCell, TextThatIsNotInTheListIsReportedAndRestoredAsTheHostSays) {
    Link();
    EnterCell(0);
    // "Ban" begins a name but is not a whole one. Down is therefore refused, the old name comes
    // back and the grid stays on its row.
    user::Type("Ban");
    user::Press(VK_DOWN);
    EXPECT_EQ(list->Events().Take(), Texts{R"(TextError(30422, "Item is not in list.", "Banana", "Ban", 0, -1))"});
    EXPECT_EQ(CellText(), "Banana");
    EXPECT_EQ(grid->Get("Row"), 0);

    // The host now asks for the message box and against restoring, so the typed text stays and the
    // editor must have the focus again after the box.
    list->On("TextError", [](const FiredEvent& event) {
        event.Set("RtnDispErrMsg", -1);
        event.Set("RtnRestore", 0);
    });
    EditorOf(*grid).SetText("Quince");
    user::Press(VK_DOWN);
    EXPECT_EQ(boxes.Texts(), Texts{"Item is not in list."});
    EXPECT_EQ(CellText(), "Quince");
    EXPECT_TRUE(EditorOf(*grid).HasFocus());

    // Without validation the same key is no longer refused: ValidateList fires and the grid goes
    // on to row 1.
    list->Put("ListAutoValidate", false);
    user::Press(VK_DOWN);
    EXPECT_EQ(list->Events().Count("ValidateList"), 1);
    EXPECT_EQ(grid->Get("Row"), 1);
}

TEST_P(LinkedCell, SearchesReachEveryRowOfALongListWhereverItStands) {
    Link({}, NumberedRows(2300, 2));
    list->Call("MoveRecords", 50);
    for (const int row : {0, 99, 100, 1000, 2299}) {
        // The two lookups go to opposite ends, such as row 0 and then row 2299, so neither can
        // rely on where the other one ended.
        EXPECT_EQ(Ask(QVM_ValueToDisplayText, CellName(row, 0)), CellName(row, 1));
        EXPECT_EQ(Ask(QVM_DisplayTextToValue, CellName(2299 - row, 1)), CellName(2299 - row, 0));
    }
    // A lookup needs the whole text, so the beginning of a name or key finds nothing.
    EXPECT_EQ(Ask(QVM_ValueToDisplayText, "r5"), std::nullopt);
    EXPECT_EQ(IsInList("r7c1"), 2);
    EXPECT_EQ(IsInList("r7/"), 0);
    // The searches so far must leave the list on the row where MoveRecords put it.
    EXPECT_EQ(CurrentName(), "r50c1");

    // This message does move the list, and it goes by the beginning of a name: "r12c" leads to
    // r12c1. For "x", with which no name begins, the list goes to its first row.
    for (const auto& [text, name] : {std::pair{"r2001", "r2001c1"}, {"r12c", "r12c1"}, {"x", "r0c1"}}) {
        list->Window().Send(QVM_PositionToText, 0, ToLParam(text));
        EXPECT_EQ(CurrentName(), name);
        // Reading through the bookmark shows that the list's position and its current texts belong
        // to the same row.
        EXPECT_EQ(list->Get("Columns").Item(1).Call("CellText", list->Get("Bookmark")), name);
    }
    list->Call("MoveLast");
    EXPECT_EQ(CurrentName(), "r2299c1");
}

// The grid asks the drop-down for the name of a linked cell's key as it reads a row, and the host of the list's rows
// may move the grid meanwhile, which then reads its rows anew. What is left of the row that it was reading is another
// row's by then: the current row showed that row's name and the texts after it.
TEST_P(LinkedCell, AMoveThatTheListsHostMakesWhileARowIsReadLeavesEachRowItsOwnTexts) {
    grid = &AddFilledGrid(form, 0, 3);
    list = &Add(ControlType::DropDown, Fruit(), {{"DataFieldList", "Column 0"}, {"DataFieldToDisplay", "Column 1"}}, 2);
    Column().Put("DropDownHwnd", list->Get("hWnd"));
    // The keys run through the 16 fruits over and over, so each row has a name to look up: rows 0
    // and 16 both hold 101, Apple.
    for (int row = 0; row < 30; ++row)
        grid->Call("AddItem", CellName(row, 0) + "\t" + std::to_string(101 + row % 16) + "\t" + CellName(row, 2));
    bool armed = false;
    const auto scrollBack = [&] {
        // Disarmed before the scroll, because scrolling reads rows and may call the host again
        // from inside itself.
        if (std::exchange(armed, false)) grid->Call("Scroll", 0, -10);
    };
    if (GetParam() == RowSource::Unbound) {
        list->On("UnboundReadData", [&](const FiredEvent& event) {
            scrollBack();
            SupplyUnboundRows(Table().Data(), event);
        });
    } else if (IsOutsideCursor()) {
        Table().Data().onCall = [&](const std::string&) { scrollBack(); };
    }
    // The list forgets the names that it has found, and the grid scrolls to rows that it has yet to read. The list's
    // own rows are searched without the host, and the grid is scrolled back once it has read them.
    list->Call("Refresh");
    // Armed only after Refresh, so that reads caused by it cannot use up the one scroll back.
    armed = true;
    grid->Call("Scroll", 0, 10);
    EXPECT_EQ(armed, GetParam() == RowSource::AddItem);
    scrollBack();
    EXPECT_EQ(grid->Get("Row"), 0);
    const Value columns = grid->Get("Columns");
    EXPECT_EQ(columns.Item(0).Get("Text"), "r0c0");
    EXPECT_EQ(columns.Item(1).Get("Text"), "Apple");
    EXPECT_EQ(columns.Item(2).Get("Text"), "r0c2");
}

TEST_P(LinkedCell, ATranslationIsForgottenWithItsRow) {
    Link();
    EXPECT_EQ(Ask(QVM_ValueToDisplayText, "102"), "Apricot");
    DeleteRow(1);
    // Neither the name nor the failure to find one may outlast a change of the rows: 102 goes from
    // Apricot to nothing and then to Quince.
    EXPECT_EQ(Ask(QVM_ValueToDisplayText, "102"), std::nullopt);
    AppendRow({"102", "Quince"});
    EXPECT_EQ(Ask(QVM_ValueToDisplayText, "102"), "Quince");
}

TEST_P(LinkedCell, ANameTypedInAnotherCaseDoesNotChangeHowItIsShown) {
    Link();
    // The answer does not matter here, only what the search leaves behind. A list that remembered
    // the typed spelling would show "pEAR" for 116.
    Ask(QVM_DisplayTextToValue, "pEAR");
    EXPECT_EQ(Ask(QVM_ValueToDisplayText, "116"), "Pear");
}

TEST_P(LinkedCell, TheListOpensAfterItsRowsHaveChanged) {
    Link();
    // This is the key in slot 2, which had no row until now.
    AppendRow({"999", "Quince"});
    list->Call("Refresh");
    grid->Call("Refresh");
    Open(2);
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ(CurrentName(), "Quince");
}

TEST_P(LinkedCell, TheListIsAsHighAsItsRowsWithinTheLimits) {
    TextRows rows = Fruit();
    rows.resize(6);
    Link({}, rows);
    const auto heightWith = [&](int fewest, int most) {
        // Lowering the minimum first keeps it at or below the maximum throughout. Going from 1 and
        // 4 to 7 and 8, a minimum of 7 put first would stand above the old maximum of 4.
        list->Put("MinDropDownItems", 1);
        list->Put("MaxDropDownItems", most);
        list->Put("MinDropDownItems", fewest);
        Open();
        // Taking off the top of the first row leaves out what stands above the rows.
        const int height = Height(Frame().ScreenRect()) - list->Call("RowTop", 0).Int();
        user::Press(VK_ESCAPE);
        return height;
    };
    const int rowHeight = list->Get("RowHeight").Int();
    const int six = heightWith(1, 8);
    // The next two heights are compared with this one, so that edges cancel out: at most 4 items
    // take two rows off, and at least 7 add an empty one.
    EXPECT_NEAR(six, 6 * rowHeight, 2);
    EXPECT_EQ(heightWith(1, 4), six - 2 * rowHeight);
    EXPECT_EQ(heightWith(7, 8), six + rowHeight);
}

// Each handler meets each event in the course of a whole use of the list.
TEST_P(LinkedCell, NoHandlerCanLeaveAListBehind) {
    const std::function<void()> handlers[] = {
        [&] { list->Release(); },
        [&] { grid->Release(); },
        [&] { list->Put("DroppedDown", false); },
        [&] { list->Call("Reset"); },
        [&] { grid->Get("Columns").Call("RemoveAll"); },
    };
    for (const char* event : {"DropDown", "RowLoaded", "UnboundReadData", "Click", "CloseUp", "TextError"}) {
        // Makes a new pair for each of the 30 combinations. An event that the row source does not
        // fire leaves its handler unused, and the list is then simply used from start to end.
        for (const auto& handler : handlers) {
            SCOPED_TRACE(std::string(event) + " " + std::to_string(&handler - handlers));
            Link();
            EnterCell(1);
            const Spot outside{form.Window(), {500, 5}};
            bool done = false;
            list->On(event, [&](const FiredEvent&) {
                // Marked as done before the handler runs, since the handler can make the same
                // event fire again, as closing the list does within CloseUp.
                if (!std::exchange(done, true)) handler();
            });

            // Opens the list, types, clicks a row, types text that no row matches, tries to leave
            // the row and clicks outside. After the handler has run, some of these steps find no
            // list, grid or column.
            user::Press(VK_DOWN, kAlt);
            user::Type("b");
            user::Click({ListWindow(), {20, 60}});
            user::Type("?");
            user::Press(VK_DOWN);
            user::Click(outside);
            // Asks whether the window exists, not whether it is visible, so a frame left behind
            // hidden fails too.
            EXPECT_FALSE(Frame().Exists());
            // The handler may have released either control already, so a second Release has to be
            // harmless. Releasing the list also comes before done, to which its handler refers,
            // goes out of scope.
            grid->Release();
            list->Release();
        }
    }
}

TEST_P(LinkedCell, AnOpenListGoesWithTheGridAndWithTheDropDown) {
    Link();
    Open();
    form.TakeFocus();
    EXPECT_FALSE(IsOpen());
    Open();
    // The grid goes while its list is open. The drop-down lives on and must know that it is
    // closed.
    grid->Release();
    EXPECT_FALSE(Frame().Exists());
    EXPECT_EQ(list->Get("DroppedDown"), false);
    list->Release();

    Link();
    Open();
    list->Release();
    EXPECT_FALSE(Frame().Exists());
    EXPECT_EQ(grid->Get("DroppedDown"), false);
    // The grid must still take clicks after its open list has vanished.
    user::Click(CellSpot(*grid, 1, 0));
    EXPECT_EQ(grid->Get("Row"), 1);
}

TEST_P(LinkedCell, TheGridAsksTheListAboutItsTextAndHandsItTheWheel) {
    Link();
    EnterCell(0);
    EXPECT_EQ(grid->Call("IsItemInList"), true);
    user::Type("zz");
    EXPECT_EQ(grid->Call("IsItemInList"), false);
    user::Press(VK_ESCAPE);

    grid->Put("DroppedDown", true);
    ASSERT_TRUE(IsOpen());
    const Value top = list->Get("FirstRow");
    // One notch down, sent to the grid's window; the open list is what has to scroll.
    grid->Window().Send(WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA));
    EXPECT_NE(list->Get("FirstRow").Describe(), top.Describe());
    grid->Put("DroppedDown", false);
    EXPECT_FALSE(IsOpen());
}

TEST_P(LinkedCell, RefreshFollowsAChangeOfTheDisplayField) {
    Link();
    EnterCell(0);
    // Without a display field the cell shows the key itself. Changing the shown text this way is
    // no edit, so the row must not count as changed.
    for (const auto& [field, shown] : {std::pair{"", "103"}, {"Column 1", "Banana"}}) {
        list->Put("DataFieldToDisplay", field);
        grid->Call("Refresh");
        EXPECT_EQ(CellText(), shown);
        EXPECT_EQ(grid->Get("RowChanged"), false);
    }
}

}  // namespace
}  // namespace lattix::test
