/*
 * Records what a control fires at its host and lets a test's handlers answer. `Invoke` checks an
 * event against its declaration, wraps the raw arguments in a `FiredEvent`, logs its description,
 * then runs the event's own handler and the general one. A `FiredEvent` only refers to those
 * arguments, so it must not outlive the call. Property notifications take a separate path that
 * logs names alone.
 */
#include "support/event_log.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "framework/dispatch_table.h"

namespace lattix::test {
namespace {

std::string NameIn(const std::string& entry) {
    return entry.substr(0, entry.find('('));
}

}  // namespace

VARIANT& FiredEvent::Argument(std::string_view name) const {
    for (UINT i = 0; i < arguments_.cArgs; ++i) {
        // `DISPPARAMS` holds its arguments last to first: of three, parameter 0 is `rgvarg[2]`.
        if (IsSameName(event_.parameters[i].name, name)) return arguments_.rgvarg[arguments_.cArgs - 1 - i];
    }
    throw CallFailed(std::string(name), DISP_E_PARAMNOTFOUND);
}

Value FiredEvent::operator[](std::string_view name) const {
    Variant value;
    // Follows a by-reference argument to its value, so the result is a copy that includes what a
    // handler has already set.
    VariantCopyInd(value.Put(), &Argument(name));
    return value;
}

void FiredEvent::Set(std::string_view name, const Value& value) const {
    const VARIANT& argument = Argument(name);
    switch (argument.vt) {
        case VT_BYREF | VT_I2: *argument.piVal = static_cast<SHORT>(value.Int()); break;
        case VT_BYREF | VT_I4: *argument.plVal = value.Int(); break;
        // The string behind the pointer belongs to the caller: the old one is freed here, and
        // `Detach` hands over the new one.
        case VT_BYREF | VT_BSTR: SysFreeString(std::exchange(*argument.pbstrVal, Bstr(value.Text()).Detach())); break;
        case VT_BYREF | VT_VARIANT: VariantCopy(argument.pvarVal, const_cast<Variant*>(&value.Raw())); break;
        default: throw CallFailed(std::string(name), DISP_E_TYPEMISMATCH, "It is not passed by reference.");
    }
}

std::string FiredEvent::Describe() const {
    std::string list;
    for (const Parameter& parameter : event_.parameters) {
        list += (list.empty() ? "" : ", ") + (*this)[parameter.name].Describe();
    }
    return event_.name + (list.empty() ? "" : "(" + list + ")");
}

void EventLog::On(std::string_view name, Handler handler) {
    const Member* event = events_.FindByName(name);
    if (!event) throw CallFailed(std::string(name), DISP_E_UNKNOWNNAME);
    handlers_[event->id] = std::move(handler);
}

Texts EventLog::Take() {
    return std::exchange(entries_, {});
}

Texts EventLog::TakeNames() {
    Texts names = Take();
    std::ranges::transform(names, names.begin(), NameIn);
    return names;
}

int EventLog::Count(std::string_view name) const {
    return static_cast<int>(std::ranges::count(entries_, name, NameIn));
}

// A connection point may ask its sink for the event interface's own id rather than for
// `IDispatch`.
IUnknown* EventLog::FindInterface(REFIID iid) {
    return iid == events_.InterfaceId() ? this : ComObject::FindInterface(iid);
}

// Every event of every test is checked against its declaration here.
HRESULT EventLog::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* arguments, VARIANT*, EXCEPINFO*, UINT*) {
    const Member* member = events_.Find(id);
    if (!member || arguments->cArgs != member->parameters.size()) {
        ADD_FAILURE() << "Event " << id << " is not declared with " << arguments->cArgs << " arguments.";
        return DISP_E_MEMBERNOTFOUND;
    }
    for (UINT i = 0; i < arguments->cArgs; ++i) {
        const ValueType& declared = member->parameters[i].type;
        // A variant passed by value may hold any type, so there is nothing to compare.
        if (declared.code == VT_VARIANT && !declared.byReference) continue;
        EXPECT_EQ(arguments->rgvarg[arguments->cArgs - 1 - i].vt, declared.code | (declared.byReference ? VT_BYREF : 0))
            << "The type of " << member->parameters[i].name << " in " << member->name;
    }

    const ComPtr<EventLog> keepAlive = this;
    try {
        const FiredEvent event(*member, *arguments);
        // Described before the handlers run, so the log shows by-reference arguments as they were
        // fired.
        if (!ignored_.contains(member->name)) entries_.push_back(event.Describe());
        // Runs a copy, since a handler may replace itself through `On` while it runs.
        if (const Handler handler = handlers_[id]) handler(event);
        if (const Handler handler = everyHandler_) handler(event);
    } catch (const std::exception& failure) {
        // The exception must not cross the COM call, so it becomes a test failure and the control
        // still gets S_OK.
        ADD_FAILURE() << "In the handler of " << member->name << ": " << failure.what();
    }
    return S_OK;
}

std::string PropertyLog::NameOf(DISPID id) const {
    const Member* member = members_.Find(id);
    return member ? member->name : id == DISPID_UNKNOWN ? "*" : std::to_string(id);
}

HRESULT PropertyLog::OnChanged(DISPID id) {
    changed_.push_back(NameOf(id));
    return S_OK;
}

HRESULT PropertyLog::OnRequestEdit(DISPID id) {
    // S_FALSE vetoes the change.
    return refused_.contains(NameOf(id)) ? S_FALSE : S_OK;
}

}  // namespace lattix::test
