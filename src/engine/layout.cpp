// The rectangles of the grid, and the number of its row slots.
#include "engine/grid_engine.h"

#include <algorithm>

#include "engine/grid_scroll_bar.h"
#include "engine/sel_bookmarks.h"
#include "model/groups.h"
#include "platform/scoped_value.h"

namespace lattix {
namespace {

constexpr int kFewestSlots = 2;

}  // namespace

void CQVGridEngine::RecalcLayout(std::optional<int> extraHeight, bool refetch) {
    const RECT caption = groups_->CaptionBar().GetRect();
    layout_.headingCorner.SetRectCoords(caption.left, caption.bottom, caption.left + rows_.GetRecordSelectorWidth(),
                                        caption.bottom + rows_.GetHeaderHeight());
    PlaceScrollBars();

    const int oldSlots = rows_.GetSlotCount();
    const bool rebuilt = LayOutSlots(extraHeight);
    // The events that follow may change anything, and the layouts that they cause keep nothing.
    const ScopedValue keepNoMore(layout_.keepRows, false);
    verticalBar_->SetPageSize(rows_.GetSlotCount() - (settings_.GetAllowAddNew() ? 2 : 1));
    PlaceBands();

    if (!source_.initialized || !refetch) {
        if (!settings_.IsUserMode()) ShowSampleRows();
    } else if (rebuilt) {
        FillNewSlots(oldSlots);
    }

    if (!selBookmarks_->IsEmpty()) UpdateSelectedRowMarks(false);
    UpdateHeadingFiller();
    RepositionEditor();
    UpdateGridWindow();
}

// False when the slots that there are could stay, with their rows.
bool CQVGridEngine::LayOutSlots(std::optional<int> extraHeight) {
    const int extra = extraHeight.value_or(rows_.GetExtraHeight());
    const int pitch = rows_.GetLevels() * extra + rows_.GetRowHeight();
    const RECT corner = layout_.headingCorner.GetRect();
    const int top = corner.bottom;
    const int bottom = horizontalBar_->GetRect().top;
    const int visibleRows = pitch > 0 ? std::max((bottom - top) / pitch + 1, 0) : 0;
    const int slots = std::max(visibleRows, kFewestSlots);

    const bool sameSlots =
        slots == rows_.GetSlotCount() && rows_.GetSlotRect(0) == RECT{corner.left, top, corner.right, top + pitch};
    if (layout_.keepRows && !extraHeight && sameSlots && slots > kFewestSlots && settings_.IsUserMode() &&
        groups_->GetGroupCount() > 0) {
        rows_.SetRowsAreaHeight(bottom);
        return false;
    }
    rows_.RebuildSlots(slots, visibleRows, extra, top, bottom);
    groups_->CreateRowCells();
    return true;
}

void CQVGridEngine::PlaceBands() {
    const RECT control = settings_.GetControlRect();
    const RECT corner = layout_.headingCorner.GetRect();
    const int left = control.left + rows_.GetRecordSelectorWidth() + 1;
    const int right = verticalBar_->GetRect().left;
    const int bottom = horizontalBar_->GetRect().top;

    layout_.headingBand = {left, corner.top + 1, right, corner.bottom};
    layout_.dataBand = {left, corner.bottom + 1, right, bottom};
    settings_.SetGridRect(Union(layout_.headingBand, layout_.dataBand));
    layout_.scrollBarCorner.SetRectCoords(right + 1, bottom, control.right - 1, control.bottom - 1);
}

// Every unbound row costs the host an event, so a grid that grows or shrinks by one row keeps the rows that it has.
void CQVGridEngine::FillNewSlots(int oldSlots) {
    const int last = rows_.GetSlotCount() - 1;
    const int growth = source_.unbound && oldSlots > kFewestSlots ? rows_.GetSlotCount() - oldSlots : 0;
    if (growth == -1) return;
    if (growth == 1 && !rows_.IsPastLastRow(last)) return RefetchSlot(last);
    FetchVisibleRows();
}

void CQVGridEngine::ShowSampleRows() {
    if (groups_->GetGroupCount() == 0) return;
    if (CQVColumn* column = groups_->GetColumnAt({0, 0})) {
        column->GetSlotCell(0).SetText("This is an even line");
        column->GetSlotCell(1).SetText("This is an odd line");
    }
    const bool adding = settings_.GetAllowAddNew();
    rows_.SetRowCount(adding ? 1 : 2, false);
    rows_.ShowCurrentRowMarker(true);
    rows_.GetSlotArea(1)->SetFrameIndex(adding ? kAddNewMarker : kNoMarker);
}

void CQVGridEngine::UpdateHeadingFiller() {
    const RECT grid = settings_.GetGridRect();
    const CQVGroup* last = groups_->GetGroupAt(groups_->GetGroupCount() - 1);
    layout_.headingFiller.SetRectCoords(last ? last->GetRect().right + 1 : grid.left, grid.top - 1, grid.right - 1,
                                        grid.bottom - 1);
}

void CQVGridEngine::OffsetLayout(POINT newOrigin, POINT oldOrigin) {
    if (!settings_.IsUserMode() || newOrigin == oldOrigin) return;
    const int dx = newOrigin.x - oldOrigin.x;
    const int dy = newOrigin.y - oldOrigin.y;
    rows_.OffsetSlots(dx, dy);
    for (const auto& group : groups_->Entries().Shown()) {
        group->SetRect(Offset(group->GetRect(), dx, dy));
        for (const auto& column : group->Columns().Shown()) column->OffsetBy(dx, dy);
    }
}

void CQVGridEngine::ResetGroups(int count) {
    groups_->RemoveAllGroups(false);
    groups_->CreateGroups(count);
}

void CQVGridEngine::OnLayoutChanged(bool clearSelection) {
    if (!source_.rebinding && settings_.IsLayoutDirty() && !settings_.IsLayoutSuspended()) {
        settings_.SetLayoutDirty(false);
        RebindColumns(clearSelection);
    }
    for (int slot = 0; slot < rows_.GetSlotCount(); ++slot) rows_.GetSlotArea(slot)->SetInverted(false);
    UpdateSelectedRowMarks(true);
    if (groups_->GetHorzScrollPos() > groups_->GetHorzScrollMax()) HScroll(SB_LINELEFT);
}

}  // namespace lattix
