#include <utility>

#include "common/messages.h"
#include "resources/enumerations.h"
#include "support/grid_fixture.h"

namespace lattix::test {
namespace {

struct Key {
    int code;
    int modifiers = 0;
};

class Keyboard : public GridTest {
protected:
    void Start(int rows = 4, int columns = 3, const Properties& properties = {}) {
        MakeGrid(rows, columns, properties).Focus();
        Grid().Events().Ignore({"KeyDown", "KeyPress", "KeyUp", "RowLoaded"});
        GoTo(0, 0);
    }

    void GoTo(int slot, int column) {
        Grid().Put("Row", slot);
        Grid().Put("Col", column);
        user::Pump();
        Grid().Events().Clear();
    }

    // The name of the current cell, with column -1 when there is none.
    std::string Current() const {
        return CellName(Grid().Call("AddItemRowIndex", Grid().Get("Bookmark")).Int(), Grid().Get("Col").Int());
    }
    int SelectedCount() const { return Grid().Get("SelBookmarks").Get("Count").Int(); }
    int Caret() const { return HIWORD(Editor().Send(EM_GETSEL)); }

    void MakeCheckBox(int column) {
        Column(column).Put("Style", CellStyle::CheckBox);
        GoTo(0, column);
    }
};

TEST_F(Keyboard, EachKeyLeadsToItsCell) {
    const struct {
        int row, column;
        Key key;
        const char* result;
        RowNavigation locks = RowNavigation::Full;
    } kCases[] = {
        {1, 1, {VK_RIGHT}, "r1c2"},
        {1, 1, {VK_LEFT}, "r1c0"},
        {1, 1, {VK_UP}, "r0c1"},
        {1, 1, {VK_DOWN}, "r2c1"},
        {1, 2, {VK_RIGHT}, "r2c0"},
        {1, 0, {VK_LEFT}, "r0c2"},
        {1, 2, {VK_TAB}, "r2c0"},
        {1, 0, {VK_TAB, kShift}, "r0c2"},
        {1, 1, {VK_HOME}, "r1c0"},
        {1, 1, {VK_END}, "r1c2"},
        {2, 1, {VK_HOME, kCtrl}, "r0c0"},
        {1, 1, {VK_END, kCtrl}, "r3c2"},
        {1, 1, {VK_NEXT}, "r3c1"},
        {2, 1, {VK_PRIOR}, "r0c1"},
        {0, 0, {VK_LEFT}, "r0c0"},
        {0, 1, {VK_UP}, "r0c1"},
        {3, 1, {VK_DOWN}, "r3c1"},
        {3, 2, {VK_RIGHT}, "r3c2"},
        {1, 2, {VK_RIGHT}, "r1c2", RowNavigation::LRLock},
        {1, 2, {VK_TAB}, "r2c0", RowNavigation::AllLock},
        {1, 1, {VK_DOWN}, "r1c1", RowNavigation::UDLock},
    };
    Start();
    for (const auto& [row, column, key, result, locks] : kCases) {
        SCOPED_TRACE("key " + std::to_string(key.code) + " in " + CellName(row, column));
        Grid().Put("RowNavigation", locks);
        GoTo(row, column);
        Editor().Send(EM_SETSEL, 0, -1);
        user::Press(key.code, key.modifiers);
        EXPECT_EQ(Current(), result);
        EXPECT_EQ(Editor().Text(), result);
        EXPECT_TRUE(Editor().HasFocus());
    }
}

// A column too narrow to show the editor still has one, which scrolling to another row must not leave with the text
// of the row that it came from. How far a page goes rests on the system's metrics, so the texts are judged against the
// row reached.
TEST_F(Keyboard, AnEditorOutOfSightGetsTheTextOfTheRowThatTheKeysReach) {
    const struct {
        int slot;
        Key key;
    } kCases[] = {{0, {VK_UP}}, {0, {VK_PRIOR}}, {9, {VK_NEXT}}};
    Start(30, 3);
    Column(1).Put("Width", 0);
    for (const auto& [slot, key] : kCases) {
        SCOPED_TRACE("key " + std::to_string(key.code));
        Grid().Put("FirstRow", Grid().Call("AddItemBookmark", 12));
        GoTo(slot, 1);
        const std::string left = Current();
        user::Press(key.code, key.modifiers);
        const std::string reached = Current();
        EXPECT_NE(reached, left);
        EXPECT_EQ(Editor().Text(), reached);
        EXPECT_EQ(Column(1).Get("Text").Text(), reached);
        EXPECT_EQ(TextInSlot(Grid(), Grid().Get("Row").Int(), 1), reached);
    }
}

TEST_F(Keyboard, KeysScrollThroughAllRowsAndPageDownStopsBeforeTheAddNewRow) {
    Start(30, 3, {{"AllowAddNew", true}});
    for (int row = 1; row < 15; ++row) {
        user::Press(VK_DOWN);
        ASSERT_EQ(Editor().Text(), CellName(row, 0));
    }
    for (int press = 0; press < 4; ++press) user::Press(VK_NEXT);
    EXPECT_EQ(Current(), "r29c0");

    // From a row that is scrolled out of sight.
    Grid().Call("Scroll", 0, -100);
    user::Press(VK_UP);
    EXPECT_EQ(Current(), "r28c0");
    Grid().Call("Scroll", 0, -100);
    user::Press(VK_TAB, kShift);
    EXPECT_EQ(Current(), "r27c2");
}

TEST_F(Keyboard, TheEditorKeepsAnArrowWhileTheCaretCanMove) {
    Start();
    GoTo(1, 1);
    Editor().Send(EM_SETSEL, 2, 2);
    user::Press(VK_RIGHT);
    EXPECT_EQ(Current(), "r1c2") << "the first key leaves whatever the caret does";

    user::Press(VK_F2);
    user::Press(VK_RIGHT);
    EXPECT_EQ(Caret(), 1);
    user::Press(VK_END);
    EXPECT_EQ(Caret(), 4);
    user::Press(VK_HOME);
    EXPECT_EQ(Current(), "r1c2");

    Grid().Put("CellNavigation", CellNavigation::Edit);
    user::Press(VK_LEFT);
    EXPECT_EQ(Current(), "r1c1");
    user::Press(VK_LEFT);
    EXPECT_EQ(Current(), "r1c1");
}

TEST_F(Keyboard, HiddenAndLockedColumnsArePassedOverUnlessTheyHaveAButton) {
    Start(4, 5);
    Column(1).Put("Visible", false);
    Column(2).Put("Locked", true);
    Column(3).Put("Locked", true);
    Column(3).Put("Style", CellStyle::EditButton);
    GoTo(0, 0);
    user::Press(VK_TAB);
    EXPECT_EQ(Current(), "r0c3");
    user::Press(VK_F4);
    EXPECT_EQ(Grid().Events().Count("BtnClick"), 1);

    Column(0).Put("Locked", true);
    GoTo(0, 4);
    const Value leftRow = Grid().Get("Bookmark");
    user::Press(VK_TAB);
    EXPECT_EQ(Current(), "r1c3");
    EXPECT_EQ(Grid().Events().Take().back(), "RowColChange(" + leftRow.Describe() + ", 4)");
}

// Whether a column can be entered is judged once the host has heard of the move onto it.
TEST_F(Keyboard, HomeAndEndGoOnPastAColumnThatTheHostLocksOnTheWay) {
    Start(4, 4);
    const struct {
        int key, from, locked;
        const char* result;
    } kCases[] = {{VK_HOME, 2, 0, "r1c1"}, {VK_END, 1, 3, "r1c2"}};
    for (const auto& [key, from, locked, result] : kCases) {
        GoTo(1, from);
        Grid().On("BeforeRowColChange",
                  [&, locked = locked](const FiredEvent&) { Column(locked).Put("Locked", true); });
        Editor().Send(EM_SETSEL, 0, -1);
        user::Press(key);
        EXPECT_EQ(Current(), result);
        Grid().On("BeforeRowColChange", {});
        Column(locked).Put("Locked", false);
    }
}

TEST_F(Keyboard, ScrolledOutGroupsArePassedOverBesideFrozenOnes) {
    Start(4, 9, {{"SplitterVisible", true}});
    Grid().Put("SplitterPos", 1);
    Grid().Call("Scroll", 2, 0);
    GoTo(1, 0);
    user::Press(VK_TAB);
    EXPECT_EQ(Current(), "r1c3");
    user::Press(VK_HOME);
    EXPECT_EQ(Current(), "r1c0");
    user::Press(VK_LEFT);
    EXPECT_EQ(Current(), "r0c8");
}

TEST_F(Keyboard, AWrapIsOneMoveThatTheHostMayRefuse) {
    Start();
    GoTo(0, 2);
    const Value leftRow = Grid().Get("Bookmark");
    user::Press(VK_RIGHT);
    EXPECT_EQ(Grid().Events().Take(), (Texts{"BeforeRowColChange(0)", "RowColChange(" + leftRow.Describe() + ", 2)"}));

    Grid().On("BeforeRowColChange", [](const FiredEvent& event) { event.Cancel(); });
    user::Press(VK_LEFT);
    user::Press(VK_END, kCtrl);
    EXPECT_EQ(Current(), "r1c0");

    Grid().On("BeforeRowColChange", {});
    Grid().On("BeforeUpdate", [](const FiredEvent& event) { event.Cancel(); });
    user::Type("x");
    user::Press(VK_TAB, kShift);
    EXPECT_EQ(Current(), "r1c0");
    EXPECT_EQ(Grid().Events().Count("RowColChange"), 0);
    user::Press(VK_TAB);
    EXPECT_EQ(Grid().Events().Count("RowColChange"), 1);
}

TEST_F(Keyboard, CtrlEndAmongLockedColumnsStillAnnouncesThisMoveAndTheNext) {
    Start();
    for (int column = 0; column < 3; ++column) Column(column).Put("Locked", true);
    Editor().Send(EM_SETSEL, 0, -1);
    user::Press(VK_END, kCtrl);
    EXPECT_EQ(Current(), "r3c-1");
    EXPECT_EQ(Grid().Events().Count("RowColChange"), 1);
    user::Press(VK_UP);
    EXPECT_EQ(Grid().Events().Count("RowColChange"), 2);
}

TEST_F(Keyboard, TabEntersTheFirstCellAndLeavesTheLastOnce) {
    Start();
    user::Click(Selector(3));
    user::Press(VK_TAB);
    EXPECT_EQ(Current(), "r3c0");

    int tabsForContainer = 0;
    const MessageFilter counter([&](MSG& message) {
        tabsForContainer += message.message == WM_KEYDOWN && message.hwnd == Grid().Window().Handle();
        return false;
    });
    GoTo(3, 2);
    user::Press(VK_TAB);
    user::Press(VK_TAB);
    EXPECT_EQ(tabsForContainer, 1);
}

// The host hears of every locked column on the way, as it does for Home.
TEST_F(Keyboard, TabIntoARowGoesThroughItsLockedColumnsLikeHome) {
    Start(4, 8);
    for (int column = 0; column < 5; ++column) Column(column).Put("Locked", true);
    const auto enterRowWith = [&](int key) {
        user::Click(Selector(1));
        const Value row = Grid().Get("Bookmark");
        Grid().Put("LeftCol", 0);
        user::Pump();
        Grid().Events().Clear();
        user::Press(key);
        EXPECT_EQ(Current(), "r1c5") << key;
        EXPECT_EQ(Grid().Get("LeftCol"), 2) << key;
        EXPECT_EQ(Grid().Events().Count("BeforeRowColChange"), 6) << key;
        EXPECT_EQ(Grid().Events().Take().back(), "RowColChange(" + row.Describe() + ", 4)") << key;
    };
    enterRowWith(VK_HOME);
    enterRowWith(VK_TAB);

    for (int column = 5; column < 8; ++column) Column(column).Put("Locked", true);
    user::Click(Selector(2));
    user::Press(VK_TAB);
    EXPECT_EQ(Current(), "r2c-1");
}

TEST_F(Keyboard, WithoutEditingASingleSelectionFollowsTheRow) {
    Start(4, 3, {{"AllowUpdate", false}, {"SelectByCell", true}, {"SelectTypeRow", SelectionType::SingleSelect}});
    for (const Key key : {Key{VK_DOWN}, Key{VK_NEXT}, Key{VK_UP}, Key{VK_HOME, kCtrl}}) {
        user::Press(key.code, key.modifiers);
        EXPECT_EQ(SelectedCount(), 1);
        EXPECT_EQ(Grid().Get("SelBookmarks").Item(0), Grid().Get("Bookmark"));
    }
    const Value selected = Grid().Get("Bookmark");
    Grid().On("SelChange", [](const FiredEvent& event) { event.Cancel(); });
    user::Press(VK_NEXT);
    EXPECT_EQ(Grid().Get("SelBookmarks").Item(0), selected);
}

TEST_F(Keyboard, SpaceSelectsRowsUpToTheLimit) {
    Start(4, 3, {{"AllowUpdate", false}, {"MaxSelectedRows", 2}});
    const struct {
        SelectionType type;
        int afterThreeRows, afterSpaceOnTheFirst;
    } kCases[] = {{SelectionType::None, 0, 0},
                  {SelectionType::SingleSelect, 1, 1},
                  {SelectionType::MultiSelect, 2, 1},
                  {SelectionType::MultiSelectRange, 1, 1}};
    for (const auto& [type, afterThreeRows, afterSpaceOnTheFirst] : kCases) {
        Grid().Put("SelectTypeRow", type);
        for (int row = 0; row < 3; ++row) {
            Grid().Put("Row", row);
            user::Press(VK_SPACE);
        }
        EXPECT_EQ(SelectedCount(), afterThreeRows);
        Grid().Put("Row", 0);
        user::Press(VK_SPACE);
        EXPECT_EQ(SelectedCount(), afterSpaceOnTheFirst);
    }
}

TEST_F(Keyboard, DeleteTakesSelectedRowsBeforeText) {
    Start(4, 3, {{"AllowDelete", true}});
    for (const Key key : {Key{VK_DELETE}, Key{'X', kCtrl}}) {
        Editor().Send(EM_SETSEL, 0, -1);
        Grid().On("BeforeDelete", [](const FiredEvent& event) { event.Set("DispPromptMsg", 0); });
        Grid().Get("SelBookmarks").Call("Add", Grid().Get("Bookmark"));
        user::Press(key.code, key.modifiers);
        GoTo(0, 0);
    }
    EXPECT_EQ(Grid().Get("Rows"), 2);
    EXPECT_EQ(Editor().Text(), "r2c0");

    Editor().Send(EM_SETSEL, 0, 1);
    user::Press(VK_DELETE);
    EXPECT_EQ(Editor().Text(), "2c0");
}

TEST_F(Keyboard, EscapeTwiceRestoresTheRow) {
    Start();
    Editor().Send(EM_SETSEL, 0, -1);
    user::Type("one\ttwo");
    user::Press(VK_ESCAPE);
    EXPECT_EQ(Editor().Text(), "r0c1");
    EXPECT_EQ(Column(0).Get("Text"), "one");

    user::Press(VK_ESCAPE);
    EXPECT_EQ(Column(0).Get("Text"), "r0c0");
    EXPECT_EQ(Grid().Get("RowChanged"), false);
    user::Press(VK_DOWN);
    EXPECT_EQ(Grid().Events().Count("BeforeUpdate"), 0);
}

TEST_F(Keyboard, EscapeGivesUpANewRow) {
    Start(2, 3, {{"AllowAddNew", true}});
    user::Press(VK_DOWN);
    user::Press(VK_DOWN);
    user::Type("new\x1B\x1B");
    user::Press(VK_UP);
    EXPECT_EQ(Grid().Get("Rows"), 2);
    EXPECT_EQ(Grid().Events().Count("AfterInsert"), 0);
}

// Two changed cells, so that the first Esc leaves the row changed and the second one gives it up. The grid stays on
// the add-new row, which the new row has become again.
TEST_F(Keyboard, EscapeGivesUpANewRowThatTheHostWillNotLetGo) {
    Start(2, 3, {{"AllowAddNew", true}});
    GoTo(2, 0);
    user::Type("new\ttwo");
    Grid().On("BeforeRowColChange", [](const FiredEvent& event) { event.Cancel(); });
    user::Press(VK_ESCAPE);
    user::Press(VK_ESCAPE);
    EXPECT_EQ(Grid().Get("RowChanged"), false);
    EXPECT_EQ(Grid().Get("Rows"), 2);
    EXPECT_EQ(Editor().Text(), Column(1).Get("Text").Text());
    EXPECT_EQ(Grid().Get("Row"), 2);
    EXPECT_EQ(Grid().Get("Col"), 1);
    EXPECT_EQ(Column(0).Get("Text").Text() + "|" + Column(1).Get("Text").Text(), "|");
}

TEST_F(Keyboard, EscapeRestoresACellThatCouldNotBeWritten) {
    Start(0);
    for (int row = 0; row < 2; ++row) Grid().Call("AddItem", "1\tb\tc");
    Column(0).Put("DataType", int{VT_I4});
    GoTo(0, 0);
    Editor().Send(EM_SETSEL, 0, -1);
    user::Type("x");
    user::Press(VK_DOWN);
    ASSERT_EQ(Grid().Events().Count("UpdateError"), 1);
    user::Press(VK_ESCAPE);
    EXPECT_EQ(Editor().Text(), "1");
    user::Press(VK_DOWN);
    EXPECT_EQ(TextInSlot(Grid(), 0, 0), "1");
}

TEST_F(Keyboard, EnterIsTypedOnlyIntoText) {
    Start(4, 3, {{"MultiLine", true}});
    Column(1).Put("DataType", int{VT_I4});
    GoTo(0, 1);
    user::Type("\r");
    EXPECT_EQ(Editor().Text(), "r0c1");

    user::Press(VK_HOME);
    user::Press(VK_TAB, kShift);
    user::Type("a\rb");
    EXPECT_EQ(Editor().Text(), "a\r\nb");
    user::Press(VK_UP);
    EXPECT_EQ(Caret(), 1);
}

TEST_F(Keyboard, EscapeInAValueListPutsTheTextBackAndEnterKeepsTheChoice) {
    Start();
    Column(0).Put("Style", CellStyle::ComboBox);
    for (const char* entry : {"r0c0", "other"}) Column(0).Call("AddItem", entry);
    GoTo(0, 1);
    GoTo(0, 0);
    for (const int closingKey : {VK_ESCAPE, VK_RETURN}) {
        user::Press(VK_DOWN, kAlt);
        user::Press(VK_DOWN);
        EXPECT_EQ(Editor().Text(), "other");
        user::Press(closingKey);
        EXPECT_EQ(Grid().Get("ComboDroppedDown"), false);
        EXPECT_EQ(Editor().Text(), closingKey == VK_ESCAPE ? "r0c0" : "other");
    }
}

TEST_F(Keyboard, SpaceTogglesACheckBoxWhenItIsReleased) {
    Start();
    MakeCheckBox(1);
    user::KeyDown(VK_SPACE);
    EXPECT_EQ(Grid().Events().Count("Change"), 0);
    user::KeyUp(VK_SPACE);
    EXPECT_EQ(Grid().Events().Count("Change"), 1);
    user::Press(VK_DOWN);
    EXPECT_EQ(TextInSlot(Grid(), 0, 1), "-1");

    user::Press(VK_UP);
    Column(1).Put("Locked", true);
    user::Press(VK_SPACE);
    EXPECT_EQ(Grid().Get("RowChanged"), false);
}

TEST_F(Keyboard, LeavingAPressedCheckBoxEditsNeitherCell) {
    Start(0);
    for (int row = 0; row < 2; ++row) Grid().Call("AddItem", "a\t0\t-10");
    for (const int key : {VK_TAB, VK_DOWN}) {
        MakeCheckBox(1);
        user::KeyDown(VK_SPACE);
        user::Press(key);
        user::KeyUp(VK_SPACE);
        EXPECT_EQ(Grid().Events().Count("Change"), 0);
        EXPECT_EQ(Column(2).Get("Text"), "-10");
        GoTo(0, 0);
        EXPECT_EQ(Column(1).Get("Text"), "0");
    }
}

TEST_F(Keyboard, HandlersMayRemoveColumnsOrReleaseTheControl) {
    for (const Key key : {Key{VK_TAB}, Key{VK_HOME, kCtrl}, Key{VK_DOWN}, Key{VK_NEXT}, Key{VK_ESCAPE}}) {
        for (const bool release : {false, true}) {
            Start();
            GoTo(1, 2);
            user::Type("x");
            Editor().Send(EM_SETSEL, 0, -1);
            Grid().On(key.code == VK_ESCAPE ? "Change" : "BeforeRowColChange", [&](const FiredEvent&) {
                release ? Grid().Release() : void(Grid().Get("Columns").Call("RemoveAll"));
            });
            user::Press(key.code, key.modifiers);
            Grid().Release();
        }
    }
}

// Stands where a drop-down control would, and notes what the grid asks of it.
class LinkedList : public lattix::Window {
public:
    explicit LinkedList(WindowRef parent) {
        RegisterWindowClass("LinkedList", 0);
        Create({.className = "LinkedList", .style = WS_CHILD, .parent = parent});
    }

