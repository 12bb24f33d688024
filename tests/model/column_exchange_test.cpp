/*
 * Checks how a column's properties are written to a stream or a property bag and read back. One
 * exchange function serves both directions: it passes the version first and then lets the column
 * exchange its own names under the prefix "C.". Tests save a column, sometimes alter the bag, load
 * the result into a fresh column and compare the two, mostly as one line of text that also shows
 * the order of the names.
 */
#include "framework/property_exchange.h"
#include "model/layout_fixture.h"
#include "platform/stream.h"
#include "support/property_bag.h"

namespace lattix::test {
namespace {

// Later than each version that the test of older data puts in its place, so unaltered data is read
// with the later names too.
constexpr uint32_t kVersion = 0x30008;

class ColumnExchangeTest : public LayoutFixture {
protected:
    ColumnExchangeTest() {
        // Groups decide which names are exchanged: with them the first is Width, without them
        // Caption. Three levels make 2 the highest valid level, which the tests below count on.
        Settings().SetUseGroups(true);
        Rows().SetLevels(3);
    }

    static ExchangeFunction ExchangeOf(const ComPtr<CQVColumn>& column) {
        // The function holds its own reference to the column, so it stays usable however long the
        // caller keeps it.
        return [column](PropertyExchange& exchange) {
            exchange.ExchangeVersion(kVersion);
            column->DoPropExchange("C.", exchange);
        };
    }

    // With saveAll even an untouched property is written, which Dump needs to list the names of a
    // new column.
    static ComPtr<PropertyBag> BagOf(const ComPtr<CQVColumn>& column, bool saveAll = true) {
        ComPtr<PropertyBag> bag = MakeCom<PropertyBag>();
        SaveToBag(*bag, saveAll, ExchangeOf(column));
        return bag;
    }

    ComPtr<CQVColumn> Loaded(PropertyBag& bag) const {
        ComPtr<CQVColumn> column = MakeCom<CQVColumn>(link_);
        LoadFromBag(bag, nullptr, ExchangeOf(column));
        return column;
    }

    // Every name and value after the version.
    static std::string Dump(const ComPtr<CQVColumn>& column) {
        // The names come in the order in which they were written, so two equal dumps also mean
        // equal order.
        const ComPtr<PropertyBag> bag = BagOf(column);
        std::string text;
        for (const std::string& name : bag->written) {
            if (name.starts_with("C.")) text += name.substr(2) + "=" + bag->Text(name) + " ";
        }
        return text;
    }

