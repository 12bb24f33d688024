// Each call holds its own reference on the site, because the container may take the site away meanwhile.
#include "framework/win32/ole_site.h"

namespace lattix {

// Carries the control's requests to its container. Attach replaces all three pointers together, so
// they belong to the same client site, and the other methods work from them. A container need not
// offer every interface: where one is absent, the answer is an empty value, false, null or
// E_NOTIMPL, and notifications are dropped.
void OleSite::Attach(IOleClientSite* client) {
    client_ = client;
    controlSite_ = Query<IOleControlSite>(client);
    ambients_ = Query<IDispatch>(client);
}

std::optional<Variant> OleSite::Ambient(DISPID id) {
    const auto ambients = ambients_;
    if (!ambients) return std::nullopt;
    DISPPARAMS none{};
    Variant value;
    const HRESULT result =
        ambients->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, value.Put(), nullptr, nullptr);
    // No value stands both for a container without ambient properties and for one that refuses
    // this id, so the caller needs a default of its own.
    if (FAILED(result)) return std::nullopt;
    return value;
}

ComPtr<IDispatch> OleSite::ExtendedControl() {
    const auto site = controlSite_;
    IDispatch* extended = nullptr;
    if (!site || FAILED(site->GetExtendedControl(&extended))) return nullptr;
    // The reference in the out parameter is already counted for the caller, so it is adopted, not
    // added to.
    return ComPtr<IDispatch>::Adopt(extended);
}

bool OleSite::TransformCoords(POINTL& himetric, POINTF& container, DWORD flags) {
    const auto site = controlSite_;
    return site && SUCCEEDED(site->TransformCoords(&himetric, &container, flags));
}

HWND OleSite::ContainerWindow() {
    // Queried on each call, unlike the control site and the ambients, which Attach keeps.
    const auto site = Query<IOleInPlaceSite>(client_);
    HWND window = nullptr;
    return site && SUCCEEDED(site->GetWindow(&window)) ? window : nullptr;
}

void OleSite::OnFocus(bool gained) {
    if (const auto site = controlSite_) site->OnFocus(gained);
}

HRESULT OleSite::TranslateKey(MSG& message, DWORD shiftState) {
    const auto site = controlSite_;
    return site ? site->TranslateAccelerator(&message, shiftState) : E_NOTIMPL;
}

void OleSite::OnControlInfoChanged() {
    if (const auto site = controlSite_) site->OnControlInfoChanged();
}

}  // namespace lattix
