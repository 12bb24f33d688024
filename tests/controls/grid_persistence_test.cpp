/*
 * Saves controls to a stream, a storage, memory or a property bag and checks what a load makes of
 * the result, be it whole, old, cut short, garbled or written by another kind of control. A test
 * usually builds a control in a form, saves it through its host, changes the saved bytes or bag
 * values, and loads them into a fresh control. The bag is used where one named value or the
 * version has to change, the stream where bytes are cut or overwritten. Helpers turn what a
 * control saves into maps of text, so that two controls can be compared whole.
 */
#include <algorithm>
#include <random>
#include <sstream>

#include "controls/dressed_grid.h"
#include "support/fixture_files.h"
#include "support/grid_fixture.h"

namespace lattix::test {
namespace {

// A bag that a grid wrote, kept as lines such as "Levels [vt 2] = 2" that end as on Windows. Its fonts are left out, to
// take their defaults.
ComPtr<PropertyBag> BagFromText(const std::vector<uint8_t>& text) {
    // A line is cut at " [vt " and at the next "] = ", so "Levels [vt 2] = 2" gives the name
    // "Levels", the type 2 and the value "2". Each line of the text, the last one included, has to
    // carry both marks.
    auto bag = MakeCom<PropertyBag>();
    std::istringstream lines(std::string(text.begin(), text.end()));
    for (std::string line; std::getline(lines, line);) {
        // getline stops at the line feed and leaves the carriage return, which would otherwise end
        // up in string values and make "True" compare unequal.
        if (line.ends_with('\r')) line.pop_back();
        const size_t typeAt = line.find(" [vt ");
        const std::string name = line.substr(0, typeAt);
        const std::string value = line.substr(line.find("] = ", typeAt) + 4);
        // stoi reads digits up to the first other character, so the rest of the line behind the
        // type number does no harm.
        switch (std::stoi(line.substr(typeAt + 5))) {
            // The cast keeps the stored value at 16 bits, as the type in the line says; without it
            // the bag would hold a plain int.
            case VT_I2: bag->values[name] = static_cast<int16_t>(std::stoi(value)); break;
            case VT_I4: bag->values[name] = std::stoi(value); break;
            case VT_BOOL: bag->values[name] = value == "True"; break;
            case VT_BSTR: bag->values[name] = value; break;
            // A type that is not listed leaves its name out of the bag, so the load finds no such
            // value.
            default: break;
        }
    }
    return bag;
}

// The texts of all that the control saves, by their names.
std::map<std::string, std::string> SavedValuesOf(const HostedControl& control) {
    const SavedControl saved = control.Host().Save(Medium::Bag);
    std::map<std::string, std::string> values;
    // The map sorts by name, so comparing two results does not notice a different order of
    // writing; the test of the names looks at `written` itself for that.
    for (const std::string& name : saved.bag->written) values[name] = saved.bag->Text(name);
    return values;
}

// Those of the groups and columns, but for the fields, which an own cursor names anew at run time.
std::map<std::string, std::string> SavedLayoutOf(const HostedControl& grid) {
    std::map<std::string, std::string> layout = SavedValuesOf(grid);
    // "Groups.Count" and "Groups(0).Caption" stay, while "Groups(0).Columns(1).DataField" goes, as
    // does whatever lies outside the groups, such as "RowHeight".
    std::erase_if(layout, [](const auto& entry) {
        return !entry.first.starts_with("Groups") || entry.first.ends_with(".DataField");
    });
    return layout;
}

// Adds to the grid fixture a reading of the rows as text and a load that is allowed to fail.
class GridPersistenceTest : public GridTest {
protected:
    // Gives one text for each row, made of the columns named "A0" and "A1" with a bar between
    // them, so cells "1" and "a,b" become "1|a,b". Cells are read by bookmark, which spares moving
    // the current row.
    static Texts ItemsOf(const Value& grid) {
        Texts items;
        for (int row = 0; row < grid.Get("Rows").Int(); ++row) {
            const Value bookmark = grid.Call("AddItemBookmark", row);
            items.push_back(grid.Get("Columns", "A0").Call("CellText", bookmark).Text() + "|" +
                            grid.Get("Columns", "A1").Call("CellText", bookmark).Text());
        }
        return items;
    }