    ComPtr<CQVColumn> column_ = MakeCom<CQVColumn>(link_);
};

TEST_F(ColumnExchangeTest, NamesOrderAndDefaultsAreThoseOfStoredData) {
    // The bag is empty, so the text shows what a column takes for each name that stored data
    // lacks.
    EXPECT_EQ(Dump(Loaded(*MakeCom<PropertyBag>())),
              "Width=3200 Visible=-1 Caption= Name= Alignment=0 CaptionAlignment=3 Bound=0 AllowSizing=-1 DataField= "
              "DataType=0 Level=0 NumberFormat= Case=0 FieldLen=0 VertScrollBar=0 Locked=0 Style=0 ButtonsAlways=0 "
              "RowCount=0 ColCount=1 HasHeadForeColor=0 HasHeadBackColor=0 HasForeColor=0 HasBackColor=0 "
              "HeadForeColor=0 HeadBackColor=0 ForeColor=0 BackColor=0 HeadStyleSet= StyleSet= Nullable=1 Mask= "
              "PromptInclude=0 ClipMode=0 PromptChar=95 ");
    Settings().SetUseGroups(false);
    EXPECT_TRUE(Dump(column_).starts_with("Caption= "));
}

TEST_F(ColumnExchangeTest, EverythingComesBackFromAStreamAndFromABag) {
    // Only "Head" exists as a style set. "Unknown" does not, and its name must come back all the
    // same.
    StyleSet("Head");
    const std::pair<const char*, Variant> puts[] = {{"Width", 999},
                                                    {"Caption", "Title"},
                                                    {"Name", "Key"},
                                                    {"Alignment", 1},
                                                    {"CaptionAlignment", 2},
                                                    {"Bound", true},
                                                    {"AllowSizing", false},
                                                    {"DataField", "Field"},
                                                    {"DataType", VT_BOOL},
                                                    {"NumberFormat", "T/F"},
                                                    {"Case", 1},
                                                    {"FieldLen", 12},
                                                    {"VertScrollBar", true},
                                                    {"Locked", true},
                                                    {"Style", 3},
                                                    {"ButtonsAlways", true},
                                                    {"HeadForeColor", 1},
                                                    {"HeadBackColor", 2},
                                                    {"ForeColor", 3},
                                                    {"BackColor", 4},
                                                    {"HasBackColor", false},
                                                    {"HeadStyleSet", "Head"},
                                                    {"StyleSet", "Unknown"},
                                                    {"Nullable", 2},
                                                    {"Mask", "##"},
                                                    {"PromptInclude", true},
                                                    {"ClipMode", 1},
                                                    {"PromptChar", "*"}};
    // The puts run in the order of the list. HasBackColor comes after BackColor, so a colour is
    // saved whose flag is off.
    for (const auto& [name, value] : puts) Put(*column_, name, value);
    column_->SetVisibleFlag(false);
    column_->SetLevelValue(2);
    for (const char* item : {"first", "second"}) Get(*column_, "AddItem", {item});
    TryPut(*column_, "ItemData", 42, {1});

    const ComPtr<IStream> stream = CreateMemoryStream();
    SaveToStream(*stream, ExchangeOf(column_));
    const ComPtr<CQVColumn> fromStream = MakeCom<CQVColumn>(link_);
    // A new stream over the same bytes starts at the beginning, whereas the one just written to
    // stands at its end.
    LoadFromStream(*CreateMemoryStream(StreamBytes(*stream)), ExchangeOf(fromStream));

    for (const ComPtr<CQVColumn>& loaded : {fromStream, Loaded(*BagOf(column_, false))}) {
        EXPECT_EQ(Dump(loaded), Dump(column_));
        for (const auto& [name, value] : puts) EXPECT_EQ(GetText(*loaded, name), GetText(*column_, name)) << name;
        EXPECT_EQ(GetText(*loaded, "ItemData", {1}), "42");
        // "F" is the second word of the format "T/F", so it must be read as false, stored as "0".
        // This shows that the loaded format is in use and not merely kept as text.
        loaded->SetRowValueText("F");
        EXPECT_EQ(loaded->GetRowValueData(), "0");
    }
}

TEST_F(ColumnExchangeTest, OlderDataIsNotAskedForLaterNames) {
    Put(*column_, "Name", "Key");
    Put(*column_, "Nullable", 2);
    Put(*column_, "Mask", "##");
    const ComPtr<PropertyBag> bag = BagOf(column_);
    // The expected text is name, Nullable and mask joined. At 0x20000 only the default Nullable,
    // 1, is left; the name is read from 0x20001, Nullable from 0x20005 and the mask from 0x30000.
    // The neighbours 0x20004 and 0x2FFFF pin down where the steps lie.
    const std::pair<int, const char*> cases[] = {{0x20000, "1"},    {0x20001, "Key1"}, {0x20004, "Key1"},
                                                 {0x20005, "Key2"}, {0x2FFFF, "Key2"}, {0x30000, "Key2##"}};
    for (const auto& [version, expected] : cases) {
        // The version is the first name written, as the exchange function begins with it. The
        // later values stay in the bag, so a loader that asked for them too early would find them.
        bag->values[bag->written.front()] = version;
        const ComPtr<CQVColumn> loaded = Loaded(*bag);
        EXPECT_EQ(loaded->GetNameString() + GetText(*loaded, "Nullable") + loaded->GetMask(), expected) << version;
    }
}

TEST_F(ColumnExchangeTest, GarbledValuesLoadAsSomethingUsable) {
    StyleSet("Odd").PutAlignmentText(7);
    const ComPtr<PropertyBag> bag = BagOf(column_);
    // Level 9 is cut to 2, the highest of three levels, and the unknown style 7 becomes a plain
    // edit cell.
    bag->values["C.Level"] = 9;
    bag->values["C.Style"] = 7;
    bag->values["C.StyleSet"] = "Odd";
    bag->values["C.DataType"] = VT_BOOL;
    bag->values["C.NumberFormat"] = "0.00";
    const ComPtr<CQVColumn> loaded = Loaded(*bag);
    EXPECT_EQ(loaded->GetLevel(), 2);
    EXPECT_EQ(loaded->GetStyle(), CellStyle::Edit);
    EXPECT_EQ(GetText(*loaded, "StyleSet"), "Odd");
    // "0.00" holds no pair of words for a boolean column, so the text must pass through formatting
    // unchanged.
    loaded->SetOutputText("-1");
    loaded->FormatCellText(kWorkingCell);
    EXPECT_EQ(loaded->GetOutputText(), "-1");
}

TEST_F(ColumnExchangeTest, AMappedColumnSavesItsOwnTypeAndLength) {
    column_->SetDisplayFieldMapped(true);
    // Without this difference the check below would prove nothing: 8 is VT_BSTR, the type that
    // must be saved in spite of the mapping.
    ASSERT_NE(column_->GetCellDataType(), VT_BSTR);
    const ComPtr<PropertyBag> bag = BagOf(column_);
    EXPECT_EQ(bag->Text("C.DataType"), "8");
    EXPECT_EQ(bag->Text("C.FieldLen"), "4096");
}

}  // namespace
}  // namespace lattix::test
