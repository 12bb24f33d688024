// Fonts, pictures and access keys.
#include <gtest/gtest.h>

#include "common/errors.h"
#include "common/exchange.h"
#include "common/font_object.h"
#include "common/mnemonics.h"
#include "common/pictures.h"
#include "framework/picture_holder.h"
#include "platform/file.h"
#include "platform/font.h"
#include "platform/picture.h"
#include "platform/stream.h"
#include "support/bare_control.h"

namespace lattix::test {
namespace {

HRESULT PictureError(const Variant& value) {
    return CatchAsResult([&] { return QVPictureFromVariant(MakeCom<BareControl>().Get(), value) ? S_OK : S_FALSE; });
}

TEST(Pictures, WhatIsNoPictureGivesNoneAndOnlyABadTypeOrPathAnError) {
    const std::string emptyFile = MakeTemporaryFile("pic").value().path;
    for (const Variant& value : {Variant(), Variant::Null(), Variant(0), Variant(12345), Variant(""),
                                 Variant(emptyFile), Variant(static_cast<IDispatch*>(nullptr))}) {
        EXPECT_EQ(PictureError(value), S_FALSE) << value.vt;
    }
    RemoveFile(emptyFile);

    EXPECT_EQ(PictureError(emptyFile), ErrorResult(MessageId::FileNotFound));
    EXPECT_EQ(PictureError(emptyFile + "/picture.bmp"), ErrorResult(MessageId::PathNotFound));
    EXPECT_EQ(PictureError(1.5), ErrorResult(MessageId::InvalidPropertyValue));
}

TEST(Pictures, AHandleIsCopied) {
    PictureHolder picture;
    {
        const Bitmap bitmap(SIZE{6, 4});
        const Variant handle(static_cast<int>(reinterpret_cast<intptr_t>(bitmap.Handle())));
        picture.SetPicture(QVPictureFromVariant(nullptr, handle).Get());
    }
    EXPECT_EQ(Bitmap::SizeOf(BitmapOf(picture.Picture())), (SIZE{6, 4}));
}

TEST(Pictures, APathIsLoaded) {
    constexpr uint8_t kBitmapOfTwoByOne[62] = {'B', 'M', 62, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40,
                                               0,   0,   0,  2, 0, 0, 0, 1, 0, 0, 0,  1, 0, 24};
    const std::string path = MakeTemporaryFile("pic").value().path;
    ASSERT_EQ(WriteWholeFile(path, kBitmapOfTwoByOne), DWORD{ERROR_SUCCESS});
    PictureHolder picture;
    picture.SetPicture(QVPictureFromVariant(nullptr, Variant(path)).Get());
    RemoveFile(path);
    EXPECT_EQ(Bitmap::SizeOf(BitmapOf(picture.Picture())), (SIZE{2, 1}));
}

TEST(Fonts, AFontObjectHasAFontOnceTheHostChangesIt) {
    CQVFontObject font(false);
    font.Holder().Initialize({});
    EXPECT_FALSE(font.HasFont());
    font.Holder().Font()->put_Italic(TRUE);
    EXPECT_TRUE(font.HasFont());
}

TEST(Fonts, AFontBlobAndAnEmptyPictureSurviveTheExchange) {
    FontHolder font;
    font.Initialize({.weight = FW_BOLD, .italic = true});
    const FontDescription description = Describe(*font.Font());
    PictureHolder picture;
    picture.CreateEmpty();
    const auto exchangeBoth = [&](PropertyExchange& exchange) {
        QVExchangeFontBlob(exchange, "Font", font);
        QVExchangePicture(exchange, "Picture", picture);
        EXPECT_EQ(picture.Type(), PICTYPE_NONE);
    };

    const ComPtr<IStream> saved = CreateMemoryStream();
    SaveToStream(*saved, exchangeBoth);
    font.Initialize({});
    LoadFromStream(*CreateMemoryStream(StreamBytes(*saved)), exchangeBoth);
    EXPECT_EQ(Describe(*font.Font()), description);

    LoadDefaults(exchangeBoth);
    EXPECT_EQ(Describe(*font.Font()), description);
}

TEST(Mnemonics, LettersWorkWithAndWithoutShift) {
    const AcceleratorTable table = QVBuildMnemonicAccelerators("&File && &exit &1 &!&");
    std::vector<std::pair<int, int>> keys;
    for (const ACCEL& entry : table.Entries()) keys.emplace_back(entry.key, entry.fVirt);
    const std::vector<std::pair<int, int>> expected{{'F', 0x11}, {'F', 0x15}, {'E', 0x11},
                                                    {'E', 0x15}, {'1', 0x11}, {'1', 0x15}};
    EXPECT_EQ(keys, expected);
    EXPECT_FALSE(QVBuildMnemonicAccelerators("Save && Exit"));
}

}  // namespace
}  // namespace lattix::test
