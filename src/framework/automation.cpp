/*
 * Answers IDispatch from an object's member table: GetIDsOfNames turns names into ids, and Invoke
 * turns an id back into a member and runs it. Invoke goes through CallAndReport, which translates
 * exceptions, to CallMember, which picks the function that suits the flags and arguments.
 * CallFunction then prepares the arguments, makes the call and hands back references and result.
 * The id of a parameter is its position in the member's list, and ArgumentList relies on that.
 */
#include "framework/automation.h"

#include <algorithm>

#include "framework/argument_list.h"
#include "resources/product.h"

namespace lattix {
namespace {

// What a host passed to Invoke.
struct Invocation {
    LCID locale;
    WORD flags;
    DISPPARAMS& given;
    VARIANT* result;
    EXCEPINFO* exception;
    UINT* badArgument;

    bool IsPut() const { return flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF); }
    // The value of a put counts among cArgs, so Item(3) = 5 has two arguments and one index.
    // CallMember first makes sure that a put names its value; without any argument the subtraction
    // would wrap.
    UINT IndexCount() const { return given.cArgs - (IsPut() ? 1 : 0); }
};

// ArgumentList subtracts cNamedArgs from cArgs and reads both arrays without testing them again.
bool IsWellFormed(const DISPPARAMS& given) {
    return given.cNamedArgs <= given.cArgs && (given.cArgs == 0 || given.rgvarg) &&
           (given.cNamedArgs == 0 || given.rgdispidNamedArgs);
}

HRESULT CallFunction(AutomationObject& object, const Member& member, const Invocation& call) {
    const Accessor& function = call.IsPut() ? member.put : member.get;
    ArgumentList arguments(member.parameters, function.ParameterTypes(), call.given, call.locale);
    if (const HRESULT failure = arguments.Prepare(); FAILED(failure)) {
        if (call.badArgument && arguments.BadArgument()) *call.badArgument = *arguments.BadArgument();
        return failure;
    }
    Variant result = function.Call(object, arguments.Arguments());
    // An exception from the call skips this line and the next, so the host's variables and result
    // stay untouched.
    arguments.StoreReferences();
    if (call.result && !call.IsPut()) *call.result = result.Detach();
    return S_OK;
}

// Serves obj.Items(2) where Items takes no arguments itself: the property is read first, then the
// object it returns gets the 2 for its default member. The flags go along unchanged, so a put
// works the same way. `value` keeps that object alive during the inner call.
HRESULT CallDefaultMemberOf(AutomationObject& object, const Member& property, const Invocation& call) {
    const Variant value = property.get.Call(object, nullptr);
    if (!value.pdispVal) return DISP_E_BADPARAMCOUNT;
    return value.pdispVal->Invoke(DISPID_VALUE, IID_NULL, call.locale, call.flags, &call.given, call.result,
                                  call.exception, call.badArgument);
}

HRESULT CallMember(AutomationObject& object, const Member& member, const Invocation& call) {
    // Hosts cannot always tell a method from a property get, so either flag serves for both.
    if (!call.IsPut() && !(call.flags & (DISPATCH_METHOD | DISPATCH_PROPERTYGET))) return E_INVALIDARG;
    if (member.kind == Member::Kind::Method) {
        return call.IsPut() ? DISP_E_MEMBERNOTFOUND : CallFunction(object, member, call);
    }

    if (call.IsPut() && (call.given.cNamedArgs == 0 || call.given.rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)) {
        return DISP_E_PARAMNOTFOUND;
    }
    if (member.parameters.empty() && call.IndexCount() > 0) {
        // The name in `indexedBy` must belong to this object's own table. Only a get takes this
        // route; a put goes on to the tests below.
        if (member.indexedBy && !call.IsPut()) {
            return CallFunction(object, *object.Table().FindByName(member.indexedBy), call);
        }
        if (member.type.code == VT_DISPATCH) return CallDefaultMemberOf(object, member, call);
    }
    // Tested after the default member, so that Items(2) = x can reach the returned object even
    // where Items itself has no put.
    if (call.IsPut() && !member.put) {
        object.RefusePut(member);
        return DISP_E_MEMBERNOTFOUND;
    }
    return CallFunction(object, member, call);
}

HRESULT Report(const AutomationError& error, EXCEPINFO* exception) {
    if (!exception) return error.Code();
    // Both strings exist before the host's structure is touched, so an exception while making them
    // leaves it as it was. Detach then passes them to the host.
    Bstr source(kProductName);
    Bstr description = error.Description().empty() ? Bstr() : Bstr(error.Description());
    *exception = {};
    exception->scode = error.Code();
    exception->bstrSource = source.Detach();
    exception->bstrDescription = description.Detach();
    exception->dwHelpContext = error.HelpContext();
    return DISP_E_EXCEPTION;
}

// The bad_alloc handler has to stand before the one for std::exception, its base. What Report
// itself throws is not caught here but by CatchAsResult in Invoke.
HRESULT CallAndReport(AutomationObject& object, const Member& member, const Invocation& call) {
    try {
        return CallMember(object, member, call);
    } catch (const InterfaceMismatch&) {
        return DISP_E_TYPEMISMATCH;
    } catch (const AutomationError& error) {
        return Report(error, call.exception);
    } catch (const std::bad_alloc&) {
        return Report(AutomationError(E_OUTOFMEMORY), call.exception);
    } catch (const std::exception& error) {
        return Report(AutomationError(E_UNEXPECTED, error.what()), call.exception);
    }
}

DISPID FindParameter(const Member& member, std::string_view name) {
    const auto& all = member.parameters;
    const auto found = std::ranges::find_if(all, [&](const Parameter& p) { return IsSameName(p.name, name); });
    return found == all.end() ? DISPID_UNKNOWN : static_cast<DISPID>(found - all.begin());
}

}  // namespace

