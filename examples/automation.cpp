/*
 * Reaches the members of automation objects by name, through IDispatch. Create turns a program ID
 * into an initialized object. Get, Put and Call hand different flags to Invoke, which looks up the
 * member's number, packs the arguments and returns the result as a new Value. A Value owns what
 * its VARIANT holds, and failed calls surface as exceptions from Check.
 */
#include "automation.h"

#include <ocidl.h>

#include <sstream>
#include <stdexcept>

namespace sample {
namespace {

// The form's texts are plain ASCII.
std::wstring Widen(const std::string& text) {
    return {text.begin(), text.end()};
}

}  // namespace

void Check(HRESULT result, const std::string& action) {
    if (SUCCEEDED(result)) return;
    std::ostringstream message;
    message << action << " failed with error 0x" << std::hex << result;
    throw std::runtime_error(message.str());
}

Value::Value(bool flag) {
    variant_.vt = VT_BOOL;
    // Automation's true is -1, with all bits set, not 1.
    variant_.boolVal = flag ? VARIANT_TRUE : VARIANT_FALSE;
}

Value::Value(int number) {
    variant_.vt = VT_I4;
    variant_.lVal = number;
}

Value::Value(const char* text) {
    variant_.vt = VT_BSTR;
    variant_.bstrVal = SysAllocString(Widen(text).c_str());
}

Value::Value(const Value& other) {
    // VariantCopy duplicates a string and adds a reference to an object, so both values can be
    // cleared independently. It clears its target first, which is why variant_ has to start out
    // empty.
    Check(VariantCopy(&variant_, const_cast<VARIANT*>(&other.variant_)), "Copying a value");
}

Value Value::Create(const std::string& progId) {
    CLSID classId;
    Check(CLSIDFromProgID(Widen(progId).c_str(), &classId), "Looking up " + progId);

    Value object;
    Check(CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&object.variant_.pdispVal)),
          "Creating " + progId);
    // Set only once the pointer is there: if creation throws, the value is still empty and has
    // nothing to release.
    object.variant_.vt = VT_DISPATCH;

    IPersistStreamInit* persistence = nullptr;
    if (SUCCEEDED(object.Object()->QueryInterface(IID_PPV_ARGS(&persistence)))) {
        const HRESULT result = persistence->InitNew();
        // Released before the check, which may throw.
        persistence->Release();
        Check(result, "Initializing " + progId);
    }
    return object;
}

IDispatch* Value::Object() const {
    if (variant_.vt != VT_DISPATCH || !variant_.pdispVal) throw std::runtime_error("The value is not an object");
    return variant_.pdispVal;
}

Value Value::Get(const std::string& name, const std::vector<Value>& indices) const {
    return Invoke(name, DISPATCH_PROPERTYGET | DISPATCH_METHOD, indices);
}

void Value::Put(const std::string& name, const Value& value) const {
    Invoke(name, DISPATCH_PROPERTYPUT, {value});
}

Value Value::Call(const std::string& name, const std::vector<Value>& arguments) const {
    return Invoke(name, DISPATCH_METHOD, arguments);
}

Value Value::Invoke(const std::string& name, WORD kind, const std::vector<Value>& arguments) const {
    std::wstring wideName = Widen(name);
    LPOLESTR names = wideName.data();
    DISPID member;
    Check(Object()->GetIDsOfNames(IID_NULL, &names, 1, LOCALE_USER_DEFAULT, &member), "Looking up " + name);

    std::vector<VARIANT> lastFirst;
    // IDispatch takes arguments last first: {a, b} becomes [b, a]. The copies are shallow and
    // still belong to the caller's vector, so nothing clears them here.
    for (const Value& argument : arguments) lastFirst.insert(lastFirst.begin(), argument.variant_);
    DISPID newValue = DISPID_PROPERTYPUT;
    // A property put has to name its new value DISPID_PROPERTYPUT; the other kinds have no named
    // arguments.
    const UINT namedCount = kind == DISPATCH_PROPERTYPUT ? 1 : 0;
    DISPPARAMS parameters{lastFirst.data(), &newValue, static_cast<UINT>(lastFirst.size()), namedCount};

    Value result;
    Check(
        Object()->Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, kind, &parameters, &result.variant_, nullptr, nullptr),
        name);
    return result;
}

}  // namespace sample
