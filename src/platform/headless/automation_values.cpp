// Who owns what in a BSTR, a VARIANT and a SAFEARRAY.
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "platform/types.h"

namespace {

// A BSTR is preceded by its length in bytes and followed by a NUL.
using BstrLength = uint32_t;

BstrLength* LengthOf(BSTR text) {
    return reinterpret_cast<BstrLength*>(text) - 1;
}

// In an array or behind a reference; 0 for a type that cannot be there.
ULONG SizeOfType(VARTYPE type) {
    if (type & VT_ARRAY) return sizeof(SAFEARRAY*);
    switch (type) {
        case VT_I1:
        case VT_UI1: return 1;
        case VT_I2:
        case VT_UI2:
        case VT_BOOL: return 2;
        case VT_I4:
        case VT_UI4:
        case VT_INT:
        case VT_UINT:
        case VT_R4:
        case VT_ERROR: return 4;
        case VT_I8:
        case VT_UI8:
        case VT_R8:
        case VT_CY:
        case VT_DATE: return 8;
        case VT_BSTR:
        case VT_DISPATCH:
        case VT_UNKNOWN: return sizeof(void*);
        case VT_DECIMAL: return sizeof(DECIMAL);
        case VT_VARIANT: return sizeof(VARIANT);
        default: return 0;
    }
}

bool IsValidType(VARTYPE type) {
    return type == VT_EMPTY || type == VT_NULL || SizeOfType(type & ~(VT_BYREF | VT_ARRAY)) != 0;
}

// The value that lies at `place`, owning nothing.
VARIANT Borrow(VARTYPE type, const void* place) {
    VARIANT value{};
    std::memcpy(type == VT_VARIANT || type == VT_DECIMAL ? static_cast<void*>(&value) : &value.llVal, place,
                SizeOfType(type));
    if (type != VT_VARIANT) value.vt = type;
    return value;
}

// Overwrites `target` without freeing what it held.
HRESULT CopyElement(VARTYPE type, const void* source, void* target) {
    const VARIANT borrowed = Borrow(type, source);
    VARIANT copy{};
    const HRESULT result = VariantCopy(&copy, &borrowed);
    std::memcpy(target, type == VT_VARIANT || type == VT_DECIMAL ? static_cast<void*>(&copy) : &copy.llVal,
                SizeOfType(type));
    return result;
}

void FreeElement(VARTYPE type, const void* place) {
    VARIANT value = Borrow(type, place);
    VariantClear(&value);
}

struct TypedArray : SAFEARRAY {
    ULONG Count() const { return rgsabound[0].cElements; }
    void* Element(size_t offset) const { return static_cast<char*>(pvData) + offset * cbElements; }
    void* At(LONG index) const {
        const int64_t offset = int64_t{index} - rgsabound[0].lLbound;
        return offset >= 0 && offset < Count() ? Element(offset) : nullptr;
    }

    VARTYPE type;
};

TypedArray& Typed(SAFEARRAY* array) {
    return *static_cast<TypedArray*>(array);
}

}  // namespace

BSTR SysAllocString(const OLECHAR* text) {
    return text ? SysAllocStringLen(text, static_cast<UINT>(std::char_traits<OLECHAR>::length(text))) : nullptr;
}

BSTR SysAllocStringLen(const OLECHAR* text, UINT length) {
    return SysAllocStringByteLen(reinterpret_cast<const char*>(text), length * sizeof(OLECHAR));
}

BSTR SysAllocStringByteLen(const char* bytes, UINT length) {
    auto* block = static_cast<BstrLength*>(std::calloc(sizeof(BstrLength) + length + length % 2 + sizeof(OLECHAR), 1));
    if (!block) return nullptr;
    *block = length;
    if (bytes) std::memcpy(block + 1, bytes, length);
    return reinterpret_cast<BSTR>(block + 1);
}

void SysFreeString(BSTR text) {
    if (text) std::free(LengthOf(text));
}

UINT SysStringLen(BSTR text) {
    return SysStringByteLen(text) / sizeof(OLECHAR);
}

UINT SysStringByteLen(BSTR text) {
    return text ? *LengthOf(text) : 0;
}

void VariantInit(VARIANT* value) {
    value->vt = VT_EMPTY;
}

