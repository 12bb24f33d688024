#include "controls/base.h"

#include <algorithm>

#include "common/drawing.h"
#include "common/host_services.h"
#include "common/variants.h"
#include "framework/property_exchange.h"
#include "platform/canvas.h"

namespace lattix {
namespace {

constexpr SIZE kSmallestDesignExtent{450, 340};

}  // namespace

std::optional<Variant> CQVDBBase::GetExtendedProperty(std::string_view name) const {
    return QVGetPropertyByName(GetExtendedControl().Get(), name);
}

bool CQVDBBase::IsHostedInBrowser() const {
    return HasBindHost(GetClientSite());
}

IUnknown* CQVDBBase::GetInterfaceHook(REFIID iid) {
    return objectSafety_.Offer(iid);
}

void CQVDBBase::OnResetState() {
    Control::OnResetState();
    if (!AmbientUserMode()) SetText(AmbientDisplayName());
}

void CQVDBBase::DoPropExchange(PropertyExchange& exchange) {
    ExchangeVersion(exchange, kPersistedVersion);
    Control::DoPropExchange(exchange);
    // A control that its container never shows still needs a window to work with.
    if (exchange.IsLoading() && AmbientUserMode() && !Exists()) RecreateControlWindow();
}

bool CQVDBBase::OnSetExtent(SIZE& extent) {
    if (!AmbientUserMode()) {
        extent = {std::max(extent.cx, kSmallestDesignExtent.cx), std::max(extent.cy, kSmallestDesignExtent.cy)};
    }
    return true;
}

void CQVDBBase::OnDraw(Canvas& canvas, const RECT& bounds, const RECT&) {
    canvas.Fill(bounds, Brush::Solid(TranslateColor(GetBackColor())));
}

void CQVDBBase::OnDrawMetafile(Canvas& canvas, const RECT& bounds) {
    QVRenderControlToDib(canvas, bounds, GetControlSize(),
                         [this](Canvas& bitmap, const RECT& rect) { OnDraw(bitmap, rect, rect); });
}

}  // namespace lattix
