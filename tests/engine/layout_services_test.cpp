// What the puts of a Column or a Group do to the grid.
#include <cmath>
#include <map>
#include <random>

#include "support/grid_fixture.h"

namespace lattix::test {
namespace {

using Numbers = std::vector<int>;

int Pixels(const Value& object, const char* property) {
    return static_cast<int>(std::lround(object.Get(property).Number()));
}

class LayoutServicesTest : public GridTest {
protected:
    Value Group(int index) const { return Grid().Get("Groups").Item(index); }
    int Count(const char* collection) const { return Grid().Get(collection).Get("Count").Int(); }

    // Groups of 120 pixels, whose columns are captioned by their numbers and hold their `CellName`s.
    void MakeGroups(int groups, int columnsEach) {
        // The first group is added by itself, so the loop below adds a group only from index 1 on.
        MakeGrid(0, 1).Get("Groups").Call("Add", 0);
        for (int index = 0; index < groups; ++index) {
            if (index > 0) Grid().Get("Groups").Call("Add", index);
            Group(index).Put("Width", 120);
            const Value columns = Group(index).Get("Columns");
            // Counting from what the group already holds means that columns it has before the loop
            // count towards `columnsEach`.
            for (int column = columns.Get("Count").Int(); column < columnsEach; ++column) columns.Call("Add", column);
        }
        // The captions follow the index in the whole grid: with two groups of three, the second
        // group's columns are captioned 3 to 5.
        for (int column = 0; column < groups * columnsEach; ++column) {
            Column(column).Put("Caption", std::to_string(column));
        }
    }

    Texts CaptionsOnScreen() const {
        Texts captions;
        for (int position = 0; position < Count("Columns"); ++position) {
            // `ColPosition` turns a place on the screen into a column index, so the captions come
            // out in display order and show moves that leave the indexes alone.
            captions.push_back(Column(Grid().Call("ColPosition", position).Int()).Get("Caption").Text());
        }
        return captions;
    }

    // The visible groups, or the columns that stand for them, from left to right.
    std::vector<Value> VisibleEntries() const {
        const bool grouped = Count("Groups") > 0;
        std::vector<Value> entries;
        for (int position = 0; position < Count(grouped ? "Groups" : "Columns"); ++position) {
            const int index = Grid().Call(grouped ? "GrpPosition" : "ColPosition", position).Int();
            const Value entry = grouped ? Group(index) : Column(index);
            if (entry.Get("Visible").Bool()) entries.push_back(entry);
        }
        return entries;
    }

    // The entries lie edge to edge, the leftmost one starts at the selectors, and the columns of each level fit theirs.
    void ExpectSoundLayout(int dataLeft) const {
        const std::vector<Value> entries = VisibleEntries();
        // With everything hidden there is no leftmost entry to measure.
        if (entries.empty()) return;
        const bool grouped = Count("Groups") > 0;
        const Value leftmost = grouped ? Group(Grid().Get("LeftGrp").Int()) : Column(Grid().Get("LeftCol").Int());
        EXPECT_TRUE(leftmost.Get("Visible").Bool());
        EXPECT_EQ(Pixels(leftmost, "Left"), dataLeft);

        // The walk starts at the first visible entry, which may be scrolled out and lie left of
        // `dataLeft`. Only the entry named by `LeftGrp` or `LeftCol` is held to `dataLeft`; the
        // others need just follow one another without a gap or an overlap.
        int left = Pixels(entries.front(), "Left");
        for (const Value& entry : entries) {
            EXPECT_EQ(Pixels(entry, "Left"), left);
            left += Pixels(entry, "Width");
            if (grouped) ExpectLevelsFit(entry);
        }
    }

