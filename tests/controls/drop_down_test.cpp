/*
 * Follows a drop-down list from the grid cell that opens it to the key that the grid stores. Most
 * tests call Link to join a grid column to the list and Open to show it, then act through keys,
 * clicks or window messages and read the cell, the current row and the events. The suites differ
 * in where the rows come from: a cursor in order, a cursor reached by bookmarks, the host's own
 * events, or items added one by one. The last tests make their own forms, for a list in a browser
 * page and for saved properties.
 */
#include "common/messages.h"
#include "controls/linked_cell.h"
#include "controls/list_windows.h"
#include "controls/property_browser.h"
#include "support/devices.h"

namespace lattix::test {
namespace {

// What does not depend on where the rows come from.
class DropDown : public LinkedCellTest {};
// The first argument, a prefix for the test names, is left empty on purpose.
INSTANTIATE_TEST_SUITE_P(, DropDown, testing::Values(RowSource::CursorInOrder), testing::PrintToStringParamName());

TEST(ListPlacement, StaysOnTheScreen) {
    // On a screen of 800 by 600, a list of 200 under an owner ending at 470 would find just 130
    // free, so it goes above, from 250 to 450. A list of 400 fits neither into the 280 below an
    // owner nor into the 300 above it; it takes the larger side and is cut to 300. A list narrower
    // than its owner is aligned with the owner's right edge: 620 - 80 = 540.
    const struct {
        RECT owner;
        SIZE list;
        RECT place;
    } cases[] = {
        {{100, 50, 200, 70}, {150, 600}, {100, 70, 250, 600}},     // cut below
        {{100, 450, 200, 470}, {150, 200}, {100, 250, 250, 450}},  // above
        {{100, 300, 200, 320}, {150, 400}, {100, 0, 250, 300}},    // cut above
        {{500, 50, 620, 70}, {80, 100}, {540, 70, 620, 170}},      // narrower than its owner
        {{-30, 50, 70, 70}, {150, 100}, {0, 70, 150, 170}},       {{700, 50, 790, 70}, {150, 100}, {650, 70, 800, 170}},
    };
    for (const auto& [owner, list, place] : cases) EXPECT_EQ(PlaceList(owner, list, {800, 600}), place);
}

TEST_P(DropDown, OpensOnlyWhenItHasAListAndTheHostAgrees) {
    Link();
    EXPECT_EQ(list->Window().ClientRect(), RECT{});
    EXPECT_EQ(list->Window().Send(CB_SHOWDROPDOWN, TRUE), 0);
    EXPECT_EQ(list->Window().Send(CB_SHOWDROPDOWN, FALSE), kDropDownHandled);
    // A disabled list stays closed without even asking the host, as the absence of a DropDown
    // event shows.
    list->Put("Enabled", false);
    Open();
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(list->Events().TakeNames(), Texts{});

    list->Put("Enabled", true);
    // The host declines by closing the list inside the event. As the list was not shown, no
    // CloseUp follows.
    list->On("DropDown", [&](const FiredEvent&) { list->Put("DroppedDown", false); });
    Open();
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(list->Events().TakeNames(), Texts{"DropDown"});

    list->On("DropDown", {});
    Open();
    EXPECT_TRUE(IsOpen());
    list->Put("DroppedDown", false);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(list->Events().TakeNames(), (Texts{"DropDown", "CloseUp"}));
}

TEST_P(DropDown, SurvivesBeingOpenedAgainWhileItOpens) {
    for (const bool closesAgain : {false, true}) {
        Link();
        bool nested = false;
        list->On("DropDown", [&](const FiredEvent&) {
            // Opening the list from inside its own event fires the event again. The flag lets that
            // inner call return at once, otherwise the handler would go on calling itself.
            if (std::exchange(nested, true)) return;
            list->Put("DroppedDown", false);
            grid->Put("DroppedDown", true);
            if (closesAgain) list->Put("DroppedDown", false);
        });
        Open();
        ASSERT_EQ(IsOpen(), !closesAgain);
        if (closesAgain) Open();
        // The row below the current one is clicked, which leads from Banana to Blackberry. This
        // proves that the list still works after the nested opening.
        user::Click(ListRow(list->Get("Row").Int() + 1));
        EXPECT_EQ(CellText(), "Blackberry");
        // Both controls go at the end of a round, because the next round links a new pair.
        grid->Release();
        list->Release();
    }
}

TEST_P(DropDown, ScrollsByTheWheelOverItAndTakesAPressOnItsFrame) {
    Link();
    Open();
    const int top = list->Get("Row").Int();
    ListWindow().Send(WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA));
    // Scrolling down moves the current row towards the top of the view, so its Row becomes
    // smaller.
    EXPECT_LT(list->Get("Row").Int(), top);

