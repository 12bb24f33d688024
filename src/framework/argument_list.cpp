/*
 * Lines up the arguments of an Invoke call with a function's parameters and converts them to the
 * types it takes. Prepare first has Match point `sources_` at the host's argument for each
 * position, then has Coerce fill `arguments_`, which the accessor reads during the call.
 * StoreReferences follows the call and uses the same `sources_` to write changed values back. It
 * therefore depends on a Prepare that succeeded and on the host's arguments still being alive.
 */
#include "framework/argument_list.h"

#include <utility>

namespace lattix {
namespace {

constexpr VARTYPE kVariantReference = VT_VARIANT | VT_BYREF;

HRESULT Convert(Variant& target, VARIANT source, const ValueType& type, LCID locale) {
    const HRESULT result = VariantChangeTypeEx(&target, &source, locale, 0, type.code);
    // A colour is unsigned in the type library and signed in Basic, so both forms of a system colour are taken.
    if (result == DISP_E_OVERFLOW && type.name == kColorTypeName &&
        SUCCEEDED(VariantChangeTypeEx(&target, &source, locale, 0, VT_UI4))) {
        // The bits stay and only the label changes: &H80000005 arrives as 2147483653, too large
        // for VT_I4, and becomes -2147483643.
        target.vt = VT_I4;
        return S_OK;
    }
    return result;
}

// What the variable held before is left in `value`, to be freed with it.
void StoreInVariable(const VARIANT& reference, Variant& value, LCID locale) {
    if (reference.vt == kVariantReference) {
        std::swap(*reference.pvarVal, static_cast<VARIANT&>(value));
        return;
    }
    // Without VT_BYREF the type is that of the variable itself, so VT_BYREF | VT_I2 converts to
    // VT_I2. If the conversion fails, the variable keeps its old value and the call still
    // succeeds.
    if (FAILED(VariantChangeTypeEx(&value, &value, locale, 0, reference.vt & ~VT_BYREF))) return;
    switch (value.vt) {
        case VT_BOOL: *reference.pboolVal = value.boolVal; break;
        case VT_UI1: *reference.pbVal = value.bVal; break;
        case VT_I2: *reference.piVal = value.iVal; break;
        case VT_I4: *reference.plVal = value.lVal; break;
        case VT_R4: *reference.pfltVal = value.fltVal; break;
        case VT_R8: *reference.pdblVal = value.dblVal; break;
        // Strings and objects are swapped rather than assigned, so that each has one owner: the
        // variable takes the new one and `value` frees the old.
        case VT_BSTR: std::swap(*reference.pbstrVal, value.bstrVal); break;
        case VT_DISPATCH:
        case VT_UNKNOWN: std::swap(*reference.ppunkVal, value.punkVal); break;
        default: break;
    }
}

}  // namespace

HRESULT ArgumentList::Prepare() {
    HRESULT result = Match();
    for (size_t position = 0; SUCCEEDED(result) && position < types_.size(); ++position) result = Coerce(position);
    return result;
}

HRESULT ArgumentList::Match() {
    const bool isPut = types_.size() > parameters_.size();
    const size_t positional = given_.cArgs - given_.cNamedArgs;
    if (given_.cArgs > types_.size()) return DISP_E_BADPARAMCOUNT;

    // Automation passes arguments last to first, with the named ones at the front. Of three
    // arguments with one named, positions 0 and 1 read rgvarg[2] and rgvarg[1], and rgvarg[0] is
    // the named one.
    for (size_t position = 0; position < positional; ++position) {
        sources_[position] = &given_.rgvarg[given_.cArgs - 1 - position];
    }
    for (size_t i = 0; i < given_.cNamedArgs; ++i) {
        const DISPID name = given_.rgdispidNamedArgs[i];
        const bool isValue = isPut && name == DISPID_PROPERTYPUT;
        // A parameter's DISPID is its position, and the value of a put goes just past the
        // parameters. A negative name wraps to a huge number and fails the range check below,
        // which also refuses a position that is already filled.
        const size_t position = isValue ? parameters_.size() : static_cast<size_t>(name);
        if ((!isValue && position >= parameters_.size()) || sources_[position]) {
            return Blame(&given_.rgvarg[i], DISP_E_PARAMNOTFOUND);
        }
        sources_[position] = &given_.rgvarg[i];
    }

    for (size_t position = 0; position < types_.size(); ++position) {
        if (sources_[position] || (position < parameters_.size() && parameters_[position].optional)) continue;
        return given_.cNamedArgs > (isPut ? 1U : 0U) ? DISP_E_PARAMNOTOPTIONAL : DISP_E_BADPARAMCOUNT;
    }
    return S_OK;
}

HRESULT ArgumentList::Coerce(size_t position) {
    const ValueType& type = types_[position];
    CallArgument& argument = arguments_[position];
    Variant& temporary = argument.temporary;
    argument.value = &temporary;

    VARIANT*& source = sources_[position];
    const VARIANT* const given = source;
    // `source` refers to the entry in `sources_`, so this step also redirects StoreReferences to
    // the innermost variable. Otherwise the swap there would replace the inner reference instead
    // of the value behind it. `given` keeps the outer pointer, because Blame needs one into
    // rgvarg.
    if (source && source->vt == kVariantReference && source->pvarVal && (source->pvarVal->vt & VT_BYREF)) {
        source = source->pvarVal;
    }
    if (source && (source->vt & VT_BYREF) && !source->byref) return Blame(given, DISP_E_TYPEMISMATCH);

    // A host's variable is copied, since an event handler may assign to it while the member runs.
    if (!source) {
        temporary = Variant::Missing();
    } else if (!(source->vt & VT_BYREF)) {
        argument.value = source;
    } else if (const HRESULT result = VariantCopyInd(&temporary, source); FAILED(result)) {
        return Blame(given, result);
    }
    if (type.code == VT_VARIANT || type.code == argument.value->vt) return S_OK;

    if (IsMissing(*argument.value)) {
        if (position >= parameters_.size() || !parameters_[position].optional) return DISP_E_PARAMNOTOPTIONAL;
        temporary = Variant();
        temporary.vt = type.code;
        // An omitted optional argument becomes the zero of its type: False, 0, a null string or
        // Nothing.
        temporary.llVal = 0;
        argument.value = &temporary;
        return S_OK;
    }

    // Null takes a picture away as Nothing does: that is how a layout file holds a control's missing picture.
    if (argument.value->vt == VT_NULL && type.name == kPictureTypeName) {
        temporary = Variant(static_cast<IDispatch*>(nullptr));
        argument.value = &temporary;
        return S_OK;
    }

    // A variable of its own, because argument.value may point to `temporary`, which must stay
    // intact while it is being converted.
    Variant coerced;
    if (const HRESULT result = Convert(coerced, *argument.value, type, locale_); FAILED(result))
        return Blame(given, result);
    temporary = std::move(coerced);
    argument.value = &temporary;
    return S_OK;
}

HRESULT ArgumentList::Blame(const VARIANT* argument, HRESULT failure) {
    badArgument_ = static_cast<UINT>(argument - given_.rgvarg);
    return failure;
}

void ArgumentList::StoreReferences() {
    for (size_t position = 0; position < types_.size(); ++position) {
        const VARIANT* source = sources_[position];
        if (types_[position].byReference && source && (source->vt & VT_BYREF)) {
            StoreInVariable(*source, arguments_[position].temporary, locale_);
        }
    }
}

}  // namespace lattix
