/*
 * Tests the list of groups: moving, hiding, scrolling, storing, and sharing a group's width among
 * its columns. Outside groups mode an entry holds a single column, which is how the five lettered
 * entries are built; MakeGroup replaces them with one real group. Picture, Widths and Saved turn
 * the resulting state into values that can be compared. Edges and widths there are pixels, while
 * widths set by automation or stored are HIMETRIC.
 */
#include "model/groups.h"

#include "framework/property_exchange.h"
#include "model/group_columns.h"
#include "model/layout_fixture.h"
#include "support/property_bag.h"

namespace lattix::test {
namespace {

// Five entries "a" to "e" of 50, 60, 70, 80 and 90 pixels.
class GroupsTest : public LayoutFixture {
protected:
    // The left edges start out as 0, 50, 110, 180 and 260, and the last entry ends at 350. Most
    // expected pictures below follow from these widths.
    GroupsTest() {
        for (int entry = 0; entry < 5; ++entry) {
            groups_->AddGroup(entry, 50 + 10 * entry);
            groups_->GetColumnAt({entry, 0})->SetCaption(std::string(1, static_cast<char>('a' + entry)));
        }
    }

    // Each visible column's caption and left edge, in display order.
    std::string Picture() const {
        std::string picture;
        for (const auto& column : groups_->ColumnsInDisplayOrder()) {
            if (column->GetVisible())
                picture += column->GetCaption() + std::to_string(column->GetHeadingRect().left) + " ";
        }
        return picture;
    }

    // Shifts the rectangles so that the entry with this index starts at 0, and sets the scroll
    // position to match. The two are separate state, and the tests need them to agree.
    void ScrollOut(int entries) {
        groups_->OffsetGroupsHorz(-groups_->GetGroupAt(entries)->GetRect().left);
        groups_->SetHorzScrollPos(entries);
    }

    // One group of this width with columns of these.
    CQVGroup& MakeGroup(int width, std::initializer_list<int> columnWidths) {
        // The mode has to change before the group is added: in groups mode a new group starts
        // without columns, outside it an entry comes with one.
        groups_->RemoveAllGroups(false);
        Settings().SetUseGroups(true);
        groups_->AddGroup(0, width);
        CQVGroup& group = *groups_->GetGroupAt(0);
        int left = 0;
        for (const int columnWidth : columnWidths) {
            group.CreateColumns(1);
            // Setting the rectangle directly skips the layout, so a test can begin with widths
            // that a layout would not give, even negative ones.
            group.Columns().Shown().back()->SetHeadingRect({left, 0, left + columnWidth, kRowHeight});
            left += columnWidth;
        }
        return group;
    }

    ComPtr<PropertyBag> Saved() const {
        const auto bag = MakeCom<PropertyBag>();
        SaveToBag(*bag, true, [this](PropertyExchange& exchange) { groups_->DoPropExchange(exchange); });
        return bag;
    }

    // Names absent from the map load with their defaults, and what was in the list before is
    // replaced.
    void Load(std::map<std::string, Variant> values) {
        const auto bag = MakeCom<PropertyBag>();
        bag->values = std::move(values);
        LoadFromBag(*bag, nullptr, [this](PropertyExchange& exchange) { groups_->DoPropExchange(exchange); });
    }