    const Spot row = ListRow(4);
    // The press is sent to the frame as a non-client message, whose point is given in screen
    // coordinates. The list has to find its fourth row from that.
    Frame().Send(WM_NCLBUTTONDOWN, HTCLIENT, PackPoint(row.window.ToScreen(row.point)));
    user::Pump();
    EXPECT_EQ(list->Get("Row"), 4);
}

TEST_P(DropDown, LeavesPositioningToTheHostOnRequest) {
    Link({{"ListAutoPosition", false}});
    Open();
    user::Type("K");
    // The events carry the text to look for, first that of the cell and then what was typed. Since
    // no handler moves the list, it stays on Apple.
    EXPECT_EQ(list->Events().Take(), (Texts{"DropDown", R"(PositionList("Banana"))", R"(PositionList("K"))"}));
    EXPECT_EQ(CurrentName(), "Apple");
}

TEST_P(DropDown, ChoosesNothingWhenTheMouseIsTakenAwayDuringAPress) {
    Link();
    Open();
    user::MouseDown(ListRow(5));
    // Losing the capture ends the press, so letting the button go over the same row must not count
    // as a click.
    WindowRef::ReleaseMouse();
    user::MouseUp(ListRow(5));
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ(CellText(), "Banana");
}

TEST_P(DropDown, IsAsWideAsItsColumnsOrItselfOrAsItIsTold) {
    Link();
    // Escape closes the list again after measuring, so the next call opens it with the settings
    // made in between.
    const auto width = [&] {
        Open();
        const int shown = Width(Frame().ScreenRect());
        user::Press(VK_ESCAPE);
        return shown;
    };
    for (const int column : {0, 1}) list->Get("Columns").Item(column).Put("Width", 70);
    // Two columns of 70 and a vertical scroll bar make up the width, give or take 2 pixels.
    // Without automatic sizing the list takes its own width of 200 until ListWidth gives another.
    EXPECT_NEAR(width(), 140 + desktop::Metric(SM_CXVSCROLL), 2);
    list->Put("ListWidthAutoSize", false);
    EXPECT_EQ(width(), 200);
    list->Put("ListWidth", 123);
    EXPECT_EQ(width(), 123);
}

TEST_P(DropDown, ReadsTheRowsItselfWhenTheSourceCannotFind) {
    Link({}, NumberedRows(1500, 2));
    // Finding in the source now fails, which forces the list to go through the 1500 rows itself.
    // The cursor is put on row 1400, so a search that merely ran on from there would miss the
    // third row.
    Table().Data().failures["Clone.FindByValues"] = kCursorFindNotSupported;
    Table().MoveTo(1400);
    EXPECT_EQ(list->Window().Send(QVM_IsTextInList, 0, ToLParam("R3C1")), 2);
    // A text counts as being in the list when it is a whole name, whatever its case: "R3C1" does,
    // "r3" as a mere beginning does not. Positioning, in contrast, accepts the beginning "r1234".
    EXPECT_EQ(list->Window().Send(QVM_IsTextInList, 0, ToLParam("r3")), 0);
    list->Window().Send(QVM_PositionToText, 0, ToLParam("r1234"));
    EXPECT_EQ(CurrentName(), "r1234c1");
}

TEST_P(DropDown, FindsAnApostropheAsAPrefixWhenTheSourceCannotFindItWhole) {
    // O'Neills stands before O'Neill and begins with the same letters, so a search by prefix meets
    // the wrong row first and has to go on to the exact one.
    Link({}, {{"1", "Adams"}, {"2", "O'Neills"}, {"3", "O'Neill"}});
    TableData& table = Table().Data();
    table.failures["Clone.FindByValues"] = E_FAIL;
    int finds = 0;
    table.onCall = [&](const std::string& name) {
        // The first find fails, and the failure is lifted when the second one begins. This stands
        // for a source that cannot take the whole text but can take a part of it.
        if (name == "Clone.FindByValues" && ++finds == 2) table.failures.clear();
    };
    EXPECT_EQ(list->Window().Send(QVM_IsTextInList, 0, ToLParam("O'Neill")), 1);
    EXPECT_EQ(CurrentName(), "O'Neill");
    // The callback refers to local variables, so it is taken off before they go out of scope.
    table.onCall = {};
}

class UnboundDropDown : public LinkedCellTest {};
INSTANTIATE_TEST_SUITE_P(, UnboundDropDown, testing::Values(RowSource::Unbound), testing::PrintToStringParamName());

TEST_P(UnboundDropDown, ASearchEndsWhenTheHostAlwaysSuppliesTheSameRow) {
    Link();
    int reads = 0;
    // The host hands out the same bookmark again and again, and "a/b" does not equal the wanted
    // "a/". The search can end early just by noticing that it gets nowhere. The limit of 100 reads
    // keeps the test from hanging if it does not notice.
    list->On("UnboundReadData", [&](const FiredEvent& event) {
        const Value buffer = event["RowBuf"];
        for (int column = 0; column < buffer.Get("ColumnCount").Int(); ++column) buffer.Put("Value", 0, column, "a/b");
        buffer.Put("Bookmark", 0, 1);
        buffer.Put("RowCount", ++reads < 100 ? 1 : 0);
    });
    EXPECT_EQ(list->Window().Send(QVM_IsTextInList, 0, ToLParam("a/")), 0);
    EXPECT_LT(reads, 10);
}

// Names this long lie on the heap, so that a text written into a freed cell cannot go unseen.
TEST_P(UnboundDropDown, AGridReloadedWhileItReadsItsRowsShowsTheReloadedColumns) {
    Link({}, {{"103", "Bananas of the Canary Islands"}, {"113", "Melons of Cavaillon"}});
    const SavedControl saved = grid->Host().Save(Medium::Stream);
    // The list is made to forget what it has read, so that the Refresh below has to ask the host
    // for rows again.
    list->Call("ReBind");
    bool reloaded = false;
    list->On("UnboundReadData", [&](const FiredEvent& event) {
        // The grid is loaded anew in the middle of its own Refresh, on the first read alone; the
        // rows are then supplied as usual.
        if (!std::exchange(reloaded, true)) grid->Host().Load(saved);
        SupplyUnboundRows(Table().Data(), event);
    });
    grid->Call("Refresh");
    ASSERT_TRUE(reloaded);
    // A link to a window is not stored, so the reloaded grid shows the keys.
    EXPECT_EQ(Column().Get("DropDownHwnd"), 0);
    EXPECT_EQ(TextInSlot(*grid, 0, 0), "a");
    EXPECT_EQ(TextInSlot(*grid, 0, 1), "103");
}

class AddItemDropDown : public LinkedCellTest {};
INSTANTIATE_TEST_SUITE_P(, AddItemDropDown, testing::Values(RowSource::AddItem), testing::PrintToStringParamName());

// The open list stays on Banana while another row goes, and takes the row after it when Banana goes.
TEST_P(AddItemDropDown, ARemovedRowLeavesTheShownRowTheOneThatEnterStores) {
    Link();
    Open(0);
    ASSERT_EQ(CurrentName(), "Banana");
    // Whatever row is shown must have index 1, stand in place 1 and be the selected one; a
    // selection left on another row would let Enter store the wrong name.
    const auto expectCurrent = [&](const char* name) {
        EXPECT_EQ(CurrentName(), name);
        EXPECT_EQ(list->Call("AddItemRowIndex", list->Get("Bookmark")), 1);
        EXPECT_EQ(list->Get("Row"), 1);
        EXPECT_EQ(list->Get("SelBookmarks", 0).Describe(), list->Get("Bookmark").Describe());
    };

    // Banana starts at index 2. Removing row 1 moves it up to 1, and removing row 1 once more
    // takes Banana itself, so that Blackberry moves up in its place.
    list->Call("RemoveItem", 1);
    expectCurrent("Banana");
    list->Call("RemoveItem", 1);
    expectCurrent("Blackberry");
    user::Press(VK_RETURN);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(CellText(), "Blackberry");
    // Leaving the row makes the grid store it, and what is stored is the key 104 and not the name.
    user::Press(VK_DOWN);
    EXPECT_EQ(StoredKey(0), "104");
}

// Rows added above it, at once or while Redraw is off, leave the open list on Banana, which Enter then stores.
TEST_P(AddItemDropDown, AnAddedRowLeavesTheShownRowTheOneThatEnterStores) {
    for (const bool withoutRedraw : {false, true}) {
        Link();
        Open(0);
        ASSERT_EQ(CurrentName(), "Banana");
        if (withoutRedraw) list->Put("Redraw", false);
        // A tab separates key and name. The new row goes to the top and pushes Banana from index 2
        // to 3, where its bookmark must still lead.
        list->Call("AddItem", "100\tAlmond", 0);
        if (withoutRedraw) list->Put("Redraw", true);
        EXPECT_EQ(CurrentName(), "Banana") << withoutRedraw;
        EXPECT_EQ(list->Call("AddItemRowIndex", list->Get("Bookmark")), 3);
        EXPECT_EQ(list->Get("SelBookmarks", 0).Describe(), list->Get("Bookmark").Describe());
        user::Press(VK_RETURN);
        EXPECT_FALSE(IsOpen());
        EXPECT_EQ(CellText(), "Banana") << withoutRedraw;
        user::Press(VK_DOWN);
        EXPECT_EQ(StoredKey(0), "103") << withoutRedraw;
        grid->Release();
        list->Release();
    }
}

class ScannedDropDown : public LinkedCellTest {};
INSTANTIATE_TEST_SUITE_P(, ScannedDropDown, testing::Values(RowSource::CursorByBookmark),
                         testing::PrintToStringParamName());

TEST_P(ScannedDropDown, EscapeStopsASearchAfterItsFirstBlock) {
    Link({}, NumberedRows(300, 2));
    devices::HoldModifier(VK_ESCAPE, true);
    // Escape is down from the start, yet the first block is still read to its end: r99c1 is found
    // in it, and r100c1, which comes after it, is reported as not in the list.
    EXPECT_EQ(list->Window().Send(QVM_IsTextInList, 0, ToLParam("r99c1")), 2);
    EXPECT_EQ(list->Window().Send(QVM_IsTextInList, 0, ToLParam("r100c1")), 0);
    // The key is let go so that later tests do not find it held down.
    devices::HoldModifier(VK_ESCAPE, false);
}

TEST_P(DropDown, RemembersATranslationUntilItsRowChanges) {
    Link();
    const auto nameOf = [&](const char* key) {
        // The record may lie on the stack because Send returns after the message has been handled,
        // with the answer written into it.
        TextLookup lookup{.input = key};
        list->Window().Send(QVM_ValueToDisplayText, 0, ToLParam(&lookup));
        return lookup.output;
    };
    // The field need not have a column.
    list->Get("Columns").Call("Remove", 1);
    EXPECT_EQ(nameOf("108"), "Fig");
    // The record of calls is cleared between two equal questions, so its being empty afterwards
    // means that the second answer did not touch the source.
    Table().Data().calls.clear();
    EXPECT_EQ(nameOf("108"), "Fig");
    EXPECT_TRUE(Table().Data().calls.empty());
    // Keys start at 101, so 108 is in row 7. Changing its name must drop the remembered "Fig".
    Table().Change(7, 1, "Guava");
    EXPECT_EQ(nameOf("108"), "Guava");
}

// A long text comes with a status, so the fields after it do not lie where a row of plain texts has them.
TEST_P(DropDown, TranslatesAKeyPastALongTextInTheSameRow) {
    Link({{"DataFieldToDisplay", "Column 2"}}, {{"101", "first note", "Apple"}, {"102", "second note", "Banana"}});
    Table().Data().fields[1].maxLength = 2000;
    // The table is bound again so that the list takes note of the new length of the field.
    Table().Bind(*list);
    user::Pump();
    ASSERT_EQ(list->Get("Columns").Get("Count"), 3);
    TextLookup lookup{.input = "102"};
    list->Window().Send(QVM_ValueToDisplayText, 0, ToLParam(&lookup));
    EXPECT_EQ(lookup.output, "Banana");
}

// Both keys read Smith. Storing row 1 after an edit in its other column must not look the name up
// again, which would find 103 and overwrite 113.
TEST_P(DropDown, AnEditElsewhereInTheRowKeepsAKeyWhoseNameRepeats) {
    Link({}, {{"103", "Smith"}, {"113", "Smith"}});
    EnterCell(1);
    user::Click(CellSpot(*grid, 1, 0));
    user::Type("x");
    user::Press(VK_UP);
    EXPECT_EQ(StoredKey(1), "113");
}

TEST_P(DropDown, RefusesWrongItemCounts) {
    Link({{"MinDropDownItems", 5}});
    // The counts 101 and 0 lie outside what is allowed at all and share one error. A maximum of 4
    // is below the minimum of 5, and a minimum of 9 is above the maximum in force; these two have
    // an error each.
    const std::tuple<const char*, int, int> cases[] = {{"MaxDropDownItems", 101, 30426},
                                                       {"MinDropDownItems", 0, 30426},
                                                       {"MaxDropDownItems", 4, 30427},
                                                       {"MinDropDownItems", 9, 30428}};
    for (const auto& [name, count, error] : cases) {
        EXPECT_EQ(ErrorOf([&, name = name, count = count] { list->Put(name, count); }), error);
    }
}

TEST_P(DropDown, OffersTheFieldsToAPropertyBrowser) {
    Link();
    // A linked list offers its two fields, whereas a list being designed without a source offers a
    // text that says so.
    const auto choices = list->Host().PredefinedChoices(302);
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(choices[1].second, "Column 1");

    Form designer({.designMode = true});
    HostedControl& designed = designer.Add(ControlType::DropDown);
    EXPECT_EQ(designed.Host().PredefinedChoices(36).at(0).first, "No Valid DataSource");
    EXPECT_EQ(ErrorOf([&] { designed.Get("DroppedDown"); }), 394);
    EXPECT_EQ(designed.Window().Send(CB_SHOWDROPDOWN, TRUE), kDropDownHandled);

    std::map<int, std::vector<DISPID>> categories;
    // The ids are not those of the combo: here 36 and 302, whose choices were asked for above,
    // both belong to category -7.
    for (DISPID id = -520; id <= 1010; ++id) {
        int category = 0;
        if (designed.As<ICategorizeProperties>()->MapPropertyToCategory(id, &category) == S_OK) {
            categories[category].push_back(id);
        }
    }
    const std::map<int, std::vector<DISPID>> expected{
        {-5, {-513, -501, 1,  2,  3,  4,  5,  6,  7,  8,  11, 12, 13,  15, 16,
              19,   22,   25, 27, 29, 31, 39, 40, 41, 46, 47, 51, 300, 301}},
        {-3, {-512, 14, 17, 18}},
        {-6, {37, 38, 45}},
        {-7, {9, 10, 28, 32, 36, 43, 44, 302, 1005, 1006}},
    };
    EXPECT_EQ(categories, expected);
}

TEST(ListsInABrowser, WriteNoLayoutFile) {
    Form page({.browser = FormOptions::Browser::Document});
    // On a page in a browser, both kinds of list refuse to save a layout with an error of its own.
    for (const ControlType type : {ControlType::Combo, ControlType::DropDown}) {
        EXPECT_EQ(ErrorOf([&] { page.Add(type).Call("SaveLayout", "missing/layout", 2); }), 30453);
    }
}

TEST(ListsInABrowser, TheFrameOutlastsTheClickThatClosesTheDropDown) {
    user::Reset();
    Form page({.browser = FormOptions::Browser::Document});
    HostedControl& list =
        page.AddDesigned(ControlType::DropDown, {{"DataMode", 2}, {"Cols", 1}, {"DataFieldList", "Column 0"}});
    list.Call("AddItem", "Apple");
    HostedControl& grid = AddFilledGrid(page, 1, 1);
    grid.Get("Columns").Item(0).Put("DropDownHwnd", list.Get("hWnd"));
    user::Click(CellSpot(grid, 0, 0));
    user::Press(VK_DOWN, kAlt);

    // The frame is looked up while the list is open, because the handler and the last check need
    // to know whether this very window is still there.
    const WindowRef frame = desktop::FindTopLevelWindow("QVDropDownWndClass", "QVDropDownFrame");
    // CloseUp comes while the frame's child is still handling the click. The frame may be hidden
    // by then but must still exist; it is gone once the click is done.
    list.On("CloseUp", [&](const FiredEvent&) { EXPECT_TRUE(frame.Exists() && !frame.IsVisible()); });
    // The point lies 5 pixels below the top of the first row, so the click chooses Apple and
    // closes the list.
    user::Click({frame.Child(100), {20, list.Call("RowTop", 0).Int() + 5}});
    EXPECT_EQ(list.Events().Count("CloseUp"), 1);
    EXPECT_FALSE(frame.Exists());
}

TEST(DropDownPersistence, KeepsTheListProperties) {
    const Properties properties = {{"DataFieldList", "Id"},
                                   {"DataFieldToDisplay", "Name"},
                                   {"ListAutoValidate", false},
                                   {"ListAutoPosition", false},
                                   {"ListWidthAutoSize", false},
                                   {"MaxDropDownItems", 12},
                                   {"MinDropDownItems", 3},
                                   {"ListWidth", 96},
                                   {"ScrollBars", 2}};
    for (const Medium medium : {Medium::Stream, Medium::Bag}) {
        // A new form for each medium keeps the second round from finding anything that the first
        // one loaded.
        Form form;
        const auto design = [&](HostedControl& designed) {
            for (const auto& [name, value] : properties) designed.Put(name, value);
        };
        const HostedControl& loaded = form.Load(ControlType::DropDown, Design(ControlType::DropDown, design, medium));
        for (const auto& [name, value] : properties) EXPECT_EQ(loaded.Get(name), value) << name;
    }
}

}  // namespace
}  // namespace lattix::test
