// The control's life, and its answers to the container.
#include "controls/base.h"

#include <algorithm>

#include "common/drawing.h"
#include "common/host_services.h"
#include "common/variants.h"
#include "engine/grid_scroll_bar.h"
#include "model/groups.h"
#include "platform/desktop.h"

namespace lattix {
namespace {

constexpr SIZE kSmallestDesignExtent{450, 340};

}  // namespace

CQVDBBase::CQVDBBase(const IID& eventsId, ControlKind kind) : EngineHost(eventsId), engine_(*this, kind) {
    layout_.listShown = kind == ControlKind::Grid;
    layout_.recordSelectorWidth = StandardRecordSelectorWidth();
    InitMouseWheel();
    TakeDefaultLook();
}

CQVDBBase::~CQVDBBase() = default;

void CQVDBBase::OnFinalRelease() {
    EngineHost::OnFinalRelease();
    ReleaseSource();
}

FontHolder& CQVDBBase::HeadFont() {
    if (headFont_.IsEmpty()) headFont_.Initialize({}, AmbientFont().Get());
    return headFont_;
}

std::optional<Variant> CQVDBBase::GetExtendedProperty(std::string_view name) const {
    return QVGetPropertyByName(GetExtendedControl().Get(), name);
}

bool CQVDBBase::IsHostedInBrowser() const {
    return HasBindHost(GetClientSite());
}

void CQVDBBase::InvalidateDisplay(const RECT* rect) {
    InvalidateControl(rect);
}

int CQVDBBase::ShowMessageBox(const std::string& text, const std::string& caption, UINT type) {
    const ComPtr<Control> keepAlive = this;
    OnCancelMode();
    PreModalDialog();
    const int answer = desktop::ShowMessageBox(Handle(), text, caption, type);
    PostModalDialog();
    TakeFocus();
    return answer;
}

void CQVDBBase::FireInitColumnProps() {
    if (initColumnProps_.suppressed || initColumnProps_.stage == InitColumnPropsState::Stage::Fired) return;
    initColumnProps_.stage = InitColumnPropsState::Stage::Fired;
    FireNamedEvent("InitColumnProps");
}

void CQVDBBase::OnFreezeEvents(bool freeze) {
    const ComPtr<Control> keepAlive = this;
    engine_.SetFreezeEventsCalled();
    if (!freeze) {
        if (initColumnProps_.stage == InitColumnPropsState::Stage::NotFired && engine_.GetCursor() && HasEventSinks()) {
            FireInitColumnProps();
            if (GetDataMode() == DataMode::Unbound && !engine_.IsGrid()) PrimeLayout();
        }
        engine_.FirePendingRowColChange();
    }
    engine_.SetEventsFrozen(freeze);
}

IUnknown* CQVDBBase::GetInterfaceHook(REFIID iid) {
    if (IUnknown* sink = notifySink_.Offer(iid)) return sink;
    if (IUnknown* listener = dataSourceListener_.Offer(iid)) return listener;
    return objectSafety_.Offer(iid);
}

void CQVDBBase::OnSetClientSite() {
    if (!GetClientSite() && GetDataMode() == DataMode::Bound) UnbindCursor();
    if (!GetClientSite()) SetDataSource(nullptr);
    engine_.Settings().SetVBFormat(GetFormattingService(GetClientSite()));
}

// A container that does not format may never thaw the events, and the new sink is still owed InitColumnProps.
void CQVDBBase::OnEventAdvise(bool advise) {
    if (advise && !engine_.Settings().GetVBFormat() && engine_.GetCursor() &&
        engine_.GetHtmlHostKind() != static_cast<int>(BrowserHostLevel::HtmlDocument2)) {
        OnFreezeEvents(false);
    }
}

void CQVDBBase::OnResetState() {
    EngineHost::OnResetState();
    if (!AmbientUserMode()) SetText(AmbientDisplayName());
    engine_.ResetPictures();
}

bool CQVDBBase::OnSetExtent(SIZE& extent) {
    if (!AmbientUserMode()) {
        extent = {std::max(extent.cx, kSmallestDesignExtent.cx), std::max(extent.cy, kSmallestDesignExtent.cy)};
    }
    return true;
}

void CQVDBBase::OnBackColorChanged() {
    engine_.Rows().SetBackColor(GetBackColor());
    InvalidateDisplay();
}

void CQVDBBase::OnForeColorChanged() {
    engine_.Rows().ApplyForeColor(GetForeColor());
    InvalidateDisplay();
}

void CQVDBBase::OnEnabledChanged() {
    EngineHost::OnEnabledChanged();
    if (!layout_.ready) return;
    engine_.SetKeepRowsOnRelayout(true);
    RecalcLayout();
    engine_.SetKeepRowsOnRelayout(false);
    InvalidateDisplay();
    engine_.EnableScrollBars(GetEnabled());
}

void CQVDBBase::OnTextChanged() {
    CQVTextArea& captionBar = engine_.Groups().CaptionBar();
    const bool barStays = !captionBar.GetText().empty() && !GetText().empty();
    captionBar.SetText(GetText());
    ControlInfoChanged();
    if (barStays) {
        const RECT bar = captionBar.GetRect();
        InvalidateDisplay(&bar);
    } else {
        RelayoutIfReady();
    }
}

void CQVDBBase::OnFontChanged() {
    EngineHost::OnFontChanged();
    if (layout_.painted) RelayoutIfReady();
}

void CQVDBBase::OnDrawMetafile(Canvas& canvas, const RECT& bounds) {
    const ComPtr<Control> keepAlive = this;
    const auto drawScrollBars = [this](bool draw) {
        engine_.HorizontalScrollBar().SetDrawWithoutWindow(draw);
        engine_.VerticalScrollBar().SetDrawWithoutWindow(draw);
    };
    drawScrollBars(true);
    QVRenderControlToDib(canvas, bounds, GetControlSize(),
                         [this](Canvas& bitmap, const RECT& rect) { OnDraw(bitmap, rect, rect); });
    drawScrollBars(false);
}

}  // namespace lattix
