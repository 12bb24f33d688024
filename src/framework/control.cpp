// A control's identity and lifetime, and what it asks of its container.
#include "framework/control.h"

#include <algorithm>
#include <cmath>

#include "framework/font_holder.h"
#include "platform/desktop.h"

namespace lattix {
namespace {

// In units of 0.01 mm: 100 * 2540 / 96 is 2645.8, and 50 pixels give 1322.9, both rounded up.
constexpr SIZE kDefaultExtent{2646, 1323};  // 100 x 50 pixels at 96 to the inch

std::string AmbientText(const Control& control, DISPID id) {
    const auto value = control.GetAmbientProperty(id, VT_BSTR);
    return value ? ToNarrow(value->bstrVal) : std::string();
}

DWORD AmbientNumber(const Control& control, DISPID id, DWORD fallback) {
    // VT_EMPTY asks for no conversion, so the type tested below is the one the container chose.
    const auto value = control.GetAmbientProperty(id, VT_EMPTY);
    if (!value) return fallback;
    // A system colour does not fit a signed number, and containers give it either way.
    if (value->vt == VT_UI4) return value->ulVal;
    const auto number = ToInt(*value);
    return number ? static_cast<DWORD>(*number) : fallback;
}

}  // namespace

Control::Control(const IID& eventsId)
    : events_(*this, eventsId),
      backColor_(kWindowColor),
      foreColor_(kWindowTextColor),
      font_(std::make_unique<FontHolder>([this] { NotifyFontChanged(); })),
      extent_(kDefaultExtent) {
    events_.OnAdvise([this] { OnEventAdvise(true); });
}

Control::~Control() = default;

// Inside an aggregate, identity and reference count belong to the outer object; only ownUnknown_
// reaches the control's own.
HRESULT Control::QueryInterface(REFIID iid, void** object) {
    return outer_ ? outer_->QueryInterface(iid, object) : ownUnknown_.QueryInterface(iid, object);
}

ULONG Control::AddRef() {
    return outer_ ? outer_->AddRef() : ownUnknown_.AddRef();
}

ULONG Control::Release() {
    return outer_ ? outer_->Release() : ownUnknown_.Release();
}

HRESULT Control::OwnUnknown::QueryInterface(REFIID iid, void** object) {
    // The qualified call bypasses virtual dispatch. A plain one would land in
    // Control::QueryInterface and come straight back here without end; the same holds for AddRef
    // and Release below.
    return control_.AutomationObject::QueryInterface(iid, object);
}

ULONG Control::OwnUnknown::AddRef() {
    return control_.AutomationObject::AddRef();
}

ULONG Control::OwnUnknown::Release() {
    // Cleanup runs while the last reference is still held, so the object is whole and overrides
    // still work. If cleanup hands out a reference that outlasts it, the count can reach 1 again
    // later, and the flag prevents a second run.
    if (control_.ReferenceCount() == 1 && !control_.finalReleased_) {
        control_.finalReleased_ = true;
        control_.outer_ = nullptr;  // it is being destroyed itself
        // Release has no way to report a failure, so an exception is dropped here and the count
        // still falls.
        CatchAsResult([this] {
            control_.OnFinalRelease();
            return S_OK;
        });
    }
    return control_.AutomationObject::Release();
}

ComPtr<IUnknown> Control::Aggregate(ComPtr<Control> control, IUnknown* outer) {
    control->outer_ = outer;
    // Once outer_ is set, releasing through `control` would reach the outer object's count. Detach
    // and Adopt therefore move the one reference to ownUnknown_ without changing any count.
    return ComPtr<IUnknown>::Adopt(&control.Detach()->ownUnknown_);
}

void Control::OnFinalRelease() {
    DestroyControlWindow();
}

IUnknown* Control::FindInterface(REFIID iid) {
    // IUnknown comes first so that it is always the non-delegating one. After that the first match
    // wins, which lets the control's own interfaces and its hook take precedence over those of the
    // embedding.
    if (iid == IidOf<IUnknown>()) return &ownUnknown_;
    if (IUnknown* found = AutomationObject::FindInterface(iid)) return found;
    if (IUnknown* found = GetInterfaceHook(iid)) return found;
    if (IUnknown* found = connections_.Offer(iid)) return found;
    return embedding_ ? embedding_->FindInterface(iid) : nullptr;
}

HRESULT Control::Connections::EnumConnectionPoints(IEnumConnectionPoints** points) {
    return EnumConnectionPointsIn(points_, points);
}

HRESULT Control::Connections::FindConnectionPoint(REFIID iid, IConnectionPoint** point) {
    return FindConnectionPointIn(points_, iid, point);
}

void Control::RefusePut(const Member&) const {
    SetNotSupported();
}

void Control::SetSite(ControlSite* site) {
    site_ = site;
    // The cached mode belongs to the previous site and must go before OnSetClientSite, which may
    // ask for it.
    userMode_.reset();
    OnSetClientSite();
}

ComPtr<IDispatch> Control::GetExtendedControl() const {
    return site_ ? site_->ExtendedControl() : nullptr;
}

std::optional<Variant> Control::GetAmbientProperty(DISPID id, VARTYPE type) const {
    auto value = site_ ? site_->Ambient(id) : std::nullopt;
    // No site, no such property and an empty value all look the same to callers, who then use
    // their own defaults.
    if (!value || value->vt == VT_EMPTY) return std::nullopt;
    if (type == VT_EMPTY || type == value->vt) return value;
    return ChangeType(*value, type);
}

void Control::AmbientPropertyChanged(DISPID id) {
    // DISPID_UNKNOWN announces that several properties may have changed, so it clears the cache as
    // well.
    if (id == DISPID_AMBIENT_USERMODE || id == DISPID_UNKNOWN) userMode_.reset();
    InvalidateControl();
}

// Painting asks this again and again, so the answer is kept until the container announces a change.
bool Control::AmbientUserMode() const {
    if (!userMode_) {
        const auto value = GetAmbientProperty(DISPID_AMBIENT_USERMODE, VT_BOOL);
        // The default is not cached: a control asked before it has a site answers true now and
        // asks again next time.
        if (!value) return true;
        userMode_ = value->boolVal != 0;
    }
    return *userMode_;
}

LCID Control::AmbientLocaleID() const {
    return AmbientNumber(*this, DISPID_AMBIENT_LOCALEID, 0);
}

std::string Control::AmbientDisplayName() const {
    return AmbientText(*this, DISPID_AMBIENT_DISPLAYNAME);
}

std::string Control::AmbientScaleUnits() const {
    return AmbientText(*this, DISPID_AMBIENT_SCALEUNITS);
}

OLE_COLOR Control::AmbientBackColor() const {
    return AmbientNumber(*this, DISPID_AMBIENT_BACKCOLOR, kWindowColor);
}

OLE_COLOR Control::AmbientForeColor() const {
    return AmbientNumber(*this, DISPID_AMBIENT_FORECOLOR, kWindowTextColor);
}

ComPtr<IFontDisp> Control::AmbientFont() const {
    const auto value = GetAmbientProperty(DISPID_AMBIENT_FONT, VT_EMPTY);
    // Either type keeps its pointer in the same place in the union, so punkVal reads both.
    if (!value || (value->vt != VT_DISPATCH && value->vt != VT_UNKNOWN)) return nullptr;
    return Query<IFontDisp>(value->punkVal);
}

void Control::TransformCoords(POINTL& himetric, POINTF& container, DWORD flags) const {
    // The site converts if it can. Otherwise the numbers are copied without scaling, so 2646
    // becomes 2646.0.
    if (site_ && site_->TransformCoords(himetric, container, flags)) return;
    if (flags & XFORMCOORDS_CONTAINERTOHIMETRIC) {
        const auto truncate = [](double value) {
            // Casting NaN or an out-of-range value to LONG is undefined, hence the zero and the
            // clamp. The bounds are compared as double because float cannot hold INT32_MAX
            // exactly. The cast drops the fraction: -12.9 gives -12.
            return static_cast<LONG>(std::isnan(value) ? 0 : std::clamp<double>(value, INT32_MIN, INT32_MAX));
        };
        himetric = {truncate(container.x), truncate(container.y)};
    } else {
        container = {static_cast<float>(himetric.x), static_cast<float>(himetric.y)};
    }
}

COLORREF Control::TranslateColor(OLE_COLOR color) {
    // A colour that cannot be translated comes out as black.
    return desktop::TranslateColor(color).value_or(0);
}

void Control::ControlInfoChanged() {
    if (site_) site_->OnControlInfoChanged();
}

void Control::PreModalDialog() {
    // Each call needs a matching PostModalDialog, also when the dialog fails, since nothing here
    // undoes it.
    if (site_) site_->EnableModeless(false);
}

void Control::PostModalDialog() {
    if (site_) site_->EnableModeless(true);
}

bool Control::OnProperties(const MSG*, HWND parent) {
    return embedding_ && embedding_->ShowPropertyPages(parent);
}

}  // namespace lattix
