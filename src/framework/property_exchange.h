// One description of an object's persistent properties serves loading and saving in every form: stream, storage,
// memory, property bag, the designer transfer, and resetting to the defaults.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/variant.h"

namespace lattix {

class FontHolder;
class PictureHolder;
struct FontDescription;

// A stream carries only the values, in the order of exchange; the other forms carry them by name, and loading gives an
// absent name its default. Data that is cut short or cannot be written throws AutomationError, which ends the exchange.
class PropertyExchange {
public:
    virtual ~PropertyExchange() = default;

    virtual bool IsLoading() const = 0;
    bool IsSaving() const { return !IsLoading(); }

    // Saves `current`, or loads the version that the data was saved with. `Version` answers it from then on.
    void ExchangeVersion(uint32_t current);
    uint32_t Version() const { return version_; }

    // The name says the stored type; the field may be any integer or enumeration that holds it.
    template <class T>
    void Short(std::string_view name, T& value, std::type_identity_t<T> defaultValue) {
        ExchangeAs<int16_t>(name, value, defaultValue);
    }
    template <class T>
    void Long(std::string_view name, T& value, std::type_identity_t<T> defaultValue) {
        ExchangeAs<int>(name, value, defaultValue);
    }
    void Color(std::string_view name, OLE_COLOR& value, OLE_COLOR defaultValue) { Long(name, value, defaultValue); }
    void Bool(std::string_view name, bool& value, bool defaultValue);
    void Text(std::string_view name, std::string& value, std::string_view defaultValue = {});
    // An absent blob loads as empty.
    void Blob(std::string_view name, std::vector<uint8_t>& bytes);
    // An absent font loads as a copy of `ambient` or, without one, as `defaultFont`.
    void Font(std::string_view name, FontHolder& font, const FontDescription& defaultFont,
              IFontDisp* ambient = nullptr);
    // An absent picture loads as an empty one.
    void Picture(std::string_view name, PictureHolder& picture);

    // For a count just loaded: throws when the rest of the data cannot hold that many items, so that garbled data never
    // sizes an allocation.
    virtual void RequireRoomFor(int64_t items) = 0;

    // Starts a load again from the beginning of the data, which then gives again all that it gave, without asking the
    // medium a second time. A load reads the data once to check all of it before anything is applied.
    virtual void ReadAgain() {}

protected:
    // What a form of storage implements. Each saves or loads one value, and answers false when there is none to load.
    // A number comes with its type: VT_I2, VT_I4 or VT_BOOL.
    virtual bool TransferNumber(std::string_view name, Variant& number) = 0;
    virtual bool TransferText(std::string_view name, std::string& text) = 0;
    // Unless overridden, bytes travel as a text, and a font or picture (null for none) as bytes.
    virtual bool TransferBytes(std::string_view name, std::vector<uint8_t>& bytes);
    virtual bool TransferObject(std::string_view name, ComPtr<IUnknown>& object);
    // Whether a value that equals its default is left out of what is saved.
    virtual bool OmitsDefaults() const { return false; }

    [[noreturn]] static void ThrowDamagedData();

private:
    template <class T>
    void ExchangeNumber(std::string_view name, T& value, T defaultValue);
    void Number(std::string_view name, int16_t& value, int16_t defaultValue);
    void Number(std::string_view name, int& value, int defaultValue);

    template <class Stored, class T>
    void ExchangeAs(std::string_view name, T& value, T defaultValue) {
        auto stored = static_cast<Stored>(value);
        Number(name, stored, static_cast<Stored>(defaultValue));
        if (IsLoading()) value = static_cast<T>(stored);
    }

    uint32_t version_ = 0;
};

// The forms of storage. Each runs `exchange` once, and throws AutomationError when the data or the medium fails.
using ExchangeFunction = std::function<void(PropertyExchange&)>;

// Gives every property its default.
void LoadDefaults(const ExchangeFunction& exchange);

// The values alone, in order. These four leave the stream just after the data.
void SaveToStream(IStream& stream, const ExchangeFunction& exchange);
void LoadFromStream(IStream& stream, const ExchangeFunction& exchange);
// The values with their names, for a reader that asks for them in another order.
void SaveByName(IStream& stream, const ExchangeFunction& exchange);
void LoadByName(IStream& stream, const ExchangeFunction& exchange);

// Values that equal their defaults are written only with `saveAll`.
void SaveToBag(IPropertyBag& bag, bool saveAll, const ExchangeFunction& exchange);
void LoadFromBag(IPropertyBag& bag, IErrorLog* log, const ExchangeFunction& exchange);

}  // namespace lattix
