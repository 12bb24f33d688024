/*
 * Checks the collection of style sets through the members that a host calls: how names and indexes
 * are resolved, when removal is refused, what a wrong value leaves behind, and how the collection
 * is saved and loaded. The tests work on the collection held by the fixture's settings, and use
 * both its dispatch members and direct calls. Looking up an unknown name adds a style set while
 * the control exists, so most tests create theirs with a plain lookup. The last test drops the
 * control first and shows that the same lookups then give nothing.
 */
#include "framework/property_exchange.h"
#include "model/layout_fixture.h"
#include "platform/stream.h"

namespace lattix::test {
namespace {

class StyleSetsTest : public LayoutFixture {
protected:
    CQVStyleSets& Sets() const { return *Settings().GetStyleSets(); }

    // The returned pointer takes its own reference before the temporary that GetItem answered is
    // gone.
    ComPtr<CQVStyleSet> Item(const Variant& index) const {
        return static_cast<CQVStyleSet*>(Sets().GetItem(index).Get());
    }

    // Every name is followed by a space, so one style set gives "Green " and an empty collection
    // gives "".
    std::string Names() const {
        std::string names;
        for (int index = 0; index < Sets().GetCount(); ++index) names += Item(index)->GetData().GetName() + " ";
        return names;
    }
};

TEST_F(StyleSetsTest, NamesIgnoreCaseAndAStyleSetInUseStays) {
    Get(Sets(), "Add", {"Red"});
    Item("Green");
    Item("Blue");
    // Red, Green and Blue now have the indexes 0, 1 and 2. "RED" is refused as a duplicate of
    // "Red", and 3 is the first index past the end.
    EXPECT_EQ(TryGet(Sets(), "Add", {"RED"}), 380);
    EXPECT_EQ(TryGet(Sets(), "Item", {3}), 381);

    const auto column = AddColumn();
    column->SetStyleSet("green");
    EXPECT_EQ(TryGet(Sets(), "Remove", {1}), 32530);
    // RemoveAll reports an error but still removes what it can: Red and Blue go, and Green stays
    // because the column uses it.
    EXPECT_EQ(TryGet(Sets(), "RemoveAll"), 32531);
    EXPECT_EQ(Names(), "Green ");
    column->SetStyleSet("");
    Get(Sets(), "Remove", {"GREEN"});
    EXPECT_EQ(Names(), "");
}

TEST_F(StyleSetsTest, AWrongValueChangesNothing) {
    const auto styleSet = Item("Red");
    // A colour of 0 is a value (VT_I4), while a colour that is not set reads as VT_NULL. That is
    // how the end of the test tells a kept value from a reset one.
    Put(*styleSet, "ForeColor", 0);
    const Variant font = Get(*styleSet, "Font");
    for (const char* name : {"ForeColor", "AlignmentText", "Font", "Picture"}) {
        EXPECT_EQ(TryPut(*styleSet, name, 1.5), 380) << name;
    }
    // An object is not enough for Font: one that is no font is refused like a number.
    EXPECT_EQ(TryPut(*styleSet, "Font", Sets().Dispatch()), 380);
    EXPECT_EQ(TryPut(*styleSet, "Name", "Blue"), 383);
    EXPECT_EQ(Get(*styleSet, "Font").pdispVal, font.pdispVal);
    EXPECT_EQ(Get(*styleSet, "ForeColor").vt, VT_I4);
    Get(*styleSet, "Reset");
    EXPECT_EQ(Get(*styleSet, "ForeColor").vt, VT_NULL);
}

TEST_F(StyleSetsTest, AnAssignedCloneIsSavedAndRemovedUnderItsKey) {
    Put(*Item("Red"), "BackColor", 255);
    // The clone is stored under the key it is assigned to, so it is found as "Copy" and not as a
    // second "Red".
    EXPECT_EQ(TryPut(Sets(), "Item", Get(*Item("Red"), "Clone"), {"Copy"}), 0);
    const auto stream = CreateMemoryStream();
    const auto exchange = [this](PropertyExchange& with) { Sets().DoPropExchange(with, "stylesets", 2, false); };
    SaveToStream(*stream, exchange);
    Get(Sets(), "Remove", {"Copy"});
    EXPECT_EQ(Names(), "Red ");

    // Both style sets now differ from what was saved: Copy is gone and Red has another colour.
    // Loading has to bring back the one and overwrite the other.
    StyleSet("Red").PutBackColor(0);
    // Saving left the stream at its end, so it has to be rewound before it is read.
    stream->Seek({}, STREAM_SEEK_SET, nullptr);
    LoadFromStream(*stream, exchange);
    EXPECT_EQ(Names(), "Red Copy ");
    EXPECT_EQ(Item(0)->GetData().GetBackColor(), 255u);
    EXPECT_EQ(StyleSet("Copy").GetBackColor(), 255u);
}

TEST_F(StyleSetsTest, WithoutAnOwnerABadIndexIsNothingAndNoError) {
    const auto styleSet = Item("Red");
    // The extra reference keeps the collection alive once the control that owned it is gone. With
    // an owner an index past the end is error 381; without one it yields null, and an unknown name
    // is no longer added.
    const ComPtr<CQVStyleSets> sets = &Sets();
    control_.Reset();
    EXPECT_FALSE(sets->GetItem(Variant(7)));
    EXPECT_FALSE(sets->GetItem(Variant("New")));
    EXPECT_EQ(TryGet(*sets, "Remove", {7}), 0);
    EXPECT_EQ(TryPut(*sets, "Item", styleSet->Dispatch(), {7}), 0);
    EXPECT_EQ(Get(*styleSet, "Clone").pdispVal, nullptr);
    EXPECT_EQ(Get(*styleSet, "Font").pdispVal, nullptr);
}

}  // namespace
}  // namespace lattix::test
