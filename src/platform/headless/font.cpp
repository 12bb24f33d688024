/*
 * Provides a font object with COM interfaces and the Font wrapper that owns a font handle. The
 * object keeps a FontDescription; the typed setters and the access by DISPID both end in Change,
 * which stores the value, drops the realized font and tells the connected sinks. A handle is made
 * only when asked for. It stands for a record of measures in the shared FontTable, which the Font
 * destructor takes out again.
 */
#include "platform/font.h"

#include <algorithm>
#include <map>

#include "platform/headless/handle_table.h"
#include "platform/headless/standard_object.h"
#include "platform/stream.h"

namespace lattix {
namespace {

using headless::Answer;

// The measures of the default font on the screen. Other sizes keep its proportions.
constexpr int kCharacterHeight = 11;
constexpr int kLineHeight = 13;
constexpr int kCharacterWidth = 6;

// FW_NORMAL, 400, lies below this and FW_BOLD, 700, above it, so both values that put_Bold stores
// read back correctly.
constexpr int kHeaviestPlainWeight = 550;

// The types must agree with the union members that PutProperty reads: VT_CY goes with cyVal,
// VT_BOOL with boolVal and VT_I2 with iVal.
constexpr headless::StandardProperty kProperties[] = {
    {DISPID_FONT_NAME, "Name", VT_BSTR},       {DISPID_FONT_SIZE, "Size", VT_CY},
    {DISPID_FONT_BOLD, "Bold", VT_BOOL},       {DISPID_FONT_ITALIC, "Italic", VT_BOOL},
    {DISPID_FONT_UNDER, "Underline", VT_BOOL}, {DISPID_FONT_STRIKE, "Strikethrough", VT_BOOL},
    {DISPID_FONT_WEIGHT, "Weight", VT_I2},     {DISPID_FONT_CHARSET, "Charset", VT_I2},
};

// The name follows.
struct [[gnu::packed]] StoredFont {
    // Load refuses a record with any other version, so a change to the layout below needs a new
    // number.
    static constexpr uint8_t kVersion = 1;
    static constexpr uint8_t kItalic = 2, kUnderline = 4, kStrikethrough = 8;

    // Packed, the fields take 1 + 2 + 1 + 2 + 4 + 1 = 11 bytes with no padding. They are streamed
    // as they lie in memory, so their order and widths are the stored format.
    uint8_t version;
    int16_t charset;
    uint8_t style;
    int16_t weight;
    uint32_t size;
    uint8_t nameLength;
};

// It is its own connection point, having only one.
class StandardFont : public headless::StandardObject<IFontDisp, IFont, IConnectionPointContainer, IConnectionPoint> {
public:
    explicit StandardFont(FontDescription description)
        : StandardObject(CLSID_StdFont, kProperties), description_(std::move(description)) {}

    HRESULT get_Name(BSTR* value) override {
        // The pointer is checked before the string is made, since a detached string has no owner
        // to free it.
        return value ? Answer(value, Bstr(description_.name).Detach()) : E_POINTER;
    }
    HRESULT get_Size(CY* value) override { return Answer(value, {description_.size}); }
    HRESULT get_Bold(BOOL* value) override { return Answer(value, IsBold()); }
    HRESULT get_Italic(BOOL* value) override { return Answer(value, description_.italic); }
    HRESULT get_Underline(BOOL* value) override { return Answer(value, description_.underline); }
    HRESULT get_Strikethrough(BOOL* value) override { return Answer(value, description_.strikethrough); }
    HRESULT get_Weight(SHORT* value) override { return Answer(value, description_.weight); }
    HRESULT get_Charset(SHORT* value) override { return Answer(value, description_.charset); }

    HRESULT put_Name(BSTR value) override { return Change(DISPID_FONT_NAME, description_.name, ToNarrow(value)); }
    HRESULT put_Size(CY value) override { return Change(DISPID_FONT_SIZE, description_.size, value.int64); }
    // Boldness is not stored but follows from the weight. Setting it replaces a finer weight, so
    // 800 becomes 700, and sinks hear of the bold property only.
    HRESULT put_Bold(BOOL value) override {
        return Change(DISPID_FONT_BOLD, description_.weight, value ? FW_BOLD : FW_NORMAL);
    }
    HRESULT put_Italic(BOOL value) override { return Change(DISPID_FONT_ITALIC, description_.italic, value); }
    HRESULT put_Underline(BOOL value) override { return Change(DISPID_FONT_UNDER, description_.underline, value); }
    HRESULT put_Strikethrough(BOOL value) override {
        return Change(DISPID_FONT_STRIKE, description_.strikethrough, value);
    }
    HRESULT put_Weight(SHORT value) override { return Change(DISPID_FONT_WEIGHT, description_.weight, value); }
    HRESULT put_Charset(SHORT value) override { return Change(DISPID_FONT_CHARSET, description_.charset, value); }

