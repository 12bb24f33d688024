#include "model/groups.h"

#include "model/group_columns.h"
#include "model/layout_fixture.h"

namespace lattix::test {
namespace {

// Five entries "a" to "e" of 50, 60, 70, 80 and 90 pixels.
class GroupsTest : public LayoutFixture {
protected:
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

    void ScrollOut(int entries) {
        groups_->OffsetGroupsHorz(-groups_->GetGroupAt(entries)->GetRect().left);
        groups_->SetHorzScrollPos(entries);
    }

    // One group of this width with columns of these.
    CQVGroup& MakeGroup(int width, std::initializer_list<int> columnWidths) {
        groups_->RemoveAllGroups(false);
        Settings().SetUseGroups(true);
        groups_->AddGroup(0, width);
        CQVGroup& group = *groups_->GetGroupAt(0);
        int left = 0;
        for (const int columnWidth : columnWidths) {
            group.CreateColumns(1);
            group.Columns().Shown().back()->SetHeadingRect({left, 0, left + columnWidth, kRowHeight});
            left += columnWidth;
        }
        return group;
    }

    static std::vector<int> Widths(const CQVGroup& group) {
        std::vector<int> widths;
        for (const auto& column : group.Columns().Shown()) widths.push_back(Width(column->GetHeadingRect()));
        return widths;
    }
};

TEST_F(GroupsTest, MovesAndSwapsKeepTheEntriesEdgeToEdgeAndTheViewAtTheLeft) {
    EXPECT_FALSE(groups_->MoveGroup(0, 2));
    EXPECT_EQ(Picture(), "b0 c60 a130 d180 e260 ");
    EXPECT_FALSE(groups_->SwapGroups(1, 4));
    EXPECT_EQ(Picture(), "b0 e60 a150 d200 c280 ");

    ScrollOut(1);
    EXPECT_TRUE(groups_->MoveGroup(0, 3));
    EXPECT_EQ(Picture(), "e-90 a0 d50 b130 c190 ");
    EXPECT_TRUE(groups_->SwapGroups(2, 0));
    EXPECT_EQ(Picture(), "d-80 a0 e50 b140 c200 ");
}

TEST_F(GroupsTest, FrozenGroupsStayAtTheLeftWhenOneComesInPastThem) {
    ScrollOut(1);
    groups_->SetSplitterPos(2);
    EXPECT_TRUE(groups_->MoveGroup(0, 4));
    EXPECT_EQ(Picture(), "d-80 b0 c60 e130 a220 ");
}

TEST_F(GroupsTest, HidingAndShowingKeepWidthViewAndFrozenPart) {
    ScrollOut(1);
    groups_->SetSplitterPos(2);
    groups_->SetGroupVisible(0, false);
    groups_->SetGroupVisible(1, false);
    EXPECT_EQ(Picture(), "c0 d70 e150 ");
    EXPECT_EQ(groups_->GetHorzScrollPos(), 0);
    EXPECT_EQ(groups_->GetSplitterPos(), 1);
    EXPECT_EQ(groups_->GetHorzScrollMax(), 2);

    groups_->SetGroupVisible(4, false);
    EXPECT_FALSE(groups_->HitTestCell({160, 30}));
    groups_->SetGroupVisible(4, true);
    EXPECT_EQ(groups_->HitTestCell({239, 30}), (ScreenCell{{4, 0}, 0}));

    for (int entry = 0; entry < 5; ++entry) groups_->SetGroupVisible(entry, false);
    EXPECT_EQ(groups_->GetHorzScrollMax(), 0);
}

TEST_F(GroupsTest, ALevelSharesTheWidthAndEveryColumnKeepsItsLeast) {
    CQVGroup& widened = MakeGroup(256, {192, 64});
    widened.ResizeBy(8);
    EXPECT_EQ(Widths(widened), (std::vector{196, 68}));

    CQVGroup& group = MakeGroup(512, {384, 128});
    group.LayoutLevel(0);
    EXPECT_EQ(Widths(group), (std::vector{382, 130}));
    group.GetColumnAt(0)->SetWidthHimetric(100000);
    groups_->OnColumnWidthChanged({0, 0});
    EXPECT_EQ(Widths(group), (std::vector{508, 4}));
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
    EXPECT_EQ(TryGet(*groups_, "Add", {1}), 381);
    Get(*groups_, "Add", {0});
    ASSERT_EQ(ToInt(Get(*groups_, "Count")), 1);

    const CQVGroup& group = *groups_->GetGroupAt(0);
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
    EXPECT_EQ(TryGet(columns, "Add", {3}), 381);
    Get(*groups_, "Remove", {0});
    engine_.calls.clear();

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
