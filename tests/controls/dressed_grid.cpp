/*
 * Builds a grid with many settings changed and turns a grid into lines of text, so that a test can
 * compare an original with its copy and see in words what differs. AddDressedGrid works in a fixed
 * order: style sets first, then groups and columns, then the properties that refer to them, and
 * the rows last. DescribeLayout reads the same table of plain properties that was used for
 * dressing, and it walks groups and columns by their place on the screen.
 */
#include "controls/dressed_grid.h"

#include <cmath>
#include <sstream>

#include "platform/picture.h"
#include "resources/enumerations.h"

namespace lattix::test {
namespace {

// Dressing and describing both run through this table, so an entry added here is set and compared
// without further work. The entries that name a style set rely on "Plain" and "Loud" being there
// already. The 70000 does not fit into 16 bits and would show a number that was cut short.
const Properties& PlainProperties() {
    // clang-format off
    static const Properties properties{
        {"Caption", "Orders"}, {"CaptionAlignment", 1}, {"BackColor", 0x10}, {"ForeColor", 0x20},
        {"BackColorEven", 1}, {"BackColorOdd", 2}, {"ForeColorEven", 3}, {"ForeColorOdd", 4}, {"BevelColorFace", 5},
        {"BevelColorFrame", 6}, {"BevelColorHighlight", 7}, {"BevelColorShadow", 8}, {"BevelColorScheme", 1},
        {"BorderStyle", 0}, {"DefColWidth", 48}, {"DividerStyle", 3}, {"DividerType", 1}, {"Font3D", 2},
        {"HeadFont3D", 4}, {"FieldDelimiter", "'"}, {"FieldSeparator", ","}, {"GroupHeadLines", 2}, {"HeadLines", 0},
        {"RowSelectionStyle", 2}, {"ScrollBars", 3}, {"CheckBox3D", false}, {"ColumnHeaders", false},
        {"UseExactRowCount", false}, {"AllowColumnSizing", false}, {"AllowGroupMoving", false},
        {"AllowGroupShrinking", false}, {"AllowGroupSizing", false}, {"AllowRowSizing", false},
        {"AllowColumnShrinking", false}, {"AllowDragDrop", false}, {"AllowGroupSwapping", false},
        {"AllowDelete", true}, {"AllowUpdate", false}, {"AllowAddNew", true}, {"BalloonHelp", false},
        {"MultiLine", false}, {"RecordSelectors", false}, {"SelectByCell", true}, {"SplitterVisible", true},
        {"SplitterPos", 1}, {"UseDefaults", false}, {"AllowColumnMoving", 2}, {"AllowColumnSwapping", 0},
        {"CellNavigation", 1}, {"MaxSelectedRows", 70000}, {"RowNavigation", 3}, {"SelectTypeCol", 3},
        {"SelectTypeRow", 1}, {"TabNavigation", 1}, {"StyleSet", "Plain"}, {"HeadStyleSet", "Loud"},
        {"ActiveRowStyleSet", "Loud"},
    };
    // clang-format on
    return properties;
}

// The sets are fetched by name with no Add before. Loud gets colour, picture and font, Plain just
// a background, so that values left alone are compared as well.
void AddStyleSets(const Value& grid) {
    const Value loud = grid.Get("StyleSets", "Loud");
    loud.Put("ForeColor", 0xFF);
    loud.Put("AlignmentPicture", 3);
    loud.Put("Picture", PictureFromBitmap(Bitmap(SIZE{4, 4})));
    loud.Get("Font").Put("Bold", true);
    grid.Get("StyleSets", "Plain").Put("BackColor", 0xEEEEEE);
}

void AddGroupsAndColumns(const Value& grid) {
    // A row belongs to a group, and its entries are the levels of the four columns from left to
    // right.
    constexpr int kLevelsOfColumns[][4] = {{0, 0, 1, 2}, {0, 1, 1, 2}, {0, 0, 0, 2}};
    for (int index = 0; index < 3; ++index) {
        grid.Get("Groups").Call("Add", index);
        grid.Get("Groups", index).Put("Caption", std::string(1, static_cast<char>('A' + index)));
    }
    // The levels must exist before a column can be put on level 2.
    grid.Put("LevelCount", 3);
    for (int index = 0; index < 3; ++index) {
        const Value group = grid.Get("Groups", index);
        for (int place = 0; place < 4; ++place) {
            group.Get("Columns").Call("Add", place);
            // Columns are captioned from A0 to C3, and the lines further down fetch them by these
            // texts.
            group.Get("Columns", place).Put("Caption", group.Get("Caption").Text() + std::to_string(place));
        }
        // Going from the last column to the first keeps the levels from falling on the way. Group
        // B passes through 0 0 0 2 and 0 0 1 2 to 0 1 1 2, whereas the other direction would start
        // with 0 1 0 0.
        for (int place = 3; place >= 0; --place)
            group.Get("Columns", place).Put("Level", kLevelsOfColumns[index][place]);
        group.Put("Width", 120 + 12 * index);
    }
    grid.Get("Columns", "C2").Put("Position", grid.Get("Columns", "C0").Get("Position"));
    // Groups keep their index when they move. A B C becomes C A B by this line, and C B A once
    // group 0 goes to position 2.
    grid.Get("Groups", 2).Put("Position", 0);
    grid.Get("Groups", 0).Put("Position", 2);
    grid.Get("Columns", "A0").Put("Width", 36);
    grid.Get("Columns", "B2").Put("Visible", false);
    grid.Get("Groups", "B").Put("HeadBackColor", 0x123456);
    grid.Get("Groups", "A").Put("StyleSet", "Plain");
}

// The column becomes one with a value list before its items are added. The second item gets 70000
// as its data, again too much for 16 bits.
void DressColumn(const Value& column) {
    const Properties properties{
        {"Name", "Key"}, {"Style", 3},        {"Alignment", 1}, {"Case", 2},      {"Locked", true},
        {"Mask", "##"},  {"PromptChar", "*"}, {"ForeColor", 9}, {"FieldLen", 12}, {"HeadStyleSet", "Loud"}};
    for (const auto& [name, value] : properties) column.Put(name, value);
    column.Call("AddItem", "one");
    column.Call("AddItem", "two");
    column.Put("ItemData", 1, 70000);
}

// `names` are separated by blanks. A width may be off by the rounding to HIMETRIC, so it is given in whole units.
std::string Describe(const std::string& title, const Value& object, const std::string& names) {
    std::string text = title + ":";
    std::istringstream words(names);
    for (std::string name; words >> name;) {
        const Value value = object.Get(name);
        // Single-precision values are rounded, so 56.98 and 57.02 both read 57 and two equal
        // layouts give equal lines.
        text +=
            " " + name + "=" + (value.Type() == VT_R4 ? std::to_string(std::lround(value.Number())) : value.Describe());
    }
    return text;
}

std::string DescribeList(const Value& column) {
    // Columns of another style add nothing to their line. For the dressed column the text ends in
    // " two/70000".
    if (column.Get("Style") != CellStyle::ComboBox) return {};
    std::string text;
    for (int item = 0; item < column.Get("ListCount").Int(); ++item) {
        text += " " + column.Get("List", item).Text() + "/" + column.Get("ItemData", item).Text();
    }
    return text;
}

}  // namespace

HostedControl& AddDressedGrid(Form& form) {
    HostedControl& grid = form.Add(ControlType::Grid, {{"DataMode", 2}});
    AddStyleSets(grid);
    AddGroupsAndColumns(grid);
    // The column is fetched as B1 while it still goes by that text; dressing it sets its name to
    // "Key".
    DressColumn(grid.Get("Columns", "B1"));
    // This comes after the style sets, which some of these properties name, and before the rows,
    // which are split by the separator and delimiter put here.
    for (const auto& [name, value] : PlainProperties()) grid.Put(name, value);
    grid.Get("ActiveCell").Put("StyleSet", "Plain");
    grid.Get("Font").Put("Italic", true);
    grid.Get("HeadFont").Put("Bold", true);
    grid.Get("PageFooterFont").Put("Underline", true);
    grid.Put("PictureButton", PictureFromBitmap(Bitmap(SIZE{6, 6})));
    // With a comma as separator and an apostrophe as delimiter, the first row has the two fields
    // "1" and "a,b", and the last row fills one field alone.
    for (const char* item : {"1,'a,b'", "2,c", "3"}) grid.Call("AddItem", item);
    return grid;
}

Texts DescribeLayout(const Value& grid) {
    Texts lines{Describe("Grid", grid, "LevelCount Enabled"), Describe("Cell", grid.Get("ActiveCell"), "StyleSet")};
    for (const auto& [name, value] : PlainProperties()) lines.push_back(Describe("Grid", grid, name));
    // PageHeaderFont is not changed by the dressing, so its line shows whether a font left alone
    // stays so.
    for (const char* font : {"Font", "HeadFont", "PageHeaderFont", "PageFooterFont"}) {
        lines.push_back(Describe(font, grid.Get(font), "Bold Italic Underline"));
    }
    // The button's picture is compared by its width alone, and the picture of a style set below by
    // whether it is a bitmap.
    lines.push_back("Button: " + std::to_string(PictureSize(grid.Get("PictureButton").As<IPicture>().Get()).cx));

    for (int index = 0; index < grid.Get("StyleSets").Get("Count").Int(); ++index) {
        const Value styleSet = grid.Get("StyleSets", index);
        lines.push_back(Describe("Style", styleSet, "Name ForeColor BackColor AlignmentText AlignmentPicture") +
                        (PictureType(styleSet.Get("Picture").As<IPicture>().Get()) == PICTYPE_BITMAP ? " bitmap" : "") +
                        Describe(" font", styleSet.Get("Font"), "Bold"));
    }
    for (int place = 0; place < grid.Get("Groups").Get("Count").Int(); ++place) {
        // GrpPosition turns a place on the screen into the group shown there. Going by plain index
        // would list the dressed groups as A, B, C although they are shown as C, B, A.
        lines.push_back(Describe("Group", grid.Get("Groups", grid.Call("GrpPosition", place)),
                                 "Caption Width Visible HasHeadBackColor HeadBackColor StyleSet"));
    }
    for (int place = 0; place < grid.Get("Cols").Int(); ++place) {
        const Value column = grid.Get("Columns", grid.Call("ColPosition", place));
        // The flags for the colours tell a colour that was set from one that is merely in effect.
        lines.push_back(Describe("Column", column,
                                 "Caption Group Level Width Visible Name Style Alignment Case Locked Mask PromptChar "
                                 "HasForeColor ForeColor HasBackColor FieldLen HeadStyleSet") +
                        DescribeList(column));
    }
    return lines;
}

}  // namespace lattix::test