    HRESULT get_hFont(HFONT* font) override {
        // Realized on first use and kept until a property changes or Load runs. The handle still
        // belongs to realized_, so a caller must not keep it beyond that.
        if (!realized_) realized_ = Font(description_);
        return Answer(font, realized_.Handle());
    }
    HRESULT Clone(IFont** copy) override {
        // Only the description is copied; the new font starts without sinks and realizes its own
        // handle.
        return copy ? Answer(copy, CreateStandardFont(description_).Detach()) : E_POINTER;
    }
    HRESULT IsEqual(IFont* other) override {
        if (!other) return E_POINTER;
        // S_FALSE is a success code too, so callers must compare with S_OK rather than use
        // SUCCEEDED.
        return Describe(*other) == description_ ? S_OK : S_FALSE;
    }

    // There is only the screen's resolution.
    HRESULT SetRatio(LONG, LONG) override { return S_OK; }
    HRESULT SetHdc(HDC) override { return S_OK; }
    HRESULT AddRefHfont(HFONT) override { return S_OK; }
    HRESULT ReleaseHfont(HFONT) override { return S_OK; }
    HRESULT QueryTextMetrics(TEXTMETRICOLE*) override { return E_NOTIMPL; }

    HRESULT Load(IStream* stream) override {
        StoredFont stored{};
        if (FAILED(ReadExactly(*stream, &stored, sizeof stored)) || stored.version != StoredFont::kVersion)
            return E_FAIL;
        std::string name(stored.nameLength, '\0');
        if (FAILED(ReadExactly(*stream, name.data(), name.size()))) return E_FAIL;
        const auto has = [&](uint8_t style) { return (stored.style & style) != 0; };
        // Replaced only after both reads have succeeded, so a failed load leaves the font as it
        // was, though the stream may have moved on. Sinks are not told of a load.
        description_ = {name,
                        stored.size,
                        stored.weight,
                        stored.charset,
                        has(StoredFont::kItalic),
                        has(StoredFont::kUnderline),
                        has(StoredFont::kStrikethrough)};
        realized_ = {};
        return S_OK;
    }

    HRESULT Save(IStream* stream, BOOL) override {
        const FontDescription& font = description_;
        // Each flag is 0 or 1 times its bit, so an italic, struck-out font gives 2 | 8 = 10. Bold
        // needs no bit, as the weight is stored.
        const uint8_t style = font.italic * StoredFont::kItalic | font.underline * StoredFont::kUnderline |
                              font.strikethrough * StoredFont::kStrikethrough;
        const StoredFont stored{StoredFont::kVersion,
                                font.charset,
                                style,
                                font.weight,
                                static_cast<uint32_t>(font.size),
                                static_cast<uint8_t>(font.name.size())};
        const HRESULT result = WriteExactly(*stream, &stored, sizeof stored);
        // Writes as many bytes as the length in the record says, which is the number Load will
        // read back.
        return FAILED(result) ? result : WriteExactly(*stream, font.name.data(), stored.nameLength);
    }

    HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint** point) override {
        if (iid != IID_IPropertyNotifySink) return CONNECT_E_NOCONNECTION;
        // The object hands out itself under another interface. QueryInterface adds the reference
        // that the caller must release.
        return QueryInterface(IID_IConnectionPoint, reinterpret_cast<void**>(point));
    }
    HRESULT GetConnectionPointContainer(IConnectionPointContainer** container) override {
        return QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(container));
    }
    HRESULT GetConnectionInterface(IID* iid) override { return Answer(iid, IID_IPropertyNotifySink); }
    HRESULT Advise(IUnknown* sink, DWORD* cookie) override {
        const auto notified = Query<IPropertyNotifySink>(sink);
        if (!notified) return CONNECT_E_CANNOTCONNECT;
        // Cookies count up from 1 and are not reused after Unadvise, so an old one cannot
        // disconnect a later sink. The map holds a reference to the sink until then.
        sinks_[++lastCookie_] = notified;
        return Answer(cookie, lastCookie_);
    }
    // The node that extract returns is empty when the cookie is unknown, which makes a second
    // Unadvise fail.
    HRESULT Unadvise(DWORD cookie) override { return sinks_.extract(cookie) ? S_OK : CONNECT_E_NOCONNECTION; }
    HRESULT EnumConnectionPoints(IEnumConnectionPoints**) override { return E_NOTIMPL; }
    HRESULT EnumConnections(IEnumConnections**) override { return E_NOTIMPL; }

private:
    bool IsBold() const { return description_.weight > kHeaviestPlainWeight; }

