// What a control can ask of its container.
#pragma once

#include <optional>

#include "platform/variant.h"

namespace lattix {

// On Windows this stands on the container's OLE site interfaces. Without a container the control has no site.
class ControlSite {
public:
    // For the interfaces that only some containers offer.
    virtual IUnknown* ClientSite() = 0;
    virtual std::optional<Variant> Ambient(DISPID id) = 0;
    virtual ComPtr<IDispatch> ExtendedControl() = 0;
    // `flags` holds XFORMCOORDS_ flags. False when the container cannot convert.
    virtual bool TransformCoords(POINTL& himetric, POINTF& container, DWORD flags) = 0;

    // The window that the control would be shown in; null when the container does not tell.
    virtual HWND ContainerWindow() = 0;
    // Makes the control the active one of its form, if it is shown.
    virtual void ActivateUi() = 0;
    virtual void OnFocus(bool gained) = 0;
    // S_OK when the container used the key, S_FALSE when it did not, a failure when it does not look at keys.
    virtual HRESULT TranslateKey(MSG& message, DWORD shiftState) = 0;
    virtual void OnControlInfoChanged() = 0;
    virtual void EnableModeless(bool enable) = 0;

protected:
    ~ControlSite() = default;
};

// The interfaces through which a container embeds a control. The control owns them.
class ControlEmbedding {
public:
    virtual ~ControlEmbedding() = default;

    // Adds no reference.
    virtual IUnknown* FindInterface(REFIID iid) = 0;
    // The control's picture has changed.
    virtual void OnViewChanged() = 0;
    virtual bool ShowPropertyPages(HWND parent) = 0;
};

}  // namespace lattix
