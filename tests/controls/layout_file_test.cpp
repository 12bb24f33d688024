/*
 * Saves the layout of a live control to a temporary file, loads it into another control and
 * compares the two, or feeds the loader bytes that were built or altered by hand. FileBytes writes
 * the binary form record by record, and LayoutFileTest owns the path through which Saved and
 * ErrorOfLoading both go. Saved returns a copy in memory, so a test can change it and load it
 * after the file on disk has been overwritten. Loading answers with an error number, 0 for
 * success, and the target's properties then show what the file changed and what it left.
 */
#include <algorithm>
#include <cstring>
#include <random>

#include "controls/dressed_grid.h"
#include "platform/file.h"
#include "platform/picture.h"
#include "support/grid_fixture.h"

namespace lattix::test {
namespace {

// LoadLayout raises this for a file that is cut short or that holds a value of the wrong type.
constexpr int kInvalidFile = 30463;
// Header writes the 16 bytes of the GUID and the 4 of the version before the flags, so their low
// byte is at 20 and their high byte at 21.
constexpr size_t kFlagsOffset = 20;

// A layout file put together by hand, record by record.
struct FileBytes : std::vector<uint8_t> {
    template <class T>
    FileBytes& Raw(T field) {
        // Growing first makes back() the last new byte, so one past it less the field's size is
        // where the field starts. The argument's exact type sets the length: Raw(0x101) adds four
        // bytes, Word(0x101) two.
        resize(size() + sizeof field);
        std::memcpy(&back() + 1 - sizeof field, &field, sizeof field);
        return *this;
    }
    FileBytes& Byte(int value) { return Raw(static_cast<uint8_t>(value)); }
    FileBytes& Word(int value) { return Raw(static_cast<int16_t>(value)); }
    // The length goes in front as 16 bits and no terminator follows: "Oslo" becomes 04 00 and four
    // letters.
    FileBytes& Counted(std::string_view text) {
        Word(static_cast<int>(text.size()));
        insert(end(), text.begin(), text.end());
        return *this;
    }

    // A tagged value is a 16-bit VARIANT type code followed by the data, so Short(1) is 02 00 01
    // 00. Plain Byte, Word and Raw fields have nothing but their place to tell what they are.
    FileBytes& Short(int value) { return Word(VT_I2).Word(value); }
    FileBytes& Long(int value) { return Word(VT_I4).Raw(value); }
    FileBytes& Float(float value) { return Word(VT_R4).Raw(value); }
    FileBytes& Text(std::string_view text) { return Word(VT_BSTR).Counted(text); }
    // Adds one bare two-byte tag per count by calling itself down to 0, so the count must not be
    // negative.
    FileBytes& Nulls(int count) { return count == 0 ? *this : Word(VT_NULL).Nulls(count - 1); }
    FileBytes& NoObject() { return Word(VT_DISPATCH).Byte(0); }

    // The kind of control is added to the first field of the GUID, so the ids of the kinds differ
    // there alone.
    FileBytes& Header(uint32_t kind, int version, int flags) {
        Raw(GUID{0x8835DFD0 + kind, 0x5F62, 0x11D1, {0x84, 0x97, 0x00, 0x00, 0xC0, 0x27, 0xC6, 0xDB}});
        return Raw(version).Word(flags);
    }
};

// googletest makes a new fixture for each test, so each has a file of its own and nothing saved in
// one test reaches the next.
class LayoutFileTest : public GridTest {
protected:
    ~LayoutFileTest() override { RemoveFile(path_); }

    // An error from SaveLayout leaves here before the file is read, so a test can wrap the whole
    // call in ErrorOf. The flags end up in the low byte of the stored ones: 1 is written as
    // 0x6001.
    std::vector<uint8_t> Saved(const Value& control, int flags = 2) const {
        control.Call("SaveLayout", path_, flags);
        return ReadWholeFile(path_).bytes;
    }