HRESULT AutomationObject::GetTypeInfoCount(UINT* count) {
    if (!count) return E_POINTER;
    *count = 1;
    return S_OK;
}

HRESULT AutomationObject::GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) {
    if (!info) return E_POINTER;
    *info = nullptr;
    if (index != 0) return DISP_E_BADINDEX;
    return CatchAsResult([&] { return LoadTypeInfo(Table().InterfaceId(), locale, info); });
}

HRESULT AutomationObject::GetIDsOfNames(REFIID reserved, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
    if (reserved != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
    if (!names || !ids) return E_POINTER;
    if (count == 0) return E_INVALIDARG;
    return CatchAsResult([&] {
        // Filled first, so a name that is not found keeps DISPID_UNKNOWN while the others still
        // get their ids. A known member with its first parameter and a misspelt one yields its id,
        // 0 and -1, and the result is DISP_E_UNKNOWNNAME.
        std::fill_n(ids, count, DISPID_UNKNOWN);
        const Member* member = Table().FindByName(ToNarrow(names[0]));
        if (!member) return DISP_E_UNKNOWNNAME;
        ids[0] = member->id;
        for (UINT i = 1; i < count; ++i) ids[i] = FindParameter(*member, ToNarrow(names[i]));
        return std::count(ids, ids + count, DISPID_UNKNOWN) == 0 ? S_OK : DISP_E_UNKNOWNNAME;
    });
}

HRESULT AutomationObject::Invoke(DISPID id, REFIID reserved, LCID locale, WORD flags, DISPPARAMS* parameters,
                                 VARIANT* result, EXCEPINFO* exception, UINT* badArgument) {
    if (reserved != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
    if (!parameters || !IsWellFormed(*parameters)) return E_INVALIDARG;

    // The member may run host code that releases the last outside reference, and the object has to
    // outlive its own call.
    const ComPtr<AutomationObject> keepAlive = this;
    return CatchAsResult([&] {
        const Member* member = Table().Find(id);
        if (!member) return DISP_E_MEMBERNOTFOUND;
        return CallAndReport(*this, *member, {locale, flags, *parameters, result, exception, badArgument});
    });
}

void AutomationObject::RefusePut(const Member&) const {
    ObjectSetNotSupported();
}

IUnknown* AutomationObject::FindInterface(REFIID iid) {
    if (IUnknown* found = ComObject::FindInterface(iid)) return found;
    // The object's own interface is answered with the IDispatch pointer.
    return iid == Table().InterfaceId() ? static_cast<IDispatch*>(this) : nullptr;
}

}  // namespace lattix
