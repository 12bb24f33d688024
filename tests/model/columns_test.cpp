/*
 * Drives the column collection by direct calls and by automation name, then reads it back as one
 * string of captions in enumeration order. The tests start with columns a, b and c outside groups
 * mode, where each column sits in an entry of its own. CaptionOf can change the collection,
 * because asking for the number just past the end appends a column.
 */
#include "model/columns.h"

#include "model/layout_fixture.h"

namespace lattix::test {
namespace {

class ColumnsTest : public LayoutFixture {
protected:
    ColumnsTest() {
        for (const char* caption : {"a", "b", "c"}) AddColumn()->SetCaption(caption);
    }

    std::string CaptionOf(const Variant& index) const {
        const ComPtr<CQVColumn> column = columns_->_Item(index);
        return column ? column->GetCaption() : "none";
    }

    // As For Each sees them, with "+" for a column without a caption.
    std::string Captions() const {
        const auto items = Query<IEnumVARIANT>(Get(*columns_, "_NewEnum").punkVal);
        std::string captions;
        for (Variant item; items->Next(1, item.Put(), nullptr) == S_OK;) {
            const std::string& caption = static_cast<CQVColumn*>(item.pdispVal)->GetCaption();
            captions += caption.empty() ? "+" : caption;
        }
        return captions;
    }
};

TEST_F(ColumnsTest, ItemsAreFoundInStorageOrderAndByNameBeforeCaption) {
    // The move changes the display order alone, so the enumeration at the end still gives abc and
    // not bca.
    groups_->MoveGroup(0, 2);
    columns_->GetColumnAt(2)->SetNameString("B");
    // The third column is named B, so "b" finds c by that name before the caption of the second is
    // tried. 1.7 rounds to 2, and 3 is left out because it would append.
    const std::pair<Variant, const char*> cases[] = {{int16_t{0}, "a"}, {1, "b"},           {1.7, "c"},   {"A", "a"},
                                                     {"b", "c"},        {"x", "none"},      {-1, "none"}, {4, "none"},
                                                     {true, "none"},    {Variant(), "none"}};
    for (const auto& [index, caption] : cases) EXPECT_EQ(CaptionOf(index), caption) << *ToText(index);
    EXPECT_EQ(Captions(), "abc");
}

TEST_F(ColumnsTest, TheNumberAfterTheLastAppends) {
    EXPECT_EQ(CaptionOf(int16_t{3}), "");
    Settings().SetGridWindow({});
    // Without a grid window the int16_t index no longer appends, but the int below still does.
    EXPECT_EQ(CaptionOf(int16_t{4}), "none");
    EXPECT_EQ(CaptionOf(4), "");
    EXPECT_EQ(Captions(), "abc++");
}

TEST_F(ColumnsTest, AddingAndRemovingCheckTheirIndexInBothModes) {
    for (const bool useGroups : {false, true}) {
        Settings().SetUseGroups(useGroups);
        for (const int index : {-1, 4}) EXPECT_EQ(TryGet(*columns_, "Add", {index}), 381);
        // 65536 would become the valid index 0 if it were cut to 16 bits.
        for (const Variant& index : {Variant(3), Variant(65536), Variant("x")}) {
            EXPECT_EQ(TryGet(*columns_, "Remove", {index}), 381);
        }
        // A floating-point index raises no error here and removes nothing, so abc becomes ab+c and
        // then +ab+c.
        Get(*columns_, "Remove", {1.0});
        Get(*columns_, "Add", {2});
        Get(*columns_, "Add", {0});
        EXPECT_EQ(Captions(), "+ab+c");
        // In groups mode new columns join the groups that exist; otherwise each brings its own
        // entry, 3 + 2 = 5.
        EXPECT_EQ(groups_->GetGroupCount(), useGroups ? 3 : 5);

        Get(*columns_, "Remove", {0});
        columns_->GetColumnAt(2)->SetNameString("New");
        Get(*columns_, "Remove", {"new"});
        EXPECT_EQ(Captions(), "abc");
    }
    Get(*columns_, "RemoveAll");
    EXPECT_EQ(Captions(), "");
    EXPECT_EQ(groups_->GetGroupCount(), 3);
}

TEST_F(ColumnsTest, AddingWithoutAGroupLeavesGroupsMode) {
    columns_->RemoveAll();
    Settings().SetUseGroups(true);
    Rows().SetLevels(3);
    Rows().SetRowHeight(50);
    EXPECT_EQ(TryGet(*columns_, "Add", {1}), 381);
    EXPECT_TRUE(Settings().GetUseGroups());

    columns_->Add(0);
    EXPECT_FALSE(Settings().GetUseGroups());
    EXPECT_EQ(Rows().GetLevels(), 1);
    // 50 pixels shared by three levels leave 16 whole pixels for the one that remains.
    EXPECT_EQ(Rows().GetRowHeight(), 16);
    EXPECT_EQ(Captions(), "+");
}

TEST_F(ColumnsTest, WithoutItsControlTheCollectionIsEmptyAndStaysSo) {
    // Dropping the control cuts the link. Calls by name still succeed afterwards but have no
    // effect.
    control_.Reset();
    Get(*columns_, "Add", {0});
    Get(*columns_, "Remove", {0});
    Get(*columns_, "RemoveAll");
    EXPECT_EQ(CaptionOf(0), "none");
    EXPECT_EQ(GetText(*columns_, "Count"), "0");
    EXPECT_EQ(Get(*columns_, "_NewEnum").punkVal, nullptr);
}

}  // namespace
}  // namespace lattix::test
