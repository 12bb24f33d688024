#include "platform/drag_drop.h"
#include "support/grid_fixture.h"

namespace lattix::test {
namespace {

// Stands for another program, on the form around the grid.
class FormTarget final : public TextDropTarget {
public:
    DWORD OnDragOver(DWORD, POINT) override { return DROPEFFECT_MOVE; }
    void OnDragLeave() override {}
    bool OnDrop(const std::string& text, DWORD, POINT) override {
        dropped = text;
        return true;
    }

    std::string dropped;
};

class TextDraggingTest : public GridTest {
protected:
    TextDraggingTest() { MakeGrid(30).Focus(); }

    Spot Edge(int slot, int column) const {
        return Grid().At(CellRect(Grid(), slot, column).left + 2, Cell(slot, column).point.y);
    }
    // The first move only starts the drag.
    void DragText(int slot, int column, const Spot& to, int modifiers = 0, int rest = 60) const {
        user::DragAlong({Edge(slot, column), Cell(slot, column), to}, rest, modifiers);
    }
    static std::string Stored(HostedControl& grid, int slot, int column) {
        grid.Call("Update");
        return TextInSlot(grid, slot, column);
    }
    Spot BelowGrid() const { return Grid().At(50, 260); }
};

TEST_F(TextDraggingTest, MovesOrWithCtrlCopiesWithinTheGrid) {
    DragText(1, 0, Cell(3, 2));
    EXPECT_EQ(Grid().Events().Count("Change"), 2);
    EXPECT_EQ(Grid().Events().Count("Click"), 0);
    EXPECT_TRUE(Editor().HasFocus());
    EXPECT_EQ(Stored(Grid(), 3, 2), "r1c0");
    EXPECT_EQ(Stored(Grid(), 1, 0), "");

    DragText(2, 1, Cell(2, 0), kCtrl);
    EXPECT_EQ(Stored(Grid(), 2, 0), "r2c1");
    EXPECT_EQ(Stored(Grid(), 2, 1), "r2c1");
}

TEST_F(TextDraggingTest, MovesToAnotherGridAndToAnotherProgram) {
    HostedControl& other = AddFilledGrid(form_, 3, 3);
    DragText(1, 1, CellSpot(other, 1, 1));
    EXPECT_EQ(Stored(other, 1, 1), "r1c1");
    DragText(2, 0, CellSpot(other, 1, 2));
    EXPECT_EQ(Stored(other, 1, 2), "r2c0");
    EXPECT_EQ(Stored(Grid(), 2, 0), "");
    other.Release();

    FormTarget program;
    ASSERT_TRUE(program.Register(form_.Window()));
    DragText(3, 0, BelowGrid());
    EXPECT_EQ(program.dropped, "r3c0");
    EXPECT_EQ(Stored(Grid(), 3, 0), "");
}

TEST_F(TextDraggingTest, TextEntersAndLeavesAMaskedCellThroughTheMask) {
    Column(1).Put("Mask", "(###) ##");
    Grid().Call("AddItem", "55512", 0);
    DragText(0, 0, Cell(0, 1));
    EXPECT_EQ(Grid().Events().Count("Change"), 2);
    EXPECT_EQ(Stored(Grid(), 0, 1), "(555) 12");

    DragText(0, 1, Cell(2, 2));
    EXPECT_EQ(Stored(Grid(), 2, 2), "(555) 12");
    EXPECT_EQ(Stored(Grid(), 0, 1), "");
}

TEST_F(TextDraggingTest, ADragThatFindsNoTakerChangesNothing) {
    Column(2).Put("Locked", true);
    const Spot besideLockedEdge = Grid().At(Cell(0, 2).point.x, CellRect(Grid(), 0, 2).top + 2);
    for (const Spot& to : {BelowGrid(), Cell(3, 2), besideLockedEdge, Heading(1), Cell(1, 0)}) {
        DragText(1, 0, to);
        EXPECT_EQ(Stored(Grid(), 1, 0), "r1c0");
        EXPECT_EQ(Stored(Grid(), 0, 2), "r0c2");
    }
    EXPECT_EQ(Grid().Events().Count("Click"), 4);
}

TEST_F(TextDraggingTest, ARefusedDropLosesNoText) {
    HostedControl& other = AddFilledGrid(form_, 3, 3);
    user::Click(Cell(1, 0));
    for (HostedControl* target : {&Grid(), &other}) {
        target->On("BeforeRowColChange", [](const FiredEvent& event) { event.Cancel(); });
        DragText(1, 0, CellSpot(*target, 2, 1));
        target->On("BeforeRowColChange", {});
        EXPECT_EQ(Stored(Grid(), 1, 0), "r1c0");
        EXPECT_EQ(Stored(*target, 2, 1), "r2c1");
    }
}

TEST_F(TextDraggingTest, ALockedCellOrOneThatCannotBeEnteredIsOnlyCopied) {
    HostedControl& other = AddFilledGrid(form_, 3, 3);
    Column(2).Put("Locked", true);
    DragText(1, 2, CellSpot(other, 1, 0));
    EXPECT_EQ(Stored(other, 1, 0), "r1c2");

    user::Click(Cell(1, 0));
    Grid().On("BeforeRowColChange", [](const FiredEvent& event) { event.Cancel(); });
    DragText(1, 1, CellSpot(other, 2, 0));
    Grid().On("BeforeRowColChange", {});
    EXPECT_EQ(Stored(other, 2, 0), "r1c1");
    for (const int column : {0, 1, 2}) EXPECT_EQ(Stored(Grid(), 1, column), CellName(1, column));
}

TEST_F(TextDraggingTest, RestingBelowTheRowsScrollsAndTheTextStillMoves) {
    const Spot belowRows = Grid().At(Cell(0, 1).point.x, Grid().Window().ClientRect().bottom - 3);
    user::DragAlong({Edge(0, 0), belowRows, belowRows, belowRows, Cell(4, 1)}, 250);
    ASSERT_NE(TextInSlot(Grid(), 0, 2), "r0c2");
    EXPECT_EQ(Stored(Grid(), Grid().Get("Row").Int(), 1), "r0c0");
    Grid().Call("MoveFirst");
    EXPECT_EQ(Stored(Grid(), 0, 0), "");
}

TEST_F(TextDraggingTest, EitherGridMayGoInTheMiddleOfTheDrop) {
    for (const bool sourceGoes : {false, true}) {
        HostedControl& other = AddFilledGrid(form_, 3, 3);
        HostedControl& doomed = sourceGoes ? Grid() : other;
        Grid().On("Change", [&](const FiredEvent&) { doomed.Release(); });
        DragText(1, 0, CellSpot(other, 1, 1));
        if (!sourceGoes) {
            EXPECT_EQ(Stored(Grid(), 1, 0), "r1c0");
        }
        EXPECT_FALSE(WindowRef::Capturing().Exists());
    }
}

}  // namespace
}  // namespace lattix::test