    bool autoPosition = true;
    Texts heard;

private:
    LRESULT HandleMessage(const Message& message) override {
        const auto text = [&] { return std::string(FromLParam<const char>(message.lParam)); };
        switch (message.id) {
            case QVM_GetListAutoPosition: return autoPosition;
            case QVM_ValidateText: return TRUE;
            case QVM_PositionToText: heard.push_back((message.wParam ? "find locked " : "find ") + text()); return 0;
            case QVM_FirePositionList: heard.push_back("ask host " + text()); return 0;
            case WM_KEYDOWN: heard.push_back("key " + std::to_string(message.wParam)); return 0;
            case CB_SHOWDROPDOWN:
                heard.push_back(message.wParam ? "open" : "close");
                if (message.wParam) grid_ = FromLParam<QV_DROPDOWN_REQUEST>(message.lParam)->pGridWnd->Handle();
                grid_.Send(QVM_SetDropDownOpen, message.wParam);
                return kDropDownHandled;
            default: return Default();
        }
    }

    WindowRef grid_;
};

TEST_F(Keyboard, ALinkedDropDownFollowsTheKeys) {
    Start();
    LinkedList list(form_.Window());
    Column(1).Put("DropDownHwnd", static_cast<int>(reinterpret_cast<intptr_t>(list.Handle())));
    user::Type("\ta");
    user::Press(VK_F4);
    Editor().Send(EM_SETSEL, 1, 1);
    user::Type("b");
    user::Press(VK_DOWN);
    user::Press(VK_MENU, kAlt);
    user::Press(VK_DOWN, kAlt);
    EXPECT_EQ(std::exchange(list.heard, {}), (Texts{"open", "find ab", "key 40", "close"}));

    user::Press(VK_DOWN);
    Column(1).Put("Locked", true);
    user::Type("c");
    list.autoPosition = false;
    user::Type("d");
    EXPECT_EQ(list.heard, (Texts{"find locked c", "ask host d"}));
}

}  // namespace
}  // namespace lattix::test
