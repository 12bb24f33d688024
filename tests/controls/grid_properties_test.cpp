/*
 * Checks the grid's properties through the interface that a host uses: defaults, accepted ranges,
 * error numbers, the modified mark, and what is refused at design time or when read-only. Tables
 * of cases drive most tests, with one form in design mode and the inherited one for running grids.
 * A refused put is expected to leave the old value in place, and several tests read the property
 * again to prove it. The tests of row height and levels also guard the 16-bit limit of the row
 * pitch, which heights, level counts and fonts could each exceed.
 */
#include <cmath>
#include <set>

#include "controls/grid.h"
#include "support/grid_fixture.h"

namespace lattix::test {
namespace {

// Error numbers as ErrorOf reports them. kWriteOnly is what reading a run-time property in design
// mode gives.
constexpr int kInvalidValue = 380, kReadOnly = 383, kWriteOnly = 394;

// Running grids come from the inherited form, designed ones from `designer_`. The helpers reduce a
// put to the two things that the tests ask about, the modified mark and the error.
class GridPropertiesTest : public GridTest {
protected:
    // Whether the put marks a freshly saved control modified.
    static bool Modifies(HostedControl& grid, const char* name, const Value& value) {
        // Saving clears the mark, so that only the put that follows can set it. The new value
        // stays in the grid afterwards.
        grid.Host().Save(Medium::Stream);
        grid.Put(name, value);
        return grid.Host().IsDirty();
    }

    // Gives 0 when the put is accepted.
    static int ErrorOfPut(const Value& grid, const char* name, const Value& value) {
        return ErrorOf([&] { grid.Put(name, value); });
    }

