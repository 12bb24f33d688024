// Automation as a host writes it:
//
//     grid.Put("Cols", 3);
//     grid.Call("AddItem", "a\tb");
//     EXPECT_EQ(grid.Get("Columns").Item(0).Get("Text"), "a");
//     EXPECT_EQ(ErrorOf([&] { grid.Put("Cols", -1); }), 380);
#pragma once

#include <functional>
#include <initializer_list>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "platform/variant.h"

namespace lattix::test {

// Thrown by a call that fails, and by a value that is not what the test takes it for.
struct CallFailed : std::runtime_error {
    CallFailed(const std::string& member, HRESULT failure, const std::string& text = {});

    HRESULT code;
    std::string description;
};

// An argument or a result. Where it is an object, its members are reached by name.
class Value {
public:
    Value() = default;
    template <class T>
    requires std::is_constructible_v<Variant, const T&> &&(!std::is_enum_v<T>)Value(const T& value) : value_(value) {}
    template <class Enum>
    requires std::is_enum_v<Enum> Value(Enum value) : value_(static_cast<int>(value)) {}
    template <class T>
    Value(const ComPtr<T>& object) : Value(FromObject(object.Get())) {}
    Value(OLE_COLOR color) : value_(static_cast<int>(color)) {}

    static Value Missing() { return Variant::Missing(); }
    static Value Nothing() { return FromObject(nullptr); }

    template <class... Arguments>
    Value Get(std::string_view name, const Arguments&... indexes) const {
        return Invoke(name, DISPATCH_PROPERTYGET | DISPATCH_METHOD, {Value(indexes)...});
    }
    // The indexes come first and the value last.
    template <class... Arguments>
    void Put(std::string_view name, const Arguments&... arguments) const {
        Invoke(name, DISPATCH_PROPERTYPUT, {Value(arguments)...});
    }
    // Puts an object by reference.
    void Set(std::string_view name, const Value& object) const { Invoke(name, DISPATCH_PROPERTYPUTREF, {object}); }
    template <class... Arguments>
    Value Call(std::string_view name, const Arguments&... arguments) const {
        return Invoke(name, DISPATCH_METHOD | DISPATCH_PROPERTYGET, {Value(arguments)...});
    }
    Value Item(const Value& index) const { return Get("Item", index); }
    // Nothing for an unknown name.
    std::optional<DISPID> IdOf(std::string_view name) const;

    // Each converts as a host would.
    std::string Text() const;
    int Int() const;
    bool Bool() const;
    double Number() const;
    OLE_COLOR Color() const { return static_cast<OLE_COLOR>(Int()); }
    // Null for Nothing and for what is no object.
    ComPtr<IDispatch> Object() const;
    template <class Interface>
    ComPtr<Interface> As() const {
        return Query<Interface>(Unknown());
    }

    VARTYPE Type() const { return value_.vt; }
    const Variant& Raw() const { return value_; }
    // As it stands in a log: 3, "text", True, Empty, Null, Nothing, Object, Bytes(01 02).
    std::string Describe() const;

    // Numbers are equal whatever their types, and objects when they are the same one; a text never equals a number.
    bool operator==(const Value& other) const;

protected:
    Variant value_;

private:
    static Value FromObject(IUnknown* object);

    IUnknown* Unknown() const;
    Variant Converted(VARTYPE type) const;
    Value Invoke(std::string_view name, WORD flags, std::initializer_list<Value> arguments) const;
};

std::ostream& operator<<(std::ostream& stream, const Value& value);

// The error number that a host would see, such as 380; the HRESULT of any other failure; 0 when all went well.
int ErrorOf(const std::function<void()>& calls);
std::string ErrorTextOf(const std::function<void()>& calls);

}  // namespace lattix::test