    // Answers whether the load succeeded. The control is shown and let go either way.
    bool TryLoad(const SavedControl& saved) {
        HostedControl& grid = form_.Create(ControlType::Grid);
        grid.Host().Place({0, 0, 200, 100});
        const bool loaded = ErrorOf([&] { grid.Host().Load(saved); }) == 0;
        // Placing, showing and releasing happen after a refused load too, so that a control left
        // half read would give itself away here.
        grid.Host().Place({0, 0, 200, 100});
        grid.Show();
        grid.Release();
        return loaded;
    }
};

TEST_F(GridPersistenceTest, DressedGridComesBackFromEveryMedium) {
    HostedControl& original = AddDressedGrid(form_);
    original.Put("TagVariant", "tag");
    original.Put("RowHeight", 60);
    // Checked first, because two grids without rows would also compare equal below. The comma
    // inside a cell and the empty last cell are the texts that a careless split would lose.
    ASSERT_EQ(ItemsOf(original), (Texts{"1|a,b", "2|c", "3|"}));

    for (const Medium medium : {Medium::Stream, Medium::Storage, Medium::Memory, Medium::Bag}) {
        SCOPED_TRACE(static_cast<int>(medium));
        HostedControl& loaded = form_.Load(ControlType::Grid, original.Host().Save(medium));
        EXPECT_EQ(DescribeLayout(loaded), DescribeLayout(original));
        EXPECT_EQ(ItemsOf(loaded), ItemsOf(original));
        EXPECT_EQ(loaded.Get("TagVariant"), "tag");
        // Compared with what the original reports and not with 60, since a grid may round a height
        // to suit its levels.
        EXPECT_EQ(loaded.Get("RowHeight"), original.Get("RowHeight"));
        loaded.Release();
    }
}

// Pins the keys letter for letter, "BeveColorScheme" included, because a key spelled otherwise
// would no longer find its value in data that is already stored.
TEST_F(GridPersistenceTest, NamesAreThoseOfStoredDataAndComeInTheirOrder) {
    HostedControl& grid = AddDressedGrid(form_);
    grid.Put("TagVariant", "tag");
    grid.Put("DataMember", "Orders");
    const SavedControl saved = grid.Host().Save(Medium::Bag);

    // clang-format off
    const Texts expected{
        "ScrollBars", "DataMode", "HeadFont", "BorderStyle", "RecordSelectors", "ColumnHeaders", "GroupHeadLines",
        "HeadLines", "FieldDelimiter", "FieldSeparator", "Row.Count", "Col.Count", "Row(0).Col(0)", "Row(2).Col(0)",
        "stylesets.count", "stylesets(0).Name", "stylesets(0).Font", "stylesets(1).BackColor", "TagVariant",
        "UseGroups", "BeveColorScheme", "ActiveCellStyleSet", "AllowRowSizing", "PictureButton", "StyleSet", "Levels",
        "SplitterPos", "Groups.Count", "Groups(0).Width", "Groups(0).Caption", "Groups(0).Columns.Count",
        "Groups(0).Columns(0).Caption", "Groups(0).Columns(3).Level", "Groups(1).Columns(1).Row.Count",
        "Groups(1).Columns(1).Mask", "Groups(1).Columns(2).Visible", "Groups(2).StyleSet", "UseDefaults",
        "TabNavigation", "Caption", "Font", "BackColor", "DataMember", "PageFooterFont", "PageHeaderFont"};
    // clang-format on
    Texts written = saved.bag->written;
    // Only the listed names are kept, in the order in which they were written. A name that is
    // missing, written twice or moved therefore fails the comparison, while a name that the list
    // does not mention passes unnoticed.
    std::erase_if(written, [&](const std::string& name) { return std::ranges::count(expected, name) == 0; });
    EXPECT_EQ(written, expected);
    EXPECT_EQ(saved.bag->Text("Groups(0).Caption"), "C");
}

TEST_F(GridPersistenceTest, OlderDataIsReadOnlyForWhatItsVersionHad) {
    // Each value put here and on the next line differs from its default, so a value that the load
    // skips shows as its default.
    HostedControl& original = MakeGrid(0, 1, {{"TagVariant", "tag"}, {"DataMember", "Orders"}, {"UseDefaults", false}});
    original.Get("PageHeaderFont").Put("Bold", true);
    const SavedControl saved = original.Host().Save(Medium::Bag);

    // Each case pairs a version with the tag, UseDefaults, the bold page header and the data
    // member as read. At 0x20004 the bag still holds False for UseDefaults, but that version did
    // not have it, so the default True comes out; at 0x20003 the tag is lost as well.
    const std::pair<int, const char*> cases[] = {
        {0x30008, "tag False True Orders"}, {0x30007, "tag False True "}, {0x30000, "tag False True "},
        {0x20005, "tag False False "},      {0x20004, "tag True False "}, {0x20003, " True False "},
    };
    for (const auto& [version, expected] : cases) {
        // The bag is shared through a pointer, so this changes it in place even though `saved` is
        // const, and the other values stay the same for each load.
        saved.bag->values["_Version"] = version;
        HostedControl& grid = form_.Load(ControlType::Grid, saved);
        EXPECT_EQ(grid.Get("TagVariant").Text() + " " + grid.Get("UseDefaults").Describe() + " " +
                      grid.Get("PageHeaderFont").Get("Bold").Describe() + " " + grid.Get("DataMember").Text(),
                  expected)
            << std::hex << version;
    }
}

TEST_F(GridPersistenceTest, EarlyDataHasNoTabNavigationAndAnotherNameForBalloonHelp) {
    const SavedControl saved = MakeGrid(0, 1, {{"TabNavigation", 1}}).Host().Save(Medium::Bag);
    // Added by hand beside what the grid saved. Only version 0x20001 takes it, which gives false
    // there; from 0x20002 on it is ignored and BalloonHelp stays true.
    saved.bag->values["bBalloonHelp"] = false;
    for (const auto& [version, tab, balloon] :
         {std::tuple{0x20006, 1, true}, {0x20002, 0, true}, {0x20001, 0, false}}) {
        saved.bag->values["_Version"] = version;
        const HostedControl& grid = form_.Load(ControlType::Grid, saved);
        EXPECT_EQ(grid.Get("TabNavigation"), tab) << std::hex << version;
        EXPECT_EQ(grid.Get("BalloonHelp"), balloon) << std::hex << version;
    }
}

TEST_F(GridPersistenceTest, OnlyATextSurvivesAsTag) {
    // The number and the word "empty", here in mixed case to show that case does not matter, both
    // come back as no tag at all.
    for (const Value& tag : {Value(5), Value("eMpTy")}) {
        EXPECT_EQ(form_.AddDesigned(ControlType::Grid, {{"TagVariant", tag}}).Get("TagVariant").Type(), VT_EMPTY);
    }
}

TEST_F(GridPersistenceTest, LoadedRowsAreSavedAgainBeforeTheGridHasAWindow) {
    const SavedControl saved = MakeGrid(2, 2).Host().Save(Medium::Stream);
    Form designer({.designMode = true});
    HostedControl& grid = designer.Create(ControlType::Grid);
    grid.Host().Load(saved);
    // The grid has been neither connected nor shown, so the rows have to come from what the load
    // kept.
    EXPECT_EQ(grid.Host().Save(Medium::Bag).bag->Text("Row(1).Col(1)"), "r1c1");

    grid.Put("DataMode", 1);
    // Once the mode is 1, the rows that were loaded before are no longer written.
    EXPECT_FALSE(grid.Host().Save(Medium::Bag).bag->Has("Row.Count"));
}

TEST_F(GridPersistenceTest, DataThatIsCutShortFailsTheLoad) {
    const SavedControl whole = AddDressedGrid(form_).Host().Save(Medium::Stream);
    constexpr size_t kStep = 53;
    // Takes 1, 54, 107 and so on bytes off the end. The first cut loses a single byte, which has
    // to be enough to fail the load; the step samples the lengths to keep the test short.
    for (size_t missing = 1; missing <= whole.bytes.size(); missing += kStep) {
        SavedControl cut = whole;
        cut.bytes.resize(whole.bytes.size() - missing);
        EXPECT_FALSE(TryLoad(cut)) << missing;
    }
}

// A layout whose first column has neither caption nor field is still one when it is in groups.
TEST_F(GridPersistenceTest, AGridDressedAtDesignTimeKeepsItsGroupsAtRunTime) {
    std::vector<uint8_t> bytes = FixtureFile("controls/fixtures/grid_stream_of_two_dressed_groups.bin");
    bytes.erase(bytes.begin());  // which names the kind of control
    const auto bag = BagFromText(FixtureFile("controls/fixtures/grid_bag_of_two_dressed_groups.txt"));

    // The same layout in two forms, which have to give the same groups and columns.
    for (const SavedControl& saved : {SavedControl{.bytes = bytes}, SavedControl{.medium = Medium::Bag, .bag = bag}}) {
        HostedControl& grid = form_.Load(ControlType::Grid, saved);
        EXPECT_EQ(grid.Get("Groups").Get("Count"), 2);
        EXPECT_EQ(grid.Get("Columns").Get("Count"), 5);
        EXPECT_EQ(grid.Get("Groups", 1).Get("Columns", 3).Get("Caption"), "FCaption");

        // Design mode serves as the reference: what it saves after the load is compared with what
        // the running grid saves, fields aside.
        Form designer({.designMode = true});
        HostedControl& designed = designer.Create(ControlType::Grid);
        designed.Host().Load(saved);
        EXPECT_EQ(SavedLayoutOf(grid), SavedLayoutOf(designed));
        grid.Release();
    }
}

// The stream of one kind of control is refused by the others, half read.
TEST_F(GridPersistenceTest, ARefusedLoadLeavesTheControlAsItWas) {
    const SavedControl ofGrid = MakeGrid(2, 2).Host().Save(Medium::Stream);
    const SavedControl ofCombo = form_.Add(ControlType::Combo, {{"DataMode", 2}}).Host().Save(Medium::Stream);
    // The pairs hold references, so both saved controls have to outlive the loop.
    const std::pair<const SavedControl&, ControlType> cases[] = {
        {ofGrid, ControlType::DropDown}, {ofCombo, ControlType::Grid}, {ofCombo, ControlType::DropDown}};
    for (const auto& [saved, type] : cases) {
        // Neither value is the grid's default, nor is the mode that of the saved combo, so both a
        // reset and a partly applied load would be noticed.
        HostedControl& control = form_.Add(type, {{"DataMode", 1}, {"HeadLines", 2}});
        const std::map<std::string, std::string> before = SavedValuesOf(control);
        EXPECT_NE(ErrorOf([&] { control.Host().Load(saved); }), 0);
        EXPECT_EQ(control.Get("DataMode"), 1);
        EXPECT_EQ(SavedValuesOf(control), before);
        control.Release();
    }
}

// Data of an early version holds back the events that later versions brought, also after a refused load.
TEST_F(GridPersistenceTest, ARefusedLoadKeepsTheVersionOfTheDataLoadedBefore) {
    SavedControl early = Design(ControlType::Grid, [](HostedControl& grid) {
        grid.Put("DataMode", DataMode::AddItem);
        grid.Put("Cols", 2);
    });
    early.bag->values["_Version"] = 0x00020000;
    HostedControl& grid = form_.Load(ControlType::Grid, early);
    const SavedControl ofCombo = form_.Add(ControlType::Combo, {{"DataMode", 2}}).Host().Save(Medium::Stream);
    EXPECT_NE(ErrorOf([&] { grid.Host().Load(ofCombo); }), 0);
    // The tab parts the two cells of the row, one for each of the two columns.
    grid.Call("AddItem", "a\tb");
    user::Pump();
    // Drops the events of loading and filling, so that only those of the scroll are counted.
    grid.Events().Clear();

    grid.Window().Send(WM_VSCROLL, SB_LINEDOWN);
    user::Pump();
    // If the refused load had reset the version to the current one, events of later versions would
    // come along with "Scroll".
    EXPECT_EQ(grid.Events().TakeNames(), (Texts{"Scroll"}));
}

TEST_F(GridPersistenceTest, GarbledDataDoesNoHarm) {
    const SavedControl whole = AddDressedGrid(form_).Host().Save(Medium::Stream);
    // The default seed gives the same sequence on each run, so a failing round can be repeated.
    std::minstd_rand random;
    for (int round = 0; round < 40; ++round) {
        SavedControl garbled = whole;
        for (int change = 0; change < 4; ++change) {
            garbled.bytes[random() % garbled.bytes.size()] = static_cast<uint8_t>(random());
        }
        // The result is ignored, because a changed byte may still make valid data. The test asks
        // only that loading, showing and releasing get through.
        TryLoad(garbled);
    }
}

}  // namespace
}  // namespace lattix::test
