#include <algorithm>
#include <random>

#include "controls/dressed_grid.h"
#include "support/grid_fixture.h"

namespace lattix::test {
namespace {

class GridPersistenceTest : public GridTest {
protected:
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
    ASSERT_EQ(ItemsOf(original), (Texts{"1|a,b", "2|c", "3|"}));

    for (const Medium medium : {Medium::Stream, Medium::Storage, Medium::Memory, Medium::Bag}) {
        SCOPED_TRACE(static_cast<int>(medium));
        HostedControl& loaded = form_.Load(ControlType::Grid, original.Host().Save(medium));
        EXPECT_EQ(DescribeLayout(loaded), DescribeLayout(original));
        EXPECT_EQ(ItemsOf(loaded), ItemsOf(original));
        EXPECT_EQ(loaded.Get("TagVariant"), "tag");
        EXPECT_EQ(loaded.Get("RowHeight"), original.Get("RowHeight"));
        loaded.Release();
    }
}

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
    std::erase_if(written, [&](const std::string& name) { return std::ranges::count(expected, name) == 0; });
    EXPECT_EQ(written, expected);
    EXPECT_EQ(saved.bag->Text("Groups(0).Caption"), "C");
}

TEST_F(GridPersistenceTest, OlderDataIsReadOnlyForWhatItsVersionHad) {
    HostedControl& original = MakeGrid(0, 1, {{"TagVariant", "tag"}, {"DataMember", "Orders"}, {"UseDefaults", false}});
    original.Get("PageHeaderFont").Put("Bold", true);
    const SavedControl saved = original.Host().Save(Medium::Bag);

    const std::pair<int, const char*> cases[] = {
        {0x30008, "tag False True Orders"}, {0x30007, "tag False True "}, {0x30000, "tag False True "},
        {0x20005, "tag False False "},      {0x20004, "tag True False "}, {0x20003, " True False "},
    };
    for (const auto& [version, expected] : cases) {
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
    for (const Value& tag : {Value(5), Value("eMpTy")}) {
        EXPECT_EQ(form_.AddDesigned(ControlType::Grid, {{"TagVariant", tag}}).Get("TagVariant").Type(), VT_EMPTY);
    }
}

TEST_F(GridPersistenceTest, LoadedRowsAreSavedAgainBeforeTheGridHasAWindow) {
    const SavedControl saved = MakeGrid(2, 2).Host().Save(Medium::Stream);
    Form designer({.designMode = true});
    HostedControl& grid = designer.Create(ControlType::Grid);
    grid.Host().Load(saved);
    EXPECT_EQ(grid.Host().Save(Medium::Bag).bag->Text("Row(1).Col(1)"), "r1c1");

    grid.Put("DataMode", 1);
    EXPECT_FALSE(grid.Host().Save(Medium::Bag).bag->Has("Row.Count"));
}

TEST_F(GridPersistenceTest, DataThatIsCutShortFailsTheLoad) {
    const SavedControl whole = AddDressedGrid(form_).Host().Save(Medium::Stream);
    constexpr size_t kStep = 53;
    for (size_t missing = 1; missing <= whole.bytes.size(); missing += kStep) {
        SavedControl cut = whole;
        cut.bytes.resize(whole.bytes.size() - missing);
        EXPECT_FALSE(TryLoad(cut)) << missing;
    }
}

TEST_F(GridPersistenceTest, GarbledDataDoesNoHarm) {
    const SavedControl whole = AddDressedGrid(form_).Host().Save(Medium::Stream);
    std::minstd_rand random;
    for (int round = 0; round < 40; ++round) {
        SavedControl garbled = whole;
        for (int change = 0; change < 4; ++change) {
            garbled.bytes[random() % garbled.bytes.size()] = static_cast<uint8_t>(random());
        }
        TryLoad(garbled);
    }
}

}  // namespace
}  // namespace lattix::test
