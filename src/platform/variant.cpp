/*
 * Gives BSTR and VARIANT owners that free what they hold, and converts their contents to and from
 * 8-bit text. Constructors build on an empty value and set its type tag, which later tells the
 * destructor whether there is anything to clear. Ownership moves by `Detach` and `Adopt`, without
 * copying. The conversions answer common types directly and leave the others to `ChangeType`.
 */
#include "platform/variant.h"

#include <algorithm>
#include <new>
#include <utility>

#include "platform/code_page.h"
#include "platform/text.h"

namespace lattix {
namespace {

// An array of Variant is passed as an array of VARIANT, so the elements must have the same stride.
static_assert(sizeof(Variant) == sizeof(VARIANT));

BSTR Allocate(const OLECHAR* text, size_t length) {
    BSTR result = SysAllocStringLen(text, static_cast<UINT>(length));
    if (!result) throw std::bad_alloc();
    return result;
}

BSTR AllocateFrom(std::string_view text) {
    if (!IsAscii(text)) {
        const WideString wide = code_page::Widen(text);
        return Allocate(wide.data(), wide.size());
    }
    // A null source only reserves the characters, and the copy then widens each ASCII byte to one
    // unit. The terminating NUL is already set by the allocation.
    BSTR result = Allocate(nullptr, text.size());
    std::ranges::copy(text, result);
    return result;
}

std::string TextOf(BSTR text) {
    // The stored length is used, so embedded NULs survive; a null BSTR has length 0 and becomes
    // the empty text.
    return ToNarrow(WideView(text, SysStringLen(text)));
}

// The types below VT_BSTR are empty, null and plain numbers or dates. Arrays and references carry
// high flag bits, so they fail this test and go to the system's functions.
bool OwnsNothing(VARTYPE type) {
    return type < VT_BSTR || type == VT_BOOL || type == VT_ERROR;
}

}  // namespace

WideString ToWide(std::string_view text) {
    return IsAscii(text) ? WideString(text.begin(), text.end()) : code_page::Widen(text);
}

std::string ToNarrow(WideView text) {
    const bool ascii = std::ranges::all_of(text, [](OLECHAR unit) { return unit < 0x80; });
    return ascii ? std::string(text.begin(), text.end()) : code_page::Narrow(text);
}

std::string ToNarrow(const OLECHAR* text) {
    return text ? ToNarrow(WideView(text)) : std::string();
}

Bstr::Bstr(std::string_view text) : text_(AllocateFrom(text)) {}

Bstr::Bstr(Bstr&& other) noexcept : text_(other.Detach()) {}

Bstr& Bstr::operator=(Bstr&& other) noexcept {
    // The old text goes to `other`, whose destructor frees it.
    std::swap(text_, other.text_);
    return *this;
}

Bstr::~Bstr() {
    SysFreeString(text_);
}

Bstr Bstr::Adopt(BSTR text) {
    Bstr result;
    result.text_ = text;
    return result;
}

BSTR Bstr::Detach() {
    return std::exchange(text_, nullptr);
}

BSTR* Bstr::Put() {
    // Detaching first leaves the member null, so a callee that fails without filling it leaves
    // nothing to free twice.
    SysFreeString(Detach());
    return &text_;
}

std::string Bstr::Text() const {
    return TextOf(text_);
}

Variant::Variant() : VARIANT{} {}

Variant::Variant(bool value) : Variant() {
    vt = VT_BOOL;
    boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}

Variant::Variant(int16_t value) : Variant() {
    vt = VT_I2;
    iVal = value;
}

Variant::Variant(int value) : Variant() {
    vt = VT_I4;
    lVal = value;
}

Variant::Variant(float value) : Variant() {
    vt = VT_R4;
    fltVal = value;
}

Variant::Variant(double value) : Variant() {
    vt = VT_R8;
    dblVal = value;
}

Variant::Variant(const char* text) : Variant(std::string_view(text ? text : "")) {}

Variant::Variant(std::string_view text) : Variant() {
    // If this throws, the value is still VT_EMPTY and its destructor has nothing to free.
    bstrVal = AllocateFrom(text);
    vt = VT_BSTR;
}

Variant::Variant(const std::string& text) : Variant(std::string_view(text)) {}

Variant::Variant(IDispatch* object) : Variant() {
    vt = VT_DISPATCH;
    pdispVal = ComPtr<IDispatch>(object).Detach();
}

Variant::Variant(const VARIANT& other) : Variant() {
    if (OwnsNothing(other.vt)) {
        static_cast<VARIANT&>(*this) = other;
    } else if (const HRESULT result = VariantCopy(this, const_cast<VARIANT*>(&other)); FAILED(result)) {
        // Failures other than lack of memory give an empty value instead of an exception, so a
        // caller that must tell the difference has to compare the types.
        vt = VT_EMPTY;
        if (result == E_OUTOFMEMORY) throw std::bad_alloc();
    }
}

Variant::Variant(const Variant& other) : Variant(static_cast<const VARIANT&>(other)) {}

Variant::Variant(Variant&& other) noexcept : VARIANT(other.Detach()) {}

Variant& Variant::operator=(Variant other) noexcept {
    // The base type is named on purpose: swapping two Variants would call this operator again,
    // without end. `other` is already a copy or a moved value, so self-assignment works, and it
    // clears the old contents on return.
    std::swap<VARIANT>(*this, other);
    return *this;
}

Variant::~Variant() {
    if (!OwnsNothing(vt)) VariantClear(this);
}

Variant Variant::Null() {
    Variant result;
    result.vt = VT_NULL;
    return result;
}

Variant Variant::Missing() {
    Variant result;
    result.vt = VT_ERROR;
    result.scode = DISP_E_PARAMNOTFOUND;
    return result;
}

Variant Variant::Bytes(std::span<const uint8_t> bytes) {
    // A vector would be of fixed size, and hosts resize the arrays that they are given.
    SAFEARRAYBOUND bound{static_cast<ULONG>(bytes.size()), 0};
    Variant result;
    result.parray = SafeArrayCreate(VT_UI1, 1, &bound);
    if (!result.parray) throw std::bad_alloc();
    // The tag is set only once the array exists, so the throw above leaves an empty value.
    result.vt = VT_ARRAY | VT_UI1;
    std::ranges::copy(bytes, static_cast<uint8_t*>(result.parray->pvData));
    return result;
}

// Takes over the contents without copying. The caller must not clear its VARIANT afterwards, or
// they would be released twice.
Variant Variant::Adopt(const VARIANT& value) {
    Variant result;
    static_cast<VARIANT&>(result) = value;
    return result;
}

VARIANT* Variant::Put() {
    *this = Variant();
    return this;
}

VARIANT Variant::Detach() {
    // Leaves VT_EMPTY behind, so the destructor releases nothing and the receiver must clear the
    // result.
    return std::exchange<VARIANT>(*this, VARIANT{});
}

bool IsMissing(const VARIANT& value) {
    // Looks through one reference, since an omitted argument may arrive as a reference to the
    // VARIANT that holds the marker.
    const VARIANT& held = value.vt == (VT_BYREF | VT_VARIANT) && value.pvarVal ? *value.pvarVal : value;
    return held.vt == VT_ERROR && held.scode == DISP_E_PARAMNOTFOUND;
}

std::optional<Variant> ChangeType(const VARIANT& value, VARTYPE type, LCID locale) {
    // A reference to nowhere is refused here, before the coercion would follow it.
    if ((value.vt & VT_BYREF) && !value.byref) return std::nullopt;
    Variant result;
    if (FAILED(VariantChangeTypeEx(&result, const_cast<VARIANT*>(&value), locale, 0, type))) return std::nullopt;
    return result;
}

std::optional<std::string> ToText(const VARIANT& value) {
    // These two types skip the coercion, and with it a temporary BSTR. A null BSTR counts as empty
    // text, not as a failure.
    if (value.vt == VT_BSTR) return TextOf(value.bstrVal);
    if (value.vt == VT_I4) return std::to_string(value.lVal);
    const auto text = ChangeType(value, VT_BSTR);
    if (!text) return std::nullopt;
    return TextOf(text->bstrVal);
}

std::optional<int> ToInt(const VARIANT& value) {
    if (value.vt == VT_I4) return value.lVal;
    if (value.vt == VT_I2) return value.iVal;
    const auto number = ChangeType(value, VT_I4);
    if (!number) return std::nullopt;
    return number->lVal;
}

std::optional<bool> ToBool(const VARIANT& value) {
    const auto truth = ChangeType(value, VT_BOOL);
    if (!truth) return std::nullopt;
    // VARIANT_TRUE is -1, so the test is against false and not against 1.
    return truth->boolVal != VARIANT_FALSE;
}

}  // namespace lattix
