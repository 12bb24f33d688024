#include "framework/win32/ole_object.h"

#include "framework/win32/control_call.h"
#include "resources/strings.h"

namespace lattix {

HRESULT OleObject::SetClientSite(IOleClientSite* site) {
    return CallControl(control_, [&] {
        if (site_.Client() != site) inPlace_.InPlaceDeactivate();
        site_.Attach(site);
        control_.SetSite(site ? &site_ : nullptr);
    });
}

HRESULT OleObject::GetClientSite(IOleClientSite** site) {
    if (!site) return E_POINTER;
    *site = site_.Client().Detach();
    return S_OK;
}

HRESULT OleObject::Close(DWORD saveOption) {
    return CallControl(control_, [&] {
        inPlace_.InPlaceDeactivate();
        const auto client = site_.Client();
        if (client && saveOption != OLECLOSE_NOSAVE && control_.IsModified()) client->SaveObject();
        control_.DestroyControlWindow();
        if (const auto sinks = sinks_) sinks->SendOnClose();
    });
}

HRESULT OleObject::GetMoniker(DWORD, DWORD, IMoniker** moniker) {
    if (!moniker) return E_POINTER;
    *moniker = nullptr;
    return E_NOTIMPL;
}

HRESULT OleObject::GetClipboardData(DWORD, IDataObject** data) {
    if (!data) return E_POINTER;
    *data = nullptr;
    return E_NOTIMPL;
}

// The one verb on a designer's menu is Properties, so that is the primary verb there.
HRESULT OleObject::DoVerb(LONG verb, MSG* message, IOleClientSite*, LONG, HWND parent, LPCRECT) {
    return CallControl(control_, [&]() -> HRESULT {
        switch (verb) {
            case OLEIVERB_SHOW:
            case OLEIVERB_INPLACEACTIVATE: return inPlace_.Activate();
            case OLEIVERB_UIACTIVATE: return ActivateWithFocus();
            case OLEIVERB_HIDE: return inPlace_.InPlaceDeactivate();
            case OLEIVERB_DISCARDUNDOSTATE: return S_OK;
            case OLEIVERB_PROPERTIES: return ShowProperties(message, parent);
            default: break;
        }
        if (verb < 0) return E_NOTIMPL;
        const HRESULT result = control_.AmbientUserMode() ? ActivateWithFocus() : ShowProperties(message, parent);
        return FAILED(result) || verb == OLEIVERB_PRIMARY ? result : OLEOBJ_S_INVALIDVERB;
    });
}

HRESULT OleObject::ActivateWithFocus() {
    if (const HRESULT result = inPlace_.Activate(); FAILED(result)) return result;
    if (const HRESULT result = inPlace_.ActivateUi(); FAILED(result)) return result;
    if (!control_.HasFocus() && !control_.IsAncestorOf(WindowRef::Focused())) control_.TakeFocus();
    return S_OK;
}

HRESULT OleObject::ShowProperties(const MSG* message, HWND parent) {
    return control_.OnProperties(message, parent) ? S_OK : OLEOBJ_S_CANNOT_DOVERB_NOW;
}

HRESULT OleObject::EnumVerbs(IEnumOLEVERB** verbs) {
    if (!verbs) return E_POINTER;
    *verbs = nullptr;
    return OleRegEnumVerbs(control_.Class().classId, verbs);
}

HRESULT OleObject::GetUserClassID(CLSID* classId) {
    if (!classId) return E_POINTER;
    *classId = control_.Class().classId;
    return S_OK;
}

HRESULT OleObject::GetUserType(DWORD, LPOLESTR* name) {
    if (!name) return E_POINTER;
    *name = nullptr;
    return CallControl(control_, [&] { *name = TaskMemoryText(BuiltInString(control_.Class().userTypeNameId)); });
}

HRESULT OleObject::SetExtent(DWORD aspect, SIZEL* size) {
    if (!size) return E_POINTER;
    if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
    return CallControl(control_, [&] { return control_.SetExtent(*size) ? S_OK : E_FAIL; });
}

HRESULT OleObject::GetExtent(DWORD aspect, SIZEL* size) {
    if (!size) return E_POINTER;
    if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
    *size = control_.Extent();
    return S_OK;
}

HRESULT OleObject::Advise(IAdviseSink* sink, DWORD* cookie) {
    if (!sink || !cookie) return E_POINTER;
    *cookie = 0;
    if (!sinks_ && FAILED(CreateOleAdviseHolder(sinks_.Put()))) return E_OUTOFMEMORY;
    return sinks_->Advise(sink, cookie);
}

HRESULT OleObject::Unadvise(DWORD cookie) {
    return sinks_ ? sinks_->Unadvise(cookie) : OLE_E_NOCONNECTION;
}

HRESULT OleObject::EnumAdvise(IEnumSTATDATA** sinks) {
    if (!sinks) return E_POINTER;
    *sinks = nullptr;
    return sinks_ ? sinks_->EnumAdvise(sinks) : S_OK;
}

HRESULT OleObject::GetMiscStatus(DWORD, DWORD* status) {
    if (!status) return E_POINTER;
    *status = control_.Class().miscStatus;
    return S_OK;
}

HRESULT OleObject::GetControlInfo(CONTROLINFO* info) {
    if (!info) return E_POINTER;
    *info = {.cb = sizeof *info};
    return CallControl(control_, [&] { control_.OnGetControlInfo(*info); });
}

HRESULT OleObject::OnMnemonic(MSG* message) {
    if (!message) return E_POINTER;
    return CallControl(control_, [&] { control_.OnMnemonic(*message); });
}

HRESULT OleObject::OnAmbientPropertyChange(DISPID id) {
    return CallControl(control_, [&] { control_.AmbientPropertyChanged(id); });
}

HRESULT OleObject::FreezeEvents(BOOL freeze) {
    return CallControl(control_, [&] { control_.OnFreezeEvents(freeze); });
}

}  // namespace lattix
