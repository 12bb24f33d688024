// The embedding itself: site, verbs, size, and what a container tells a control.
#pragma once

#include "framework/win32/ole_site.h"

namespace lattix {

// Takes the container's embedding and control calls for one control, and owns the OleSite through
// which the control talks back to the container. It holds the control and the in-place object as
// plain references, so both must outlive it. Requests that need no action here are answered inline
// with S_OK, and those that are not supported with E_NOTIMPL.
class OleObject final : public InnerObject<IOleObject, IOleControl> {
public:
    // The in-place object is passed on to site_ as well, because the site forwards UI activation
    // and modeless requests to it.
    OleObject(Control& control, InPlaceObject& inPlace)
        : InnerObject(control), control_(control), inPlace_(inPlace), site_(inPlace) {}

    HRESULT STDMETHODCALLTYPE SetClientSite(IOleClientSite* site) override;
    HRESULT STDMETHODCALLTYPE GetClientSite(IOleClientSite** site) override;
    // The names are dropped, and S_OK lets the container carry on as if they had been used.
    HRESULT STDMETHODCALLTYPE SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Close(DWORD saveOption) override;
    HRESULT STDMETHODCALLTYPE SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker** moniker) override;
    HRESULT STDMETHODCALLTYPE InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetClipboardData(DWORD, IDataObject** data) override;
    HRESULT STDMETHODCALLTYPE DoVerb(LONG verb, MSG* message, IOleClientSite*, LONG, HWND parent, LPCRECT) override;
    HRESULT STDMETHODCALLTYPE EnumVerbs(IEnumOLEVERB** verbs) override;
    HRESULT STDMETHODCALLTYPE Update() override { return S_OK; }
    // S_OK means "up to date", so a container that asks first has no reason to call Update, which
    // does nothing.
    HRESULT STDMETHODCALLTYPE IsUpToDate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetUserClassID(CLSID* classId) override;
    HRESULT STDMETHODCALLTYPE GetUserType(DWORD form, LPOLESTR* name) override;
    HRESULT STDMETHODCALLTYPE SetExtent(DWORD aspect, SIZEL* size) override;
    HRESULT STDMETHODCALLTYPE GetExtent(DWORD aspect, SIZEL* size) override;
    HRESULT STDMETHODCALLTYPE Advise(IAdviseSink* sink, DWORD* cookie) override;
    HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override;
    HRESULT STDMETHODCALLTYPE EnumAdvise(IEnumSTATDATA** sinks) override;
    HRESULT STDMETHODCALLTYPE GetMiscStatus(DWORD aspect, DWORD* status) override;
    HRESULT STDMETHODCALLTYPE SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }

    HRESULT STDMETHODCALLTYPE GetControlInfo(CONTROLINFO* info) override;
    HRESULT STDMETHODCALLTYPE OnMnemonic(MSG* message) override;
    HRESULT STDMETHODCALLTYPE OnAmbientPropertyChange(DISPID id) override;
    HRESULT STDMETHODCALLTYPE FreezeEvents(BOOL freeze) override;

private:
    HRESULT ActivateWithFocus();
    HRESULT ShowProperties(const MSG* message, HWND parent);

    Control& control_;
    InPlaceObject& inPlace_;
    OleSite site_;
    // Starts out null, so code that uses it has to allow for there being no holder yet.
    ComPtr<IOleAdviseHolder> sinks_;
};

}  // namespace lattix
