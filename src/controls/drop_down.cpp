#include "controls/drop_down.h"

#include "common/shell.h"
#include "controls/identities.h"
#include "framework/property_exchange.h"
#include "model/groups.h"
#include "platform/canvas.h"
#include "platform/scoped_value.h"

namespace lattix {

CQVDBDropDown::CQVDBDropDown() : CQVListControl(kIidDropDownEvents, ControlKind::DropDown) {
    properties_.recordSelectors = false;
}

ComPtr<CQVDBBase> CQVDBDropDown::CreateBlank() const {
    return MakeCom<CQVDBDropDown>();
}

const ControlClass& CQVDBDropDown::Class() const {
    static constexpr ControlClass kClass = kDropDownIdentity.Class();
    return kClass;
}

void CQVDBDropDown::OnResetState() {
    CQVListControl::OnResetState();
    SetText({});
}

void CQVDBDropDown::DoPropExchange(PropertyExchange& exchange) {
    ExchangeListProperties(exchange);
    exchange.Long("ListWidth", list_.width, 0);
    exchange.Short("ScrollBars", engine_.Options().scrollBars, ScrollBarsStyle::Automatic);
    ExchangeList(exchange);
    if (!GetText().empty()) SetText({});
}

void CQVDBDropDown::OnDraw(Canvas& canvas, const RECT& bounds, const RECT& invalid) {
    if (canvas.IsRasterPrinter()) return OnDrawMetafile(canvas, bounds);
    if (!AmbientUserMode()) return PaintList(canvas, bounds, invalid);
    if (initColumnProps_.stage == InitColumnPropsState::Stage::DueAtPaint) FireInitColumnProps();
}

void CQVDBDropDown::OnDrawMetafile(Canvas& canvas, const RECT& bounds) {
    if (!AmbientUserMode()) CQVListControl::OnDrawMetafile(canvas, bounds);
}

void CQVDBDropDown::InvalidateDisplay(const RECT* rect) {
    if (!AmbientUserMode()) return InvalidateControl();
    rect ? listWindow_.Invalidate(*rect) : listWindow_.Invalidate();
}

// The grid must not take the box for the user's leaving it, and it is the grid that gets the focus back.
int CQVDBDropDown::ShowMessageBox(const std::string& text, const std::string& caption, UINT type) {
    const WindowRef grid = engine_.List().owner;
    const WindowRef focused = WindowRef::Focused();
    grid.Send(QVM_DropDownModal, TRUE);
    const int answer = CQVListControl::ShowMessageBox(text, caption, type);
    focused.TakeFocus();
    grid.Send(QVM_DropDownModal, FALSE);
    return answer;
}

LRESULT CQVDBDropDown::WindowProc(const Message& message) {
    switch (message.id) {
        case WM_SIZE: OnSize(LOWORD(message.lParam)); break;
        case WM_DESTROY: CloseList(); break;
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP: return ListWindowProc(message);
        case CB_SHOWDROPDOWN:
            return OnShowDropDown(message.wParam != 0, FromLParam<QV_DROPDOWN_REQUEST>(message.lParam));
        default:
            if (const auto answer = OnLinkMessage(message)) return *answer;
    }
    return CQVListControl::WindowProc(message);
}

void CQVDBDropDown::OnSize(int width) {
    if (width != 0) designWidth_ = width;
    if (AmbientUserMode() && ClientRect() != RECT{}) Move({});
}

// The frame that a browser's list leaves behind goes once the click that closed it is over.
LRESULT CQVDBDropDown::ListWindowProc(const Message& message) {
    const LRESULT answer = CQVListControl::ListWindowProc(message);
    if (message.id == WM_LBUTTONUP && !IsDropped()) frame_.Destroy();
    return answer;
}

// Only a grid can open the list.
void CQVDBDropDown::SetDroppedDown(bool dropped) {
    if (dropped) return;
    if (announcing_ && !frame_.IsVisible()) {
        layout_.listShown = false;
    } else {
        CloseList();
    }
}

bool CQVDBDropDown::MakesRoomForScrollBar(int rowsInView) const {
    return !list_.widthAutoSize && engine_.Groups().GetColumnCount() > 1 &&
           rowsInView < engine_.Options().maxDropDownItems;
}

LRESULT CQVDBDropDown::OnShowDropDown(bool open, QV_DROPDOWN_REQUEST* request) {
    if (!AmbientUserMode()) return kDropDownHandled;
    if (open) return request && OpenList(*request) ? kDropDownHandled : 0;
    CloseList();
    return kDropDownHandled;
}

// Host code runs at nearly every step, and may close the list at any of them.
bool CQVDBDropDown::OpenList(QV_DROPDOWN_REQUEST& request) {
    const WindowRef grid = request.pGridWnd ? request.pGridWnd->Handle() : nullptr;
    engine_.CreateScrollBars();
    if (IsDropped()) {
        DestroyScrollBars();
        return true;
    }
    if (!GetEnabled() || !HasListToShow() || engine_.Rows().GetRowCount() == 0) return false;

    layout_.listShown = true;
    {
        const ScopedValue announcing(announcing_, true);
        FireDropDown();
    }
    const SIZE size = ComputeListSize(designWidth_);
    // The host may even have had it opened again, and a second frame would take the list window down with the first.
    if (!IsDropped() || frame_.IsVisible()) return IsDropped();

    engine_.List().owner = grid;
    if (!MountList(request, size)) {
        layout_.listShown = false;
        return false;
    }
    if (IsDropped()) PositionList(request);
    // A list whose grid has gone meanwhile would be left with nobody to serve.
    if (grid.Handle() && !grid.Exists()) CloseList();
    if (IsDropped()) ShowList();
    return IsDropped();
}

void CQVDBDropDown::PositionList(QV_DROPDOWN_REQUEST& request) {
    if (engine_.Options().listAutoPosition) {
        request.nFound = static_cast<int16_t>(FindRowByValue(DisplayField(), request.strText, SearchMode::MoveList));
        return;
    }
    request.nFound = 0;
    const ComPtr<ICursorScroll> cursor = engine_.GetCursor();
    if (cursor && GetDataMode() == DataMode::Unbound && !std::exchange(cloneProbed_, true)) {
        CloneCursor(*cursor, CloneSource::KeepsAnnouncing);
    }
    FirePositionList(request.strText);
}

void CQVDBDropDown::CloseList() {
    DestroyScrollBars();
    if (!std::exchange(layout_.listShown, false)) return;
    ParkList();
    // A browser does not survive the loss of a window in the middle of a click on it.
    engine_.GetHtmlHostKind() != 0 && QVIsNewShell() ? frame_.Hide() : frame_.Destroy();
    FireCloseUp();
    // Unless the host has had the list opened again.
    if (!IsDropped()) engine_.List().owner.Send(QVM_SetDropDownOpen, FALSE);
}

}  // namespace lattix
