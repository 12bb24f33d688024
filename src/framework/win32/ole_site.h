// The container's site interfaces, as the control sees them.
#pragma once

#include "framework/win32/in_place_object.h"

namespace lattix {

// Gives the control one object to call for everything it wants from its container. Requests about
// the site go to the interfaces that Attach found, while UI activation and modeless changes go to
// the in-place object, which must outlive this one.
class OleSite final : public ControlSite {
public:
    explicit OleSite(InPlaceObject& inPlace) : inPlace_(inPlace) {}

    void Attach(IOleClientSite* client);
    ComPtr<IOleClientSite> Client() const { return client_; }

    IUnknown* ClientSite() override { return client_.Get(); }
    std::optional<Variant> Ambient(DISPID id) override;
    ComPtr<IDispatch> ExtendedControl() override;
    bool TransformCoords(POINTL& himetric, POINTF& container, DWORD flags) override;
    HWND ContainerWindow() override;
    void ActivateUi() override { inPlace_.ActivateUi(); }
    void OnFocus(bool gained) override;
    HRESULT TranslateKey(MSG& message, DWORD shiftState) override;
    void OnControlInfoChanged() override;
    void EnableModeless(bool enable) override { inPlace_.EnableFrameModeless(enable); }

private:
    InPlaceObject& inPlace_;
    ComPtr<IOleClientSite> client_;
    // This and ambients_ are other interfaces of client_, and either may be null while client_ is
    // set.
    ComPtr<IOleControlSite> controlSite_;
    ComPtr<IDispatch> ambients_;
};

}  // namespace lattix
