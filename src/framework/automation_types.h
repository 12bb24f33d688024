// How C++ types travel in VARIANTs, and how they appear in the type library.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/variant.h"

namespace lattix {

class AutomationObject;

// The code tells how a value is carried and the name refines it: OLE_COLOR travels as VT_I4 but
// keeps its own name.
struct ValueType {
    VARTYPE code = VT_EMPTY;     // VT_EMPTY is the result of a method that gives none
    const char* name = nullptr;  // an enumeration, interface or class of our library, or a standard OLE type
    bool byReference = false;
};

inline constexpr char kColorTypeName[] = "OLE_COLOR";
inline constexpr char kPictureTypeName[] = "Picture";

// Thrown for an object argument that lacks the interface which the member wants.
struct InterfaceMismatch {};

// `Read` is given a value that already has the type `kType`.
template <class T>
struct ValueTraits;

template <>
struct ValueTraits<void> {
    static constexpr ValueType kType{};
};

template <>
struct ValueTraits<bool> {
    static constexpr ValueType kType{VT_BOOL};
    // VARIANT_TRUE is -1, not 1, so the test is against zero.
    static bool Read(const VARIANT& value) { return value.boolVal != 0; }
    static Variant Write(bool value) { return value; }
};

// Unsigned integers are left out, so one without a specialisation of its own fails to compile
// instead of turning negative in a VARIANT. std::is_signed is false for bool too.
template <class T>
concept AutomationInteger = std::is_enum_v<T> ||(std::is_integral_v<T>&& std::is_signed_v<T>);

template <AutomationInteger T>
requires(sizeof(T) == sizeof(int16_t)) struct ValueTraits<T> {
    static constexpr ValueType kType{VT_I2};
    static T Read(const VARIANT& value) { return static_cast<T>(value.iVal); }
    static Variant Write(T value) { return static_cast<int16_t>(value); }
};

// The size picks the type, so int, long and an enumeration over either travel as VT_I4. An integer
// of 1 or 8 bytes matches neither template.
template <AutomationInteger T>
requires(sizeof(T) == sizeof(int)) struct ValueTraits<T> {
    static constexpr ValueType kType{VT_I4};
    static T Read(const VARIANT& value) { return static_cast<T>(value.lVal); }
    static Variant Write(T value) { return static_cast<int>(value); }
};

template <>
struct ValueTraits<OLE_COLOR> {
    static constexpr ValueType kType{VT_I4, kColorTypeName};
    // The casts keep all 32 bits: the system colour 0x80000005 is carried as -2147483643 and comes
    // back unchanged.
    static OLE_COLOR Read(const VARIANT& value) { return static_cast<OLE_COLOR>(value.lVal); }
    static Variant Write(OLE_COLOR value) { return static_cast<int>(value); }
};

template <>
struct ValueTraits<float> {
    static constexpr ValueType kType{VT_R4};
    static float Read(const VARIANT& value) { return value.fltVal; }
    static Variant Write(float value) { return value; }
};

template <>
struct ValueTraits<double> {
    static constexpr ValueType kType{VT_R8};
    static double Read(const VARIANT& value) { return value.dblVal; }
    static Variant Write(double value) { return value; }
};

template <>
struct ValueTraits<std::string> {
    static constexpr ValueType kType{VT_BSTR};
    static std::string Read(const VARIANT& value) { return ToNarrow(value.bstrVal); }
    static Variant Write(std::string_view value) { return value; }
};

// The inherited Read returns a std::string, so the caller must hold that string while a view of it
// is in use.
template <>
struct ValueTraits<std::string_view> : ValueTraits<std::string> {};

template <>
struct ValueTraits<Variant> {
    static constexpr ValueType kType{VT_VARIANT};
    static Variant Read(const VARIANT& value) { return value; }
    static Variant Write(Variant value) { return value; }
};

template <>
struct ValueTraits<VARIANT> {
    static constexpr ValueType kType{VT_VARIANT};
    // Passes the argument through without a copy, so the reference is good only as long as the
    // argument itself.
    static const VARIANT& Read(const VARIANT& value) { return value; }
    static Variant Write(const VARIANT& value) { return value; }
};

// VT_UNKNOWN, with a reference of its own.
Variant UnknownVariant(IUnknown* object);

template <class T>
struct ValueTraits<ComPtr<T>> {
    static constexpr ValueType kType{std::is_base_of_v<IDispatch, T> ? VT_DISPATCH : VT_UNKNOWN,
                                     std::is_same_v<T, IFontDisp>      ? "Font"
                                     : std::is_same_v<T, IPictureDisp> ? kPictureTypeName
                                                                       : nullptr};

    static ComPtr<T> Read(const VARIANT& value) {
        // punkVal also serves for VT_DISPATCH, as IDispatch derives from IUnknown and shares the
        // union. A null object is passed on as null; only a real one without T is refused.
        ComPtr<T> object = Query<T>(value.punkVal);
        if (value.punkVal && !object) throw InterfaceMismatch();
        return object;
    }

    static Variant Write(const ComPtr<T>& object) {
        // Must come before the IDispatch test, which such a class passes too: Dispatch() lets an
        // object with a dual interface hand out that one.
        if constexpr (std::is_base_of_v<AutomationObject, T>) {
            return object ? object->Dispatch() : static_cast<IDispatch*>(nullptr);
        } else if constexpr (std::is_base_of_v<IDispatch, T>) {
            return static_cast<IDispatch*>(object.Get());
        } else {
            return UnknownVariant(object.Get());
        }
    }
};

// A pointer to a value is a parameter by reference.
template <class T>
struct ValueTraits<T*> {
    // There is no Read or Write, only the description: int* is VT_I4 with byReference set.
    static constexpr ValueType kType{ValueTraits<T>::kType.code, ValueTraits<T>::kType.name, true};
};

}  // namespace lattix