    // Replaces whatever the last save left at path_. A failure to write is reported by itself, so
    // that it is not taken for an error of LoadLayout.
    int ErrorOfLoading(const Value& control, std::span<const uint8_t> bytes) const {
        EXPECT_FALSE(WriteWholeFile(path_, bytes));
        return ErrorOf([&] { control.Call("LoadLayout", path_); });
    }

    HostedControl& FreshGrid() { return form_.Add(ControlType::Grid, {{"DataMode", 2}}); }

    const std::string path_ = MakeTemporaryFile("ltx").value().path;
};

// A trip there and back would miss a change made to writer and reader alike, so this pins the
// bytes themselves: the start of the file in full, and a run of the grid's own values wherever it
// stands.
TEST_F(LayoutFileTest, FileHasTheStoredForm) {
    // In twips the column's width of 1440 is one inch, which the file has to hold as 2540
    // HIMETRIC.
    Form form({.units = FormOptions::Units::Twips});
    HostedControl& grid = form.Add(ControlType::Grid, {{"DataMode", 2}, {"Caption", "T"}, {"BackColor", 7}});
    grid.Get("Columns").Call("Add", 0);
    const Value column = grid.Get("Columns", 0);
    const Properties properties{{"Caption", "Town"}, {"Width", 1440}, {"Style", 3}, {"DataField", "F"}, {"Name", "N"}};
    for (const auto& [name, value] : properties) column.Put(name, value);
    column.Call("AddItem", "Oslo");
    // 70000 does not fit in 16 bits, so a field too narrow for it would show.
    column.Put("ItemData", 0, 70000);

    FileBytes start;
    start.Header(0, 2, 0x6001).Word(0).Text("").Word(0).Byte(2).Short(1);
    start.Word(1).Byte(2).Short(-1).Short(0).Short(0).Short(0).Long(column.Get("BackColor").Int()).Text("Town");
    start.Short(3).Short(0).Text("F").Short(VT_BSTR);
    // The test has not set these colors, so the expected bytes take them from the live column
    // instead of fixing a default.
    for (const char* color : {"ForeColor", "HeadBackColor", "HeadForeColor"}) start.Long(column.Get(color).Int());
    start.Text("").Short(3).Text("").Text("").Text("N").Short(column.Get("FieldLen").Int()).Text("").Text("_");
    start.Byte(1).Raw(0x101).Short(0).Long(2540).Short(0);
    start.Byte(1).Word(0).Word(1).Counted("Oslo").Raw(70000).Byte(0);
    start.Raw(0x3F).Raw(0x9EFF).Raw(0).Long(7);
    FileBytes gridValues;
    gridValues.Short(1).Short(1).Text("T").Short(2).Short(0).Long(100).Short(0).Short(1).Short(2).Short(0).Text("");
    gridValues.Word(VT_DISPATCH).Byte(1);

    const std::vector<uint8_t> saved = Saved(grid, 1);
    // The left side is the offset of the first byte that differs, which a failure then prints. It
    // equals the length of start when the file begins with all of it; what follows is not compared
    // here.
    EXPECT_EQ(std::ranges::mismatch(start, saved).in1 - start.begin(), std::ssize(start));
    EXPECT_FALSE(std::ranges::search(saved, gridValues).empty());
}

TEST_F(LayoutFileTest, DressedGridComesBackHoweverOftenItIsLoaded) {
    HostedControl& original = AddDressedGrid(form_);
    original.Put("RowHeight", 90);
    const std::vector<uint8_t> saved = Saved(original);

    HostedControl& grid = FreshGrid();
    // The second load meets a grid that already has the file's layout and must replace it, not add
    // to it.
    for (int time = 0; time < 2; ++time) {
        EXPECT_EQ(ErrorOfLoading(grid, saved), 0);
        EXPECT_EQ(DescribeLayout(grid), DescribeLayout(original));
    }
    // A file saved with flags 2 does not bring the row height along: the original has 90 and the
    // loading grid stays below that.
    EXPECT_LT(grid.Get("RowHeight").Number(), 90);
}

TEST_F(LayoutFileTest, GroupsAndColumnsComeBackInAnyOrder) {
    HostedControl& grid = FreshGrid();
    // The default seed gives the same moves in each run, so a failing round can be repeated.
    std::minstd_rand random;
    const auto shuffle = [&](const Value& collection) {
        const int count = collection.Get("Count").Int();
        // An empty collection makes no moves below, so the remainder is never taken with a count
        // of 0.
        const auto any = [&] { return static_cast<int>(random() % count); };
        for (int move = 0; move < count / 2; ++move) {
            const Value item = collection.Item(any());
            item.Put("Position", any());
        }
    };
    // One target takes the files of both originals, 6 columns and then 12, so each load also has
    // to undo the order and number that the last one left. The rounds shuffle on from one another.
    for (const HostedControl* original : {&MakeGrid(0, 6), &AddDressedGrid(form_)}) {
        for (int round = 0; round < 6; ++round) {
            shuffle(original->Get("Groups"));
            shuffle(original->Get("Columns"));
            EXPECT_EQ(ErrorOfLoading(grid, Saved(*original)), 0);
            ASSERT_EQ(DescribeLayout(grid), DescribeLayout(*original)) << round;
        }
    }
}

TEST_F(LayoutFileTest, ScrollingPastFrozenColumnsLeavesNoTraceInWhatIsSaved) {
    HostedControl& grid = MakeGrid(2, 9);
    grid.Put("SplitterPos", 2);
    const Texts layout = DescribeLayout(grid);  // first, as Wine renames a font when its name is read
    const std::vector<uint8_t> file = Saved(grid);

    grid.Call("Scroll", 3, 0);
    const Texts scrolled = DescribeLayout(grid);
    // If scrolling did not change the description, the checks below would prove nothing.
    ASSERT_NE(scrolled, layout);
    EXPECT_EQ(Saved(grid), file);
    // The control's own stream follows the same rule as the file: a grid loaded from it stands
    // unscrolled. The last check shows that saving did not scroll the live grid back.
    EXPECT_EQ(DescribeLayout(form_.Load(ControlType::Grid, grid.Host().Save(Medium::Stream))), layout);
    EXPECT_EQ(DescribeLayout(grid), scrolled);
}

// Goes through all nine pairs of source and target. Columns and common settings pass between
// kinds, while MaxDropDownItems comes only from a file of the target's own kind.
TEST_F(LayoutFileTest, EveryKindOfControlLoadsTheFileOfEveryKind) {
    constexpr ControlType kKinds[] = {ControlType::Grid, ControlType::Combo, ControlType::DropDown};
    for (const ControlType from : kKinds) {
        Form form;
        const HostedControl& source = form.AddDesigned(from, {{"DataMode", 2}, {"Cols", 3}, {"HeadLines", 2}});
        source.Get("Columns", 1).Put("Caption", "Town");
        source.Get("Columns", 1).Put("Width", 70);
        if (from != ControlType::Grid) source.Put("MaxDropDownItems", 5);
        const std::vector<uint8_t> file = Saved(source);

        for (const ControlType to : kKinds) {
            SCOPED_TRACE(testing::PrintToString(std::pair(static_cast<int>(from), static_cast<int>(to))));
            // The target starts with one column, so the 3 found after loading must come from the
            // file.
            const HostedControl& target = form.AddDesigned(to, {{"DataMode", 2}, {"Cols", 1}});
            EXPECT_EQ(ErrorOfLoading(target, file), 0);
            EXPECT_EQ(target.Get("Cols"), 3);
            EXPECT_EQ(target.Get("HeadLines"), 2);
            EXPECT_EQ(target.Get("Columns", 1).Get("Caption"), "Town");
            EXPECT_EQ(target.Get("Columns", 1).Get("Width").Int(), 70);
            if (to == ControlType::Grid) continue;
            // The source was given 5, and 8 is what a target has without it: a combo's file gives
            // a combo 5 but leaves a drop-down at 8.
            EXPECT_EQ(target.Get("MaxDropDownItems"), from == to ? 5 : 8);
        }
    }
}

// A container that cannot convert coordinates has the numbers pass through, so its widths are HIMETRIC already.
TEST_F(LayoutFileTest, WidthsAreStoredAsHimetricAndComeBackInAnyContainer) {
    struct Container {
        FormOptions options;
        int groupWidths[2];
    };
    // Both entries describe the same sizes, since 1440 twips are 2540 HIMETRIC and 720 are 1270.
    // One expected run of bytes therefore serves both containers.
    const Container containers[] = {
        {{.units = FormOptions::Units::Twips}, {1440, 720}},
        {{.convertsCoordinates = false}, {2540, 1270}},
    };
    for (const auto& [options, groupWidths] : containers) {
        SCOPED_TRACE(options.convertsCoordinates);
        Form form(options);
        HostedControl& original = form.Add(ControlType::Grid, {{"DataMode", 2}});
        for (int index = 0; index < 2; ++index) {
            original.Get("Groups").Call("Add", index);
            const Value group = original.Get("Groups", index);
            for (int place = 0; place < 2; ++place) group.Get("Columns").Call("Add", place);
            group.Put("Width", groupWidths[index]);
        }
        const std::vector<uint8_t> file = Saved(original);
        EXPECT_FALSE(std::ranges::search(file, FileBytes().Long(2540).Long(1270)).empty());

        HostedControl& grid = form.Add(ControlType::Grid, {{"DataMode", 2}});
        EXPECT_EQ(ErrorOfLoading(grid, file), 0);
        EXPECT_EQ(GroupAndColumnWidths(grid), GroupAndColumnWidths(original));
    }
}

// Replaces the first record `from` of a file with `to`.
void Replace(std::vector<uint8_t>& bytes, const FileBytes& from, const FileBytes& to) {
    const auto found = std::ranges::search(bytes, from);
    // ASSERT leaves this helper but not the test that called it, which goes on with the bytes
    // unchanged.
    ASSERT_FALSE(found.empty());
    // erase returns the place where the old record stood, so the new one lands there even if its
    // length differs. For Text("Sa") and Long(0) both are 6 bytes.
    bytes.insert(bytes.erase(found.begin(), found.end()), to.begin(), to.end());
}

// Automation refuses the control's own style sets at design time. A file saved then still keeps them, and a file that
// holds a number in their place, as such files once did, leaves them as they are.
TEST_F(LayoutFileTest, ControlsOwnStyleSetsSurviveAFileSavedAtDesignTime) {
    constexpr const char* kOwnStyleSets[] = {"StyleSet", "HeadStyleSet", "ActiveRowStyleSet"};
    // Names are paired with kOwnStyleSets by index, so there must be no more of them than that
    // array has.
    const auto choose = [&](const Value& grid, const Texts& names) {
        for (size_t index = 0; index < names.size(); ++index) {
            grid.Get("StyleSets", names[index]);
            grid.Put(kOwnStyleSets[index], names[index]);
        }
    };
    const auto chosen = [&](const Value& grid) {
        Texts names;
        for (const char* property : kOwnStyleSets) names.push_back(grid.Get(property).Text());
        return names;
    };
    const Texts designedNames{"Sa", "Sb", "Sc"};
    const Texts ownNames{"Oa", "Ob", "Oc"};

    Form designer({.designMode = true});
    const HostedControl& designed = designer.Add(ControlType::Grid, {{"DataMode", 2}});
    choose(designed, designedNames);
    const std::vector<uint8_t> file = Saved(designed);
    HostedControl& grid = FreshGrid();
    // The grid gets other names first, so a load that changed nothing could not pass.
    choose(grid, ownNames);
    EXPECT_EQ(ErrorOfLoading(grid, file), 0);
    EXPECT_EQ(chosen(grid), designedNames);

    std::vector<uint8_t> numbers = file;
    for (const std::string& name : designedNames) Replace(numbers, FileBytes().Text(name), FileBytes().Long(0));
    // The first load has replaced the grid's own names. They are put back so that the check can
    // tell whether the numbers left them alone.
    choose(grid, ownNames);
    EXPECT_EQ(ErrorOfLoading(grid, numbers), 0);
    EXPECT_EQ(chosen(grid), ownNames);
}

TEST_F(LayoutFileTest, OldFileOfAListGivesAGridItsColumnsButNoMasks) {
    FileBytes file;
    file.Header(2, 1, 2).Word(0).Word(0).Byte(2).Short(1);
    // A null leaves its property at the default, as the empty mask and the "_" show. The width is
    // a Float that comes back as the same 70, whereas version 2 holds a Long in HIMETRIC.
    file.Word(1).Byte(2).Nulls(5).Text("Town").Nulls(13).Long(0).Long(0).Byte(1).Raw(0x100).Float(70);
    file.Byte(0).Raw(0x1F).Raw(0).Long(7).Nulls(26).Text("Field").Nulls(4).NoObject().NoObject();

    HostedControl& grid = MakeGrid(0, 3);
    EXPECT_EQ(ErrorOfLoading(grid, file), 0);
    EXPECT_EQ(grid.Get("Cols"), 1);
    EXPECT_EQ(grid.Get("BackColor"), 7);
    EXPECT_EQ(Column(0).Get("Caption"), "Town");
    EXPECT_EQ(Column(0).Get("Width").Int(), 70);
    EXPECT_EQ(Column(0).Get("Mask"), "");
    EXPECT_EQ(Column(0).Get("PromptChar"), "_");
}

TEST_F(LayoutFileTest, FlagsWithoutTheMarkersHoldBackObjectsOrAllButStyleSets) {
    std::vector<uint8_t> saved = Saved(AddDressedGrid(form_));
    HostedControl& grid = MakeGrid(0, 3);
    // Takes the 0x6000 markers out of the flags; the low byte is then set for each load.
    saved[kFlagsOffset + 1] = 0;

    // With 1 the style sets are read and the columns are not, so the grid keeps its 3. This load
    // has to come first, because the one with 2 brings in the file's 12.
    saved[kFlagsOffset] = 1;
    EXPECT_EQ(ErrorOfLoading(grid, saved), 0);
    EXPECT_EQ(grid.Get("StyleSets", "Loud").Get("ForeColor"), 0xFF);
    EXPECT_EQ(grid.Get("Cols"), 3);

    // With 2 the columns come in, but fonts are objects and are held back, so the heading does not
    // turn bold.
    saved[kFlagsOffset] = 2;
    EXPECT_EQ(ErrorOfLoading(grid, saved), 0);
    EXPECT_EQ(grid.Get("Cols"), 12);
    EXPECT_EQ(grid.Get("HeadFont").Get("Bold"), false);
}

// The object records of a saved file from the first one after `before` on, but for the first `kept`, are made absent.
std::vector<uint8_t> WithoutObjects(std::vector<uint8_t> bytes, const FileBytes& before, int kept, int absent) {
    const auto found = std::ranges::search(bytes, before);
    EXPECT_FALSE(found.empty());
    auto offset = static_cast<size_t>(found.end() - bytes.begin());
    // An object that is present has a 2-byte tag, a byte, a 4-byte length and then its data. The
    // length is thus at 3 and the next record at 7 plus the length: 20 bytes of data make a record
    // of 27.
    for (int object = 0; object < kept; ++object) {
        uint32_t length = 0;
        std::memcpy(&length, &bytes[offset + 3], sizeof length);
        offset += 7 + length;
    }
    // Everything behind the kept objects is dropped, so this suits a file that ends in object
    // records. An absent one takes 3 bytes, the same that NoObject writes.
    bytes.resize(offset);
    for (int object = 0; object < absent; ++object) bytes.insert(bytes.end(), {VT_DISPATCH, 0, 0});
    return bytes;
}

// A file replaces the pictures of its own kind of control, also where it holds none.
TEST_F(LayoutFileTest, PicturesOfTheFilesKindAreReplacedOrCleared) {
    constexpr const char* kGridPictures[] = {"PictureButton", "PictureComboButton", "PictureRecordSelectors"};
    const auto typeOf = [](const Value& control, const char* name) {
        return PictureType(control.Get(name).As<IPicture>().Get());
    };
    HostedControl& grid = FreshGrid();
    HostedControl& combo = form_.Add(ControlType::Combo, {{"DataMode", 2}});
    const auto dress = [&] {
        for (const char* name : kGridPictures) grid.Put(name, PictureFromBitmap(Bitmap(SIZE{12, 6})));
        combo.Put("PictureDropDown", PictureFromBitmap(Bitmap(SIZE{12, 6})));
    };
    // These two controls are never given a picture. "Zq" is the text by which WithoutObjects finds
    // its place in their files.
    HostedControl& plainGrid = FreshGrid();
    plainGrid.Get("StyleSets").Call("Add", "Zq");
    plainGrid.Put("ActiveRowStyleSet", "Zq");
    HostedControl& plainCombo = form_.Add(ControlType::Combo, {{"DataMode", 2}});
    plainCombo.Put("Text", "Zq");
    const std::vector<uint8_t> gridSaved = Saved(plainGrid);
    const std::vector<uint8_t> comboSaved = Saved(plainCombo);
    // The first pair is as saved. In the second the last objects are absent, three for the grid
    // and one for the combo, as many as the pictures that are checked.
    const std::vector<uint8_t> files[][2] = {{gridSaved, comboSaved},
                                             {WithoutObjects(gridSaved, FileBytes().Text("Zq"), 4, 3),
                                              WithoutObjects(comboSaved, FileBytes().Text("Zq").Text(""), 2, 1)}};

    for (const auto& [gridFile, comboFile] : files) {
        dress();
        // The files of the other kind go first, while the bitmaps are still there to be lost.
        EXPECT_EQ(ErrorOfLoading(grid, comboFile), 0);
        EXPECT_EQ(ErrorOfLoading(combo, gridFile), 0);
        for (const char* name : kGridPictures) EXPECT_EQ(typeOf(grid, name), PICTYPE_BITMAP) << name;
        EXPECT_EQ(typeOf(combo, "PictureDropDown"), PICTYPE_BITMAP);

        EXPECT_EQ(ErrorOfLoading(grid, gridFile), 0);
        EXPECT_EQ(ErrorOfLoading(combo, comboFile), 0);
        for (const char* name : kGridPictures) EXPECT_EQ(typeOf(grid, name), PICTYPE_NONE) << name;
        EXPECT_EQ(typeOf(combo, "PictureDropDown"), PICTYPE_NONE);
    }
}

TEST_F(LayoutFileTest, ObjectOfAnotherClassIsPassedOver) {
    std::vector<uint8_t> saved = Saved(AddDressedGrid(form_));
    const auto firstFont = std::ranges::search(saved, FileBytes().Raw(CLSID_StdFont));
    ASSERT_FALSE(firstFont.empty());
    // Changes one byte of the first font's class id, so the record keeps its length but names
    // another class. The loader has to step over exactly that record: Loud goes without its bold
    // font, and Plain still gets its color.
    ++firstFont.front();

    HostedControl& grid = FreshGrid();
    EXPECT_EQ(ErrorOfLoading(grid, saved), 0);
    EXPECT_EQ(grid.Get("StyleSets", "Loud").Get("Font").Get("Bold"), false);
    EXPECT_EQ(grid.Get("StyleSets", "Plain").Get("BackColor"), 0xEEEEEE);
}

TEST_F(LayoutFileTest, MissingOrDamagedFileRaisesItsError) {
    HostedControl& grid = MakeGrid(2, 2);
    const std::vector<uint8_t> saved = Saved(grid);
    RemoveFile(path_);
    // 53 is Visual Basic's "File not found".
    EXPECT_EQ(ErrorOf([&] { grid.Call("LoadLayout", path_); }), 53);
    EXPECT_EQ(ErrorOfLoading(grid, FileBytes().Header(3, 2, 0x6002)), kInvalidFile);
    EXPECT_EQ(ErrorOfLoading(grid, FileBytes().Header(0, 2, 0x6002).Word(0)), kInvalidFile);
    // VT_R8 stands where a text belongs. The nulls supply plenty of bytes after it, so the type is
    // what gets refused and not the length.
    EXPECT_EQ(ErrorOfLoading(grid, FileBytes().Header(0, 2, 0x6002).Word(0).Word(VT_R8).Nulls(99)), kInvalidFile);
    EXPECT_EQ(grid.Get("Cols"), 2);

    // Cuts the file at 0, 15, 30 bytes and so on, never at its full size. A load that breaks off
    // must also leave the grid enabled.
    for (size_t size = 0; size < saved.size(); size += 15) {
        EXPECT_EQ(ErrorOfLoading(grid, std::span(saved).first(size)), kInvalidFile) << size;
        EXPECT_EQ(grid.Get("Enabled"), true);
    }
}

TEST_F(LayoutFileTest, GarbledFileDoesNoHarm) {
    const std::vector<uint8_t> saved = Saved(AddDressedGrid(form_));
    HostedControl& grid = MakeGrid(2, 2);
    std::minstd_rand random;
    // One grid goes through all the rounds, so each load starts from what the last garbled file
    // left. A change may hit a byte that does not matter, hence success is accepted beside the two
    // errors.
    for (int round = 0; round < 25; ++round) {
        std::vector<uint8_t> garbled = saved;
        for (int change = 0; change < 2; ++change) garbled[random() % garbled.size()] = static_cast<uint8_t>(random());
        const int error = ErrorOfLoading(grid, garbled);
        EXPECT_TRUE(error == 0 || error == kInvalidFile || error == 30465) << error;
        // Lets waiting messages run, so that trouble caused by this file shows in its own round.
        user::Pump();
    }
}

TEST_F(LayoutFileTest, SaveThatFailsLeavesTheFileAlone) {
    HostedControl& grid = MakeGrid(0, 1);
    const std::vector<uint8_t> saved = Saved(grid);
    // 76 is Visual Basic's "Path not found".
    EXPECT_EQ(ErrorOf([&] { grid.Call("SaveLayout", path_ + "-missing/layout", 2); }), 76);
    // One character more than the 32767 that a signed 16-bit length can hold.
    Column(0).Put("Caption", std::string(32768, 'x'));
    EXPECT_EQ(ErrorOf([&] { Saved(grid); }), 30464);

    Form page({.browser = FormOptions::Browser::BindHostOnly});
    HostedControl& hosted = page.Add(ControlType::Grid);
    EXPECT_EQ(ErrorOf([&] { Saved(hosted); }), 30453);
    // Two of the three failed saves were aimed at path_, which must still hold the bytes of the
    // first. The hosted grid may not save, but it may load them.
    EXPECT_EQ(ReadWholeFile(path_).bytes, saved);
    EXPECT_EQ(ErrorOf([&] { hosted.Call("LoadLayout", path_); }), 0);
}

}  // namespace
}  // namespace lattix::test
