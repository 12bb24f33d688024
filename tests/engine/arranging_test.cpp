// Sizing and moving with the mouse.
#include <map>

#include "platform/desktop.h"
#include "support/grid_fixture.h"

namespace lattix::test {
namespace {

// Keeps the window and moves only the point, so the result may lie outside the cell or heading it
// started from.
Spot Shifted(Spot spot, int dx, int dy = 0) {
    return {spot.window, {spot.point.x + dx, spot.point.y + dy}};
}

class ArrangingTest : public GridTest {
protected:
    // The ignored events would stand between the layout events, which the tests compare as
    // complete lists. Clear then drops whatever building and focusing the grid has fired.
    void Start(int columns = 3, const Properties& properties = {}) {
        MakeGrid(20, columns, properties).Focus();
        Grid().Events().Ignore({"MouseDown", "MouseMove", "MouseUp", "Click", "SelChange", "RowLoaded"});
        Grid().Events().Clear();
    }

    // Two groups of 160 pixels: C0 and C1, then C2 and C3.
    void StartWithGroups(const Properties& properties = {}) {
        Start(4);
        Grid().Get("Groups").Call("Add", 0);
        Grid().Get("Groups").Call("Add", 1);
        // Columns are looked up by caption at each step, so the set-up does not rely on an index
        // staying with its column while the groups change.
        for (const char* caption : {"C3", "C2"}) Column(IndexOf(caption)).Put("Group", 1);
        Column(IndexOf("C0")).Put("Position", 0);
        for (const int group : {0, 1}) Group(group).Put("Width", 160);
        // One column of each group gets 80 of the 160 pixels, which leaves 80 for its neighbour.
        // The tests calculate from four columns of 80.
        for (const char* caption : {"C0", "C2"}) Column(IndexOf(caption)).Put("Width", 80);
        // The properties of the test come after the layout, so that a setting such as LevelCount
        // has no part in building it.
        for (const auto& [name, value] : properties) Grid().Put(name, value);
        user::Pump();
        Grid().Events().Clear();
        // A fatal failure here returns from this function only, and the test that called it goes
        // on.
        ASSERT_EQ(Order(), "C0 C1 C2 C3");
    }

    Value Group(int index) const { return Grid().Get("Groups").Item(index); }
    int WidthOf(int column) const { return Column(column).Get("Width").Int(); }
    // The last pixel inside the right edge of the column, at the height of its heading. A drag by
    // n pixels from here therefore ends n - 1 pixels past the old edge.
    Spot Sizer(int column) const { return Grid().At(CellRect(Grid(), 0, column).right - 1, Heading(column).point.y); }

    // The caption has to belong to a column, because the loop ends only at a match. Of equal
    // captions the lowest index wins.
    int IndexOf(const std::string& caption) const {
        int index = 0;
        while (Column(index).Get("Caption").Text() != caption) ++index;
        return index;
    }

    // The captions in display order. Each column has to show its own data.
    std::string Order() const {
        // The map sorts by position. Two columns that claimed the same position would share one
        // entry, and the missing caption would show in the result.
        std::map<int, std::string> captions;
        for (int index = 0; index < Grid().Get("Columns").Get("Count").Int(); ++index) {
            const std::string caption = Column(index).Get("Caption").Text();
            // Ties the data to the caption and not to the index: the column "C2" has to show
            // "r1c2" in slot 1, wherever it has been moved.
            EXPECT_EQ(TextInSlot(Grid(), 1, index), "r1c" + caption.substr(1));
            captions[Column(index).Get("Position").Int()] = caption;
        }
        std::string order;
        for (const auto& [position, caption] : captions) order += (order.empty() ? "" : " ") + caption;
        return order;
    }

    void CancelEvery(const char* event) const {
        // Holds until another On for the same event. The tests pass an empty handler to let the
        // event through again.
        Grid().On(event, [](const FiredEvent& fired) { fired.Cancel(); });
    }

