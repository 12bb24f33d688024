// These tables run against the system too, which keeps the headless conversions honest.
#include "platform/variant.h"

#include <gtest/gtest.h>

#include "platform/font.h"
#include "platform/text.h"

namespace lattix::test {
namespace {

constexpr LCID kUsEnglish = 0x409;

std::string TextAfterConversion(const Variant& value, VARTYPE type) {
    Variant converted;
    const HRESULT result = VariantChangeTypeEx(&converted, const_cast<Variant*>(&value), kUsEnglish, 0, type);
    if (result == DISP_E_OVERFLOW) return "overflow";
    if (result == DISP_E_TYPEMISMATCH) return "mismatch";
    return SUCCEEDED(result) ? ToText(ChangeType(converted, VT_BSTR, kUsEnglish).value()).value() : "failure";
}

TEST(VariantTest, ConvertsAsTheSystemDoes) {
    const struct {
        Variant value;
        VARTYPE type;
        const char* expected;
    } cases[] = {
        {" 12 ", VT_I2, "12"},
        {"1,234.5", VT_R8, "1234.5"},
        {"(5)", VT_I4, "-5"},
        {"5-", VT_I4, "-5"},
        {"1e3", VT_I4, "1000"},
        {"&HFF", VT_I4, "255"},
        {"&HFFFF", VT_I2, "-1"},
        {"$1.25", VT_CY, "1.25"},
        {"", VT_I4, "mismatch"},
        {"12x", VT_I4, "mismatch"},
        {"1 2", VT_I4, "mismatch"},
        {"True", VT_I4, "mismatch"},
        {"32768", VT_I2, "overflow"},
        {256, VT_UI1, "overflow"},
        {-1, VT_UI1, "overflow"},
        {1e300, VT_R4, "overflow"},
        {2.5, VT_I4, "2"},
        {3.5, VT_I4, "4"},
        {-1, VT_UI4, "4294967295"},
        {1.23456, VT_CY, "1.2346"},
        {0.1F, VT_BSTR, "0.1"},
        {1.0 / 3, VT_BSTR, "0.333333333333333"},
        {1e20, VT_BSTR, "1E+20"},
        {"12.345", VT_DECIMAL, "12.345"},
        {"tRUE", VT_BOOL, "-1"},
        {"0.0", VT_BOOL, "0"},
        {7, VT_BOOL, "-1"},
        {"Yes", VT_BOOL, "mismatch"},
        {true, VT_UI1, "255"},
        {Variant(), VT_I4, "0"},
        {Variant(), VT_BSTR, ""},
        {Variant::Null(), VT_BSTR, "mismatch"},
        {Variant::Missing(), VT_I4, "mismatch"},
        {36224.75, VT_DATE, "3/5/1999 6:00:00 PM"},
        {0.0, VT_DATE, "12:00:00 AM"},
        {-1.25, VT_DATE, "12/29/1899 6:00:00 AM"},
        {"3/5/99", VT_DATE, "3/5/1999"},
        {"1999-03-05 14:07", VT_DATE, "3/5/1999 2:07:00 PM"},
        {"25/12/2001", VT_DATE, "12/25/2001"},
        {"March 5, 1999", VT_DATE, "3/5/1999"},
        {"12:30 am", VT_DATE, "12:30:00 AM"},
        {"2/30/1999", VT_DATE, "mismatch"},
        {"soon", VT_DATE, "mismatch"},
    };
    for (const auto& [value, type, expected] : cases) {
        EXPECT_EQ(TextAfterConversion(value, type), expected) << ToText(value).value_or("?") << " to " << type;
    }
}

TEST(VariantTest, ConversionFollowsReferencesAndDefaultMembers) {
    Variant inner("42");
    VARIANT reference{};
    reference.vt = VT_BYREF | VT_VARIANT;
    reference.pvarVal = &inner;
    EXPECT_EQ(ToInt(reference), 42);

    inner = Variant::Missing();
    EXPECT_TRUE(IsMissing(reference));

    const auto font = CreateStandardFont();
    EXPECT_EQ(ToText(Variant(Query<IDispatch>(font).Get())), Describe(*font).name);
    EXPECT_FALSE(ToText(Variant(static_cast<IDispatch*>(nullptr))));
}

TEST(VariantTest, ACopyOwnsItsOwnBytes) {
    const uint8_t bytes[] = {1, 0, 3};
    Variant original = Variant::Bytes(bytes);
    const Variant copy = original;
    original = "other";

    LONG last = 0;
    uint8_t byte = 0;
    ASSERT_EQ(SafeArrayGetUBound(copy.parray, 1, &last), S_OK);
    ASSERT_EQ(SafeArrayGetElement(copy.parray, &last, &byte), S_OK);
    EXPECT_EQ(byte, 3);
}

TEST(TextTest, KnowsTheLettersOfTheCodePage) {
    const std::string text("a\x80\xE9\0z", 5);
    EXPECT_EQ(ToWide(text), WideString(OLESTR("a\x20AC\xE9\0z"), 5));
    EXPECT_EQ(Bstr(text).Text(), text);
    EXPECT_EQ(ToUpper("caf\xE9 \x9A"), "CAF\xC9 \x8A");
    EXPECT_TRUE(EqualsIgnoringCase("Caf\xC9s", "cAF\xE9S"));
    EXPECT_FALSE(EqualsIgnoringCase("cafe", "caf\xE9"));
    EXPECT_LT(CompareIgnoringCase("apple", "Banana"), 0);
    EXPECT_LT(CompareIgnoringCase("", "a"), 0);
}

}  // namespace
}  // namespace lattix::test
