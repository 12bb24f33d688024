#include "framework/win32/in_place_object.h"

#include <utility>

namespace lattix {

// Any call to the container may come back and deactivate the control, hence the local references and second looks.
HRESULT InPlaceObject::Activate() {
    const ComPtr<Control> keepAlive = &control_;
    const auto site = site_ ? site_ : Query<IOleInPlaceSite>(control_.GetClientSite());
    if (!site) return E_UNEXPECTED;
    if (site_ && control_.IsShown()) return S_OK;
    if (!site_) {
        if (site->CanInPlaceActivate() != S_OK) return E_FAIL;
        if (const HRESULT result = site->OnInPlaceActivate(); FAILED(result)) return result;
        site_ = site;
    }

    HWND parent = nullptr;
    RECT position{};
    RECT clip{};
    OLEINPLACEFRAMEINFO frameInfo{.cb = sizeof frameInfo};
    const bool placed = SUCCEEDED(site->GetWindow(&parent)) &&
                        SUCCEEDED(site->GetWindowContext(frame_.Put(), document_.Put(), &position, &clip, &frameInfo));
    if (!placed || !site_ || !control_.ShowIn(parent, position)) {
        InPlaceDeactivate();
        return E_FAIL;
    }
    Clip(position, clip);
    if (const auto client = Query<IOleClientSite>(control_.GetClientSite())) client->ShowObject();
    return S_OK;
}

HRESULT InPlaceObject::ActivateUi() {
    const ComPtr<Control> keepAlive = &control_;
    const auto site = site_;
    if (!site) return E_UNEXPECTED;
    if (std::exchange(uiActive_, true)) return S_OK;
    // A container that has nothing to do here may say so with E_NOTIMPL.
    if (const HRESULT result = site->OnUIActivate(); FAILED(result) && result != E_NOTIMPL) {
        uiActive_ = false;
        return result;
    }
    if (uiActive_) AnnounceActiveObject(this);
    return S_OK;
}

void InPlaceObject::AnnounceActiveObject(IOleInPlaceActiveObject* object) {
    const ComPtr<IOleInPlaceUIWindow> windows[] = {frame_, document_};
    for (const auto& window : windows) {
        if (!window) continue;
        window->SetActiveObject(object, nullptr);
        if (object) window->SetBorderSpace(nullptr);
    }
}

void InPlaceObject::EnableFrameModeless(bool enable) {
    if (const auto frame = frame_) frame->EnableModeless(enable);
}

HRESULT InPlaceObject::GetWindow(HWND* window) {
    if (!window) return E_POINTER;
    *window = site_ ? control_.Handle() : nullptr;
    return *window ? S_OK : E_FAIL;
}

HRESULT InPlaceObject::UIDeactivate() {
    const ComPtr<Control> keepAlive = &control_;
    if (!std::exchange(uiActive_, false)) return S_OK;
    AnnounceActiveObject(nullptr);
    if (const auto site = site_) site->OnUIDeactivate(FALSE);
    return S_OK;
}

HRESULT InPlaceObject::InPlaceDeactivate() {
    const ComPtr<Control> keepAlive = &control_;
    UIDeactivate();
    const auto site = std::move(site_);
    if (!site) return S_OK;
    frame_.Reset();
    document_.Reset();
    control_.Withdraw();
    site->OnInPlaceDeactivate();
    return S_OK;
}

HRESULT InPlaceObject::SetObjectRects(LPCRECT position, LPCRECT clip) {
    if (!position) return E_POINTER;
    if (!site_) return S_OK;
    const ComPtr<Control> keepAlive = &control_;
    control_.Move(*position);
    Clip(*position, clip ? *clip : *position);
    return S_OK;
}

void InPlaceObject::Clip(const RECT& position, const RECT& clip) {
    const RECT visible = Intersection(position, clip);
    const bool clipped = !IsEmpty(position) && visible != position;
    if (!control_.Exists() || (!clipped && !clipped_)) return;
    clipped_ = clipped;
    const RECT local = Offset(visible, -position.left, -position.top);
    // The window takes the region over.
    SetWindowRgn(control_.Handle(), clipped ? CreateRectRgnIndirect(&local) : nullptr, TRUE);
}

HRESULT InPlaceObject::TranslateAccelerator(MSG* message) {
    if (!message) return E_POINTER;
    return CatchAsResult([&] { return control_.TranslateKey(*message) ? S_OK : S_FALSE; });
}

}  // namespace lattix