    // Builds the text in which the event log lists an event: "ColMove" with {3, 2, 0} gives
    // "ColMove(3, 2, 0)". It serves where an index is known only at run time.
    static std::string Event(const char* name, std::initializer_list<int> arguments) {
        std::string list;
        for (const int argument : arguments) list += (list.empty() ? "" : ", ") + std::to_string(argument);
        // The inner parentheses make a std::string first. Without them the name and "(" would be
        // two plain pointers, which cannot be added.
        return name + ("(" + list + ")");
    }
};

TEST_F(ArrangingTest, DraggingASizerResizesTheColumnWithinItsLimits) {
    Start();
    const int left = CellRect(Grid(), 0, 1).left;
    user::Drag(Sizer(1), Shifted(Sizer(1), 31));
    EXPECT_EQ(Grid().Events().Take(), (Texts{"ColResize(1, 0)"}));
    // The width is the distance from the column's left edge to the mouse: the sizer of a column of
    // 80 is gripped at 79, and 79 + 31 = 110.
    EXPECT_EQ(WidthOf(1), 110);
    EXPECT_EQ(CellRect(Grid(), 0, 2).left, left + 110);

    // The handler may replace the width while the event runs, but the grid still limits it: the
    // column grows well beyond the 120 or so of the drag, yet its right edge stays below 400.
    Grid().On("ColResize", [&](const FiredEvent&) { Grid().Put("ResizeWidth", 100000); });
    user::Drag(Sizer(1), Shifted(Sizer(1), 10));
    EXPECT_GT(WidthOf(1), 250);
    EXPECT_LT(left + WidthOf(1), 400);

    Grid().On("ColResize", {});
    // From pixel 79 a drag of -95 ends left of the column's own left edge. The column stops at 4
    // pixels and does not vanish or turn negative.
    user::Drag(Sizer(0), Shifted(Sizer(0), -95));
    EXPECT_EQ(WidthOf(0), 4);
}

TEST_F(ArrangingTest, InGroupsAColumnTakesItsWidthFromItsNeighbourAndAGroupFromNobody) {
    StartWithGroups();
    const int first = IndexOf("C0");
    const int second = IndexOf("C1");
    user::Drag(Sizer(first), Shifted(Sizer(first), 21));
    EXPECT_EQ(Grid().Events().Take(), (Texts{Event("ColResize", {first, 0})}));
    // The mouse ends at 79 + 21 = 100. The 20 pixels come from C1, which falls from 80 to 60, so
    // the group keeps its 160.
    EXPECT_EQ(WidthOf(first), 100);
    EXPECT_EQ(WidthOf(second), 60);

    // C1 is the last column of its group, so its right edge is also the edge of the group and the
    // drag fires GrpResize. C1 goes from 60 to 80, the group to 180, and the other group keeps its
    // width.
    user::Drag(Sizer(second), Shifted(Sizer(second), 21));
    EXPECT_EQ(Grid().Events().Take(), (Texts{"GrpResize(0, 0)"}));
    EXPECT_NEAR(Group(0).Get("Width").Number(), 180, 0.1);
    EXPECT_EQ(WidthOf(first) + WidthOf(second), 180);
    EXPECT_NEAR(Group(1).Get("Width").Number(), 160, 0.1);
}

TEST_F(ArrangingTest, DraggingBelowASelectorResizesTheRows) {
    Start();
    const int height = Grid().Get("RowHeight").Int();
    // The last pixel of the row in slot 0, in the strip of the selectors. A drag of 11 from here
    // ends 10 pixels below the old border.
    const Spot sizer = Grid().At(Selector(0).point.x, Grid().Call("RowTop", 1).Int() - 1);
    CancelEvery("RowResize");
    user::Drag(sizer, Shifted(sizer, 0, 11));
    EXPECT_EQ(Grid().Get("RowHeight").Int(), height);

    Grid().On("RowResize", {});
    user::Drag(sizer, Shifted(sizer, 0, 11));
    // The first event comes from the cancelled drag, since the log was not emptied in between:
    // cancelling undoes the effect but not the report.
    EXPECT_EQ(Grid().Events().Take(), (Texts{"RowResize(0)", "RowResize(0)"}));
    EXPECT_EQ(Grid().Get("RowHeight").Int(), height + 10);
    EXPECT_EQ(TextInSlot(Grid(), 2), "r2c0");
}

TEST_F(ArrangingTest, RightClicksShrinkAndRestoreEvenAfterACancelledShrink) {
    Start();
    const auto rightClick = [&] { user::Click(Heading(1), Button::Right); };
    CancelEvery("ColResize");
    rightClick();
    Grid().On("ColResize", {});
    // The cancelled shrink still counts as one, so this click restores, from 80 to 80. Only the
    // third click shrinks the column, to 8, and the fourth brings back 80. All four fire
    // ColResize.
    rightClick();
    EXPECT_EQ(WidthOf(1), 80);

    rightClick();
    EXPECT_EQ(WidthOf(1), 8);
    rightClick();
    EXPECT_EQ(WidthOf(1), 80);
    EXPECT_EQ(Grid().Events().Count("ColResize"), 4);
}

TEST_F(ArrangingTest, TheSplitterGoesToTheNearestEdge) {
    Start(8, {{"SplitterVisible", true}});
    // With no column fixed yet, the splitter stands at the left edge of the first column. The
    // height of a data row keeps the press off the headings.
    const Spot splitter = Grid().At(CellRect(Grid(), 0, 0).left + 1, Cell(2, 0).point.y);
    Grid().On("SplitterMove", [&](const FiredEvent& event) {
        // The property already gives the new place while the event runs, and goes back to 0 once
        // the handler has cancelled.
        EXPECT_EQ(Grid().Get("SplitterPos"), 2);
        event.Cancel();
    });
    // Ten pixels right of the middle of column 1 its right edge is the nearest, which is position
    // 2. Ten pixels left of the middle it is the left edge, position 1.
    user::Drag(splitter, Shifted(Cell(2, 1), 10));
    EXPECT_EQ(Grid().Get("SplitterPos"), 0);

    Grid().On("SplitterMove", {});
    user::Drag(splitter, Shifted(Cell(2, 1), -10));
    EXPECT_EQ(Grid().Get("SplitterPos"), 1);
    EXPECT_EQ(Grid().Events().Take(), (Texts{"SplitterMove(0)", "SplitterMove(0)"}));
}

TEST_F(ArrangingTest, AHeadingIsClickedWhereItWasPressedAndMovedAnywhereElse) {
    Start();
    user::Click(Cell(1, 0));
    Grid().Events().Clear();
    // The way over another heading does not matter. What counts is that press and release fall on
    // the same heading, so this is a click and moves nothing.
    user::DragAlong({Heading(0), Heading(2), Heading(0)}, 0);
    EXPECT_EQ(Grid().Events().Take(), (Texts{"HeadClick(0)"}));

    // The drop on a data cell counts for the column of that cell: C0 goes to position 2, though
    // the mouse is not over a heading.
    user::Drag(Heading(0), Cell(3, 2));
    EXPECT_EQ(Grid().Events().Take(), (Texts{"ColMove(0, 2, 0)", "AfterPosChanged(0, 0)"}));
    EXPECT_EQ(Order(), "C1 C2 C0");
    // The current cell goes with its column, which now stands last.
    EXPECT_EQ(Grid().Get("ActiveCell").Get("Text"), "r1c0");
    EXPECT_FALSE(WindowRef::Capturing().Exists());
}

TEST_F(ArrangingTest, GroupsAreClickedAndMovedByTheirCaptions) {
    StartWithGroups();
    user::Click(GroupHeadingSpot(Grid(), 1));
    user::Drag(GroupHeadingSpot(Grid(), 0), GroupHeadingSpot(Grid(), 1));
    // The move of a whole group reports one GrpMove and one AfterPosChanged, although two columns
    // change their places.
    EXPECT_EQ(Grid().Events().Take(), (Texts{"GrpHeadClick(1)", "GrpMove(0, 1, 0)", "AfterPosChanged(1, 0)"}));
    EXPECT_EQ(Order(), "C2 C3 C0 C1");
}

TEST_F(ArrangingTest, AColumnLeavesItsGroupOnlyWhenAllowedAndTakesTheCurrentCellAlong) {
    StartWithGroups();
    user::Click(Cell(2, IndexOf("C0")));
    Grid().Events().Clear();
    // Without the property set below, a drop in the other group is no move at all, and the host
    // does not hear of it.
    user::Drag(Heading(IndexOf("C0")), Heading(IndexOf("C3")));
    EXPECT_EQ(Grid().Events().Take(), Texts{});

    Grid().Put("AllowColumnMoving", Relocate::Anywhere);
    const int index = IndexOf("C0");
    user::Drag(Heading(index), Heading(IndexOf("C3")));
    EXPECT_EQ(Grid().Events().Take(), (Texts{Event("ColMove", {index, 2, 0}), "AfterPosChanged(0, 2)"}));
    // Coming from another group, C0 lands in front of C3, the heading it was dropped on: with C0
    // taken out C3 is at 2, and C0 takes that place.
    EXPECT_EQ(Order(), "C1 C2 C0 C3");
    // C1 is now alone in its group and takes the full 160 pixels.
    EXPECT_EQ(WidthOf(IndexOf("C1")), 160);
    // The index is looked up again, because the move may have given the column another one.
    EXPECT_EQ(Grid().Get("Col"), IndexOf("C0"));
    EXPECT_EQ(Grid().Get("Row"), 2);
    EXPECT_EQ(Editor().Text(), "r2c0");
}

TEST_F(ArrangingTest, AShrunkGroupGrowsForTheColumnsDroppedIntoIt) {
    StartWithGroups({{"AllowColumnMoving", Relocate::Anywhere}});
    user::Click(GroupHeadingSpot(Grid(), 1), Button::Right);
    for (const char* caption : {"C0", "C1"}) user::Drag(Heading(IndexOf(caption)), Heading(IndexOf("C3")));
    EXPECT_EQ(Order(), "C2 C0 C1 C3");
    // The first group is empty now, so all four columns share the shrunk one. At the minimum of 4
    // pixels they need 16, and the group has to grow to hold them.
    for (int column = 0; column < 4; ++column) EXPECT_EQ(WidthOf(column), 4);
}

TEST_F(ArrangingTest, AColumnDroppedOnAnEmptyLineGoesToThatLevel) {
    StartWithGroups({{"LevelCount", 2}, {"AllowColumnMoving", Relocate::Anywhere}});
    // Half the row height leads from a heading on the first line to the empty line below it.
    const int line = Grid().Get("RowHeight").Int() / 2;
    user::Drag(Heading(IndexOf("C0")), Shifted(Heading(IndexOf("C0")), 0, line));
    // Positions run through a group level by level: C1 on the first line comes before C0 on the
    // second, though C0 stood to its left. C1 later follows C2 and C3 for the same reason.
    EXPECT_EQ(Order(), "C1 C0 C2 C3");
    user::Drag(Heading(IndexOf("C1")), Shifted(Heading(IndexOf("C2")), 0, line));
    EXPECT_EQ(Order(), "C0 C2 C3 C1");
    for (const char* caption : {"C0", "C1"}) {
        EXPECT_EQ(Column(IndexOf(caption)).Get("Level"), 1);
        // Each is alone on its line of its group and so fills the whole width of 160.
        EXPECT_EQ(WidthOf(IndexOf(caption)), 160);
    }
    EXPECT_EQ(Grid().Events().TakeNames(), (Texts{"ColMove", "AfterPosChanged", "ColMove", "AfterPosChanged"}));
}

TEST_F(ArrangingTest, ACancelledEventLeavesTheLayoutAsItWas) {
    StartWithGroups({{"AllowColumnMoving", Relocate::Anywhere}});
    for (const char* event : {"ColResize", "GrpResize", "ColMove", "GrpMove"}) CancelEvery(event);
    // The index may be kept for the whole test, because no drag is allowed to change the layout.
    const int first = IndexOf("C0");
    user::Drag(Sizer(first), Shifted(Sizer(first), 20));
    user::Drag(Sizer(IndexOf("C1")), Shifted(Sizer(IndexOf("C1")), 20));
    user::Drag(Heading(first), Heading(IndexOf("C1")));
    user::Drag(Heading(IndexOf("C2")), Heading(first));
    user::Drag(GroupHeadingSpot(Grid(), 0), GroupHeadingSpot(Grid(), 1));
    // One event for each drag, in order: column edge, group edge, a move within the group, a move
    // into the other group, and the group itself.
    EXPECT_EQ(Grid().Events().TakeNames(), (Texts{"ColResize", "GrpResize", "ColMove", "ColMove", "GrpMove"}));
    EXPECT_EQ(Order(), "C0 C1 C2 C3");
    for (int column = 0; column < 4; ++column) EXPECT_EQ(WidthOf(column), 80);
}

TEST_F(ArrangingTest, HoldingAColumnBeyondTheEdgeScrollsUntilItIsDropped) {
    Start(8);
    // The mouse rests beyond the right edge before the release, so that the grid has time to
    // scroll. The column is dropped behind the last one.
    user::DragAlong({Heading(1), Grid().At(420, Heading(1).point.y)}, 1500);
    EXPECT_GT(Grid().Get("LeftCol").Int(), 2);
    EXPECT_EQ(Order(), "C0 C2 C3 C4 C5 C6 C7 C1");
    // No private message of the grid may be left in the queue once the drag has ended.
    EXPECT_FALSE(desktop::PeekWaiting(Grid().Window().Handle(), WM_USER, WM_USER + 0xFF));
}

TEST_F(ArrangingTest, AnInterruptedDragChangesNothingAndKeepsNoCapture) {
    Start(3, {{"SplitterVisible", true}});
    const std::function<void()> interruptions[] = {
        [&] { Grid().Window().Send(WM_CANCELMODE); },
        [&] { form_.Window().CaptureMouse(), WindowRef::ReleaseMouse(); },
        [&] { form_.TakeFocus(); },
        [&] { user::Click(Cell(2, 2), Button::Right); },
    };
    for (const auto& interrupt : interruptions) {
        // Each interruption meets the three kinds of drag: a column edge, a heading and the
        // splitter.
        for (const Spot& start :
             {Sizer(0), Heading(0), Grid().At(CellRect(Grid(), 0, 0).left + 1, Cell(2, 0).point.y)}) {
            user::MouseDown(start);
            user::MoveTo(Cell(2, 2));
            interrupt();
            // The release still comes after the interruption and must not complete the drag.
            user::MouseUp(Cell(2, 2));
            // The loop variable is a reference into the array, so the difference of the pointers
            // is the index of the interruption that failed.
            EXPECT_EQ(Grid().Events().Take(), Texts{}) << &interrupt - interruptions;
            EXPECT_FALSE(WindowRef::Capturing().Exists());
        }
    }
    EXPECT_EQ(Order(), "C0 C1 C2");
}

// The event, and whether its handler releases the grid or only removes the groups.
class ArrangingHandlerTest : public ArrangingTest, public testing::WithParamInterface<std::tuple<std::string, bool>> {};

TEST_P(ArrangingHandlerTest, MayTakeAwayWhatIsBeingDragged) {
    const auto& [event, release] = GetParam();
    StartWithGroups({{"AllowColumnMoving", Relocate::Anywhere}});
    // Spots in the form's window stay usable after the grid is released. They have to be worked
    // out beforehand, while the grid can still be asked for its layout.
    const auto onForm = [&](const Spot& spot) {
        return Spot{form_.Window(), form_.Window().FromScreen(spot.window.ToScreen(spot.point))};
    };
    const Spot starts[] = {onForm(Sizer(IndexOf("C0"))), onForm(Sizer(IndexOf("C1"))), onForm(Heading(IndexOf("C0"))),
                           onForm(GroupHeadingSpot(Grid(), 0))};
    const Spot end = onForm(Heading(IndexOf("C3")));
    // Cancelling keeps the layout, and with it the prepared spots, valid until the event under
    // test comes. The On below then replaces the handler of that event.
    for (const char* other : {"ColResize", "GrpResize", "ColMove", "GrpMove"}) CancelEvery(other);
    bool fired = false;
    // The copy under the same name is needed because C++17 does not let a lambda capture a
    // structured binding directly.
    Grid().On(event, [&, release = release](const FiredEvent&) {
        // Later firings do nothing, since the grid or its groups are already gone. The remaining
        // drags still run, over whatever is left on the form.
        if (std::exchange(fired, true)) return;
        release ? Grid().Release() : void(Grid().Get("Groups").Call("RemoveAll"));
    });
    for (const Spot& start : starts) user::Drag(start, end);
    EXPECT_TRUE(fired);
    EXPECT_FALSE(WindowRef::Capturing().Exists());
}

// Six events with two ways to take something away make twelve cases.
INSTANTIATE_TEST_SUITE_P(Events, ArrangingHandlerTest,
                         testing::Combine(testing::Values("SelChange", "MouseUp", "ColResize", "GrpResize", "ColMove",
                                                          "GrpMove"),
                                          testing::Bool()));

}  // namespace
}  // namespace lattix::test
