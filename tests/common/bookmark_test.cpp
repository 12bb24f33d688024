#include "common/bookmark.h"

#include <gtest/gtest.h>

#include <numeric>
#include <unordered_set>

namespace lattix::test {
namespace {

// Holds 1, 2, 3 and so on.
Variant ByteArray(LONG lowerBound, ULONG count) {
    Variant array;
    array.vt = kByteArrayType;
    array.parray = SafeArrayCreateVector(VT_UI1, lowerBound, count);
    std::iota(static_cast<uint8_t*>(array.parray->pvData), static_cast<uint8_t*>(array.parray->pvData) + count, 1);
    return array;
}

TEST(Bookmarks, TextAndNumbersAreKeptAsTextWithItsTerminator) {
    const Bookmark bookmark = QVBookmarkFromVariant(Variant(12));
    EXPECT_EQ(bookmark, QVCopyBookmark(3, "12"));
    EXPECT_NE(bookmark, QVCopyBookmark(2, "12"));
    EXPECT_TRUE(std::unordered_set{bookmark}.contains(QVBookmarkFromVariant(Variant("12"))));

    EXPECT_EQ(ToText(QVBookmarkToVariant(bookmark, VT_BSTR)), "12");
    const Variant number = QVBookmarkToVariant(bookmark, VT_I4);
    EXPECT_EQ(number.vt, VT_I4);
    EXPECT_EQ(number.lVal, 12);
    EXPECT_EQ(QVBookmarkToVariant(Bookmark::FromText("twelve"), VT_I4).vt, VT_NULL);
}

TEST(Bookmarks, WhatNamesNoRowIsEmptyAndComesBackAsNull) {
    Variant noArray;
    noArray.vt = kByteArrayType;
    noArray.parray = nullptr;
    for (const Variant& value : {Variant(), Variant::Null(), Variant::Missing(), ByteArray(0, 0)}) {
        EXPECT_TRUE(QVBookmarkFromVariant(value).IsEmpty()) << value.vt;
    }
    EXPECT_TRUE(QVBookmarkFromVariant(noArray).IsEmpty());
    EXPECT_EQ(QVBookmarkToVariant({}, kByteArrayType).vt, VT_NULL);
}

TEST(Bookmarks, AByteArrayMayStartAtAnyIndex) {
    for (const LONG lowerBound : {0, 1, -5}) {
        const Bookmark bookmark = QVBookmarkFromVariant(ByteArray(lowerBound, 3));
        EXPECT_EQ(bookmark, QVCopyBookmark(3, "\1\2\3"));
        EXPECT_EQ(QVBookmarkFromVariant(QVBookmarkToVariant(bookmark, kByteArrayType)), bookmark);
    }
}

TEST(Bookmarks, OnlyTheFirst32BytesOfALongOneAreKeptOrHandedBack) {
    const Bookmark bytes = QVBookmarkFromVariant(ByteArray(0, 40));
    EXPECT_EQ(bytes.Length(), 40);
    EXPECT_EQ(QVBookmarkFromVariant(QVBookmarkToVariant(bytes, kByteArrayType)),
              QVBookmarkFromVariant(ByteArray(0, 32)));

    const Bookmark text = QVBookmarkFromVariant(Variant(std::string(50, 'x')));
    EXPECT_EQ(ToText(QVBookmarkToVariant(text, VT_BSTR)), std::string(32, 'x'));
}

}  // namespace
}  // namespace lattix::test
