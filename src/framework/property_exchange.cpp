/*
 * Carries properties to and from a store, with the same calls for loading and saving. The public
 * functions decide on defaults and on what a save may omit, then pass the value to a transfer
 * function that reports whether it was found. Here an object is turned into bytes and bytes into
 * text, so a store can manage with numbers and texts alone.
 */
#include "framework/property_exchange.h"

#include "framework/automation_error.h"
#include "framework/automation_types.h"
#include "framework/font_holder.h"
#include "framework/picture_holder.h"
#include "platform/font.h"
#include "platform/stream.h"

namespace lattix {
namespace {

// Claims to load but finds nothing, so each exchanged property takes the default that it would
// have with an empty store.
class DefaultsExchange final : public PropertyExchange {
public:
    bool IsLoading() const override { return true; }
    void RequireRoomFor(int64_t) override {}

private:
    bool TransferNumber(std::string_view, Variant&) override { return false; }
    bool TransferText(std::string_view, std::string&) override { return false; }
};

}  // namespace

void LoadDefaults(const ExchangeFunction& exchange) {
    DefaultsExchange defaults;
    exchange(defaults);
}

void PropertyExchange::ExchangeVersion(uint32_t current) {
    Variant number = static_cast<int>(current);
    // A store without a version counts as current.
    version_ = TransferNumber("_Version", number) ? static_cast<uint32_t>(number.lVal) : current;
}

template <class T>
void PropertyExchange::ExchangeNumber(std::string_view name, T& value, T defaultValue) {
    Variant number = value;
    if (IsLoading()) {
        value = TransferNumber(name, number) ? ValueTraits<T>::Read(number) : defaultValue;
    } else if (value != defaultValue || !OmitsDefaults()) {
        TransferNumber(name, number);
    }
}

void PropertyExchange::Number(std::string_view name, int16_t& value, int16_t defaultValue) {
    ExchangeNumber(name, value, defaultValue);
}

void PropertyExchange::Number(std::string_view name, int& value, int defaultValue) {
    ExchangeNumber(name, value, defaultValue);
}

void PropertyExchange::Bool(std::string_view name, bool& value, bool defaultValue) {
    ExchangeNumber(name, value, defaultValue);
}

void PropertyExchange::Text(std::string_view name, std::string& value, std::string_view defaultValue) {
    if (IsLoading()) {
        if (!TransferText(name, value)) value = defaultValue;
    } else if (value != defaultValue || !OmitsDefaults()) {
        TransferText(name, value);
    }
}

void PropertyExchange::Blob(std::string_view name, std::vector<uint8_t>& bytes) {
    if (IsLoading()) {
        if (!TransferBytes(name, bytes)) bytes.clear();
    } else if (!bytes.empty() || !OmitsDefaults()) {
        TransferBytes(name, bytes);
    }
}

void PropertyExchange::Font(std::string_view name, FontHolder& font, const FontDescription& defaultFont,
                            IFontDisp* ambient) {
    // A property bag may keep the very object, so it gets a copy and gives one.
    ComPtr<IUnknown> object;
    if (IsSaving() && !font.IsEmpty()) {
        FontHolder copy;
        copy.Initialize(defaultFont, font.Dispatch().Get());
        // The reference keeps the copied font alive after its temporary holder is gone.
        object = copy.Font();
    }
    TransferObject(name, object);
    if (IsLoading()) {
        const ComPtr<IFontDisp> loaded = Query<IFontDisp>(object);
        // The order is the stored font, then the ambient one, then `defaultFont` if neither is a
        // font.
        font.Initialize(defaultFont, loaded ? loaded.Get() : ambient);
    }
}

void PropertyExchange::Picture(std::string_view name, PictureHolder& picture) {
    ComPtr<IUnknown> object;
    // A picture without an image is saved as no object, and loads as an empty picture.
    if (IsSaving() && picture.HasImage()) object = picture.Picture();
    TransferObject(name, object);
    if (IsLoading()) {
        picture.SetPicture(object.Get());
        if (!picture.Picture()) picture.CreateEmpty();
    }
}

bool PropertyExchange::TransferBytes(std::string_view name, std::vector<uint8_t>& bytes) {
    // The string serves as a container of bytes; built from a range, it keeps zeros in the middle.
    std::string text(bytes.begin(), bytes.end());
    if (!TransferText(name, text)) return false;
    if (IsLoading()) bytes.assign(text.begin(), text.end());
    return true;
}

bool PropertyExchange::TransferObject(std::string_view name, ComPtr<IUnknown>& object) {
    std::vector<uint8_t> bytes;
    if (IsSaving()) {
        if (object) {
            const ComPtr<IStream> stream = CreateMemoryStream();
            if (const HRESULT result = SaveObject(object.Get(), *stream); FAILED(result)) throw AutomationError(result);
            bytes = StreamBytes(*stream);
        }
        // Without an object this passes on an empty blob, which a load takes for no object.
        return TransferBytes(name, bytes);
    }
    // Missing or empty data is no error and leaves `object` as it was; bytes that yield neither
    // font nor picture count as damage.
    if (!TransferBytes(name, bytes) || bytes.empty()) return false;
    object = LoadFontOrPicture(*CreateMemoryStream(bytes));
    if (!object) ThrowDamagedData();
    return true;
}

void PropertyExchange::ThrowDamagedData() {
    throw AutomationError(E_FAIL, "The stored properties are damaged");
}

}  // namespace lattix