    // Keeps a running right edge for each level. A level's first visible column must start at the
    // group's left edge, and each later one where its predecessor in that level ended.
    static void ExpectLevelsFit(const Value& group) {
        const int left = Pixels(group, "Left");
        std::map<int, int> rightOfLevel;
        for (int position = 0; position < group.Get("Columns").Get("Count").Int(); ++position) {
            const Value column = group.Get("Columns").Item(group.Call("ColPosition", position));
            if (!column.Get("Visible").Bool()) continue;
            const auto level = rightOfLevel.try_emplace(column.Get("Level").Int(), left).first;
            // The column's level must be the highest met so far, so display order goes through the
            // levels upwards: a column of level 0 after one of level 1 fails here.
            EXPECT_EQ(level, std::prev(rightOfLevel.end()));
            EXPECT_EQ(Pixels(column, "Left"), level->second);
            EXPECT_GT(Pixels(column, "Width"), 0);
            level->second += Pixels(column, "Width");
        }
        // A level may end short of the group's right edge, but it must not reach past it.
        for (const auto& [level, right] : rightOfLevel) EXPECT_LE(right, left + Pixels(group, "Width"));
    }

    // Makes one change by chance, and says which.
    std::string ChangeSomething(std::minstd_rand& random) const {
        // A limit of zero counts as 1, so an empty collection gives index 0 instead of a division
        // by zero.
        const auto below = [&](int limit) { return static_cast<int>(random() % std::max(limit, 1)); };
        const int groups = Count("Groups");
        const bool ofGroup = groups > 0 && below(2) == 0;
        const int count = ofGroup ? groups : Count("Columns");
        const int index = below(count);
        const Value item = ofGroup ? Group(index) : Column(index);
        // A random put may be refused with error 380, which is fine as long as the layout stays
        // sound; any other error fails. The text names the drawn item even when the put goes to
        // the grid itself.
        const auto put = [&](const Value& object, const char* property, const Value& value) {
            const int error = ErrorOf([&] { object.Put(property, value); });
            EXPECT_TRUE(error == 0 || error == 380) << error;
            return (ofGroup ? "group " : "column ") + std::to_string(index) + ": " + property + " = " +
                   value.Describe();
        };
        switch (below(9)) {
            case 0: return put(item, "Width", 60 + below(120));
            case 1: return put(item, "Visible", below(3) != 0);
            case 2: return put(item, "Position", below(count));
            case 3: return put(Column(index), "Level", below(2));
            case 4: return put(Column(index), "Group", below(groups));
            case 5: return put(Grid(), "SplitterPos", below(3));
            case 6: return put(Grid(), "Col", below(count));
            case 7:
                // Removing and adding in one step keeps the number of entries of that kind steady
                // over a long run. The columns are then filled up to nine, so later draws by index
                // still find some.
                Grid().Get(ofGroup ? "Groups" : "Columns").Call("Remove", index);
                Grid().Get(ofGroup ? "Groups" : "Columns").Call("Add", below(count));
                while (Count("Columns") < 9) Grid().Get("Columns").Call("Add", below(Count("Columns")));
                return (ofGroup ? "group " : "column ") + std::to_string(index) + " replaced";
            default: return put(Grid(), groups > 0 ? "LeftGrp" : "LeftCol", below(count));
        }
    }

