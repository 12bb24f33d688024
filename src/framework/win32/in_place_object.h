// A control's life inside its container's window: in-place and UI activation.
#pragma once

#include "framework/control.h"

namespace lattix {

class InPlaceObject final : public InnerObject<IOleInPlaceObject, IOleInPlaceActiveObject> {
public:
    explicit InPlaceObject(Control& control) : InnerObject(control), control_(control) {}

    // Shows the control where the container says.
    HRESULT Activate();
    // Makes a control that is shown the one that gets the first look at keys. Leaves the focus where it is.
    HRESULT ActivateUi();
    void EnableFrameModeless(bool enable);

    HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override;
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

    HRESULT STDMETHODCALLTYPE InPlaceDeactivate() override;
    HRESULT STDMETHODCALLTYPE UIDeactivate() override;
    HRESULT STDMETHODCALLTYPE SetObjectRects(LPCRECT position, LPCRECT clip) override;
    HRESULT STDMETHODCALLTYPE ReactivateAndUndo() override { return INPLACE_E_NOTUNDOABLE; }

    HRESULT STDMETHODCALLTYPE TranslateAccelerator(MSG* message) override;
    HRESULT STDMETHODCALLTYPE OnFrameWindowActivate(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnDocWindowActivate(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE EnableModeless(BOOL) override { return S_OK; }

private:
    void AnnounceActiveObject(IOleInPlaceActiveObject* object);
    void Clip(const RECT& position, const RECT& clip);

    Control& control_;
    ComPtr<IOleInPlaceSite> site_;  // held while the control is active in place
    ComPtr<IOleInPlaceFrame> frame_;
    ComPtr<IOleInPlaceUIWindow> document_;
    bool uiActive_ = false;
    bool clipped_ = false;
};

}  // namespace lattix
