// Moving the view over the rows and the groups, and the two scroll bars.
#include "engine/grid_engine.h"

#include <algorithm>
#include <cstdlib>

#include "data/cursor_calls.h"
#include "engine/grid_scroll_bar.h"
#include "engine/sel_bookmarks.h"
#include "model/groups.h"
#include "platform/desktop.h"
#include "platform/scoped_value.h"

namespace lattix {
namespace {

constexpr int kSplitterWidth = 3;

bool Allows(ScrollBarsStyle style, bool vertical) {
    return style == ScrollBarsStyle::Both || style == ScrollBarsStyle::Automatic ||
           style == (vertical ? ScrollBarsStyle::Vertical : ScrollBarsStyle::Horizontal);
}

}  // namespace

void CQVGridEngine::CreateScrollBars() {
    verticalBar_->Create(GridWindow(), kVerticalScrollBarId);
    horizontalBar_->Create(GridWindow(), kHorizontalScrollBarId);
    layout_.scrollBarsCreated = true;
}

bool CQVGridEngine::HasScrollBarWindows() const {
    return horizontalBar_->HasWindow() && verticalBar_->HasWindow();
}

void CQVGridEngine::EnableScrollBars(bool enable) {
    horizontalBar_->EnableArrows(enable ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH);
    verticalBar_->EnableArrows(enable ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH);
}

// A bar that is not wanted is squeezed to nothing, which hides it.
void CQVGridEngine::PlaceScrollBars() {
    const auto thickness = [this](const CQVScrollBar& bar, bool vertical, bool needed) {
        const bool idle = options_.scrollBars == ScrollBarsStyle::Automatic && bar.HasWindow() && !needed;
        if (idle || !Allows(options_.scrollBars, vertical)) return 0;
        return desktop::Metric(vertical ? SM_CXVSCROLL : SM_CYHSCROLL) - 1;
    };
    const int width = thickness(*verticalBar_, true, rows_.IsVertScrollNeeded());
    const int height = thickness(*horizontalBar_, false, groups_->IsHorzScrollNeeded());
    const auto [left, top, right, bottom] = settings_.GetControlRect();
    horizontalBar_->Place({left + 1, bottom - height, right - width, bottom});
    verticalBar_->Place({right - width, groups_->CaptionBar().GetRect().bottom + 1, right - 1, bottom - height});
}

bool CQVGridEngine::NeedsScrollBar(bool vertical) const {
    if (!Allows(options_.scrollBars, vertical)) return false;
    if (vertical) return verticalBar_->HasWindow() && rows_.IsVertScrollNeeded() && LargestFirstRow() > 0;
    return horizontalBar_->HasWindow() && groups_->IsHorzScrollNeeded() && LargestGroupPosition() > 0;
}

void CQVGridEngine::OnScrollRangeChanged(bool horizontal, bool needed) {
    const bool changed = horizontal ? groups_->SetHorzScrollNeeded(needed) : rows_.SetVertScrollNeeded(needed);
    if (!changed || options_.scrollBars != ScrollBarsStyle::Automatic) return;
    const ScopedValue inRecalc(layout_.inRecalc, true);
    const ScopedValue keepSlots(layout_.keepRows, true);
    RecalcLayout({}, true);
    GridWindow().Invalidate();
}

void CQVGridEngine::InitScrollRanges() {
    if (options_.useExactRowCount) {
        MoveWorkingCursorToEnd();
    } else {
        MoveWorkingCursor(std::max<int>(desktop::ScreenSize().cy / std::max(rows_.GetRowHeight(), 1), 1));
    }
    const auto cursor = source_.fetch;
    const int count = cursor ? std::max(ApproximateCount(*cursor).value_or(0), 0) : 0;
    RewindCursor();
    rows_.SetRowCount(count, true);
    rows_.SetFirstRow(0, true, true);
    verticalBar_->SetPos(0);
    verticalBar_->SetMax(count);

    const int lastGroup = std::max(groups_->CountVisibleEntries() - 1, 0);
    ScrollFullyLeft();
    groups_->SetHorzScrollMax(lastGroup);
    groups_->SetSplitterPos(std::min(groups_->GetSplitterPos(), lastGroup));
    horizontalBar_->SetMax(lastGroup);
    horizontalBar_->SetPageSize(groups_->CountGroupsInView());
}

int CQVGridEngine::LargestFirstRow() const {
    return rows_.GetRowCount() - verticalBar_->GetPageSize();
}

void CQVGridEngine::VScroll(int code, int thumb, std::optional<int> target, bool showWaitCursor) {
    EndHover();
    // Slots that still show a deleted row number the rows after it as they were before, and a scroll goes by the
    // slots: they are read again first, so that the rows reached take the numbers that the source gives them.
    if (navigation_.deletedRowShown) FetchVisibleRows();
    // A list that is bound while closed counts its rows but reads them only once it shows them, and a scroll by a
    // line would move on from slots that hold no rows: the row scrolled to would show, and hand over, nothing.
    const bool unread = rows_.GetRowCount() > rows_.GetFirstRow() && rows_.GetSlotBookmark(0).IsEmpty();
    if (unread && (code == SB_LINEUP || code == SB_LINEDOWN)) FetchVisibleRows();
    const int first = rows_.GetFirstRow();
    const int largest = LargestFirstRow();
    const int page = rows_.GetSlotCount() - 1;
    if (code == SB_LINEUP && first > 0) {
        ScrollRowBack();
    } else if (code == SB_LINEDOWN && first < largest) {
        ScrollRowForward();
    } else if (code == SB_PAGEUP && first > 0) {
        ScrollRowsBy(-std::min(page, first));
    } else if (code == SB_PAGEDOWN && first < largest) {
        ScrollRowsBy(std::min(page, largest - first));
    } else if (code == SB_THUMBPOSITION && (largest > 0 || target == 0)) {
        const int row = std::max(target.value_or(verticalBar_->ThumbToPos(thumb)), 0);
        if (row == first) return;
        std::optional<desktop::WaitCursor> waiting;
        if (showWaitCursor) waiting.emplace();
        JumpToRow(row);
    } else {
        return;
    }
    InvalidateScrolledRows(code == SB_THUMBPOSITION ? std::max(first, rows_.GetFirstRow()) : rows_.GetFirstRow(),
                           largest);
}

// What waits to be painted is painted first, as its pixels are about to move.
void CQVGridEngine::ScrollRowBack() {
    UpdateGridWindow();
    MoveWorkingCursor(-1);
    rows_.SetFirstRow(rows_.GetFirstRow() - 1, !navigation_.currentRowDeleted, true);
    rows_.RotateSlotBookmarks(1);
    groups_->ScrollRowCells(1);
    FetchSlot(0, FetchPosition::Keep);
    ScrollDataVertically(rows_.GetTotalRowHeight());
}

void CQVGridEngine::ScrollRowForward() {
    UpdateGridWindow();
    MoveWorkingCursor(1);
    SaveFetchPosition(1);
    MoveWorkingCursor(rows_.GetSlotCount(), SlotBookmarks::Use, true);
    rows_.SetFirstRow(rows_.GetFirstRow() + 1, !navigation_.currentRowDeleted, false);
    rows_.RotateSlotBookmarks(-1);
    groups_->ScrollRowCells(-1);
    FetchSlot(rows_.GetSlotCount() - 1, FetchPosition::Advance);
    RestoreFetchPosition();
    ScrollDataVertically(-rows_.GetTotalRowHeight());
    rows_.RefreshAddNewMarker();
}

void CQVGridEngine::ScrollRowsBy(int rows) {
    const int row = rows_.GetFirstRow() + rows;
    MoveWorkingCursor(rows);
    ShowRowsFrom(row);
}

void CQVGridEngine::JumpToRow(int row) {
    const int distance = row - rows_.GetFirstRow();
    const auto cursor = source_.fetch;
    if (!cursor || !source_.fetchByBookmark || std::abs(distance) <= rows_.GetSlotCount()) {
        return ScrollRowsBy(distance);
    }
    if (row == 0) {
        RewindCursor();
    } else if (FAILED(cursor->Scroll(row - 1, StoredRowCount(), nullptr))) {
        return ScrollRowsBy(distance);
    }
    ShowRowsFrom(row);
}

// The fetch cursor stands just before that row.
void CQVGridEngine::ShowRowsFrom(int row) {
    rows_.SetFirstRow(row, !navigation_.currentRowDeleted, false);
    FetchVisibleRows();
    ScrollDataVertically(0);
    rows_.RefreshAddNewMarker();
}

// The record selectors do not scroll, but near the end of the rows their number changes.
void CQVGridEngine::InvalidateScrolledRows(int firstRow, int largestFirstRow) {
    if (firstRow > largestFirstRow) {
        rows_.InvalidateRecordSelectors();
    } else if (firstRow >= largestFirstRow - 1) {
        rows_.InvalidateSlotSelector(rows_.GetSlotCount() - 1);
    }
    UpdateGridWindow();
}

void CQVGridEngine::ScrollDataVertically(int dy) {
    if (!selBookmarks_->IsEmpty()) {
        UpdateSelectedRowMarks(false);
        rows_.InvalidateRecordSelectors();
    }
    verticalBar_->SetPos(rows_.GetFirstRow());
    const CQVGroup* last = groups_->GetGroupAt(groups_->GetGroupCount() - 1);
    if (!last) return;

    RECT area = layout_.dataBand;
    area.right = std::min(area.right, last->GetRect().right + 1);
    ScrollPixels(area, 0, dy);
    UpdateGridWindow();
    if (!editorState_.checkBoxCell) RepositionEditor();
}

// Without a distance the area is painted anew.
void CQVGridEngine::ScrollPixels(const RECT& area, int dx, int dy) const {
    if (dx == 0 && dy == 0) {
        GridWindow().Invalidate(area, false);
    } else {
        GridWindow().Scroll(dx, dy, area, area);
    }
}

int CQVGridEngine::LargestGroupPosition() const {
    return groups_->GetHorzScrollMax() - horizontalBar_->GetPageSize();
}

void CQVGridEngine::HScroll(int code, int thumb, std::optional<int> target) {
    EndHover();
    const int position = groups_->GetHorzScrollPos();
    const int largest = LargestGroupPosition();
    if (code == SB_LINELEFT || code == SB_PAGELEFT) {
        ScrollToGroup(position - 1);
    } else if ((code == SB_LINERIGHT || code == SB_PAGERIGHT) && position < largest) {
        ScrollToGroup(position + 1);
    } else if (code == SB_THUMBPOSITION && largest > 0) {
        ScrollToGroup(target.value_or(horizontalBar_->ThumbToPos(thumb)));
    }
}

void CQVGridEngine::ScrollFullyLeft() {
    ScrollToGroup(0);
}

// The frozen groups stay in view by changing places with each group that leaves or returns. The last never leaves.
void CQVGridEngine::ScrollToGroup(int target) {
    const int position = groups_->GetHorzScrollPos();
    const int frozen = groups_->GetSplitterPos();
    target = std::clamp(target, 0, std::max(groups_->CountVisibleEntries() - 1 - frozen, position));
    if (target == position) return;

    const auto widthOf = [this](int ordinal) {
        const auto found = groups_->FindVisible(ordinal);
        return found ? Width(groups_->GetGroupAt(*found)->GetRect()) : 0;
    };
    const auto move = [&](int fromOrdinal, int toOrdinal) {
        const auto from = groups_->FindVisible(fromOrdinal);
        const auto to = groups_->FindVisible(toOrdinal);
        if (from && to && from != to) groups_->MoveGroup(*from, *to);
    };

    DrawFocusFrame();
    const int currentGroup = groups_->PositionToIndex(currentCell_.group);
    int dx = 0;
    for (int ordinal = position; ordinal < target; ++ordinal) {
        move(ordinal + frozen, ordinal);
        dx -= widthOf(ordinal);
    }
    groups_->SetHorzScrollPos(target);
    for (int ordinal = position - 1; ordinal >= target; --ordinal) {
        dx += widthOf(ordinal);
        move(ordinal, ordinal + frozen);
    }
    if (currentGroup >= 0) currentCell_.group = groups_->IndexToPosition(currentGroup);
    groups_->OffsetGroupsHorz(dx);
    ScrollDataHorizontally(dx);
    DrawFocusFrame();
}

void CQVGridEngine::ScrollDataHorizontally(int dx) {
    const ScopedValue withoutFocusFrame(focus_.shown, false);
    const int position = groups_->GetHorzScrollPos();
    const int frozen = groups_->GetSplitterPos();
    horizontalBar_->SetPos(position);

    RECT area = settings_.GetGridRect();
    if (const auto lastFrozen = frozen > 0 ? groups_->FindVisible(position + frozen - 1) : std::nullopt) {
        area.left = groups_->GetGroupAt(*lastFrozen)->GetRect().right;
    }
    const RECT splitter{area.left, area.top, area.left + kSplitterWidth, area.bottom};
    if (groups_->GetSplitterVisible()) area.left = splitter.right;
    ScrollPixels(area, dx, 0);
    // The bar stays, but it does not reach up over the headings, and it has hidden the edge of the group beside it.
    if (groups_->GetSplitterVisible()) {
        InvalidateGridRect(splitter);
        if (dx > 0) InvalidateGridRect(Offset(splitter, dx, 0));
    }
    UpdateHeadingFiller();
    UpdateGridWindow();
    RepositionEditor();
}

}  // namespace lattix
