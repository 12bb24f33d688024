#include "platform/stream.h"

#include <gtest/gtest.h>

#include "platform/font.h"
#include "platform/picture.h"

namespace lattix::test {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes Saved(IUnknown* object) {
    const auto stream = CreateMemoryStream();
    EXPECT_EQ(SaveObject(object, *stream), S_OK);
    return StreamBytes(*stream);
}

ComPtr<IDispatch> Loaded(std::span<const uint8_t> bytes) {
    return LoadFontOrPicture(*CreateMemoryStream(bytes));
}

TEST(StoredObjectTest, AFontHasTheSystemsBytes) {
    const FontDescription description{.name = "Arial", .size = 120000, .weight = FW_BOLD, .italic = true};
    const Bytes bytes = Saved(CreateStandardFont(description).Get());

    EXPECT_EQ(Bytes(bytes.begin() + sizeof(CLSID), bytes.end()),
              (Bytes{1, 0, 0, 2, 0xBC, 2, 0xC0, 0xD4, 1, 0, 5, 'A', 'r', 'i', 'a', 'l'}));
    EXPECT_EQ(Saved(Loaded(bytes).Get()), bytes);
}

TEST(StoredObjectTest, APictureKeepsItsTypeAndSize) {
    const Bitmap bitmap({8, 4});
    const auto copy = PictureFromHandle(static_cast<OLE_HANDLE>(reinterpret_cast<uintptr_t>(bitmap.Handle())));
    EXPECT_NE(BitmapOf(copy.Get()), bitmap.Handle());

    const auto loaded = Query<IPicture>(Loaded(Saved(copy.Get())));
    EXPECT_EQ(Bitmap::SizeOf(BitmapOf(loaded.Get())), (SIZE{8, 4}));
    EXPECT_EQ(PictureSize(loaded.Get()), (SIZE{212, 106}));
    EXPECT_EQ(PictureType(Query<IPicture>(Loaded(Saved(CreateEmptyPicture().Get()))).Get()), PICTYPE_NONE);
}

TEST(StoredObjectTest, DamagedDataAndOtherClassesLoadNothing) {
    for (Bytes bytes : {Saved(CreateStandardFont().Get()), Saved(PictureFromBitmap(Bitmap({2, 2})).Get())}) {
        for (size_t size = 0; size < bytes.size(); ++size) EXPECT_FALSE(Loaded({bytes.data(), size})) << size;
        ++bytes[1];
        EXPECT_FALSE(Loaded(bytes));
    }
    EXPECT_FALSE(PictureFromBytes(Bytes(100, 'x')));
    EXPECT_FALSE(PictureFromHandle(7));
}

}  // namespace
}  // namespace lattix::test
