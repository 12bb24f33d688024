// What a form designer asks about a control: its type information, its property pages, and texts for its properties.
#pragma once

#include "framework/control.h"

namespace lattix {

class PropertyBrowsing final : public InnerObject<IProvideClassInfo2, ISpecifyPropertyPages, IPerPropertyBrowsing> {
public:
    explicit PropertyBrowsing(Control& control) : InnerObject(control), control_(control) {}

    // Modal. Leaves it to the container where that has a property frame of its own.
    bool ShowPages(HWND parent);

    HRESULT STDMETHODCALLTYPE GetClassInfo(ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetGUID(DWORD kind, GUID* id) override;

    HRESULT STDMETHODCALLTYPE GetPages(CAUUID* pages) override;

    HRESULT STDMETHODCALLTYPE GetDisplayString(DISPID id, BSTR* text) override;
    HRESULT STDMETHODCALLTYPE MapPropertyToPage(DISPID id, CLSID* page) override;
    HRESULT STDMETHODCALLTYPE GetPredefinedStrings(DISPID id, CALPOLESTR* texts, CADWORD* cookies) override;
    HRESULT STDMETHODCALLTYPE GetPredefinedValue(DISPID id, DWORD cookie, VARIANT* value) override;

private:
    Control& control_;
};

}  // namespace lattix