    void ExpectSoundThroughChanges() const {
        // Measured before the first change, while column 0 still stands at the selectors; later it
        // may be hidden, moved or scrolled out.
        const int dataLeft = Pixels(Column(0), "Left");
        // A default-constructed generator starts from the same seed in each run, so a failing step
        // can be repeated.
        std::minstd_rand random;
        for (int step = 0; step < 400 && !HasFailure(); ++step) {
            // The change is made while the trace's text is being built, so a failure in the layout
            // check below names the step and the change that led to it.
            SCOPED_TRACE("step " + std::to_string(step) + ", " + ChangeSomething(random));
            ExpectSoundLayout(dataLeft);
        }
    }
};

TEST_F(LayoutServicesTest, ChangingAColumnThatIsScrolledOutLeavesTheViewAsItIs) {
    MakeGrid(5, 9).Put("LeftCol", 3);
    const int left = Pixels(Column(3), "Left");
    Column(0).Put("Width", 200);
    Column(1).Put("Visible", false);
    EXPECT_EQ(Grid().Get("LeftCol"), 3);
    EXPECT_EQ(Pixels(Column(3), "Left"), left);

    // Narrowing the leftmost column does move its right neighbour, while showing column 1 again,
    // out to the left, moves nothing in view.
    Column(3).Put("Width", 50);
    Column(1).Put("Visible", true);
    EXPECT_EQ(Pixels(Column(4), "Left"), left + 50);
    Grid().Put("LeftCol", 0);
    // Column 0 is now 200 wide and column 1 has its 80 back, so column 2 starts 280 further right.
    EXPECT_EQ(Pixels(Column(2), "Left"), left + 280);
}

TEST_F(LayoutServicesTest, RemovingAHiddenColumnLeavesTheViewAndTheFrozenColumnsAsTheyAre) {
    MakeGrid(5, 9);
    Column(0).Put("Visible", false);
    Grid().Put("LeftCol", 2);
    // Holds the column itself rather than its index, because the removal below turns index 2 into
    // index 1.
    const Value leftmost = Column(2);
    const int left = Pixels(leftmost, "Left");
    Grid().Get("Columns").Call("Remove", 0);
    EXPECT_EQ(Pixels(leftmost, "Left"), left);

    Grid().Put("LeftCol", 0);
    Column(1).Put("Visible", false);
    // The splitter counts visible columns only, so the hidden column 1 has no share in the 2 and
    // its removal must not lower it.
    Grid().Put("SplitterPos", 2);
    Grid().Get("Columns").Call("Remove", 1);
    EXPECT_EQ(Grid().Get("SplitterPos"), 2);
}

TEST_F(LayoutServicesTest, HidingTheOnlyColumnInViewScrollsBack) {
    MakeGrid(5, 3);
    Column(2).Put("Width", 500);
    Grid().Put("LeftCol", 2);
    // Nothing visible is left to the right, so the view has to fall back to column 1, the last
    // visible one.
    Column(2).Put("Visible", false);
    EXPECT_EQ(Grid().Get("LeftCol"), 1);
}

TEST_F(LayoutServicesTest, AFirstColumnThatIsShownAgainComesIntoView) {
    MakeGrid(5, 3);
    Column(0).Put("Visible", false);
    // Unlike a column shown again while the view is scrolled away, the first column must not end
    // up hidden to the left of the view.
    Column(0).Put("Visible", true);
    EXPECT_EQ(Grid().Get("LeftCol"), 0);
    EXPECT_EQ(Grid().Get("VisibleCols"), 3);
}

TEST_F(LayoutServicesTest, TheScrollBarFollowsTheWidths) {
    MakeGrid(5, 3);
    Column(1).Put("Width", 300);
    Grid().Call("Scroll", 2, 0);
    EXPECT_EQ(Grid().Get("LeftCol"), 2);
    EXPECT_TRUE(HorizontalBarOf(Grid()).IsVisible());
}

TEST_F(LayoutServicesTest, AFrozenColumnTakesItsShareOfTheSplitterWithIt) {
    MakeGrid(5, 9).Put("SplitterPos", 3);
    Grid().Call("Scroll", 2, 0);
    Column(1).Put("Visible", false);
    EXPECT_EQ(Grid().Get("SplitterPos"), 2);
    Column(1).Put("Visible", true);
    EXPECT_EQ(Grid().Get("SplitterPos"), 3);
    // Three frozen columns of 80 pixels take 240, and scrolling by two passes columns 3 and 4, so
    // column 5 comes right after the splitter.
    EXPECT_EQ(Pixels(Column(5), "Left"), Pixels(Column(0), "Left") + 240);
}

TEST_F(LayoutServicesTest, TheEditorStaysOnItsColumnThroughEveryChange) {
    MakeGrid(5, 4).Get("Groups").Call("Add", 0);
    Grid().Put("LevelCount", 2);
    Grid().Put("Col", 2);
    const std::tuple<int, const char*, int> changes[] = {{0, "Width", 30},   {0, "Level", 1},     {2, "Level", 1},
                                                         {3, "Position", 3}, {2, "Alignment", 1}, {2, "Locked", -1}};
    for (const auto& [column, property, value] : changes) {
        Column(column).Put(property, value);
        EXPECT_EQ(Grid().Get("Col"), 2) << property;
        // The text shows that the editor still stands on row 0 and column 2, which `Col` alone
        // would not prove.
        EXPECT_EQ(Editor().Text(), "r0c2") << property;
    }
    // Columns 0 and 2 were moved to level 1 above, so going back to one level has to take them
    // along without moving the editor or marking the row as changed.
    Grid().Put("LevelCount", 1);
    EXPECT_EQ(Grid().Get("Col"), 2);
    EXPECT_EQ(Grid().Get("RowChanged"), false);
}

TEST_F(LayoutServicesTest, AColumnBecomesTheFirstOfItsNewLevelOrGroup) {
    MakeGroups(2, 3);
    Grid().Put("LevelCount", 2);
    Column(0).Put("Level", 1);
    Column(1).Put("Level", 1);
    // Column 0 goes behind 1 and 2, the rest of level 0; then column 1 goes to the front of level
    // 1, before column 0. That gives 2, 1, 0.
    EXPECT_EQ(CaptionsOnScreen(), (Texts{"2", "1", "0", "3", "4", "5"}));
    EXPECT_GT(Pixels(Column(1), "Top"), Pixels(Column(2), "Top"));
    EXPECT_EQ(Pixels(Column(2), "Width"), 120);

    // The put takes an index, and the get answers a position.
    Group(1).Put("Position", 0);
    const Value moved = Column(2);
    // Neither 2 nor -1 is the index of one of the two groups, and the second 1 repeats the first,
    // so the result is that of a single put of 1.
    for (const int group : {2, -1, 1, 1}) moved.Put("Group", group);
    EXPECT_EQ(moved.Get("Group"), 0);
    EXPECT_EQ(CaptionsOnScreen(), (Texts{"2", "3", "4", "5", "1", "0"}));

    // Six columns have positions 0 to 5, so 6 and -1 have no effect. Position 4 lies among the
    // columns of group 0, which is now shown second, hence the answer 1.
    for (const int position : {6, -1, 4}) moved.Put("Position", position);
    EXPECT_EQ(moved.Get("Group"), 1);
    EXPECT_EQ(Grid().Call("GrpPosition", 0), 1);
}

TEST_F(LayoutServicesTest, TheColumnsOfALevelShareTheirGroupsWidth) {
    MakeGroups(2, 3);
    Column(0).Put("Width", 1000);
    // The width asked for is cut to what the group can give: 112 of 120 leaves 8 pixels for the
    // other two columns.
    EXPECT_EQ(Pixels(Column(0), "Width"), 112);
    Column(1).Put("Visible", false);
    Group(0).Put("Width", 200);
    // The hidden column takes no share, so the two visible ones fill the new width exactly.
    EXPECT_EQ(Pixels(Column(0), "Width") + Pixels(Column(2), "Width"), 200);
    ExpectSoundLayout(Pixels(Group(0), "Left"));
}

TEST_F(LayoutServicesTest, NamesMustDifferIfOnlyInCase) {
    MakeGrid();
    Column(0).Put("Name", "City");
    // Putting a column's own name again is no clash with itself.
    Column(0).Put("Name", "City");
    Column(1).Put("Name", "CITY");
    EXPECT_EQ(ErrorOf([&] { Column(2).Put("Name", "City"); }), 30447);
    EXPECT_EQ(Column(0).Get("Group"), -1);
}

TEST_F(LayoutServicesTest, ColumnsStayEdgeToEdgeThroughAnyChanges) {
    MakeGrid(5, 9);
    ExpectSoundThroughChanges();
}

TEST_F(LayoutServicesTest, GroupsStayEdgeToEdgeThroughAnyChanges) {
    MakeGroups(6, 2);
    // A second level gives the random `Level` puts of 0 or 1 somewhere to go.
    Grid().Put("LevelCount", 2);
    Grid().Call("AddItem", "a");
    ExpectSoundThroughChanges();
}

}  // namespace
}  // namespace lattix::test
