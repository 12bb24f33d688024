#include "common/variants.h"

#include <gtest/gtest.h>

#include <memory>

#include "common/enumerator.h"
#include "platform/font.h"

namespace lattix::test {
namespace {

VARIANT ReferenceTo(void* value, int type) {
    VARIANT reference{};
    reference.vt = static_cast<VARTYPE>(VT_BYREF | type);
    reference.byref = value;
    return reference;
}

TEST(Variants, AReferenceIsReadByTheSizeOfItsType) {
    const auto byte = std::make_unique<int8_t>(-3);
    const auto word = std::make_unique<uint16_t>(40000);
    double real = 7;
    VARIANT inner = ReferenceTo(word.get(), VT_UI2);

    const std::pair<VARIANT, int> cases[] = {{ReferenceTo(byte.get(), VT_I1), -3},
                                             {ReferenceTo(&real, VT_R8), 7},
                                             {ReferenceTo(&inner, VT_VARIANT), 40000},
                                             {Variant(5), 5}};
    for (const auto& [value, expected] : cases) {
        const VARIANT direct = QVDerefVariant(value);
        EXPECT_FALSE(direct.vt & VT_BYREF);
        EXPECT_EQ(ToInt(direct), expected);
    }

    DECIMAL decimal{};
    decimal.Lo64 = 9;
    EXPECT_EQ(QVDerefVariant(ReferenceTo(&decimal, VT_DECIMAL)).vt, VT_DECIMAL);
    EXPECT_EQ(QVDerefVariant(ReferenceTo(&decimal, VT_DECIMAL)).decVal.Lo64, 9U);
}

TEST(Variants, PropertiesAreReachedByName) {
    const auto font = Query<IFontDisp>(CreateStandardFont());
    EXPECT_TRUE(QVPutPropertyByName(font.Get(), "Italic", Variant(true)));
    EXPECT_EQ(ToBool(QVGetPropertyByName(font.Get(), "Italic").value()), true);
    EXPECT_FALSE(QVGetPropertyByName(font.Get(), "Flavour"));
    EXPECT_FALSE(QVPutPropertyByName(font.Get(), "Flavour", Variant(1)));

    EXPECT_FALSE(QVGetPropertyByName(nullptr, "Name"));
    EXPECT_TRUE(QVPutPropertyByName(nullptr, "Name", Variant(1)));
}

// The texts of the next items, and a full stop when they were fewer than asked for.
std::string Take(IEnumVARIANT& enumerator, ULONG count) {
    std::vector<Variant> items(count);
    ULONG fetched = 0;
    const HRESULT result = enumerator.Next(count, items.data(), &fetched);
    std::string texts;
    for (ULONG index = 0; index < fetched; ++index) texts += QVVariantToString(items[index]);
    return result == S_FALSE ? texts + "." : texts;
}

TEST(Enumerator, StepsSkipsResetsAndClones) {
    auto enumerator = Query<IEnumVARIANT>(CQVEnumVariant::Create({"a", "b", "c"}));
    EXPECT_EQ(Take(*enumerator, 1), "a");
    ComPtr<IEnumVARIANT> clone;
    ASSERT_EQ(enumerator->Clone(clone.Put()), S_OK);
    EXPECT_EQ(Take(*enumerator, 3), "bc.");

    enumerator->Reset();
    EXPECT_EQ(enumerator->Skip(1), S_OK);
    EXPECT_EQ(enumerator->Skip(0xFFFFFFFF), S_FALSE);
    EXPECT_EQ(Take(*enumerator, 1), ".");

    enumerator.Reset();
    EXPECT_EQ(Take(*clone, 2), "bc");
}

}  // namespace
}  // namespace lattix::test
