// The system's conversions between automation types, in US English.
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/headless/dates.h"
#include "platform/text.h"
#include "platform/variant.h"

namespace lattix {
namespace {

// Wide enough to hold every 64-bit integer exactly.
using Number = long double;

// A currency value is a 64-bit count of ten-thousandths: 1.5 is stored as 15000.
constexpr Number kCurrencyUnits = 10000;
constexpr Number kTwoTo64 = 0x1p64L;

// Empty counts as 0 and a true boolean as -1. Types without a numeric value, such as strings and
// arrays, give nothing, which the callers report as a type mismatch.
std::optional<Number> NumberOf(const VARIANT& value) {
    switch (value.vt) {
        case VT_EMPTY: return 0;
        // Plain char may be unsigned, so the cast makes sure that the sign is kept.
        case VT_I1: return static_cast<int8_t>(value.cVal);
        case VT_UI1: return value.bVal;
        case VT_I2:
        case VT_BOOL: return value.iVal;
        case VT_UI2: return value.uiVal;
        case VT_I4:
        case VT_INT: return value.lVal;
        case VT_UI4:
        case VT_UINT: return value.ulVal;
        case VT_I8: return value.llVal;
        case VT_UI8: return value.ullVal;
        case VT_R4: return value.fltVal;
        case VT_R8:
        case VT_DATE: return value.dblVal;
        case VT_CY: return value.cyVal.int64 / kCurrencyUnits;
        case VT_DECIMAL: {
            const DECIMAL& decimal = value.decVal;
            // The 96-bit whole number is put together first and then scaled: Lo64 = 1234 with
            // scale 2 and the sign set gives -12.34.
            return (decimal.Hi32 * kTwoTo64 + decimal.Lo64) / std::pow(10.0L, decimal.scale) * (decimal.sign ? -1 : 1);
        }
        default: return std::nullopt;
    }
}

std::optional<Number> ParseDigits(const std::string& digits, int base) {
    char* end = nullptr;
    const Number number = base == 10 ? std::strtold(digits.c_str(), &end) : std::strtoull(digits.c_str(), &end, base);
    // The end pointer must have reached the terminator, so "1.2.3" is refused. Empty text would
    // pass that test and is checked apart.
    if (digits.empty() || *end) return std::nullopt;
    return number;
}

std::optional<Number> ParseNumber(std::string_view original) {
    const std::string text = ToLower(original);
    if (text.starts_with("&h")) return ParseDigits(text.substr(2), 16);
    if (text.starts_with("&o")) return ParseDigits(text.substr(2), 8);

    // Signs, parentheses, blanks and the dollar sign may surround the digits. They are cut off
    // here and judged separately below.
    const size_t first = text.find_first_not_of(" \t+-($");
    const size_t last = text.find_last_not_of(" \t\r\n+-)");
    // In "$)" the first match lies behind the last one, which would make the length below wrap
    // around.
    if (first == std::string::npos || last == std::string::npos || last < first) return std::nullopt;
    std::string digits = text.substr(first, last + 1 - first);
    // Marks from both sides are joined, so "-5", "5-" and "(5)" are all negative, while "-(5)"
    // leaves "-()" and is refused.
    std::string signs = text.substr(0, first) + text.substr(last + 1);
    std::erase_if(signs, [](char mark) { return !std::strchr("+-()", mark); });
    const bool negative = signs == "-" || signs == "()";
    if (!negative && !signs.empty() && signs != "+") return std::nullopt;
    // Keeps out what strtold would accept by itself, such as "inf", "nan" and "0x10".
    if (digits[0] == ',' || digits.find_first_not_of("0123456789.,e+-") != std::string::npos) return std::nullopt;
    // Commas are dropped wherever they stand after the first digit: "1,234.5" and "12,34.5" both
    // give 1234.5.
    std::erase(digits, ',');
    const auto number = ParseDigits(digits, 10);
    return number && negative ? -*number : number;
}

std::string Print(const char* format, int precision, Number number) {
    char text[64];
    // A negative zero is replaced by 0, so that it does not print as "-0".
    std::snprintf(text, sizeof text, format, precision, number == 0 ? 0 : number);
    return text;
}

std::string FixedText(Number number, int decimals) {
    std::string text = Print("%.*Lf", decimals, number);
    // Zeros are trimmed only behind a decimal point; otherwise 100 would become 1. "12.5000" turns
    // into "12.5", and "12.0000" into "12.", which then loses its point.
    if (decimals > 0) text.erase(text.find_last_not_of('0') + 1);
    if (text.ends_with('.')) text.pop_back();
    return text;
}

std::optional<std::string> TextOf(const VARIANT& value, USHORT flags) {
    const auto number = NumberOf(value);
    if (!number) return std::nullopt;
    switch (value.vt) {
        case VT_EMPTY: return "";
        // Without VARIANT_ALPHABOOL the text is "-1" or "0".
        case VT_BOOL: return flags & VARIANT_ALPHABOOL ? (value.boolVal ? "True" : "False") : FixedText(*number, 0);
        case VT_R4: return Print("%.*LG", 7, *number);
        // Fifteen significant digits hide the binary rest of a double, so 0.1 prints as "0.1".
        // From 1E+15 upwards the exponent form is used.
        case VT_R8: return Print("%.*LG", 15, *number);
        case VT_CY: return FixedText(*number, 4);
        case VT_DECIMAL: return FixedText(*number, value.decVal.scale);
        case VT_DATE: return headless::FormatDate(value.date);
        default: return FixedText(*number, 0);
    }
}

// Halves go to the even neighbour. With `wraps`, a number whose bits fit is taken whatever its sign.
template <class Integer>
HRESULT StoreInteger(Integer& target, Number number, bool wraps) {
    using Limits = std::numeric_limits<Integer>;
    // The number of values the type has, 256 for a byte. It is computed in the wide type, where it
    // cannot overflow.
    const Number range = Number{Limits::max()} - Limits::min() + 1;
    // Rounding comes before the range test: 255.4 fits an unsigned byte, 255.5 becomes 256 and
    // overflows.
    Number rounded = std::nearbyint(number);
    // 200 for a signed byte becomes 200 - 256 = -56.
    if (wraps && rounded > Limits::max() && rounded < range) rounded -= range;
    // -1 for an unsigned byte becomes 255. The lower limit is that of the signed type of the same
    // width, so -128 becomes 128 and -129 overflows.
    if (wraps && rounded < Limits::min() && rounded >= -range / 2) rounded += range;
    // Written as a negated test so that a NaN, for which every comparison is false, also
    // overflows.
    if (!(rounded >= Limits::min() && rounded <= Limits::max())) return DISP_E_OVERFLOW;
    target = static_cast<Integer>(rounded);
    return S_OK;
}

template <class Real>
HRESULT StoreReal(Real& target, Number number) {
    // Only the size is checked; lost precision is accepted. 1E+39 overflows a float.
    if (std::abs(number) > std::numeric_limits<Real>::max()) return DISP_E_OVERFLOW;
    target = static_cast<Real>(number);
    return S_OK;
}

HRESULT StoreDecimal(DECIMAL& target, Number number) {
    constexpr int kMostDecimals = 28;
    Number digits = std::abs(number);
    // The digits have 96 bits. The negated comparison refuses a NaN too.
    if (!(digits < kTwoTo64 * 0x1p32L)) return DISP_E_OVERFLOW;
    BYTE scale = 0;
    // Multiplies by ten until what is left of a fraction is no more than a double's rounding
    // error. The double nearest to 0.1 stops at 1 with scale 1. Above about 2.3E+15 the tolerance
    // exceeds one half, so the loop ends long before the digits outgrow 96 bits.
    for (; scale < kMostDecimals && std::abs(digits - std::nearbyint(digits)) > digits * DBL_EPSILON; ++scale)
        digits *= 10;
    digits = std::nearbyint(digits);
    // On Windows the first word of a DECIMAL lies over the VARIANT's type, so the type has to be
    // set after this, as VariantChangeType does.
    target = {0, scale, number < 0 ? DECIMAL_NEG : BYTE{0}, static_cast<ULONG>(digits / kTwoTo64),
              static_cast<ULONGLONG>(std::fmod(digits, kTwoTo64))};
    return S_OK;
}

HRESULT StoreNumber(VARIANT& target, VARTYPE type, Number number, bool wraps) {
    switch (type) {
        case VT_I1: return StoreInteger(target.cVal, number, wraps);
        case VT_UI1: return StoreInteger(target.bVal, number, wraps);
        case VT_I2: return StoreInteger(target.iVal, number, wraps);
        case VT_UI2: return StoreInteger(target.uiVal, number, wraps);
        case VT_I4:
        case VT_INT: return StoreInteger(target.lVal, number, wraps);
        case VT_UI4:
        case VT_UINT: return StoreInteger(target.ulVal, number, wraps);
        case VT_I8: return StoreInteger(target.llVal, number, wraps);
        case VT_UI8: return StoreInteger(target.ullVal, number, wraps);
        // Compared before any rounding, so 0.4 is true as well.
        case VT_BOOL: return StoreInteger(target.boolVal, number == 0 ? VARIANT_FALSE : VARIANT_TRUE, false);
        // Rounds to the fourth decimal: 1.23456 becomes 12345.6 units, stored as 12346.
        case VT_CY: return StoreInteger(target.cyVal.int64, number * kCurrencyUnits, false);
        case VT_R4: return StoreReal(target.fltVal, number);
        case VT_R8: return StoreReal(target.dblVal, number);
        case VT_DATE: return headless::IsValidDate(number) ? StoreReal(target.date, number) : DISP_E_OVERFLOW;
        case VT_DECIMAL: return StoreDecimal(target.decVal, number);
        default: return DISP_E_TYPEMISMATCH;
    }
}

// Signed and unsigned integers of one width convert into each other bit for bit.
bool KeepsBits(VARTYPE from, VARTYPE to) {
    const auto width = [](VARTYPE type) {
        switch (type) {
            case VT_I1:
            case VT_UI1: return 1;
            case VT_I2:
            case VT_UI2: return 2;
            case VT_I4:
            case VT_UI4:
            case VT_INT:
            case VT_UINT: return 4;
            default: return 0;
        }
    };
    // A boolean wraps at any width, so true becomes 255 in a VT_UI1. Otherwise the widths must
    // match: -1 from VT_I4 becomes 4294967295 in a VT_UI4, but from VT_I2 it overflows.
    return from == VT_BOOL || (width(from) != 0 && width(from) == width(to));
}

HRESULT FromText(VARIANT& target, VARTYPE type, const std::string& text) {
    std::optional<Number> number =
        type == VT_DATE ? std::optional<Number>(headless::ParseDate(text)) : ParseNumber(text);
    if (type == VT_BOOL && (EqualsIgnoringCase(text, "True") || text == "#TRUE#")) number = 1;
    if (type == VT_BOOL && (EqualsIgnoringCase(text, "False") || text == "#FALSE#")) number = 0;
    // Hexadecimal and octal text describes bits, so it may wrap: "&HFFFF" is -1 as VT_I2 and 65535
    // as VT_I4.
    return number ? StoreNumber(target, type, *number, text.starts_with('&')) : DISP_E_TYPEMISMATCH;
}

HRESULT ToBstr(VARIANT& target, const VARIANT& source, USHORT flags) {
    // Bytes go into the string unchanged, with their count as its byte length. Convert does the
    // reverse for a string that becomes a byte array.
    if (source.vt == (VT_ARRAY | VT_UI1) && source.parray) {
        target.bstrVal =
            SysAllocStringByteLen(static_cast<char*>(source.parray->pvData), source.parray->rgsabound[0].cElements);
        return S_OK;
    }
    const auto text = TextOf(source, flags);
    if (!text) return DISP_E_TYPEMISMATCH;
    target.bstrVal = Bstr(*text).Detach();
    return S_OK;
}

HRESULT ToObject(VARIANT& target, VARTYPE type, const VARIANT& source) {
    if (source.vt != VT_DISPATCH && source.vt != VT_UNKNOWN) return DISP_E_TYPEMISMATCH;
    // A null object converts into a null object of the other type. Otherwise QueryInterface adds
    // the reference that the target then owns.
    return source.punkVal
               ? source.punkVal->QueryInterface(type == VT_DISPATCH ? IID_IDispatch : IID_IUnknown, &target.byref)
               : S_OK;
}

HRESULT FromDefaultMember(VARIANT& target, VARTYPE type, IDispatch* object, USHORT flags) {
    if (flags & VARIANT_NOVALUEPROP) return DISP_E_TYPEMISMATCH;
    if (!object) return DISP_E_BADVARTYPE;
    DISPPARAMS none{};
    Variant value;
    if (FAILED(object->Invoke(DISPID_VALUE, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, &value, nullptr,
                              nullptr))) {
        return DISP_E_TYPEMISMATCH;
    }
    // The added flag stops a second step: if the default member returns an object too, its own
    // default member is not read.
    return VariantChangeType(&target, &value, flags | VARIANT_NOVALUEPROP, type);
}

// Fills in the value of an empty `target`; the caller sets its type.
HRESULT Convert(VARIANT& target, VARTYPE type, const VARIANT& source, USHORT flags) {
    // The order of these tests matters. Equal types are copied first, so Null and errors convert
    // only to themselves, and object to object asks for an interface before the default member is
    // considered.
    if (source.vt == type) return VariantCopy(&target, &source);
    if (source.vt == VT_NULL || source.vt == VT_ERROR) return DISP_E_TYPEMISMATCH;
    if (type == VT_EMPTY || type == VT_NULL) return S_OK;
    if (type == VT_DISPATCH || type == VT_UNKNOWN) return ToObject(target, type, source);
    if (source.vt == VT_DISPATCH) return FromDefaultMember(target, type, source.pdispVal, flags);
    if (type == VT_BSTR) return ToBstr(target, source, flags);
    if (source.vt == VT_BSTR && type == (VT_ARRAY | VT_UI1)) {
        target =
            Variant::Bytes({reinterpret_cast<uint8_t*>(source.bstrVal), SysStringByteLen(source.bstrVal)}).Detach();
        return S_OK;
    }
    if (source.vt == VT_BSTR) return FromText(target, type, ToNarrow(source.bstrVal));
    const auto number = NumberOf(source);
    return number ? StoreNumber(target, type, *number, KeepsBits(source.vt, type)) : DISP_E_TYPEMISMATCH;
}

}  // namespace
}  // namespace lattix

HRESULT VariantChangeType(VARIANT* target, const VARIANT* source, USHORT flags, VARTYPE type) {
    // Working on copies lets source and target be the same variant, and leaves the target as it
    // was when the conversion fails.
    lattix::Variant value;
    lattix::Variant converted;
    // Follows a VT_BYREF source, so that Convert sees the value itself.
    HRESULT result = VariantCopyInd(&value, source);
    if (SUCCEEDED(result)) result = lattix::Convert(converted, type, value, flags);
    if (FAILED(result)) return result;
    // Set only after success, because Convert fills in just the value.
    converted.vt = type;
    return VariantCopy(target, &converted);
}

HRESULT VariantChangeTypeEx(VARIANT* target, const VARIANT* source, LCID, USHORT flags, VARTYPE type) {
    return VariantChangeType(target, source, flags, type);
}
