// The host's ears: the events and the property notifications of one control.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/value.h"

namespace lattix {
class DispatchTable;
struct Member;
}  // namespace lattix

namespace lattix::test {

using Texts = std::vector<std::string>;

// An event while it is being handled. Its arguments go by the names that the type library gives them.
class FiredEvent {
public:
    FiredEvent(const Member& event, const DISPPARAMS& arguments) : event_(event), arguments_(arguments) {}

    const Member& Declaration() const { return event_; }
    Value operator[](std::string_view name) const;
    // Changes an argument that is passed by reference.
    void Set(std::string_view name, const Value& value) const;
    void Cancel() const { Set("Cancel", -1); }
    // `Change`, or `ColResize(1, 0)`.
    std::string Describe() const;

private:
    VARIANT& Argument(std::string_view name) const;

    const Member& event_;
    const DISPPARAMS& arguments_;
};

class EventLog final : public ComObject<IDispatch> {
public:
    using Handler = std::function<void(const FiredEvent&)>;

    explicit EventLog(const DispatchTable& events) : events_(events) {}

    // Replaces the event's handler; an empty one removes it. A handler may do anything, even release the control.
    void On(std::string_view name, Handler handler);
    // Runs for every event, after its own handler.
    void OnEvery(Handler handler) { everyHandler_ = std::move(handler); }
    // Leaves these events out of the log from now on. Their handlers still run.
    void Ignore(std::initializer_list<const char*> names) { ignored_.insert(names.begin(), names.end()); }

    // What has been fired since the log was last emptied, as it arrived. Both empty the log.
    Texts Take();
    Texts TakeNames();
    int Count(std::string_view name) const;
    void Clear() { entries_.clear(); }

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* arguments, VARIANT*, EXCEPINFO*,
                                     UINT*) override;

private:
    IUnknown* FindInterface(REFIID iid) override;

    const DispatchTable& events_;
    std::map<DISPID, Handler> handlers_;
    Handler everyHandler_;
    std::set<std::string> ignored_;
    Texts entries_;
};

class PropertyLog final : public ComObject<IPropertyNotifySink> {
public:
    explicit PropertyLog(const DispatchTable& members) : members_(members) {}

    // The names of the properties reported as changed, with "*" for all of them. Empties the log.
    Texts Take() { return std::exchange(changed_, {}); }
    // Answers no when the control asks whether this property may change.
    void Refuse(std::string name) { refused_.insert(std::move(name)); }

    HRESULT STDMETHODCALLTYPE OnChanged(DISPID id) override;
    HRESULT STDMETHODCALLTYPE OnRequestEdit(DISPID id) override;

private:
    std::string NameOf(DISPID id) const;

    const DispatchTable& members_;
    Texts changed_;
    std::set<std::string> refused_;
};

}  // namespace lattix::test
