// A function of an automation object with its types erased, so that tables and Invoke need no templates.
#pragma once

#include <cstddef>
#include <cstring>
#include <exception>
#include <span>
#include <utility>

#include "framework/automation_types.h"

namespace lattix {

// One argument of a call, coerced to the parameter's type.
struct CallArgument {
    const VARIANT* value = nullptr;  // the caller's own where that needed no coercion, else `temporary`
    Variant temporary;               // also takes what the function leaves in a parameter by reference
};

// Made from a member function, or from a function or captureless lambda whose first parameter is a reference to the
// object. Code is generated once for each signature, not for each member.
class Accessor {
public:
    Accessor() = default;

    template <class Result, class Object, class... Parameters, bool NoThrow>
    Accessor(Result (Object::*function)(Parameters...) noexcept(NoThrow)) {
        Bind<decltype(function), Result, Object, Parameters...>(function);
    }
    template <class Result, class Object, class... Parameters, bool NoThrow>
    Accessor(Result (Object::*function)(Parameters...) const noexcept(NoThrow)) {
        Bind<decltype(function), Result, Object, Parameters...>(function);
    }
    template <class Result, class Object, class... Parameters>
    Accessor(Result (*function)(Object&, Parameters...)) {
        Bind<decltype(function), Result, Object, Parameters...>(function);
    }
    template <class Lambda>
    requires std::is_empty_v<Lambda> Accessor(Lambda lambda) : Accessor(+lambda) {}

    explicit operator bool() const { return thunk_ != nullptr; }
    const ValueType& ResultType() const { return types_.front(); }
    std::span<const ValueType> ParameterTypes() const { return types_.subspan(1); }

    Variant Call(AutomationObject& object, CallArgument* arguments) const {
        return thunk_(function_, object, arguments);
    }

private:
    // Lends the function a value to change, and stores it once the function has returned.
    template <class T>
    class Reference {
    public:
        explicit Reference(CallArgument& argument)
            : argument_(argument), value_(ValueTraits<T>::Read(*argument.value)) {}
        ~Reference() noexcept(false) {
            if (std::uncaught_exceptions() == exceptions_) argument_.temporary = ValueTraits<T>::Write(value_);
        }
        operator T*() { return &value_; }

    private:
        CallArgument& argument_;
        T value_;
        int exceptions_ = std::uncaught_exceptions();
    };

    template <class T>
    static decltype(auto) Read(CallArgument& argument) {
        if constexpr (std::is_pointer_v<T>) {
            return Reference<std::remove_pointer_t<T>>(argument);
        } else {
            return ValueTraits<T>::Read(*argument.value);
        }
    }

    // The function may belong to a second base of the object.
    template <class Object>
    static Object& Cast(AutomationObject& object) {
        if constexpr (std::is_base_of_v<AutomationObject, Object>) {
            return static_cast<Object&>(object);
        } else {
            return dynamic_cast<Object&>(object);
        }
    }

    template <class Function, class Result, class Object, class Indexes, class... Parameters>
    struct Thunk;

    template <class Function, class Result, class Object, size_t... Index, class... Parameters>
    struct Thunk<Function, Result, Object, std::index_sequence<Index...>, Parameters...> {
        using ResultTraits = ValueTraits<std::remove_cvref_t<Result>>;
        static constexpr ValueType kTypes[] = {ResultTraits::kType, ValueTraits<Parameters>::kType...};

        static Result Apply(const std::byte* stored, Object& object, [[maybe_unused]] CallArgument* arguments) {
            Function function;
            std::memcpy(&function, stored, sizeof function);
            if constexpr (std::is_member_function_pointer_v<Function>) {
                return (object.*function)(Read<Parameters>(arguments[Index])...);
            } else {
                return function(object, Read<Parameters>(arguments[Index])...);
            }
        }

        static Variant Call(const std::byte* stored, AutomationObject& object, CallArgument* arguments) {
            if constexpr (std::is_void_v<Result>) {
                Apply(stored, Cast<Object>(object), arguments);
                return {};
            } else {
                return ResultTraits::Write(Apply(stored, Cast<Object>(object), arguments));
            }
        }
    };

    template <class Function, class Result, class Object, class... Parameters>
    void Bind(Function function) {
        using Code =
            Thunk<Function, Result, Object, std::index_sequence_for<Parameters...>, std::remove_cvref_t<Parameters>...>;
        static_assert(sizeof function <= sizeof function_);
        std::memcpy(function_, &function, sizeof function);
        thunk_ = &Code::Call;
        types_ = Code::kTypes;
    }

    Variant (*thunk_)(const std::byte*, AutomationObject&, CallArgument*) = nullptr;
    std::span<const ValueType> types_;
    std::byte function_[sizeof(void(Accessor::*)())] = {};
};

}  // namespace lattix
