/*
 * Unwraps values passed by reference and calls members of automation objects by name.
 * QVDerefVariant strips up to two levels of reference, and IntegerOf expects a value already
 * unwrapped. Both property functions go through QVInvokeByName, which looks up the name, makes the
 * call and reports the HRESULT; they reduce that to an optional value or a bool.
 */
#include "common/variants.h"

#include <cstring>
#include <iterator>
#include <vector>

namespace lattix {
namespace {

// The size of what a reference of this type points to; 0 for a type that we cannot follow.
size_t ValueSize(VARTYPE type) {
    // An array reference points to a SAFEARRAY pointer, whatever the element type.
    if (type & VT_ARRAY) return sizeof(SAFEARRAY*);
    switch (type) {
        case VT_I1:
        case VT_UI1: return sizeof(int8_t);
        case VT_I2:
        case VT_UI2:
        case VT_BOOL: return sizeof(int16_t);
        case VT_I4:
        case VT_UI4:
        case VT_INT:
        case VT_UINT:
        case VT_R4:
        case VT_ERROR: return sizeof(int32_t);
        case VT_I8:
        case VT_UI8:
        case VT_R8:
        case VT_CY:
        case VT_DATE: return sizeof(int64_t);
        case VT_BSTR:
        case VT_DISPATCH:
        case VT_UNKNOWN: return sizeof(void*);
        default: return 0;
    }
}

// Follows a reference to anything but a VARIANT.
VARIANT FollowTypedReference(const VARIANT& value) {
    // A null reference comes back as it is, with VT_BYREF still set, and so does a type of unknown
    // size below.
    if (!(value.vt & VT_BYREF) || !value.byref) return value;

    const auto type = static_cast<VARTYPE>(value.vt & ~VT_BYREF);
    VARIANT direct{};
    if (type == VT_DECIMAL) {
        direct.decVal = *value.pdecVal;  // fills the whole VARIANT, so the type is set afterwards
    } else if (const size_t size = ValueSize(type)) {
        // The value members of the union start at one address, so a single copy serves them all:
        // for a reference to a 16-bit 7, two bytes are copied and iVal reads 7.
        std::memcpy(&direct.llVal, value.byref, size);
    } else {
        return value;
    }
    direct.vt = type;
    return direct;
}

}  // namespace

VARIANT QVDerefVariant(const VARIANT& value) {
    // A script's variable arrives as a reference to a VARIANT, which may hold a typed reference in its turn.
    const bool refersToVariant = value.vt == (VT_BYREF | VT_VARIANT) && value.pvarVal;
    return FollowTypedReference(refersToVariant ? *value.pvarVal : value);
}

std::optional<int> IntegerOf(const VARIANT& value) {
    if (value.vt == VT_I2) return value.iVal;
    if (value.vt == VT_I4) return value.lVal;
    return std::nullopt;
}

std::string QVVariantToString(const VARIANT& value) {
    return ToText(value).value_or("");
}

int QVGetTextLengthForType(VARTYPE type) {
    // The integer lengths count the digits of the largest values: 255, 65535 and 4294967295.
    switch (type) {
        case VT_UI1: return 3;
        case VT_I2:
        case VT_UI2: return 5;
        case VT_I4:
        case VT_UI4: return 10;
        case VT_R4: return 16;
        default: return 32;
    }
}

CallOutcome QVInvokeByName(IUnknown* object, std::string_view name, WORD kind,
                           std::initializer_list<Variant> arguments) {
    const auto dispatch = Query<IDispatch>(object);
    if (!dispatch) return {E_POINTER};

    WideString wideName = ToWide(name);
    OLECHAR* names = wideName.data();
    DISPID id = DISPID_UNKNOWN;
    CallOutcome outcome{dispatch->GetIDsOfNames(IID_NULL, &names, 1, LOCALE_SYSTEM_DEFAULT, &id)};
    if (FAILED(outcome.result)) return outcome;

    const bool isPut = kind == DISPATCH_PROPERTYPUT;
    // IDispatch takes its arguments last first: indexes 1 and 2 with the value 9 go in as 9, 2, 1.
    // This brings the value of a put to the front, where the one named argument belongs.
    std::vector<VARIANT> reversed(std::rbegin(arguments), std::rend(arguments));
    DISPID valueName = DISPID_PROPERTYPUT;
    DISPPARAMS parameters{reversed.data(), isPut ? &valueName : nullptr, static_cast<UINT>(reversed.size()),
                          isPut ? 1U : 0U};
    // Zeroed because the loop below reads its strings even when the call fills in nothing.
    EXCEPINFO exception{};
    outcome.result = dispatch->Invoke(id, IID_NULL, LOCALE_SYSTEM_DEFAULT, kind, &parameters,
                                      isPut ? nullptr : outcome.value.Put(), &exception, nullptr);
    // The caller of Invoke has to free these strings. Their text is not kept, so only the HRESULT
    // tells of the error.
    for (const BSTR text : {exception.bstrSource, exception.bstrDescription, exception.bstrHelpFile}) Bstr::Adopt(text);
    return outcome;
}

std::optional<Variant> QVGetPropertyByName(IUnknown* object, std::string_view name) {
    CallOutcome outcome = QVInvokeByName(object, name, DISPATCH_PROPERTYGET);
    // A call that succeeds with an empty VARIANT still gives a value, unlike a failed one.
    if (FAILED(outcome.result)) return std::nullopt;
    return std::move(outcome.value);
}

bool QVPutPropertyByName(IUnknown* object, std::string_view name, const VARIANT& value) {
    // The null test comes first, because QVInvokeByName would answer E_POINTER.
    return !object || SUCCEEDED(QVInvokeByName(object, name, DISPATCH_PROPERTYPUT, {value}).result);
}

}  // namespace lattix