HRESULT VariantClear(VARIANT* value) {
    if (!IsValidType(value->vt)) return DISP_E_BADVARTYPE;
    const VARTYPE type = std::exchange(value->vt, VT_EMPTY);
    if (type & VT_BYREF) return S_OK;
    if (type & VT_ARRAY) return SafeArrayDestroy(value->parray);
    if (type == VT_BSTR) SysFreeString(value->bstrVal);
    if ((type == VT_DISPATCH || type == VT_UNKNOWN) && value->punkVal) value->punkVal->Release();
    return S_OK;
}

HRESULT VariantCopy(VARIANT* target, const VARIANT* source) {
    if (!IsValidType(source->vt) || !IsValidType(target->vt)) return DISP_E_BADVARTYPE;
    VARIANT copy = *source;
    if ((copy.vt & (VT_ARRAY | VT_BYREF)) == VT_ARRAY) {
        if (const HRESULT result = SafeArrayCopy(source->parray, &copy.parray); FAILED(result)) return result;
    } else if (copy.vt == VT_BSTR) {
        copy.bstrVal = SysAllocStringByteLen(reinterpret_cast<char*>(copy.bstrVal), SysStringByteLen(copy.bstrVal));
    } else if ((copy.vt == VT_DISPATCH || copy.vt == VT_UNKNOWN) && copy.punkVal) {
        copy.punkVal->AddRef();
    }
    VARIANT old = std::exchange(*target, copy);
    return VariantClear(&old);
}

HRESULT VariantCopyInd(VARIANT* target, const VARIANT* source) {
    if (!(source->vt & VT_BYREF)) return VariantCopy(target, source);
    if (!IsValidType(source->vt) || !source->byref) return E_INVALIDARG;
    const VARIANT referred = Borrow(source->vt & ~VT_BYREF, source->byref);
    return referred.vt == (VT_BYREF | VT_VARIANT) ? E_INVALIDARG : VariantCopyInd(target, &referred);
}

SAFEARRAY* SafeArrayCreate(VARTYPE type, UINT dimensions, SAFEARRAYBOUND* bounds) {
    const ULONG size = SizeOfType(type);
    if (dimensions != 1 || size == 0) return nullptr;
    return new TypedArray{{1, 0, size, 0, std::calloc(bounds->cElements, size), {*bounds}}, type};
}

SAFEARRAY* SafeArrayCreateVector(VARTYPE type, LONG lowerBound, ULONG count) {
    SAFEARRAYBOUND bound{count, lowerBound};
    return SafeArrayCreate(type, 1, &bound);
}

HRESULT SafeArrayDestroy(SAFEARRAY* array) {
    if (!array) return S_OK;
    if (array->cLocks != 0) return DISP_E_ARRAYISLOCKED;
    const TypedArray& typed = Typed(array);
    for (ULONG i = 0; i < typed.Count(); ++i) FreeElement(typed.type, typed.Element(i));
    std::free(typed.pvData);
    delete &typed;
    return S_OK;
}

HRESULT SafeArrayCopy(SAFEARRAY* array, SAFEARRAY** copy) {
    *copy = nullptr;
    if (!array) return S_OK;
    const TypedArray& source = Typed(array);
    *copy = SafeArrayCreate(source.type, 1, array->rgsabound);
    for (ULONG i = 0; i < source.Count(); ++i) CopyElement(source.type, source.Element(i), Typed(*copy).Element(i));
    return S_OK;
}

HRESULT SafeArrayGetLBound(SAFEARRAY* array, UINT dimension, LONG* bound) {
    if (!array) return E_INVALIDARG;
    if (dimension != 1) return DISP_E_BADINDEX;
    *bound = array->rgsabound[0].lLbound;
    return S_OK;
}

HRESULT SafeArrayGetUBound(SAFEARRAY* array, UINT dimension, LONG* bound) {
    const HRESULT result = SafeArrayGetLBound(array, dimension, bound);
    if (SUCCEEDED(result)) *bound += static_cast<LONG>(Typed(array).Count()) - 1;
    return result;
}

HRESULT SafeArrayAccessData(SAFEARRAY* array, void** data) {
    if (!array) return E_INVALIDARG;
    ++array->cLocks;
    *data = array->pvData;
    return S_OK;
}

HRESULT SafeArrayUnaccessData(SAFEARRAY* array) {
    if (!array) return E_INVALIDARG;
    if (array->cLocks == 0) return E_UNEXPECTED;
    --array->cLocks;
    return S_OK;
}

HRESULT SafeArrayGetElement(SAFEARRAY* array, LONG* index, void* value) {
    if (!array) return E_INVALIDARG;
    const void* element = Typed(array).At(*index);
    return element ? CopyElement(Typed(array).type, element, value) : DISP_E_BADINDEX;
}