    static std::vector<int> Widths(const CQVGroup& group) {
        std::vector<int> widths;
        for (const auto& column : group.Columns().Shown()) widths.push_back(Width(column->GetHeadingRect()));
        return widths;
    }
};

TEST_F(GroupsTest, MovesAndSwapsKeepTheEntriesEdgeToEdgeAndTheViewAtTheLeft) {
    // The second number is the index where the entry ends up: a goes from 0 to 2, behind b and c.
    EXPECT_FALSE(groups_->MoveGroup(0, 2));
    EXPECT_EQ(Picture(), "b0 c60 a130 d180 e260 ");
    EXPECT_FALSE(groups_->SwapGroups(1, 4));
    EXPECT_EQ(Picture(), "b0 e60 a150 d200 c280 ");

    ScrollOut(1);
    // With b scrolled out, the list becomes e, a, d, b, c. Now e is the one out of view, so the
    // edges start at -90, its width, and a lands at 0.
    EXPECT_TRUE(groups_->MoveGroup(0, 3));
    EXPECT_EQ(Picture(), "e-90 a0 d50 b130 c190 ");
    EXPECT_TRUE(groups_->SwapGroups(2, 0));
    EXPECT_EQ(Picture(), "d-80 a0 e50 b140 c200 ");
}

TEST_F(GroupsTest, FrozenGroupsStayAtTheLeftWhenOneComesInPastThem) {
    ScrollOut(1);
    groups_->SetSplitterPos(2);
    // The frozen entries are b and c, counted from the scroll position. When a leaves the
    // scrolled-out place, d, the first entry past the frozen ones, fills it at -80, and b and c
    // stay at 0 and 60.
    EXPECT_TRUE(groups_->MoveGroup(0, 4));
    EXPECT_EQ(Picture(), "d-80 b0 c60 e130 a220 ");
}

// In a grid 200 pixels wide, which the first three entries fit, and after hiding "c" also "d".
TEST_F(GroupsTest, TheFrozenPartIsCutToTheGroupsThatEndInsideTheGrid) {
    Settings().SetGridRect({0, 0, 200, 120});
    const auto limited = [this](std::initializer_list<int> counts) {
        std::vector<int> results;
        for (const int count : counts) results.push_back(groups_->LimitToView(count));
        return results;
    };
    // The entries end at 50, 110, 180 and 260, so three fit into 200 pixels. Counts that fit, and
    // also -1, come back unchanged.
    EXPECT_EQ(limited({-1, 0, 2, 3, 4, 5, INT16_MAX}), (std::vector{-1, 0, 2, 3, 3, 3, 3}));
    groups_->SetGroupVisible(2, false);
    // Hidden entries do not count: a, b and d end at 190, and e would end at 280.
    EXPECT_EQ(limited({2, 3, 4, INT16_MAX}), (std::vector{2, 3, 3, 3}));
    ScrollOut(1);
    // From b on, b and d end at 140 and e at 230, which leaves two.
    EXPECT_EQ(limited({1, 2, 3, INT16_MAX}), (std::vector{1, 2, 2, 2}));
}

TEST_F(GroupsTest, HidingAndShowingKeepWidthViewAndFrozenPart) {
    ScrollOut(1);
    groups_->SetSplitterPos(2);
    groups_->SetGroupVisible(0, false);
    groups_->SetGroupVisible(1, false);
    EXPECT_EQ(Picture(), "c0 d70 e150 ");
    // Hiding a, which was scrolled out, takes the scroll position from 1 to 0. Hiding b, which was
    // frozen, takes the frozen count from 2 to 1.
    EXPECT_EQ(groups_->GetHorzScrollPos(), 0);
    EXPECT_EQ(groups_->GetSplitterPos(), 1);
    // Three entries are visible and one of them has to stay in view, hence 2.
    EXPECT_EQ(groups_->GetHorzScrollMax(), 2);

    groups_->SetGroupVisible(4, false);
    // With e hidden the last column ends at 150, so 160 hits nothing. Shown again, e covers 150 to
    // 239, and y = 30 is in the first slot.
    EXPECT_FALSE(groups_->HitTestCell({160, 30}));
    groups_->SetGroupVisible(4, true);
    EXPECT_EQ(groups_->HitTestCell({239, 30}), (ScreenCell{{4, 0}, 0}));

    for (int entry = 0; entry < 5; ++entry) groups_->SetGroupVisible(entry, false);
    // With nothing visible the maximum stops at 0 and does not become -1.
    EXPECT_EQ(groups_->GetHorzScrollMax(), 0);
}

TEST_F(GroupsTest, TheScrollMaximumCountsOnlyWhatIsVisible) {
    groups_->SetGroupVisible(1, false);
    // The removed entry was hidden and so already left out of the count. Four visible ones remain,
    // which gives 3.
    groups_->RemoveGroup(1);
    EXPECT_EQ(groups_->GetHorzScrollMax(), 3);
    while (groups_->GetGroupCount() > 0) groups_->RemoveGroup(0);
    groups_->AddGroup(0);
    groups_->AddGroup(1);
    EXPECT_EQ(groups_->GetHorzScrollMax(), 1);
}

TEST_F(GroupsTest, NamesOrderAndDefaultsAreThoseOfStoredData) {
    Settings().SetUseGroups(true);
    Load({});
    const auto bag = Saved();
    std::string text;
    for (const std::string& name : bag->written) {
        if (name.starts_with("Groups(0).Columns(0).")) break;
        text += name.substr(name.starts_with("Groups(0).") ? name.find('.') : 0) + "=" + bag->Text(name) + " ";
    }
    EXPECT_EQ(text,
              "CaptionAlignment=2 SplitterPos=0 SplitterVisible=0 Groups.Count=1 .Width=3200 .Visible=-1 .Caption= "
              ".CaptionAlignment=2 .AllowSizing=-1 .HasHeadForeColor=0 .HasHeadBackColor=0 .HeadForeColor=0 "
              ".HeadBackColor=0 .HeadStyleSet= .StyleSet= .Columns.Count=1 ");
}

TEST_F(GroupsTest, NegativeCountsLoadAsNoneButAnEntryAlwaysHasItsColumn) {
    Load({{"Columns.Count", -3}});
    EXPECT_EQ(groups_->GetGroupCount(), 0);
    // The entry's column is made in spite of the count, but its stored values are not read, so the
    // caption stays empty.
    Load({{"Columns(0).Columns.Count", -3}, {"Columns(0).Caption", "unread"}});
    ASSERT_EQ(groups_->GetColumnCount(), 1);
    EXPECT_EQ(groups_->GetColumnAt({0, 0})->GetCaption(), "");

    Settings().SetUseGroups(true);
    // A real group, unlike an entry, may end up with no columns at all.
    Load({{"Groups(0).Columns.Count", -3}});
    EXPECT_EQ(groups_->GetGroupCount(), 1);
    EXPECT_EQ(groups_->GetColumnCount(), 0);
}

TEST_F(GroupsTest, AWidthGivenToAHiddenColumnIsSaved) {
    groups_->SetGroupVisible(1, false);
    Put(*groups_->GetColumnAt({1, 0}), "Width", 5000);
    EXPECT_EQ(Saved()->Text("Columns(1).Width"), "5000");
}

TEST_F(GroupsTest, AGroupsColumnsAreFoundByCaptionBeforeNameAndRemovedWithoutComplaint) {
    CQVGroup& group = MakeGroup(200, {100, 100});
    group.GetColumnAt(0)->SetCaption("Key");
    group.GetColumnAt(1)->SetNameString("Key");
    const Variant kept = Get(group, "Columns");
    // This is a borrowed reference, so kept has to stay in scope while it is used.
    auto& columns = *static_cast<CQVGroupColumns*>(kept.pdispVal);
    // Both columns answer to "Key", the first by caption and the second by name. The caption wins,
    // the reverse of the order in the collection of all columns.
    EXPECT_EQ(columns._Item(Variant("KEY")).Get(), group.GetColumnAt(0));
    // 0.6 rounds to 1.
    EXPECT_EQ(columns._Item(Variant(0.6)).Get(), group.GetColumnAt(1));

    // An index out of range is ignored without an error. "key" then removes the column with that
    // caption, and the other takes the full 200 pixels.
    Get(columns, "Remove", {99});
    Get(columns, "Remove", {"key"});
    EXPECT_EQ(Widths(group), std::vector{200});
    EXPECT_EQ(group.GetColumnAt(0)->GetNameString(), "Key");
}

TEST_F(GroupsTest, ALevelSharesTheWidthAndEveryColumnKeepsItsLeast) {
    CQVGroup& widened = MakeGroup(256, {192, 64});
    widened.ResizeBy(8);
    // The 8 pixels are split evenly, 4 to each; shares by width would have given 198 and 66.
    EXPECT_EQ(Widths(widened), (std::vector{196, 68}));

    CQVGroup& group = MakeGroup(512, {384, 128});
    group.LayoutLevel(0);
    // The widths already add up to 512, yet the layout moves 2 pixels from the wide column to the
    // narrow one.
    EXPECT_EQ(Widths(group), (std::vector{382, 130}));
    // 100000 HIMETRIC is a metre, far more than the group has. The other column keeps its least
    // width of 4, and this one gets 512 - 4 = 508.
    group.GetColumnAt(0)->SetWidthHimetric(100000);
    groups_->OnColumnWidthChanged({0, 0});
    EXPECT_EQ(Widths(group), (std::vector{508, 4}));
}

// Columns narrower than nothing in a group too narrow for them keep their least widths, laid out again and again.
TEST_F(GroupsTest, AGroupTooNarrowForItsColumnsGivesEachItsLeast) {
    CQVGroup& group = MakeGroup(1, {-8, -8, -8, -8, -8, -8});
    for (int layout = 0; layout < 20; ++layout) group.LayoutLevel(0);
    // Five columns get 4 pixels each and the last takes what is left, 1 - 20 = -19, so the sum is
    // still the group's width. Repeating the layout must not make the values drift.
    EXPECT_EQ(Widths(group), (std::vector{4, 4, 4, 4, 4, -19}));
}

TEST_F(GroupsTest, AppendingToAHiddenGroupLeavesItsWidth) {
    CQVGroup& group = MakeGroup(200, {100, 100});
    groups_->SetGroupVisible(0, false);
    const int width = group.GetWidth();
    for (int added = 0; added < 20; ++added) group.InsertColumn(group.GetColumnCount());
    EXPECT_EQ(group.GetWidth(), width);
}

TEST_F(GroupsTest, TheFirstGroupTakesOverAllColumns) {
    groups_->SetGroupVisible(1, false);
    // Five entries exist, but there is no group yet, so 0 is the one valid index for the first.
    EXPECT_EQ(TryGet(*groups_, "Add", {1}), 381);
    Get(*groups_, "Add", {0});
    ASSERT_EQ(ToInt(Get(*groups_, "Count")), 1);

    const CQVGroup& group = *groups_->GetGroupAt(0);
    // The hidden b does not count: 350 - 60 = 290. It still joins the group, with a width of 0.
    EXPECT_EQ(Width(group.GetRect()), 290);
    std::string captions;
    for (const auto& column : group.Columns().Shown()) captions += column->GetCaption();
    EXPECT_EQ(captions, "abcde");
    EXPECT_EQ(Widths(group)[1], 0);
    EXPECT_EQ(group.GetColumnAt(4)->GetHeadingRect().right, 290);
    EXPECT_EQ(TryGet(*groups_, "Remove", {"none"}), 381);
}

TEST_F(GroupsTest, WhatAHostKeepsOutlivesGroupAndControl) {
    const ComPtr<CQVGroup> group = &MakeGroup(200, {100, 100});
    const Variant kept = Get(*group, "Columns");
    auto& columns = *static_cast<CQVGroupColumns*>(kept.pdispVal);
    // With two columns the highest index for adding is 2.
    EXPECT_EQ(TryGet(columns, "Add", {3}), 381);
    Get(*groups_, "Remove", {0});
    engine_.calls.clear();

    // The first pass has the group removed but the control alive, the second has neither. In both,
    // the kept objects must accept calls without passing any on to the host.
    for (const bool controlGone : {false, true}) {
        if (controlGone) control_.Reset();
        Get(columns, "Add", {0});
        Put(*group, "Visible", false);
        Put(*group, "Width", 500);
        EXPECT_EQ(ToInt(Get(columns, "Count")), 0);
        EXPECT_EQ(ToInt(Get(*group, "Position")), -1);
    }
    Get(*groups_, "Add", {0});
    EXPECT_EQ(groups_->GetGroupCount(), 0);
    EXPECT_EQ(engine_.calls, Calls{});
}

}  // namespace
}  // namespace lattix::test
