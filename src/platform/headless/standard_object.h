// What the standard font and the standard picture have in common.
#pragma once

#include <span>
#include <string_view>

#include "platform/text.h"
#include "platform/variant.h"

namespace lattix::headless {

// The type is the one a new value is converted to before PutProperty sees it.
struct StandardProperty {
    DISPID id;
    std::string_view name;
    VARTYPE type;
};

// Fills an out parameter.
template <class T>
HRESULT Answer(T* place, std::type_identity_t<T> value) {
    // T is taken from the pointer alone, so that a plain 0 can answer a UINT or a DWORD.
    if (!place) return E_POINTER;
    *place = value;
    return S_OK;
}

// Offers properties by name through `Dispatch`, and tells its class.
template <class Dispatch, class... Interfaces>
class StandardObject : public ComObject<Dispatch, IPersistStream, Interfaces...> {
public:
    // No type information is offered, so callers must go by names and ids.
    HRESULT GetTypeInfoCount(UINT* count) override { return Answer(count, 0); }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }

    // Only the first name is looked up, in any case of letters. Names of arguments after it are
    // ignored.
    HRESULT GetIDsOfNames(REFIID, LPOLESTR* names, UINT, LCID, DISPID* ids) override {
        for (const StandardProperty& property : properties_) {
            if (EqualsIgnoringCase(property.name, ToNarrow(names[0]))) return Answer(ids, property.id);
        }
        *ids = DISPID_UNKNOWN;
        return DISP_E_UNKNOWNNAME;
    }

    // The id must be in the table, whatever the flags. Reading is checked first, so a call flagged
    // for both reading and writing reads.
    HRESULT Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* arguments, VARIANT* result, EXCEPINFO*,
                   UINT*) override {
        const auto property = std::ranges::find(properties_, id, &StandardProperty::id);
        if (property == properties_.end()) return DISP_E_MEMBERNOTFOUND;
        if (flags & DISPATCH_PROPERTYGET)
            return result ? Answer(result, GetProperty(id).Detach()) : DISP_E_PARAMNOTOPTIONAL;
        if (!(flags & DISPATCH_PROPERTYPUT)) return DISP_E_MEMBERNOTFOUND;
        // A new value must come as exactly one argument.
        if (!arguments || arguments->cArgs != 1) return DISP_E_BADPARAMCOUNT;
        Variant value;
        // Converting here spares the derived classes any check of the type. A value that does not
        // convert fails before PutProperty is called.
        const HRESULT converted = VariantChangeType(&value, arguments->rgvarg, 0, property->type);
        return FAILED(converted) ? converted : PutProperty(id, value);
    }

    HRESULT GetClassID(CLSID* classId) override { return Answer(classId, classId_); }
    // S_OK means changed, so the object reports that it needs saving whenever it is asked.
    HRESULT IsDirty() override { return S_OK; }
    HRESULT GetSizeMax(ULARGE_INTEGER*) override { return E_NOTIMPL; }

protected:
    StandardObject(const CLSID& classId, std::span<const StandardProperty> properties)
        : classId_(classId), properties_(properties) {}

    virtual Variant GetProperty(DISPID id) = 0;
    // The value has the property's type.
    virtual HRESULT PutProperty(DISPID, const VARIANT&) { return DISP_E_MEMBERNOTFOUND; }

    // IDispatch and IPersist are bases of the interfaces this class implements and are answered
    // here. The casts pick one base, since several of them lead to IUnknown.
    IUnknown* FindInterface(REFIID iid) override {
        if (iid == IID_IDispatch) return static_cast<Dispatch*>(this);
        if (iid == IID_IPersist) return static_cast<IPersistStream*>(this);
        return ComObject<Dispatch, IPersistStream, Interfaces...>::FindInterface(iid);
    }

private:
    CLSID classId_;
    // Only a view, so the table must outlive the object, as a constexpr array at namespace scope
    // does.
    std::span<const StandardProperty> properties_;
};

}  // namespace lattix::headless
