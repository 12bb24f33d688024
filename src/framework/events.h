// Events: declared once for the type library, and fired to every connected sink.
//
//     static const EventTable table(kIidGridEvents, {
//         Event<int16_t, int16_t*>(7, "ColResize", {"ColIndex", "Cancel"}, "A column is about to be resized."),
//     });
//     events_.Fire(7, static_cast<int16_t>(column), &cancel);
#pragma once

#include <span>
#include <string>

#include "framework/connection_point.h"
#include "framework/dispatch_table.h"

namespace lattix {

// Events can be shared through a `MemberCatalog` like any other member.
using EventTable = DispatchTable;

template <class... Types>
Member Event(DISPID id, const char* name, ParameterList parameters, const char* help) {
    return Signature(id, name, {ValueTraits<Types>::kType...}, parameters, help);
}

inline Member Event(DISPID id, const char* name, const char* help) {
    return Signature(id, name, {}, {}, help);
}

// One argument of an event. Its C++ type is its automation type, so a short is passed as int16_t. A pointer to a value
// is passed by reference and comes back with what the handlers left in it.
class EventArgument {
public:
    template <class T>
    requires requires(const T& value) { ValueTraits<T>::Write(value); }
    EventArgument(const T& value) : value_(ValueTraits<T>::Write(value)) {}
    EventArgument(const char* text) : value_(text) {}
    EventArgument(IDispatch* object) : value_(object) {}
    EventArgument(int16_t* number);
    EventArgument(int* number);
    EventArgument(std::string* text);
    EventArgument(VARIANT* value);

private:
    friend class EventSource;

    // What the sinks are given; it owns nothing.
    VARIANT Lend();
    void TakeBack();

    Variant value_;
    std::string* text_ = nullptr;
};

// The connection point of an event interface.
class EventSource final : public ConnectionPoint {
public:
    EventSource(IUnknown& owner, const IID& eventsId);

    // Returns when every sink has run. With no sink, the arguments are not even converted.
    template <class... Arguments>
    void Fire(DISPID id, const Arguments&... arguments) {
        if (!HasSinks()) return;
        if constexpr (sizeof...(arguments) == 0) {
            FireWith(id, {});
        } else {
            EventArgument converted[] = {EventArgument(arguments)...};
            FireWith(id, converted);
        }
    }

    void FireWith(DISPID id, std::span<EventArgument> arguments);
};

}  // namespace lattix
