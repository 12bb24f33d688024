// The mouse after the press: what lies under it, its pointer, and how each mode goes on and ends.
#include <utility>

#include "common/messages.h"
#include "engine/grid_engine.h"
#include "engine/sel_bookmarks.h"
#include "model/groups.h"
#include "platform/desktop.h"
#include "resources/cursors.h"

namespace lattix {
namespace {

using Zone = MouseZone::Kind;

// The least time between two steps of an auto-repeat, in milliseconds.
constexpr DWORD kRowStepInterval = 40;
constexpr DWORD kGroupStepInterval = 200;

HCURSOR Arrow() {
    return desktop::SystemCursor(IDC_ARROW);
}

HCURSOR SelectionPointer(SelectionType type, int id) {
    return type == SelectionType::None ? Arrow() : desktop::ResourceCursor(id);
}

}  // namespace

bool CQVGridEngine::IsMouseModeActive() const {
    return mouse_.sizing.IsActive() || mouse_.splitterLine != 0 || mouse_.headingClick.HasGroup() || mouse_.tracking ||
           mouse_.checkBoxPress || mouse_.pressedButton.HasColumn();
}

// The zones overlap, so the order of the tests matters.
MouseZone CQVGridEngine::FindZone(POINT point) const {
    for (const CQVArea* area : {&layout_.headingCorner, &layout_.headingFiller, &layout_.scrollBarCorner}) {
        if (Contains(area->GetRect(), point)) return {Zone::Dead};
    }

    const CQVGroups& groups = *groups_;
    if (settings_.GetUseGroups() ? options_.allowGroupSizing : options_.allowColumnSizing) {
        if (const auto group = groups.HitTestGroupSizer(point)) return {Zone::Sizer, {{*group}}};
    }
    if (options_.allowColumnSizing) {
        if (const auto column = groups.HitTestColumnSizer(point)) return {Zone::Sizer, {*column}};
    }
    if (options_.allowRowSizing) {
        if (const SlotHit hit = rows_.HitTestRowSizer(point)) return {Zone::RowSizer, {kNoCell, hit.slot}};
    }
    if (groups.HitTestSplitter(point)) return {Zone::Splitter};

    if (const auto group = groups.HitTestSwapButton(point)) return {Zone::SwapButton, {{*group}}};
    if (const auto column = groups.HitTestColumnSwapButton(point)) return {Zone::SwapButton, {*column}};
    if (const auto group = groups.HitTestGroup(point)) return {Zone::Heading, {{*group}}};
    if (const auto column = groups.HitTestColumnHeading(point)) return {Zone::Heading, {*column}};

    if (const SlotHit hit = rows_.HitTestRecordSelector(point)) return {Zone::RecordSelector, {kNoCell, hit.slot}};
    if (options_.allowDragDrop) {
        if (const auto cell = groups.HitTestCellLeftEdge(point)) return {Zone::DragEdge, *cell};
    }
    if (const auto cell = groups.HitTestCellButton(point)) return {Zone::CellButton, *cell};
    if (const auto cell = groups.HitTestCell(point)) return {Zone::Cell, *cell};
    return {};
}

HCURSOR CQVGridEngine::ChoosePointer(POINT point) const {
    using desktop::ResourceCursor;
    const auto columnPointer = [this] { return SelectionPointer(options_.selectTypeCol, kSelectColumnCursor); };
    const auto rowPointer = [this] { return SelectionPointer(options_.selectTypeRow, kSelectRowCursor); };

    if (mouse_.sizing.IsActive()) return ResourceCursor(mouse_.sizing.slot >= 0 ? kSizeRowCursor : kSizeColumnCursor);
    if (mouse_.splitterLine != 0) return ResourceCursor(kSplitterCursor);
    if (mouse_.moving.source.HasGroup()) {
        if (!mouse_.moving.HasLeftDeadZone(point)) return columnPointer();
        return ResourceCursor(mouse_.moving.source.HasColumn() ? kMoveColumnCursor : kMoveGroupCursor);
    }
    if (mouse_.tracking) return CellsSelectRows() ? Arrow() : rowPointer();
    if (mouse_.checkBoxPress || mouse_.pressedButton.HasColumn()) return ResourceCursor(kButtonCursor);

    const MouseZone zone = FindZone(point);
    switch (zone.kind) {
        case Zone::Dead:
        case Zone::DragEdge: return Arrow();
        case Zone::Sizer: return ResourceCursor(kSizeColumnCursor);
        case Zone::RowSizer: return ResourceCursor(kSizeRowCursor);
        case Zone::Splitter: return ResourceCursor(kSplitterCursor);
        case Zone::SwapButton:
        case Zone::CellButton: return ResourceCursor(kButtonCursor);
        case Zone::RecordSelector: return rowPointer();
        case Zone::Heading:
        case Zone::Nothing: return Contains(layout_.headingBand, point) ? columnPointer() : Arrow();
        case Zone::Cell: break;
    }
    const CQVColumn& column = *groups_->GetColumnAt(zone.place.position);
    if (!settings_.GetAllowUpdate() || column.IsButtonStyle()) return Arrow();
    return column.IsCheckBoxStyle() ? ResourceCursor(kButtonCursor) : desktop::SystemCursor(IDC_IBEAM);
}

void CQVGridEngine::OnMouseMove(UINT /*keys*/, POINT point) {
    // To the feedback, zero is no place.
    if (point.x == 0) point.x = 1;
    if (point.y == 0) point.y = 1;
    desktop::ShowPointer(ChoosePointer(point));

    if (mouse_.sizing.IsActive()) {
        TrackSizingLine(point);
    } else if (mouse_.splitterLine != 0) {
        TrackSplitterLine(point.x);
    } else if (mouse_.moving.source.HasGroup()) {
        TrackMoveFrame(point);
        CheckMoveAutoScroll();
    } else if (mouse_.tracking) {
        DragSelectRows(point.y);
    } else if (mouse_.checkBoxPress) {
        TrackCheckBoxPress(point);
    } else if (mouse_.pressedButton.HasColumn()) {
        TrackCellButtonPress(mouse_.pressedButton, point);
    }
}

// A mode is over before its events fire, so that mouse messages which a handler lets through find nothing to track.
void CQVGridEngine::OnLButtonUp(UINT /*keys*/, POINT point) {
    if ((IsGrid() || IsMouseModeActive()) && GridWindow().HasCapture()) WindowRef::ReleaseMouse();
    const CellPosition heading = std::exchange(mouse_.headingClick, kNoCell);

    if (mouse_.sizing.IsActive()) {
        const MouseState::Sizing sizing = StopSizing();
        if (sizing.target.HasColumn()) {
            EndColumnResize(sizing, point.x);
        } else if (sizing.target.HasGroup()) {
            EndGroupResize(sizing, point.x);
        } else {
            EndRowResize(sizing, point.y);
        }
        ClampSplitterPos();
    } else if (mouse_.splitterLine != 0) {
        TrackSplitterLine(0);
        EndSplitterMove(point.x);
    } else if (heading.HasGroup()) {
        const CellPosition source = StopMoving();
        if (FireHeadingClick(heading, point) || !source.HasGroup()) return;
        source.HasColumn() ? EndColumnMove(source, point) : EndGroupMove(source.group, point.x);
    } else if (mouse_.tracking) {
        EndRowTracking();
    } else if (std::exchange(mouse_.checkBoxPress, false)) {
        CompleteCheckBoxPress();
    } else if (mouse_.pressedButton.HasColumn()) {
        ReleaseCellButton(point);
    }
}

// Only when the button goes up on the heading where it went down.
bool CQVGridEngine::FireHeadingClick(CellPosition heading, POINT point) {
    if (heading.HasColumn()) {
        if (groups_->HitTestColumnHeading(point) != heading) return false;
        control_.FireHeadClick(groups_->GetColumnNumber(heading));
        return true;
    }
    if (groups_->HitTestGroup(point) != heading.group) return false;
    const int index = groups_->PositionToIndex(heading.group);
    settings_.GetUseGroups() ? control_.FireGrpHeadClick(index) : control_.FireHeadClick(index);
    return true;
}

void CQVGridEngine::EndRowTracking() {
    mouse_.tracking = mouse_.autoRepeat = false;
    mouse_.lastRepeatTime = 0;
    if (list_.owner.Handle()) {
        if (HandRowToOwner(true)) control_.Send(CB_SHOWDROPDOWN, FALSE);
        return;
    }

    if (options_.selectTypeRow != SelectionType::SingleSelect) return;
    const Bookmark selectedBefore = mouse_.selectionStart;
    if (control_.FireSelChange(SelType::Row) == Answer::Proceed) return;
    selBookmarks_->RemoveAll();
    if (!selectedBefore.IsEmpty()) selBookmarks_->AddBookmark(selectedBefore);
    UpdateSelectedRowMarks(true);
    UpdateGridWindow();
}

void CQVGridEngine::ReleaseCellButton(POINT point) {
    const CellPosition cell = std::exchange(mouse_.pressedButton, kNoCell);
    const CQVColumn* column = groups_->GetColumnAt(cell);
    const bool clicked = column && column->IsButtonPressed() && !column->IsComboBoxStyle();
    TrackCellButtonPress(cell, kNoPoint);
    if (!clicked) return;
    // The release of a double click is the control's MouseUp alone, as on a cell.
    if (!std::exchange(mouse_.buttonDoubleClicked, false)) {
        control_.FireMouseUp(kLeftButton, QVGetShiftState(), point);
        control_.FireClick();
    }
    control_.FireBtnClick();
}

MouseState::Sizing CQVGridEngine::StopSizing() {
    TrackSizingLine({});
    return std::exchange(mouse_.sizing, {});
}

CellPosition CQVGridEngine::StopMoving() {
    HideMoveFrame();
    mouse_.autoRepeat = false;
    mouse_.lastRepeatTime = 0;
    return std::exchange(mouse_.moving, {}).source;
}

void CQVGridEngine::OnRButtonDown(POINT point) {
    if (mouse_.sizing.IsActive()) {
        StopSizing();
    } else if (mouse_.splitterLine != 0) {
        TrackSplitterLine(0);
    } else if (mouse_.moving.source.HasGroup()) {
        StopMoving();
    } else if (settings_.GetUseGroups() ? options_.allowGroupShrinking : options_.allowColumnShrinking) {
        if (const auto group = groups_->HitTestGroup(point)) ToggleGroupShrink(*group);
    }
}

void CQVGridEngine::OnCancelMode() {
    StopSizing();
    TrackSplitterLine(0);
    StopMoving();
    mouse_.tracking = false;
    mouse_.headingClick = kNoCell;
    if (std::exchange(mouse_.checkBoxPress, false)) CancelCheckBoxPress({currentCell_, rows_.GetCurrentSlot()});
    TrackCellButtonPress(std::exchange(mouse_.pressedButton, kNoCell), kNoPoint);
}

// Lives in the message queue. Posted messages overtake input, so it gives way to the mouse, whose handlers start it
// anew.
void CQVGridEngine::OnAutoRepeat(Direction direction) {
    const auto isMoving = [this] { return mouse_.moving.source.HasGroup(); };
    if (mouse_.tracking || (isMoving() && groups_->GetHorzScrollPos() != 0)) {
        if (control_.FireScroll() == Answer::Cancel) return;
    }
    if (!mouse_.tracking && !isMoving()) return;

    const DWORD now = desktop::MessageTime();
    if (now - mouse_.lastRepeatTime > (isMoving() ? kGroupStepInterval : kRowStepInterval)) {
        mouse_.lastRepeatTime = now;
        isMoving() ? AutoScrollMove(direction) : StepCurrentRow(direction);
    }
    if (!mouse_.autoRepeat) return;

    desktop::DispatchWaitingPaints();
    if (!GridWindow().Exists() || desktop::PeekWaiting(GridWindow().Handle(), WM_MOUSEMOVE, WM_RBUTTONDOWN)) return;
    GridWindow().Post(QVM_AutoRepeat, static_cast<WPARAM>(direction));
}

}  // namespace lattix
