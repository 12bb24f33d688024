// The list window's life and messages, and dropping the list.
#include "controls/list_control.h"

#include <algorithm>

#include "common/units.h"
#include "engine/grid_scroll_bar.h"
#include "model/groups.h"
#include "platform/desktop.h"
#include "platform/scoped_value.h"

namespace lattix {
namespace {

// The two lines of the list's frame.
constexpr int kFrameSize = 2;

}  // namespace

CQVListControl::CQVListControl(const IID& eventsId, ControlKind kind)
    : CQVDBBase(eventsId, kind),
      categories_(*this, kind == ControlKind::Combo ? OwnCategories::Picture : OwnCategories::None) {
    // A list serves for choosing, so the engine starts with the editing of data and the
    // rearranging of columns and groups switched off. What remains is selecting a single row, by a
    // click on any of its cells.
    engine_.Settings().SetAllowAddNew(false);
    engine_.Settings().SetAllowDelete(false);
    engine_.Settings().SetAllowUpdate(false);

    GridOptions& options = engine_.Options();
    options.allowRowSizing = options.allowGroupSizing = options.allowColumnSizing = false;
    options.allowGroupMoving = options.allowGroupSwapping = false;
    options.allowColumnMoving = options.allowColumnSwapping = Relocate::NotAllowed;
    options.allowGroupShrinking = options.allowColumnShrinking = false;
    options.allowDragDrop = false;
    options.selectTypeCol = SelectionType::None;
    options.selectTypeRow = SelectionType::SingleSelect;
    options.selectByCell = true;
}

IUnknown* CQVListControl::GetInterfaceHook(REFIID iid) {
    IUnknown* found = categories_.Offer(iid);
    return found ? found : CQVDBBase::GetInterfaceHook(iid);
}

void CQVListControl::OnFinalRelease() {
    CQVDBBase::OnFinalRelease();
    // The hook goes before the windows, so that it does not keep a control whose list is gone. The
    // list window may be a child of the frame, so it is destroyed first, while it still exists on
    // its own account.
    layout_.listShown = false;
    CQVDropDownHook::OfThread().Remove(*this);
    listWindow_.Destroy();
    frame_.Destroy();
}

void CQVListControl::OnDataSourceBound() {
    // Metadata that came back with the stored layout is kept. Building it anew would replace it.
    if (!binding_.metadataRestored) BuildColumnMetadata();
}

void CQVListControl::AfterRemoveItem() {
    engine_.MoveFirst();
}

LRESULT CQVListControl::WindowProc(const Message& message) {
    switch (message.id) {
        // Creation and destruction skip CQVDBBase, because the engine draws in the list window and
        // not in this one. ListWindowProc sets the engine up and takes it down.
        case WM_CREATE: return Control::WindowProc(message);
        case WM_DESTROY:
            // Bound data is let go with the control's window, and data of the other modes with the
            // list window, in OnListDestroy. The two tests exclude each other, so a given mode is
            // unbound in one place.
            if (GetDataMode() == DataMode::Bound) UnbindWithWindow();
            return Control::WindowProc(message);
        case QVM_ListClick: FireClick(); return TRUE;
        default: return CQVDBBase::WindowProc(message);
    }
}

LRESULT CQVListControl::ListWindowProc(const Message& message) {
    switch (message.id) {
        case WM_CREATE: OnListCreate(); return 0;
        case WM_DESTROY: OnListDestroy(); break;
        case WM_MBUTTONDOWN: OnMButtonDown(nullptr); return 0;
        case WM_MBUTTONUP: OnMButtonUp(nullptr); return 0;
        // The press goes first, so that the engine knows of a button that is down before it sees
        // the move.
        case WM_MOUSEMOVE: RelayPress(message); return OnMouseMove(message);
        case WM_LBUTTONUP:
            // The button is up again, so the next drag into the list may count as a new press.
            pressArmed_ = true;
            engine_.OnLButtonUp(LOWORD(message.wParam), UnpackPoint(message.lParam));
            return 0;

        // The base handles these for the engine's window. What is not listed goes to the default
        // handling and not to the base.
        case WM_HSCROLL:
        case WM_VSCROLL:
        case WM_KEYDOWN:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_MOUSEWHEEL:
        case WM_CANCELMODE:
        case WM_SETCURSOR:
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC:
        case QVM_AutoRepeat:
        case QVM_CloseInCellCombo:
        case QVM_ScrollRangeChanged: return CQVDBBase::WindowProc(message);
        case WM_COMMAND: return OnListCommand(message);
    }
    return Default(message);
}

bool CQVListControl::IsEditorChange(const Message& command) {
    return LOWORD(command.wParam) == kEditorId && HIWORD(command.wParam) == EN_CHANGE;
}

// The engine's editor and in-cell combo box are children of the list window. A new choice in the box counts only once
// the box has closed.
LRESULT CQVListControl::OnListCommand(const Message& command) {
    const bool isFromInCellCombo = LOWORD(command.wParam) == kInCellComboId;
    if (IsEditorChange(command) || (isFromInCellCombo && HIWORD(command.wParam) == CBN_CLOSEUP)) {
        return CQVDBBase::WindowProc(command);
    }
    // A choice made while the box is still open is swallowed here. The base hears of it with
    // CBN_CLOSEUP, so moving through the choices with the arrow keys changes nothing yet.
    return isFromInCellCombo && HIWORD(command.wParam) == CBN_SELCHANGE ? 0 : Default(command);
}

void CQVListControl::OnListCreate() {
    // The engine must know its window before binding and before its own set-up, both of which
    // follow.
    engine_.Settings().SetGridWindow(listWindow_.Handle());
    // A bound control that already has a cursor was bound earlier and is not bound twice.
    if (GetDataMode() != DataMode::Bound || !engine_.GetCursor()) BindWithWindow();
    engine_.OnCreateWindow();
}

void CQVListControl::OnListDestroy() {
    if (GetDataMode() != DataMode::Bound) UnbindWithWindow();
    engine_.OnDestroy();
}

// Turns a drag into a press. If the button went down elsewhere and the mouse reaches the rows
// while the list has the capture, the engine is told of a button press at that point. pressArmed_
// lets this happen once, until the button is released or the list is closed.
void CQVListControl::RelayPress(const Message& move) {
    const POINT point = UnpackPoint(move.lParam);
    const bool dragging = IsDropped() && listWindow_.HasCapture() && !panning_.active;
    if (!pressArmed_ || !dragging || !Contains(engine_.GetDataBand(), point)) return;
    pressArmed_ = false;
    engine_.OnLButtonDown(LOWORD(move.wParam), point, true);
}

void CQVListControl::PaintList(Canvas& canvas, const RECT& bounds, const RECT& invalid) {
    engine_.Settings().RefreshSystemColors();
    DrawGrid(canvas, bounds, invalid);
}

// Without a cursor, a data field or at least one group there would be nothing to choose from.
bool CQVListControl::HasListToShow() const {
    return engine_.GetCursor() && !GetDataFieldList().empty() && engine_.Groups().GetGroupCount() > 0;
}

void CQVListControl::DestroyScrollBars() {
    engine_.HorizontalScrollBar().DestroyWindow();
    engine_.VerticalScrollBar().DestroyWindow();
}

// How much of a size goes to headings, frame and scroll bars is learnt by laying the list out for it.
SIZE CQVListControl::ComputeListSize(int ownWidth) {
    // Marks the layouts below as trials for as long as this method runs.
    const ScopedValue sizing(layout_.listSizing, true);
    const CQVRowList& rows = engine_.Rows();
    const int mostRows = engine_.Options().maxDropDownItems;
    const int rowsInView = std::min(rows.GetRowCount(), mostRows);
    // Keeps the last page full. With 20 rows and at most 8 in view, lastTop is 12, so a list that
    // starts at row 15 is scrolled back to 12.
    if (const int lastTop = rows.GetRowCount() - rowsInView; rows.GetFirstRow() > lastTop) {
        engine_.VScroll(SB_THUMBPOSITION, 0, lastTop);
    }
    // An unbound list knows no rows until it has asked for some, and the height below depends on
    // their number.
    if (GetDataMode() == DataMode::Unbound && rows.GetRowCount() == 0) engine_.FetchVisibleRows();

    const int rowHeight = rows.GetTotalRowHeight();
    const int rowsShown = Limit(rows.GetRowCount(), list_.minDropDownItems, mostRows);
    const int barHeight = desktop::Metric(SM_CYHSCROLL);
    const int groupsWidth = GroupsWidth();
    // A trial height with room for one row, which the next line corrects by what the layout really
    // leaves for rows. Take rows of 20, a heading of 24, a bar of 17 and the frame of 2: the trial
    // is 63. If no bar is needed and the data band comes out at 37, eight rows add 160 - 37 = 123.
    // The result is 186, which is 160 for the rows and 26 for the rest.
    int height = Height(engine_.GetHeadingBand()) + barHeight + rowHeight + kFrameSize;
    height += rowsShown * rowHeight - Height(LayOutList({0, height}));

    const int screenWidth = desktop::ScreenSize().cx;
    // A width of 0 means that none was set, and the control's own width is used. Automatic sizing
    // overrides both on the next line.
    int width = list_.width != 0 ? QVHimetricToPixelsX(list_.width) : ownWidth;
    if (list_.widthAutoSize) width = std::min(groupsWidth, screenWidth);
    const RECT data = LayOutList({width, height});
    // Adds what the layout took away from the groups. If they need 200 and the data band is only
    // 180 wide, the list becomes 220.
    if (list_.widthAutoSize) width += width - Width(data);
    width = std::min(width, screenWidth);

    // Catches groups that are wider than the inside of the frame although the layout saw no need
    // for a bar. With a width of 301 the inside is 299, so groups of 300 do not fit.
    const bool lacksBar = !engine_.Groups().IsHorzScrollNeeded() && groupsWidth > width - kFrameSize;
    if (lacksBar && MakesRoomForScrollBar(rowsInView)) height += barHeight - 1;
    return {width, height};
}

// Answers the data band.
RECT CQVListControl::LayOutList(SIZE size) {
    // The size stays in layout_.bounds after the call, so a trial must be followed by a layout
    // with the final size, as MountList does.
    layout_.bounds = {0, 0, size.cx, size.cy};
    RecalcLayout();
    return engine_.GetDataBand();
}

int CQVListControl::GroupsWidth() const {
    const CQVGroups& groups = engine_.Groups();
    const int count = groups.GetGroupCount();
    // Both edges move together when the list is scrolled, so the difference does not depend on the
    // position: from -50 to 250 is still 300. This relies on the groups lying from left to right
    // in their order.
    return count == 0 ? 0 : groups.GetGroupAt(count - 1)->GetRect().right - groups.GetGroupAt(0)->GetRect().left;
}

bool CQVListControl::MountList(const QV_DROPDOWN_REQUEST& request, SIZE size) {
    // If there is no frame, the method leaves before the list window has been moved or the hook
    // installed.
    if (!frame_.CreateFrame()) return false;
    // The steps below take their size from this rectangle and not from the one asked for, since
    // placing the list on the screen may alter it.
    const RECT place = PlaceList(request.rcOwner, size, desktop::ScreenSize());
    listWindow_.SetParent(frame_);
    frame_.Move(place);
    CQVDropDownHook::OfThread().Install(*this, place, request.rcButton);
    // The list is now a child of the frame, so its position counts from the frame's corner and not
    // from the screen's.
    listWindow_.Move({0, 0, Width(place), Height(place)});
    LayOutList({Width(place), Height(place)});
    return true;
}

void CQVListControl::ShowList() {
    engine_.UpdateSelectedRowMarks(false);
    // The list comes up above other windows without being activated, so the focus stays where the
    // user is typing.
    frame_.SetPosition(HWND_TOPMOST, frame_.ScreenRect(), SWP_SHOWWINDOW | SWP_NOACTIVATE);
    listWindow_.Show();
}

void CQVListControl::ParkList() {
    // The release of a button that is still down must not choose a row of the closed list.
    if (listWindow_.HasCapture()) listWindow_.Send(WM_CANCELMODE);
    // Cancelling the capture may mean that the list never sees the button go up, which is where
    // the press is normally armed again.
    pressArmed_ = true;
    listWindow_.Hide();
    CQVDropDownHook::OfThread().Remove(*this);
    // Moving to the parking window keeps the list window, and the data bound with it, apart from
    // the frame until the list is dropped again.
    listWindow_.SetParent(*parkingWindow_);
}

}  // namespace lattix