    Variant GetProperty(DISPID id) override {
        switch (id) {
            case DISPID_FONT_NAME: return description_.name;
            case DISPID_FONT_SIZE:
                // Converted to points first, because a conversion to VT_CY applies the currency
                // scale itself; passing the stored number would scale it twice.
                return *ChangeType(
                    Variant(static_cast<double>(description_.size) / FontDescription::kSizeUnitsPerPoint), VT_CY);
            case DISPID_FONT_BOLD: return IsBold();
            case DISPID_FONT_ITALIC: return description_.italic;
            case DISPID_FONT_UNDER: return description_.underline;
            case DISPID_FONT_STRIKE: return description_.strikethrough;
            case DISPID_FONT_WEIGHT: return description_.weight;
            default: return description_.charset;
        }
    }

    // Goes through the setters so that access by DISPID gives the same notifications. The union is
    // read without a look at vt, so the value must already have the type listed in kProperties.
    HRESULT PutProperty(DISPID id, const VARIANT& value) override {
        switch (id) {
            case DISPID_FONT_NAME: return put_Name(value.bstrVal);
            case DISPID_FONT_SIZE: return put_Size(value.cyVal);
            case DISPID_FONT_BOLD: return put_Bold(value.boolVal);
            case DISPID_FONT_ITALIC: return put_Italic(value.boolVal);
            case DISPID_FONT_UNDER: return put_Underline(value.boolVal);
            case DISPID_FONT_STRIKE: return put_Strikethrough(value.boolVal);
            case DISPID_FONT_WEIGHT: return put_Weight(value.iVal);
            default: return put_Charset(value.iVal);
        }
    }

    // A sink may disconnect others or release the font.
    template <class T>
    HRESULT Change(DISPID id, T& field, std::type_identity_t<T> value) {
        // An equal value ends here, so sinks that set the same property again do not call each
        // other endlessly.
        if (field == value) return S_OK;
        field = std::move(value);
        // Dropped before the sinks run, so one that asks for the handle gets the new font.
        realized_ = {};
        // Keeps the object alive through the loop, even if a sink releases the last outside
        // reference.
        const ComPtr<IFont> self(this);
        // The copy keeps the iteration valid while sinks connect or disconnect. The look into the
        // live map skips those already disconnected, and those connected meanwhile wait for the
        // next change.
        for (const auto& [cookie, sink] : std::map(sinks_)) {
            if (sinks_.contains(cookie)) sink->OnChanged(id);
        }
        return S_OK;
    }

    FontDescription description_;
    Font realized_;
    std::map<DWORD, ComPtr<IPropertyNotifySink>> sinks_;
    DWORD lastCookie_ = 0;
};

}  // namespace

ComPtr<IFont> CreateStandardFont(const FontDescription& description) {
    return MakeCom<StandardFont>(description);
}

ComPtr<IFontDisp> DispatchOf(IFont* font) {
    return Query<IFontDisp>(font);
}

Font::Font(const FontDescription& description, int height) {
    // A positive height is the line height; a negative one is a character height, scaled by 13 /
    // 11, so -22 gives 26. Zero gives 0 and falls to the default of 13 below.
    int lineHeight = height > 0 ? height : MulDiv(height, -kLineHeight, kCharacterHeight);
    if (lineHeight <= 0) lineHeight = kLineHeight;
    // A line of 26 gives a width of 12. A line of 1 would round to 0, so the width is held at 1 or
    // more.
    const int characterWidth = std::max(1, MulDiv(lineHeight, kCharacterWidth, kLineHeight));
    handle_ = headless::FontTable::Instance().Add({description, lineHeight, characterWidth});
}

Font::~Font() {
    if (handle_) headless::FontTable::Instance().Remove(handle_);
}

}  // namespace lattix
