// Reading the values that host code passes, and reaching the properties of its objects.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "platform/variant.h"

namespace lattix {

// The value behind a reference, or the value itself. The copy is shallow: it lives as long as the original does and
// must not be cleared.
VARIANT QVDerefVariant(const VARIANT& value);

// Only for a 16-bit or 32-bit integer: nothing is converted.
std::optional<int> IntegerOf(const VARIANT& value);

// Empty when the value has no text.
std::string QVVariantToString(const VARIANT& value);

// The field length, in characters, of a bound column whose type is not text.
int QVGetTextLengthForType(VARTYPE type);

struct CallOutcome {
    HRESULT result = S_OK;  // DISP_E_EXCEPTION for any error that the object raised
    Variant value{};
};
// `kind` is a DISPATCH_ flag. The value of a put comes after its indexes. E_POINTER for a null object.
CallOutcome QVInvokeByName(IUnknown* object, std::string_view name, WORD kind,
                           std::initializer_list<Variant> arguments = {});

// Nothing when the object is null, does not know the name or fails the call.
std::optional<Variant> QVGetPropertyByName(IUnknown* object, std::string_view name);
// Putting to a null object does nothing and succeeds.
bool QVPutPropertyByName(IUnknown* object, std::string_view name, const VARIANT& value);

}  // namespace lattix