    Form designer_{{.designMode = true}};
};

// One row of the table below. With a rangeError of 0 no limits are tried; DataMode, with 2 as
// `other` and 380 as error, has to refuse -1 and 3.
struct PlainProperty {
    const char* name;
    DISPID id;
    Value initial;
    Value other;         // the highest value, where there is a range
    int rangeError = 0;  // for -1, and for one more than `other`
};

TEST_F(GridPropertiesTest, PlainPropertiesHaveTheirDefaultsAndRangesAndMarkTheControlModified) {
    // clang-format off
    const PlainProperty properties[] = {
        {"BackColorEven", 2, 0xFFFFFF, 1}, {"BackColorOdd", 3, 0xFFFF00, 1}, {"ForeColorEven", 4, 0x808080, 1},
        {"ForeColorOdd", 5, 0, 1}, {"CaptionAlignment", 6, 2, 1}, {"DividerType", 7, 3, 2}, {"ScrollBars", 8, 4, 3},
        {"AllowAddNew", 9, false, true}, {"AllowDelete", 10, false, true}, {"AllowUpdate", 11, true, false},
        {"AllowRowSizing", 12, true, false}, {"AllowGroupSizing", 13, true, false},
        {"AllowColumnSizing", 14, true, false}, {"RecordSelectors", 15, true, false}, {"GroupHeaders", 16, true, false},
        {"ColumnHeaders", 17, true, false}, {"HeadLines", 18, 1, 10, 30430}, {"HeadFont3D", 20, 0, 4, kInvalidValue},
        {"DataMode", 23, 0, 2, kInvalidValue}, {"Cols", 27, 0, 5}, {"Rows", 28, 0, 70000},
        {"Font3D", 31, 0, 4, kInvalidValue}, {"DividerStyle", 32, 1, 4, kInvalidValue},
        {"UseExactRowCount", 33, true, false}, {"BevelColorFace", 34, OLE_COLOR{0x8000000F}, 1},
        {"BevelColorFrame", 35, OLE_COLOR{0x80000006}, 1}, {"BevelColorHighlight", 36, OLE_COLOR{0x80000014}, 1},
        {"BevelColorShadow", 37, OLE_COLOR{0x80000010}, 1}, {"BevelColorScheme", 38, 2, 1},
        {"GroupHeadLines", 39, 1, 10, 30430}, {"AllowDragDrop", 41, true, false}, {"DefColWidth", 43, 0, 96},
        {"CheckBox3D", 47, true, false}, {"AllowGroupMoving", 51, true, false}, {"AllowGroupSwapping", 52, true, false},
        {"AllowColumnMoving", 53, 1, 2, kInvalidValue}, {"AllowColumnSwapping", 54, 1, 2, kInvalidValue},
        {"SplitterPos", 58, 0, 1}, {"SplitterVisible", 59, false, true}, {"SelectTypeCol", 60, 1, 3, kInvalidValue},
        {"SelectTypeRow", 61, 2, 3, kInvalidValue}, {"SelectByCell", 62, false, true},
        {"AllowColumnShrinking", 70, true, false}, {"AllowGroupShrinking", 71, true, false},
        {"CellNavigation", 75, 0, 1, kInvalidValue}, {"RowNavigation", 76, 0, 3, kInvalidValue},
        {"RowSelectionStyle", 78, 0, 2, kInvalidValue}, {"MaxSelectedRows", 79, 100, 70000}, {"BorderStyle", 300, 1, 0},
        {"UseDefaults", 1005, true, false}, {"TabNavigation", 1006, 0, 1},
    };
    // clang-format on
    HostedControl& grid = designer_.Add(ControlType::Grid);
    // The order of the steps matters: the initial value is put while it still applies, and `other`
    // is put before the limits are tried.
    for (const auto& [name, id, initial, other, rangeError] : properties) {
        SCOPED_TRACE(name);
        EXPECT_EQ(grid.IdOf(name), id);
        EXPECT_EQ(grid.Get(name), initial);
        // Putting the value that a property already has must not mark the control.
        EXPECT_FALSE(Modifies(grid, name, initial));
        EXPECT_TRUE(Modifies(grid, name, other));
        if (rangeError != 0) {
            EXPECT_EQ(ErrorOfPut(grid, name, -1), rangeError);
            EXPECT_EQ(ErrorOfPut(grid, name, other.Int() + 1), rangeError);
        }
        // Read after the refused puts, so it also shows that they changed nothing.
        EXPECT_EQ(grid.Get(name), other);
        // Brings the default back, on which the checks after the loop rely.
        grid.Put(name, initial);
    }

    // The default of these is their highest value.
    for (const char* name : {"CaptionAlignment", "DividerType", "ScrollBars", "BevelColorScheme", "BorderStyle"}) {
        EXPECT_EQ(ErrorOfPut(grid, name, -1), kInvalidValue) << name;
        EXPECT_EQ(ErrorOfPut(grid, name, grid.Get(name).Int() + 1), kInvalidValue) << name;
    }
    EXPECT_TRUE(Modifies(grid, "MultiLine", true));
    EXPECT_TRUE(Modifies(grid, "BalloonHelp", true));
    // A tag that is not a text, and a TabNavigation of 5, raise no error but leave the control
    // unmarked, though the same TabNavigation is marked when 1 is put.
    EXPECT_FALSE(Modifies(grid, "TagVariant", 5));
    EXPECT_FALSE(Modifies(grid, "TabNavigation", 5));
}

TEST_F(GridPropertiesTest, OnlyTheseAreRefusedAtDesignTimeOrReadOnly) {
    HostedControl& designed = designer_.Add(ControlType::Grid);
    HostedControl& running = MakeGrid();
    std::set<std::string> runTimeOnly;
    std::set<std::string> readOnly;
    // Walks the class's own member table, so a property added later is tried without a change here
    // and has to be listed below if it is refused.
    for (const Member& member : CQVDBGrid::Members().Members()) {
        if (member.kind != Member::Kind::Property) continue;
        if (ErrorOf([&] { designed.Get(member.name); }) == kWriteOnly) runTimeOnly.insert(member.name);
        // Writes back the property's own value, so that a refusal cannot be due to the value. The
        // inner Get runs outside ErrorOf, which means that each property has to be readable at run
        // time.
        if (ErrorOfPut(running, member.name, running.Get(member.name)) == kReadOnly) readOnly.insert(member.name);
    }
    // clang-format off
    EXPECT_EQ(runTimeOnly, (std::set<std::string>{
        "ActiveRowStyleSet", "Bookmark", "Col", "ComboDroppedDown", "DataChanged", "DroppedDown", "FirstRow", "Grp",
        "HeadStyleSet", "HwndEdit", "LeftCol", "LeftGrp", "Redraw", "ResizeHeight", "ResizeWidth", "Row", "RowChanged",
        "StyleSet", "VisibleCols", "VisibleGrps", "VisibleRows"}));
    EXPECT_EQ(readOnly, (std::set<std::string>{
        "Columns", "Groups", "Grp", "HwndEdit", "SelBookmarks", "StyleSets", "VisibleCols", "VisibleGrps",
        "VisibleRows", "hWnd"}));
    // clang-format on
}

// A host that tries to set what a group or a collection of groups or columns only reports hears the same refusal
// whichever member it tried.
TEST_F(GridPropertiesTest, GroupsAndTheirCollectionsRefuseEachOfTheirReadOnlyPutsAlike) {
    const HostedControl& grid = MakeGrid();
    const Value groups = grid.Get("Groups");
    groups.Call("Add", 0);
    const Value group = groups.Item(0);
    const Value columns = group.Get("Columns");
    // Even a put of the object that is already there, such as the group's own columns, has to be
    // refused.
    const std::pair<std::string, std::function<void()>> puts[] = {
        {"Left", [&] { group.Put("Left", 1); }},
        {"Top", [&] { group.Put("Top", 1); }},
        {"Columns", [&] { group.Put("Columns", columns); }},
        {"Columns.Count", [&] { columns.Put("Count", 1); }},
        {"Columns.Item", [&] { columns.Put("Item", 0, columns.Item(0)); }},
        {"Groups.Count", [&] { groups.Put("Count", 5); }},
        {"Groups.Item", [&] { groups.Put("Item", 0, group); }}};
    // Each put runs twice, once for the number and once for the text, so it has to be repeatable.
    for (const auto& [name, put] : puts) {
        EXPECT_EQ(ErrorOf(put), kReadOnly) << name;
        EXPECT_EQ(ErrorTextOf(put), "Property is read-only") << name;
    }
}

TEST_F(GridPropertiesTest, SizesOfTheLayoutAreChecked) {
    HostedControl& grid = MakeGrid();
    // A negative count is refused as a value, but 2 for Cols or Rows gets a number of its own. A
    // LevelCount of 0 or 11 is out of range, while 2 fails with 30438 only because the grid has no
    // groups yet.
    const std::tuple<const char*, int, int> cases[] = {
        {"Cols", -1, kInvalidValue}, {"Cols", 2, 30439},       {"Rows", -1, kInvalidValue},
        {"Rows", 2, 30439},          {"LevelCount", 0, 30435}, {"LevelCount", 11, 30435},
        {"LevelCount", 2, 30438},    {"Row", -1, 381},         {"Row", grid.Get("VisibleRows").Int(), 381},
    };
    for (const auto& [name, value, error] : cases) EXPECT_EQ(ErrorOfPut(grid, name, value), error) << name << value;
    // Rows count from zero, so the last visible one is VisibleRows - 1, and VisibleRows itself was
    // refused above.
    EXPECT_EQ(ErrorOfPut(grid, "Row", grid.Get("VisibleRows").Int() - 1), 0);
    EXPECT_EQ(ErrorOf([&] { grid.Call("RowTop", 99); }), 30434);
    EXPECT_EQ(ErrorOf([&] { grid.Get("Columns", 99); }), 30434);
    // Without groups there is no leftmost group; once there is a group, LeftCol gives -1 in its
    // turn.
    EXPECT_EQ(grid.Get("LeftGrp"), -1);

    // With a group in place, the LevelCount of 2 that was refused above is accepted.
    grid.Get("Groups").Call("Add", 0);
    grid.Put("LevelCount", 2);
    grid.Put("RowHeight", 60);
    EXPECT_EQ(grid.Get("RowHeight").Int(), 60);
    EXPECT_EQ(grid.Get("LeftCol"), -1);

    HostedControl& designed = designer_.Load(ControlType::Grid, grid.Host().Save(Medium::Stream));
    EXPECT_EQ(designed.Get("Cols"), 3);
    // The loaded layout has a group, and in design mode Cols is then refused with an error
    // different from that of the running grid.
    EXPECT_EQ(ErrorOfPut(designed, "Cols", 2), 30448);
}

// The row pitch is kept in 16 bits, so a height that it cannot hold at the levels that there are is refused, as is one
// below nothing.
TEST_F(GridPropertiesTest, ARowHeightThatTheRowPitchCannotHoldIsRefused) {
    HostedControl& grid = MakeGrid();
    grid.Get("Groups").Call("Add", 0);
    grid.Put("LevelCount", 2);
    const Value before = grid.Get("RowHeight");
    // The largest 16-bit height is 32767, so 32768 is the first too tall. 1E30 and NaN cannot be
    // converted to an integer with a defined result, so the check has to come before the
    // conversion.
    for (const double refused : {-100.0, -2.0, 32768.0, 40000.0, 1E30, -1E30, std::nan("")}) {
        EXPECT_EQ(ErrorOfPut(grid, "RowHeight", refused), kInvalidValue) << refused;
        EXPECT_EQ(grid.Get("RowHeight"), before) << refused;
    }
    grid.Put("RowHeight", 32767);
    // The height is shared evenly by two levels: 32767 / 2 gives 16383 for each, and twice that is
    // 32766.
    EXPECT_EQ(grid.Get("RowHeight").Int(), 32766);
    EXPECT_EQ(ErrorOfPut(grid, "RowHeight", 0), 0);
}

// More levels keep the height of each, so a count that would make the row too tall for its pitch is refused.
TEST_F(GridPropertiesTest, ALevelCountThatTheRowPitchCannotHoldIsRefused) {
    HostedControl& grid = MakeGrid();
    grid.Get("Groups").Call("Add", 0);
    grid.Put("RowHeight", 16000);
    // Three levels of 16000 would make 48000, beyond 32767, whereas two make 32000 and fit.
    EXPECT_EQ(ErrorOfPut(grid, "LevelCount", 3), kInvalidValue);
    EXPECT_EQ(grid.Get("LevelCount"), 1);
    // The refused count must leave the height alone as well as the level count.
    EXPECT_EQ(grid.Get("RowHeight").Int(), 16000);
    grid.Put("LevelCount", 2);
    EXPECT_EQ(grid.Get("RowHeight").Int(), 32000);
}

// A larger font takes its height from what each level was given beyond a line, so that the row's pitch still fits
// its 16 bits and RowHeight reads a height that it takes back; a font too large even for that cuts the line.
TEST_F(GridPropertiesTest, AFontChangeKeepsTheRowPitchWithinWhatItIsKeptIn) {
    HostedControl& grid = MakeGrid();
    grid.Get("Groups").Call("Add", 0);
    grid.Put("LevelCount", 2);
    grid.Put("RowHeight", 32700);
    // The second size starts from the state that the first one left. It is the one that is too
    // large for a line to fit whole.
    for (const double size : {200.0, 30000.0}) {
        SCOPED_TRACE(size);
        grid.Get("Font").Put("Size", size);
        const Value height = grid.Get("RowHeight");
        // Twice 16383, the tallest row that two equal levels can make within 16 bits.
        EXPECT_EQ(height.Int(), 32766);
        // A pitch that had wrapped around to a negative number would not find row 0 five units
        // below its top.
        EXPECT_EQ(grid.Call("RowContaining", grid.Call("RowTop", 0).Int() + 5), 0);
        // The height that was read has to be accepted when put back, without changing.
        EXPECT_EQ(ErrorOfPut(grid, "RowHeight", height), 0);
        EXPECT_EQ(grid.Get("RowHeight"), height);
    }
}

// The third entry is the outcome: a text is what the property reads afterwards, a number is the
// error. An empty text means "(None)" for the delimiter but "(Space)" for the separator, and the
// words are known in other cases and with or without brackets.
TEST_F(GridPropertiesTest, FieldMarksAreACharacterOrAWord) {
    // clang-format off
    const std::tuple<const char*, const char*, Value> cases[] = {
        {"FieldDelimiter", ",", ","}, {"FieldDelimiter", "NONE", "(None)"}, {"FieldDelimiter", "", "(None)"},
        {"FieldDelimiter", ",,", 30436}, {"FieldSeparator", "TAB", "(Tab)"}, {"FieldSeparator", "(space)", "(Space)"},
        {"FieldSeparator", "", "(Space)"}, {"FieldSeparator", ";", ";"}, {"FieldSeparator", "xy", 30437},
    };
    // clang-format on
    HostedControl& grid = MakeGrid(0);
    for (const auto& [name, text, outcome] : cases) {
        const int error = ErrorOfPut(grid, name, text);
        EXPECT_EQ(error != 0 ? Value(error) : grid.Get(name), outcome) << name << text;
    }
}

TEST_F(GridPropertiesTest, UpdatesCanBeForbiddenBeforeThereIsACursor) {
    HostedControl& grid =
        form_.Add(ControlType::Grid, {{"AllowUpdate", false}, {"AllowDelete", true}, {"DataMode", 2}});
    // Both values differ from the defaults, true for AllowUpdate and false for AllowDelete, so a
    // put that was lost would show.
    EXPECT_EQ(grid.Get("AllowUpdate"), false);
    EXPECT_EQ(grid.Get("AllowDelete"), true);
}

TEST_F(GridPropertiesTest, StyleSetMarksTheControlModifiedOnlyWhenAnotherOneApplies) {
    HostedControl& grid = MakeGrid();
    grid.Get("StyleSets").Call("Add", "Loud");
    for (const char* name : {"StyleSet", "HeadStyleSet", "ActiveRowStyleSet"}) {
        // An unknown name raises no error here, but as no other style set applies, nothing is
        // marked.
        EXPECT_FALSE(Modifies(grid, name, "Unknown")) << name;
        EXPECT_TRUE(Modifies(grid, name, "loud")) << name;
        // The name is found whatever its case, and reads back as it was added.
        EXPECT_EQ(grid.Get(name), "Loud") << name;
    }
}

TEST_F(GridPropertiesTest, PropertyBrowserGetsCategoriesChoicesAndFontTexts) {
    HostedControl& grid = designer_.Add(ControlType::Grid);
    const auto categories = grid.As<ICategorizeProperties>();
    // An expected 0 stands for a property without a category, for which the call has to fail and
    // leave 0 in the output.
    const std::pair<DISPID, int> cases[] = {{1, -7},  {19, -3}, {21, 0},  {48, -5},   {67, 101},
                                            {79, -6}, {82, 0},  {999, 0}, {1008, -3}, {DISPID_CAPTION, -9}};
    for (const auto& [id, expected] : cases) {
        int category = 0;
        EXPECT_EQ(categories->MapPropertyToCategory(id, &category), expected != 0 ? S_OK : E_FAIL) << id;
        EXPECT_EQ(category, expected) << id;
    }
    Bstr name;
    // Negative categories are the predefined ones, whose names a property browser knows itself, so
    // the control names only its own, such as 101.
    EXPECT_EQ(categories->GetCategoryName(-5, 0, name.Put()), E_FAIL);
    EXPECT_EQ(categories->GetCategoryName(101, 0, name.Put()), S_OK);
    EXPECT_EQ(name.Text(), "Picture");

    using Choices = std::vector<std::pair<std::string, Value>>;
    // Each choice pairs the text shown with the value that it puts.
    EXPECT_EQ(grid.Host().PredefinedChoices(29), (Choices{{"(None)", "(None)"}, {"'", "'"}, {"\"", "\""}}));
    EXPECT_EQ(grid.Host().PredefinedChoices(30).size(), 5U);

    // Italic is set by one name and underline by the other, and the text of 1007 below shows both,
    // so the two names reach the same font.
    grid.Get("PrintPageHeaderFont").Put("Italic", true);
    grid.Get("PageHeaderFont").Put("Underline", true);
    EXPECT_TRUE(grid.Host().DisplayString(1007).value_or("").ends_with(", 8.25, Italic, Underline"));
    // The grid's own font was not touched and still reads as regular.
    EXPECT_TRUE(grid.Host().DisplayString(DISPID_FONT).value_or("").ends_with(", Regular"));
}

TEST_F(GridPropertiesTest, MnemonicOfTheCaptionClicks) {
    HostedControl& grid = MakeGrid(1, 1, {{"Caption", "&Orders"}});
    // The one letter marked in "&Orders" takes two entries in the accelerator table.
    EXPECT_EQ(grid.Host().ControlInfo().cAccel, 2);
    // The message is empty, so the click does not depend on which key it carries.
    grid.Host().SendMnemonic({});
    EXPECT_EQ(grid.Events().TakeNames(), Texts{"Click"});
}

}  // namespace
}  // namespace lattix::test
