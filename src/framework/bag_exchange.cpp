// Properties in a container's property bag. Bytes are stored as hexadecimal text, which every bag can hold.
#include <charconv>
#include <string>
#include <unordered_map>

#include "framework/automation_error.h"
#include "framework/automation_types.h"
#include "framework/property_exchange.h"

namespace lattix {
namespace {

constexpr int kHexBase = 16;

class BagSaver final : public PropertyExchange {
public:
    BagSaver(IPropertyBag& bag, bool saveAll) : bag_(bag), saveAll_(saveAll) {}

    bool IsLoading() const override { return false; }
    void RequireRoomFor(int64_t) override {}

private:
    bool OmitsDefaults() const override { return !saveAll_; }
    bool TransferNumber(std::string_view name, Variant& number) override { return Write(name, number); }
    bool TransferText(std::string_view name, std::string& text) override { return Write(name, text); }

    bool TransferBytes(std::string_view name, std::vector<uint8_t>& bytes) override {
        constexpr char kDigits[] = "0123456789ABCDEF";
        std::string text;
        for (const uint8_t byte : bytes) text += {kDigits[byte / kHexBase], kDigits[byte % kHexBase]};
        return Write(name, text);
    }

    bool TransferObject(std::string_view name, ComPtr<IUnknown>& object) override {
        return object && Write(name, UnknownVariant(object.Get()));
    }

    bool Write(std::string_view name, Variant value) {
        if (const HRESULT result = bag_.Write(ToWide(name).c_str(), &value); FAILED(result)) {
            throw AutomationError(result);
        }
        return true;
    }

    IPropertyBag& bag_;
    bool saveAll_;
};

class BagLoader final : public PropertyExchange {
public:
    BagLoader(IPropertyBag& bag, IErrorLog* log) : bag_(bag), log_(log) {}

    bool IsLoading() const override { return true; }

    // A bag does not tell its size and leaves defaults out, so only a count beyond all reason can be refused.
    void RequireRoomFor(int64_t items) override {
        constexpr int64_t kMostItems = 1 << 24;
        if (items < 0 || items > kMostItems) ThrowDamagedData();
    }

private:
    bool TransferNumber(std::string_view name, Variant& number) override {
        std::optional<Variant> value = Read(name, number.vt);
        if (value) number = std::move(*value);
        return value.has_value();
    }

    bool TransferText(std::string_view name, std::string& text) override {
        const std::optional<Variant> value = Read(name, VT_BSTR);
        if (value) text = ToNarrow(value->bstrVal);
        return value.has_value();
    }

    bool TransferBytes(std::string_view name, std::vector<uint8_t>& bytes) override {
        std::string text;
        if (!TransferText(name, text)) return false;
        if (text.size() % 2 != 0) ThrowDamagedData();
        bytes.resize(text.size() / 2);
        for (size_t i = 0; i < bytes.size(); ++i) {
            const char* digits = &text[2 * i];
            if (std::from_chars(digits, digits + 2, bytes[i], kHexBase).ptr != digits + 2) ThrowDamagedData();
        }
        return true;
    }

    bool TransferObject(std::string_view name, ComPtr<IUnknown>& object) override {
        const std::optional<Variant> value = Read(name, VT_UNKNOWN);
        if (value) object = value->punkVal;
        return static_cast<bool>(object);
    }

    // Each name is asked of the bag once, so that reading the data again gives what it gave the first time.
    std::optional<Variant> Read(std::string_view name, VARTYPE type) {
        auto [entry, added] = read_.try_emplace(std::string(name));
        if (added) entry->second = ReadFromBag(name, type);
        return entry->second;
    }

    // Not every bag gives the type that it is asked for. Stored text is read the same way in every locale.
    std::optional<Variant> ReadFromBag(std::string_view name, VARTYPE type) {
        constexpr LCID kEnglish = 1033;
        Variant value;
        value.vt = type;
        value.llVal = 0;
        if (FAILED(bag_.Read(ToWide(name).c_str(), &value, log_))) return std::nullopt;
        if (value.vt == type) return value;
        return ChangeType(value, type, kEnglish);
    }

    IPropertyBag& bag_;
    IErrorLog* log_;
    std::unordered_map<std::string, std::optional<Variant>> read_;
};

}  // namespace

void SaveToBag(IPropertyBag& bag, bool saveAll, const ExchangeFunction& exchange) {
    BagSaver saver(bag, saveAll);
    exchange(saver);
}

void LoadFromBag(IPropertyBag& bag, IErrorLog* log, const ExchangeFunction& exchange) {
    BagLoader loader(bag, log);
    exchange(loader);
}

}  // namespace lattix
