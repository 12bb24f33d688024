/*
 * Puts values on a hosted combo and watches where they surface: in saved data that is loaded
 * again, in the error number of a refused value, in the cursor, in the place of the edit part and
 * in what a property browser is told. The tests of saving share one table of values. SaveChanged
 * puts that table on a combo being designed and returns its stored form, a test loads this into a
 * form, and the same table is read back.
 */
#include "controls/combo_fixture.h"
#include "controls/property_browser.h"
#include "platform/desktop.h"
#include "platform/file.h"
#include "platform/picture.h"
#include "support/fixture_files.h"

namespace lattix::test {
namespace {

using ComboMembers = ComboTest;

// The values are put in this order and later compared as they stand, so they have to pass the
// combo's own checks: the 2 and 12 items keep the minimum below the maximum, and the text "12"
// fills both places of the mask "##".
const Properties kChanged{
    {"MousePointer", 99},  {"ScrollBars", 2},        {"BevelWidth", 3},       {"DataFieldList", "Key"},
    {"ListWidth", 300},    {"MaxDropDownItems", 12}, {"MinDropDownItems", 2}, {"ListAutoValidate", false},
    {"AllowInput", false}, {"AllowNull", false},     {"AutoRestore", false},  {"ListAutoPosition", false},
    {"BevelType", 2},      {"TextFormat", "0.0"},    {"MultiLine", true},     {"ListWidthAutoSize", false},
    {"Text", "12"},        {"Mask", "##"},           {"PromptInclude", true}, {"DataFieldToDisplay", "Name"},
    {"ClipMode", 1},       {"PromptChar", "#"},
};

// The result is built anew for a caller, so a test may alter what it gets before loading it, as
// the one for older data does with the version.
SavedControl SaveChanged(Medium medium) {
    const auto design = [](HostedControl& combo) {
        for (const auto& [name, value] : kChanged) combo.Put(name, value);
    };
    return Design(ControlType::Combo, design, medium, {.formatting = true});
}

TEST_F(ComboMembers, TheyAreSavedAndLoaded) {
    for (const Medium medium : {Medium::Stream, Medium::Bag}) {
        HostedControl& combo = form_.Load(ControlType::Combo, SaveChanged(medium));
        for (const auto& [name, value] : kChanged) EXPECT_EQ(combo.Get(name), value) << name;
        // After nothing but a load and some reads, the combo is already expected to report that it
        // needs saving.
        EXPECT_TRUE(combo.Host().IsDirty());
    }
}

// Stored data that asks for thousands of columns, most of them frozen, gets them, and the frozen part is cut down to
// the columns that end inside the list. So do thousands of columns that name no field.
TEST_F(ComboMembers, FrozenColumnsFarBeyondTheViewAreCutToWhatFits) {
    const std::pair<const char*, int> cases[] = {{"combo_stream_frozen_past_many_columns.bin", 30063},
                                                 {"combo_stream_of_many_fields.bin", 19460}};
    for (const auto& [file, columns] : cases) {
        std::vector<uint8_t> bytes = FixtureFile(std::string("controls/fixtures/") + file);
        // Load learns the kind from its first argument, so the bytes handed over have to start
        // behind that byte.
        bytes.erase(bytes.begin());  // which names the kind of control
        const HostedControl& combo = form_.Load(ControlType::Combo, {.bytes = bytes});
        EXPECT_EQ(combo.Get("Columns").Get("Count"), columns) << file;
        // No frozen column is left in either case, while the count above shows that the columns
        // themselves were kept.
        EXPECT_EQ(combo.Get("SplitterPos"), 0) << file;
    }
}

TEST_F(ComboMembers, OlderDataHasNoMaskAndTheOldestNoDisplayField) {
    // The bag still holds the mask, the prompt "#" and the display field "Name"; nothing but its
    // version number is lowered. The loader must therefore go by the number and leave a stored
    // value unread: both versions give an empty mask and the prompt "_", and 0x00020002 gives no
    // display field either.
    for (const auto& [version, displayField] : {std::pair{0x00020002, ""}, {0x00020003, "Name"}}) {
        const SavedControl saved = SaveChanged(Medium::Bag);
        saved.bag->values["_Version"] = version;
        HostedControl& combo = form_.Load(ControlType::Combo, saved);
        EXPECT_EQ(combo.Get("DataFieldToDisplay"), displayField);
        EXPECT_EQ(combo.Get("Mask"), "");
        EXPECT_EQ(combo.Get("PromptChar"), "_");
    }
}

// By default WM_CLOSE destroys a window, so the text has to come back from the combo and not from
// the lost edit part. EditPartOf is asked after Show, because an edit part found earlier would
// belong to the old window. The Down key then shows that the new one also passes keys on to the
// list.
TEST_F(ComboMembers, AWindowThatIsMadeAgainHasItsEditPart) {
    HostedControl& combo = MakeCombo({{"Text", "Adams"}});
    combo.Window().Send(WM_CLOSE);
    combo.Host().Hide();
    combo.Show();
    EXPECT_EQ(EditPartOf(combo).Text(), "Adams");
    combo.Focus();
    user::Press(VK_DOWN);
    EXPECT_EQ(combo.Get("Text"), "Smith");
}

TEST_F(ComboMembers, WrongValuesAreRefused) {
    Form plain;
    // The minimum of 5 is there for the case that puts a maximum of 3, which is refused with 30427
    // because it lies below the minimum. A minimum of 9 meets the opposite check and gets 30428.
    HostedControl& combo = plain.Add(ControlType::Combo, {{"MinDropDownItems", 5}});
    const std::tuple<const char*, Value, int> cases[] = {
        {"BevelWidth", 11, 30430},      {"BevelType", 3, 380},          {"MousePointer", 16, 380},
        {"MousePointer", 98, 380},      {"PromptChar", "", 380},        {"PromptChar", "ab", 380},
        {"PromptChar", "\t", 380},      {"SelStart", -1, 380},          {"SelLength", -1, 380},
        {"MaxDropDownItems", 3, 30427}, {"MinDropDownItems", 9, 30428}, {"TextFormat", "0", 30433},
        {"HwndEdit", 1, 383},
    };
    for (const auto& [name, value, error] : cases) {
        // The names are copied into captures of their own because structured bindings are not
        // ordinary variables, and some compilers refuse to capture them.
        EXPECT_EQ(ErrorOf([&, name = name, value = value] { combo.Put(name, value); }), error) << name;
    }

    // A picture object alone is not enough for MouseIcon: this one holds a bitmap and is refused.
    const auto bitmap = Query<IPictureDisp>(PictureFromBitmap(Bitmap(SIZE{16, 8})));
    EXPECT_EQ(ErrorOf([&] { combo.Set("MouseIcon", bitmap); }), 32520);
}

TEST_F(ComboMembers, MousePointerChoosesThePointer) {
    HostedControl& combo = MakeCombo();
    for (const auto& [pointer, id] : {std::pair{2, IDC_CROSS}, {11, IDC_WAIT}, {15, IDC_SIZEALL}}) {
        combo.Put("MousePointer", pointer);
        // WM_SETCURSOR with HTCLIENT makes the window choose its cursor as if the mouse were over
        // its client area, so the mouse need not be moved there.
        combo.Window().Send(WM_SETCURSOR, reinterpret_cast<WPARAM>(combo.Window().Handle()), HTCLIENT);
        EXPECT_EQ(desktop::CurrentCursor(), desktop::SystemCursor(id)) << pointer;
    }
}

TEST_F(ComboMembers, TheEditPartMakesRoomForTheBevelAndTheButtonsPicture) {
    HostedControl& combo = MakeCombo({{"BevelWidth", 3}});
    combo.Set("PictureDropDown", Query<IPictureDisp>(PictureFromBitmap(Bitmap(SIZE{30, 8}))));
    // Waiting messages are handled first, so that the edit part is measured in its final place.
    user::Pump();
    const RECT edit = combo.Window().FromScreen(EditPartOf(combo).ScreenRect());
    // With a bevel of 3, the same 4 pixels go on both sides. That puts the left edge at 6. On the
    // right, 35 more go to the button with its picture 30 wide, and one more pixel brings the edge
    // to 150 - 4 - 35 - 1 = 110.
    EXPECT_EQ(edit.left, 4 + 2);
    EXPECT_EQ(edit.right, 150 - 4 - 35 - 1);
}

TEST_F(ComboMembers, DesignTimeHasNoEditPartButCategoriesAndChoices) {
    Form designer({.designMode = true});
    HostedControl& combo = designer.Add(ControlType::Combo);
    for (const char* name : {"Value", "DroppedDown", "SelStart", "SelText", "SelLength", "HwndEdit"}) {
        EXPECT_EQ(ErrorOf([&] { combo.Get(name); }), 394) << name;
    }
    EXPECT_TRUE(combo.Window().Children().empty());
    EXPECT_EQ(combo.Host().PredefinedChoices(11).at(0).first, "No Valid DataSource");

    std::map<int, std::vector<DISPID>> categories;
    // The range reaches below the lowest and up to the highest id expected, and ids without a
    // category are passed over. As ids are collected in rising order, the lists below have to be
    // sorted, and a property in a wrong or additional category makes the maps differ.
    for (DISPID id = -520; id <= 1010; ++id) {
        int category = 0;
        if (combo.As<ICategorizeProperties>()->MapPropertyToCategory(id, &category) == S_OK) {
            categories[category].push_back(id);
        }
    }
    const std::map<int, std::vector<DISPID>> expected{
        {-5, {-513, -501, 1,  2,  3,  4,  5,  6,  7,  8,  13, 14, 17, 18,  19, 20,
              21,   22,   25, 28, 31, 32, 33, 36, 41, 51, 56, 60, 65, 300, 302}},
        {-3, {-512, 16, 23, 24}},
        {-6, {29, 30, 44, 45, 47, 55}},
        {-7, {10, 11, 12, 42, 43, 52, 53, 303, 1009, 1010}},
        {-9, {-517, 54, 63}},
        {101, {48}},
    };
    EXPECT_EQ(categories, expected);
}

TEST_F(ComboMembers, ALayoutFileKeepsTheCombosOwnProperties) {
    const std::string path = MakeTemporaryFile("ltx").value().path;
    form_.Load(ControlType::Combo, SaveChanged(Medium::Bag)).Call("SaveLayout", path, 2);
    // The combo that loads is a new one, so a changed value can reach it through the file alone.
    HostedControl& combo = form_.Add(ControlType::Combo);
    combo.Call("LoadLayout", path);
    RemoveFile(path);
    for (const auto& [name, value] : kChanged) {
        // This is the one value of the table that the test does not ask of a layout file.
        if (name == "MousePointer") continue;
        EXPECT_EQ(combo.Get(name), value) << name;
    }
}

// Three kinds of source and three of target give nine pairs. A source is released once it has
// saved, and a target starts without the columns and heading lines looked for, so these can come
// from nowhere but the file.
TEST_F(ComboMembers, LayoutFilesGoFromAnyKindOfControlToAnyOther) {
    const std::string path = MakeTemporaryFile("ltx").value().path;
    constexpr ControlType kTypes[] = {ControlType::Grid, ControlType::Combo, ControlType::DropDown};
    for (const ControlType from : kTypes) {
        HostedControl& source = form_.AddDesigned(from, {{"DataMode", 2}, {"Cols", 3}, {"HeadLines", 2}});
        source.Get("Columns").Item(1).Put("Caption", "Middle");
        source.Get("Columns").Item(1).Put("Width", 57);
        source.Call("SaveLayout", path, 2);
        source.Release();
        for (const ControlType to : kTypes) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(from) << " to " << static_cast<int>(to));
            HostedControl& target = form_.AddDesigned(to, {{"DataMode", 2}});
            target.Call("LoadLayout", path);
            EXPECT_EQ(target.Get("Cols"), 3);
            EXPECT_EQ(target.Get("HeadLines"), 2);
            EXPECT_EQ(target.Get("Columns").Item(1).Get("Caption"), "Middle");
            // The width may come back slightly off 57 through rounding, hence the tolerance of
            // half a unit.
            EXPECT_NEAR(target.Get("Columns").Item(1).Get("Width").Number(), 57, 0.5);
            target.Release();
        }
    }
    RemoveFile(path);
}

}  // namespace
}  // namespace lattix::test
