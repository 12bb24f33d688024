/*
 * Sends a document's properties through two stream forms, a property bag and the defaults, and
 * checks that they come back whole and that damaged data is refused. One exchange function serves
 * both saving and loading, depending on the PropertyExchange it is given, so names, order and
 * defaults cannot drift apart between the two. Most tests save one Document and load into a fresh
 * one, so that nothing left from before can hide a value that was not read.
 */
#include "framework/property_exchange.h"

#include <gtest/gtest.h>

#include "framework/automation_error.h"
#include "framework/font_holder.h"
#include "framework/picture_holder.h"
#include "platform/stream.h"
#include "support/property_bag.h"

namespace lattix::test {
namespace {

constexpr uint32_t kVersion = 0x30008;
const FontDescription kSerif{.name = "Times New Roman", .size = 120000, .italic = true};

struct Values {
    bool operator==(const Values&) const = default;

    int count = 0;
    bool flag = false;
    OLE_COLOR color = 0;
    std::vector<uint8_t> blob;
    std::vector<std::string> texts;
};

struct Document {
    static void Fill(Document& document) {
        // These values differ from the defaults in Exchange, apart from the empty first text,
        // which the bag test relies on. 255 is the largest length that fits in one byte, and 70000
        // is more than fits in two.
        document.values = {
            -3, false, 0x80000005, {0, 255, 16}, {"", "one", std::string(255, 'x'), std::string(70000, 'y')}};
        document.font.Initialize(kSerif);
        document.picture.SetPicture(PictureFromBitmap(Bitmap(SIZE{4, 4})).Get());
    }

    // The function captures `this`, so the document must outlive it. A temporary Document lasts
    // only to the end of the full expression that uses it.
    ExchangeFunction Exchange() {
        return [this](PropertyExchange& exchange) {
            exchange.ExchangeVersion(kVersion);
            exchange.Short("Count", values.count, 7);
            exchange.Bool("Flag", values.flag, true);
            exchange.Color("Color", values.color, 0);
            exchange.Blob("Blob", values.blob);
            exchange.Font("Font", font, {});
            exchange.Picture("Picture", picture);
            // When saving, `size` carries the number of texts out. When loading, Long replaces it
            // with the stored one.
            int size = static_cast<int>(values.texts.size());
            exchange.Long("Texts", size, 0);
            // Has to come before the resize, or a damaged count would allocate that many strings
            // before the missing data was noticed.
            exchange.RequireRoomFor(size);
            values.texts.resize(size);
            for (int i = 0; i < size; ++i) exchange.Text("Text" + std::to_string(i), values.texts[i]);
        };
    }

