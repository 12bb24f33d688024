/*
 * Lets tests call an automation object by member name and compare what comes back. A call looks up
 * the id, lays out the arguments as IDispatch wants them, and turns a failed result into a
 * CallFailed exception. The conversions throw the same exception, and ErrorOf and ErrorTextOf
 * catch it to give a test the number or the text. Equality and printing both rest on the
 * description of a value.
 */
#include "support/value.h"

#include <cstdio>
#include <ostream>
#include <vector>

namespace lattix::test {
namespace {

// Pads with zeros: 10 with two digits is "0A". The buffer has room for 15 characters.
std::string Hex(unsigned number, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, number);
    return text;
}

std::string DescribeBytes(SAFEARRAY& array) {
    std::string text;
    const auto* bytes = static_cast<const uint8_t*>(array.pvData);
    // Takes the array as one-dimensional and counts from its first element, whatever its lower
    // bound.
    for (ULONG i = 0; i < array.rgsabound[0].cElements; ++i) text += (i ? " " : "") + Hex(bytes[i], 2);
    return "Bytes(" + text + ")";
}

// Catches CallFailed alone; other exceptions pass through to the test.
std::optional<CallFailed> FailureOf(const std::function<void()>& calls) {
    try {
        calls();
        return std::nullopt;
    } catch (const CallFailed& failure) {
        return failure;
    }
}

}  // namespace

CallFailed::CallFailed(const std::string& member, HRESULT failure, const std::string& text)
    : runtime_error(member + " failed with 0x" + Hex(failure, 8) + " " + text), code(failure), description(text) {}

Value Value::FromObject(IUnknown* object) {
    Value result;
    const auto dispatch = Query<IDispatch>(object);
    if (dispatch || !object) {
        result.value_ = dispatch.Get();
    } else {
        result.value_.vt = VT_UNKNOWN;
        // The variant takes over the reference that Detach gives up, and releases it in the end.
        result.value_.punkVal = ComPtr<IUnknown>(object).Detach();
    }
    return result;
}

// Both types share the same storage in the variant. The pointer is borrowed, and no reference is
// added for the caller.
IUnknown* Value::Unknown() const {
    return value_.vt == VT_DISPATCH || value_.vt == VT_UNKNOWN ? value_.punkVal : nullptr;
}

ComPtr<IDispatch> Value::Object() const {
    return As<IDispatch>();
}

// A value without an object throws, whereas a name that the object does not resolve gives nullopt.
std::optional<DISPID> Value::IdOf(std::string_view name) const {
    const auto object = Object();
    if (!object) throw CallFailed(std::string(name) + " of " + Describe(), E_POINTER);
    WideString wide = ToWide(name);
    LPOLESTR names = wide.data();
    DISPID id = DISPID_UNKNOWN;
    if (FAILED(object->GetIDsOfNames(IID_NULL, &names, 1, LOCALE_USER_DEFAULT, &id))) return std::nullopt;
    return id;
}

// Holds no reference during the call, so that a handler which releases the object puts its own care to the test.
Value Value::Invoke(std::string_view name, WORD flags, std::initializer_list<Value> arguments) const {
    const auto id = IdOf(name);
    if (!id) throw CallFailed(std::string(name), DISP_E_UNKNOWNNAME);
    IDispatch* object = Object().Get();

    // IDispatch wants the last argument first: for (a, b), element 0 is b. The copies keep the
    // arguments alive during the call.
    std::vector<Variant> reversed;
    for (auto argument = std::rbegin(arguments); argument != std::rend(arguments); ++argument) {
        reversed.push_back(argument->value_);
    }
    // A put must label its new value as DISPID_PROPERTYPUT. That value is the last argument, so
    // after the reversal it is element 0, the one that the single named id refers to.
    const bool isPut = flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF);
    DISPID putId = DISPID_PROPERTYPUT;
    DISPPARAMS parameters{reversed.data(), isPut ? &putId : nullptr, static_cast<UINT>(reversed.size()), isPut};
    Value result;
    EXCEPINFO exception{};
    const HRESULT outcome = object->Invoke(*id, IID_NULL, LOCALE_USER_DEFAULT, flags, &parameters,
                                           isPut ? nullptr : result.value_.Put(), &exception, nullptr);
    // Adopted before the outcome is looked at, so that the strings are freed on every path.
    const Bstr texts[] = {Bstr::Adopt(exception.bstrDescription), Bstr::Adopt(exception.bstrSource),
                          Bstr::Adopt(exception.bstrHelpFile)};
    if (SUCCEEDED(outcome)) return result;
    throw CallFailed(std::string(name), outcome == DISP_E_EXCEPTION ? exception.scode : outcome, texts[0].Text());
}

// Works on a copy and leaves the value itself as it was.
Variant Value::Converted(VARTYPE type) const {
    auto converted = ChangeType(value_, type);
    if (!converted) throw CallFailed("Converting " + Describe(), DISP_E_TYPEMISMATCH);
    return std::move(*converted);
}

std::string Value::Text() const {
    // The converted variant lives to the end of the statement, so its string is still there while
    // it is being read.
    return ToNarrow(Converted(VT_BSTR).bstrVal);
}

int Value::Int() const {
    return Converted(VT_I4).lVal;
}

bool Value::Bool() const {
    return Converted(VT_BOOL).boolVal != 0;
}

double Value::Number() const {
    return Converted(VT_R8).dblVal;
}

std::string Value::Describe() const {
    switch (value_.vt) {
        case VT_EMPTY: return "Empty";
        case VT_NULL: return "Null";
        case VT_ERROR: return IsMissing(value_) ? "Missing" : "Error";
        case VT_BOOL: return value_.boolVal ? "True" : "False";
        // The quotes tell text from other values: the text 5 is described as "5" in quotes, the
        // number without them.
        case VT_BSTR: return '"' + Text() + '"';
        case VT_DISPATCH:
        case VT_UNKNOWN: return Unknown() ? "Object" : "Nothing";
        case VT_ARRAY | VT_UI1: return value_.parray ? DescribeBytes(*value_.parray) : "Bytes()";
        default: return ToText(value_).value_or("Type " + std::to_string(value_.vt));
    }
}

// Values of different types are equal when their descriptions match. Objects are all described
// alike, so their IUnknown pointers decide, which COM keeps the same for one object.
bool Value::operator==(const Value& other) const {
    return Describe() == other.Describe() && As<IUnknown>() == other.As<IUnknown>();
}

std::ostream& operator<<(std::ostream& stream, const Value& value) {
    return stream << value.Describe();
}

int ErrorOf(const std::function<void()>& calls) {
    constexpr uint32_t kControlError = 0x800A0000;
    constexpr uint32_t kNumberMask = 0xFFFF;
    const auto failure = FailureOf(calls);
    if (!failure) return 0;
    const auto code = static_cast<uint32_t>(failure->code);
    // Errors raised by a control lose their prefix: 0x800A01C2 gives 450. Other failures come back
    // whole, as a negative number: 0x80004005 gives -2147467259.
    return static_cast<int>((code & ~kNumberMask) == kControlError ? code & kNumberMask : code);
}

// Empty both when nothing failed and when the failure had no description; ErrorOf tells the two
// apart.
std::string ErrorTextOf(const std::function<void()>& calls) {
    const auto failure = FailureOf(calls);
    return failure ? failure->description : std::string();
}

}  // namespace lattix::test
