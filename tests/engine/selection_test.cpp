#include "support/devices.h"
#include "support/grid_fixture.h"

namespace lattix::test {
namespace {

using Numbers = std::vector<int>;

constexpr int kNone = 0, kSingle = 1, kMulti = 2, kRange = 3;

class SelectionTest : public GridTest {
protected:
    Value Selected() const { return Grid().Get("SelBookmarks"); }
    Value BookmarkOf(int row) const { return Grid().Call("AddItemBookmark", row); }
    void ClickRow(int slot, int modifiers = 0) const { user::Click(Selector(slot), Button::Left, modifiers); }

    // Left of the middle, clear of the swap button.
    static void ClickHeading(Spot spot, int modifiers = 0) {
        spot.point.x -= 10;
        user::Click(spot, Button::Left, modifiers);
    }

    Numbers SelectedRows() const {
        Numbers rows;
        for (int index = 0; index < Selected().Get("Count").Int(); ++index) {
            rows.push_back(Grid().Call("AddItemRowIndex", Selected().Item(index)).Int());
        }
        return rows;
    }

    Numbers SelectedOf(const char* collection) const {
        const Value items = Grid().Get(collection);
        Numbers selected;
        for (int index = 0; index < items.Get("Count").Int(); ++index) {
            if (items.Item(index).Get("Selected").Bool()) selected.push_back(index);
        }
        return selected;
    }
};

TEST_F(SelectionTest, TheCollectionKeepsEachBookmarkOnceInTheOrderOfAdding) {
    MakeGrid(200, 2, {{"MaxSelectedRows", 2}});
    for (const int row : {150, 3, 150, 0, 7}) Selected().Call("Add", BookmarkOf(row));
    for (const Value& nothing : {Value(), Value(Variant::Null())}) Selected().Call("Add", nothing);
    EXPECT_EQ(SelectedRows(), (Numbers{150, 3, 0, 7}));
    EXPECT_EQ(Grid().Get("SelBookmarks", 1), BookmarkOf(3));
    EXPECT_EQ(Selected().Item(0.8), BookmarkOf(3));

    for (const Value& index : {Value(-1), Value(4), Value("1")}) {
        EXPECT_EQ(Selected().Item(index).Type(), VT_EMPTY);
        Selected().Call("Remove", index);
    }
    Selected().Call("Remove", 1);
    EXPECT_EQ(SelectedRows(), (Numbers{150, 0, 7}));
    EXPECT_EQ(ErrorOf([&] { Selected().Put("Count", 1); }), 383);

    const auto enumerator = Selected().Call("_NewEnum").As<IEnumVARIANT>();
    Selected().Call("RemoveAll");
    EXPECT_EQ(SelectedRows(), Numbers{});
    EXPECT_EQ(enumerator->Skip(3), S_OK);
    EXPECT_EQ(enumerator->Skip(1), S_FALSE);
}

TEST_F(SelectionTest, AddObeysTheSelectionTypeAndChangingItClearsTheSelection) {
    MakeGrid();
    for (const auto& [type, expected] : {std::pair{kSingle, Numbers{2}}, {kNone, {}}, {kRange, {1, 2}}}) {
        Grid().Put("SelectTypeRow", type);
        for (const int row : {1, 2}) Selected().Call("Add", BookmarkOf(row));
        EXPECT_EQ(SelectedRows(), expected) << type;
    }
}

TEST_F(SelectionTest, TheCollectionOutlivesItsControlEmpty) {
    MakeGrid();
    const Value selected = Selected();
    const Value bookmark = BookmarkOf(1);
    selected.Call("Add", bookmark);
    Grid().Release();

    selected.Call("Add", bookmark);
    selected.Call("Remove", 0);
    EXPECT_EQ(selected.Get("Count"), 0);
    EXPECT_EQ(selected.Item(0).Type(), VT_EMPTY);
    selected.Call("RemoveAll");
    EXPECT_FALSE(selected.Call("_NewEnum").As<IUnknown>());
}

TEST_F(SelectionTest, RowClicksFollowTheSelectionType) {
    struct Click {
        int slot;
        int modifiers = 0;
    };
    const struct {
        int type;
        std::vector<Click> clicks;
        Numbers selected;
    } cases[] = {
        {kNone, {{1}}, {}},
        {kSingle, {{1}, {3}, {3}}, {3}},
        {kMulti, {{1}, {3}, {4}, {3}}, {1, 4}},
        {kRange, {{1}, {3}}, {3}},
        {kRange, {{1}, {3, kCtrl}, {4, kCtrl}, {1, kCtrl}}, {3, 4}},
        {kRange, {{3}, {5, kShift}, {1, kShift}}, {1, 2, 3}},
        {kRange, {{0}, {3, kCtrl}, {5, kCtrl | kShift}}, {0, 3, 4, 5}},
    };
    MakeGrid();
    for (const auto& each : cases) {
        Selected().Call("RemoveAll");
        Grid().Put("SelectTypeRow", each.type);
        for (const Click& click : each.clicks) ClickRow(click.slot, click.modifiers);
        EXPECT_EQ(SelectedRows(), each.selected) << "case " << &each - cases;
    }
}

TEST_F(SelectionTest, ARangeTakesInRowsThatWereNeverShown) {
    MakeGrid(300, 2, {{"SelectTypeRow", kRange}, {"MaxSelectedRows", 0}});
    Grid().Call("Scroll", 0, 100);
    ClickRow(0);
    for (const auto& [top, first, last] : {std::tuple{250, 100, 252}, {0, 2, 100}}) {
        Grid().Put("FirstRow", BookmarkOf(top));
        ClickRow(2, kShift);
        const Numbers rows = SelectedRows();
        ASSERT_EQ(std::ssize(rows), last - first + 1);
        EXPECT_EQ(rows.front(), first);
        EXPECT_EQ(rows.back(), last);

        Grid().Call("Scroll", 0, 20);
        EXPECT_EQ(Grid().Get("FirstRow"), BookmarkOf(top + 20));
    }
}

TEST_F(SelectionTest, EscapeEndsALongRangeAndKeepsTheRowsSoFar) {
    MakeGrid(300, 2, {{"SelectTypeRow", kRange}, {"MaxSelectedRows", 0}});
    ClickRow(0);
    Grid().Call("Scroll", 0, 250);
    devices::HoldModifier(VK_ESCAPE, true);
    ClickRow(2, kShift);
    devices::HoldModifier(VK_ESCAPE, false);
    EXPECT_EQ(SelectedRows(), Numbers{0});
}

TEST_F(SelectionTest, ARangeThatIsTooLargeOrCancelledLeavesTheOldSelection) {
    MakeGrid(20, 2, {{"SelectTypeRow", kRange}, {"MaxSelectedRows", 3}});
    ClickRow(1);
    ClickRow(5, kShift);
    EXPECT_EQ(boxes_.Texts(), Texts{"Record selection range too large."});
    EXPECT_EQ(SelectedRows(), Numbers{1});

    Grid().On("SelChange", [](const FiredEvent& event) { event.Cancel(); });
    ClickRow(2, kShift);
    EXPECT_EQ(SelectedRows(), Numbers{1});
    Selected().Call("Add", BookmarkOf(2));
    EXPECT_EQ(SelectedRows(), (Numbers{1, 2}));
}

// The rows selected before are those of a source that a handler has let go, and none of the next one's.
TEST_F(SelectionTest, ACancelledChangeLeavesNoSelectionOfASourceThatTheHandlerLetGo) {
    const std::tuple<const char*, Properties, std::function<void()>> gestures[] = {
        {"click", {{"SelectTypeRow", kMulti}}, [this] { ClickRow(3, kCtrl); }},
        {"space", {{"SelectTypeRow", kMulti}}, [] { user::Press(VK_SPACE); }},
        {"down",
         {{"SelectTypeRow", kSingle}, {"AllowUpdate", false}, {"SelectByCell", true}},
         [] { user::Press(VK_DOWN); }},
    };
    for (const auto& [name, properties, gesture] : gestures) {
        SCOPED_TRACE(name);
        MakeGrid(20, 2, properties);
        Selected().Call("Add", BookmarkOf(1));
        Grid().Focus();
        Grid().On("SelChange", [&](const FiredEvent& event) {
            Grid().Put("DataMode", DataMode::Unbound);
            event.Cancel();
        });
        gesture();
        ASSERT_EQ(Grid().Get("DataMode"), static_cast<int>(DataMode::Unbound));
        EXPECT_EQ(Selected().Get("Count"), 0);
    }
}

TEST_F(SelectionTest, HeadingClicksFollowTheSelectionType) {
    MakeGrid(5, 4);
    ClickHeading(Heading(0));
    ClickHeading(Heading(2));
    ClickHeading(Heading(2));
    EXPECT_EQ(SelectedOf("Columns"), Numbers{2});

    Grid().Put("SelectTypeCol", kMulti);
    for (const int column : {0, 1, 3, 1}) ClickHeading(Heading(column));
    EXPECT_EQ(SelectedOf("Columns"), (Numbers{0, 3}));

    Grid().Put("SelectTypeCol", kRange);
    ClickHeading(Heading(3));
    ClickHeading(Heading(1), kShift);
    EXPECT_EQ(SelectedOf("Columns"), (Numbers{1, 2, 3}));
}

TEST_F(SelectionTest, AGroupIsSelectedExactlyWhileAllItsColumnsAre) {
    MakeGrid(5, 3, {{"SelectTypeCol", kRange}});
    Grid().Get("Groups").Call("Add", 0);
    ClickHeading(Heading(0));
    ClickHeading(Heading(2), kShift);
    EXPECT_EQ(SelectedOf("Groups"), Numbers{0});

    Column(1).Put("Selected", false);
    EXPECT_EQ(SelectedOf("Columns"), (Numbers{0, 2}));
    EXPECT_EQ(SelectedOf("Groups"), Numbers{});

    Grid().Get("Groups").Item(0).Put("Selected", true);
    EXPECT_EQ(SelectedOf("Columns"), (Numbers{0, 1, 2}));
    ClickHeading(Heading(1));
    EXPECT_EQ(SelectedOf("Columns"), Numbers{1});
}

TEST_F(SelectionTest, SelectingRowsDeselectsColumnsAndTheOtherWayRound) {
    MakeGrid();
    Column(1).Put("Selected", true);
    EXPECT_EQ(SelectedOf("Columns"), Numbers{1});
    Selected().Call("Add", BookmarkOf(2));
    EXPECT_EQ(SelectedOf("Columns"), Numbers{});
    Column(1).Put("Selected", true);
    EXPECT_EQ(SelectedRows(), Numbers{});
    ClickRow(1);
    EXPECT_EQ(SelectedOf("Columns"), Numbers{});
}

TEST_F(SelectionTest, AKeyThatLeavesTheColumnAsksBeforeItDropsTheSelectedRows) {
    MakeGrid().Focus();
    Grid().Put("Col", 0);
    Selected().Call("Add", BookmarkOf(4));
    Grid().On("SelChange", [](const FiredEvent& event) { event.Cancel(); });
    user::Press(VK_TAB);
    EXPECT_EQ(SelectedRows(), Numbers{4});
    EXPECT_EQ(Grid().Get("Col"), 0);

    Grid().On("SelChange", {});
    user::Press(VK_TAB);
    EXPECT_EQ(SelectedRows(), Numbers{});
    EXPECT_EQ(Grid().Get("Col"), 1);
}

TEST_F(SelectionTest, DraggingOverTheSelectorsCarriesASingleSelectionAlong) {
    MakeGrid(20, 2, {{"SelectTypeRow", kSingle}});
    user::Drag(Selector(1), Selector(4));
    EXPECT_EQ(SelectedRows(), Numbers{4});
    EXPECT_EQ(Grid().Get("Row"), 4);
}

}  // namespace
}  // namespace lattix::test