    Values values;
    FontHolder font;
    PictureHolder picture;
};

void ExpectSame(const Document& loaded, const Document& saved) {
    EXPECT_TRUE(loaded.values == saved.values);
    EXPECT_TRUE(Describe(*loaded.font.Font()) == Describe(*saved.font.Font()));
    // Only the kind of picture is compared, not its pixels.
    EXPECT_EQ(loaded.picture.Type(), PICTYPE_BITMAP);
}

// Both forms must keep the same function signatures, as the types are taken from the first pair.
struct StreamForm {
    decltype(&SaveToStream) save;
    decltype(&LoadFromStream) load;
};
constexpr StreamForm kStreamForms[] = {{SaveToStream, LoadFromStream}, {SaveByName, LoadByName}};

std::vector<uint8_t> Saved(const StreamForm& form, const ExchangeFunction& exchange) {
    const ComPtr<IStream> stream = CreateMemoryStream();
    form.save(*stream, exchange);
    return StreamBytes(*stream);
}

TEST(PropertyExchangeTest, StreamsKeepEveryValueAndEndJustAfterIt) {
    Document saved;
    Document::Fill(saved);
    for (const StreamForm& form : kStreamForms) {
        std::vector<uint8_t> bytes = Saved(form, saved.Exchange());
        // Five bytes that belong to something else follow the document. The load must leave
        // exactly these unread.
        bytes.resize(bytes.size() + 5);
        const ComPtr<IStream> stream = CreateMemoryStream(bytes);
        Document loaded;
        form.load(*stream, loaded.Exchange());
        ExpectSame(loaded, saved);
        EXPECT_EQ(BytesLeft(*stream), 5U);
    }
}

TEST(PropertyExchangeTest, AStreamCutShortAnywhereIsRefused) {
    Document saved;
    saved.font.Initialize(kSerif);
    saved.values.texts = {"one", "two"};
    for (const StreamForm& form : kStreamForms) {
        const std::vector<uint8_t> bytes = Saved(form, saved.Exchange());
        // Tries every shorter length, including an empty stream. The full length is left out, as
        // it loads.
        for (size_t length = 0; length < bytes.size(); ++length) {
            EXPECT_THROW(form.load(*CreateMemoryStream({bytes.data(), length}), Document().Exchange()), AutomationError)
                << length;
        }
    }
}

TEST(PropertyExchangeTest, ALengthOrCountBeyondTheDataIsRefused) {
    const uint8_t hugeText[] = {255, 255, 255, 255, 127, 'a'};
    std::string text;
    for (const StreamForm& form : kStreamForms) {
        EXPECT_THROW(form.load(*CreateMemoryStream(hugeText), [&](PropertyExchange& e) { e.Text("T", text); }),
                     AutomationError);
        const std::vector<uint8_t> bytes = Saved(form, Document().Exchange());
        // One count is negative and the other far larger than the few bytes in the stream.
        for (const int count : {-1, 2000000000}) {
            EXPECT_THROW(form.load(*CreateMemoryStream(bytes), [&](PropertyExchange& e) { e.RequireRoomFor(count); }),
                         AutomationError);
        }
    }
}

TEST(PropertyExchangeTest, ABagKeepsEveryValueThatIsNotItsDefault) {
    Document saved;
    Document::Fill(saved);
    const auto bag = MakeCom<PropertyBag>();
    SaveToBag(*bag, false, saved.Exchange());
    // Text0 is empty, which is its default, so it is left out here. With `true` as the second
    // argument it is written all the same.
    EXPECT_FALSE(bag->Has("Text0"));
    // The bag holds the blob as hexadecimal text: 0, 255 and 16 become 00, FF and 10.
    EXPECT_EQ(bag->Text("Blob"), "00FF10");

    Document loaded;
    LoadFromBag(*bag, nullptr, loaded.Exchange());
    ExpectSame(loaded, saved);

    SaveToBag(*bag, true, saved.Exchange());
    EXPECT_TRUE(bag->Has("Text0"));
}

TEST(PropertyExchangeTest, AbsentNamesLoadAsTheirDefaults) {
    Document reset;
    Document::Fill(reset);
    LoadDefaults(reset.Exchange());
    // The document was filled first, so this also shows that old values are replaced: Texts falls
    // back to 0, which empties the list.
    EXPECT_TRUE(reset.values == (Values{.count = 7, .flag = true}));
    EXPECT_EQ(Describe(*reset.font.Font()).size, FontDescription().size);
    EXPECT_EQ(reset.picture.Type(), PICTYPE_NONE);
}

TEST(FontHolderTest, ReportsChangesOfTheFontThatItHoldsNow) {
    int changes = 0;
    // Held by pointer so that the test can destroy the holder while the fonts live on.
    auto holder = std::make_unique<FontHolder>([&] { ++changes; });
    holder->Initialize(kSerif);
    const ComPtr<IFont> first = holder->Font();
    first->put_Underline(TRUE);
    EXPECT_EQ(changes, 1);

    // The font held so far is passed along with an empty description, and the new font takes its
    // underline from that font.
    holder->Initialize({}, holder->Dispatch().Get());
    const ComPtr<IFont> copy = holder->Font();
    EXPECT_TRUE(Describe(*copy).underline);
    first->put_Underline(FALSE);
    holder.reset();
    copy->put_Underline(FALSE);
    // Still 1: neither the replaced font nor the font of a destroyed holder may report a change.
    EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace lattix::test
