/*
 * Converts event arguments to VARIANTs, calls each connected sink through IDispatch, and brings
 * changed texts back to the caller. Numbers and VARIANTs passed by pointer are written directly by
 * the handlers, while a text travels as a BSTR held in the argument.
 */
#include "framework/events.h"

#include <array>
#include <stdexcept>

namespace lattix {

EventArgument::EventArgument(int16_t* number) {
    value_.vt = VT_I2 | VT_BYREF;
    value_.byref = number;
}

EventArgument::EventArgument(int* number) {
    value_.vt = VT_I4 | VT_BYREF;
    value_.byref = number;
}

EventArgument::EventArgument(std::string* text) : value_(*text), text_(text) {}

EventArgument::EventArgument(VARIANT* value) {
    value_.vt = VT_VARIANT | VT_BYREF;
    value_.pvarVal = value;
}

VARIANT EventArgument::Lend() {
    VARIANT lent = value_;
    // Handlers get the address of the BSTR itself and may replace it, so a later sink sees what an
    // earlier one left.
    if (text_) {
        lent.vt = VT_BSTR | VT_BYREF;
        lent.pbstrVal = &value_.bstrVal;
    }
    return lent;
}

void EventArgument::TakeBack() {
    if (text_) *text_ = ToNarrow(value_.bstrVal);
}

EventSource::EventSource(IUnknown& owner, const IID& eventsId) : ConnectionPoint(owner, eventsId, IID_IDispatch) {}

void EventSource::FireWith(DISPID id, std::span<EventArgument> arguments) {
    // The array below has a fixed size, so this check must come before it is filled.
    if (arguments.size() > Member::kMaxParameters) throw std::logic_error("Too many event arguments");
    // What comes back may be stored in the owner.
    const ComPtr<IConnectionPoint> keepAlive = this;

    ForEachSink<IDispatch>([&](IDispatch& sink) {
        std::array<VARIANT, Member::kMaxParameters> lastFirst;
        // DISPPARAMS wants the last argument first: of three, the first goes to index 2.
        for (size_t i = 0; i < arguments.size(); ++i) lastFirst[arguments.size() - 1 - i] = arguments[i].Lend();
        DISPPARAMS parameters{lastFirst.data(), nullptr, static_cast<UINT>(arguments.size()), 0};
        // A failing handler is the host's own affair, and does not keep the event from the others.
        sink.Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters, nullptr, nullptr, nullptr);
        return true;
    });
    for (EventArgument& argument : arguments) argument.TakeBack();
}

}  // namespace lattix
