// The base of every object that a host drives through IDispatch.
#pragma once

#include "framework/automation_error.h"
#include "framework/dispatch_table.h"
#include "framework/library_ids.h"
#include "platform/com.h"

namespace lattix {

// A derived class lists its members in `static const DispatchTable& Members()` and answers that from `Table`. The
// object stays alive for the length of a call, and whatever a member throws reaches the host as an automation
// exception.
class AutomationObject : public ComObject<IDispatch> {
public:
    virtual const DispatchTable& Table() const = 0;

    // Adds no reference. An object with a dual interface answers that one.
    virtual IDispatch* Dispatch() { return this; }

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID reserved, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID reserved, LCID locale, WORD flags, DISPPARAMS* parameters,
                                     VARIANT* result, EXCEPINFO* exception, UINT* badArgument) override;

    // Raises the error for a put of a read-only property: `ObjectSetNotSupported`, unless overridden.
    virtual void RefusePut(const Member& property) const;

protected:
    // Also answers the table's own interface id.
    IUnknown* FindInterface(REFIID iid) override;
};

// The description of an interface or class, from the registered type library.
HRESULT LoadTypeInfo(const GUID& type, LCID locale, ITypeInfo** info);

}  // namespace lattix
