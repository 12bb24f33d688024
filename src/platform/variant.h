// Owning automation values, and conversion between them and 8-bit text in the system's code page.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com.h"

namespace lattix {

using WideString = std::basic_string<OLECHAR>;
using WideView = std::basic_string_view<OLECHAR>;

WideString ToWide(std::string_view text);
std::string ToNarrow(WideView text);
// Ends at the first NUL; null is the empty text.
std::string ToNarrow(const OLECHAR* text);

class Bstr {
public:
    Bstr() = default;
    explicit Bstr(std::string_view text);
    Bstr(Bstr&& other) noexcept;
    Bstr& operator=(Bstr&& other) noexcept;
    ~Bstr();

    static Bstr Adopt(BSTR text);

    BSTR Get() const { return text_; }
    [[nodiscard]] BSTR Detach();
    // For out parameters: frees what is held and gives the place to fill.
    BSTR* Put();
    std::string Text() const;

private:
    BSTR text_ = nullptr;
};

// A VARIANT that clears itself. It adds no field, so it goes wherever a VARIANT or an array of them is wanted.
class Variant : public VARIANT {
public:
    Variant();                  // VT_EMPTY
    Variant(bool value);        // VT_BOOL
    Variant(int16_t value);     // VT_I2
    Variant(int value);         // VT_I4
    Variant(float value);       // VT_R4
    Variant(double value);      // VT_R8
    Variant(const char* text);  // VT_BSTR, as the next two
    Variant(std::string_view text);
    Variant(const std::string& text);
    Variant(IDispatch* object);     // VT_DISPATCH, with a reference of its own; null is Nothing
    Variant(const VARIANT& other);  // a deep copy; a reference stays a reference
    Variant(const Variant& other);
    Variant(Variant&& other) noexcept;
    Variant& operator=(Variant other) noexcept;
    ~Variant();

    static Variant Null();
    static Variant Missing();                              // an optional argument that was left out
    static Variant Bytes(std::span<const uint8_t> bytes);  // VT_ARRAY | VT_UI1, from 0
    static Variant Adopt(const VARIANT& value);

    // For out parameters: clears what is held and gives the place to fill.
    VARIANT* Put();
    [[nodiscard]] VARIANT Detach();
};

bool IsMissing(const VARIANT& value);

// The system's coercion (VariantChangeTypeEx), which follows references. Each gives nothing where that fails.
std::optional<Variant> ChangeType(const VARIANT& value, VARTYPE type, LCID locale = LOCALE_USER_DEFAULT);
std::optional<std::string> ToText(const VARIANT& value);
std::optional<int> ToInt(const VARIANT& value);
std::optional<bool> ToBool(const VARIANT& value);

}  // namespace lattix
