// What the engine does when a host changes a Column or a Group.
#include "engine/grid_engine.h"
#include "engine/grid_scroll_bar.h"
#include "model/groups.h"

namespace lattix {

CellPosition CQVGridEngine::HeadingOf(const CQVColumn& column) const {
    const CellPosition cell = groups_->FindObjectPosition(column);
    return settings_.GetUseGroups() ? cell : CellPosition{.group = cell.group};
}

bool CQVGridEngine::IsColumnNameFree(std::string_view name) {
    return groups_->IsColumnNameFree(name);
}

void CQVGridEngine::OnColumnEditStyleChanged(CQVColumn& column, EditorStyle style) {
    if (&column == CurrentColumn()) SetEditorStyle(style, true);
}

// The level decides the column's position, so the current cell is found again by its column.
void CQVGridEngine::ChangeColumnLevel(CQVColumn& column, int level) {
    const CellPosition cell = groups_->FindObjectPosition(column);
    CQVGroup* group = groups_->GetGroupAt(cell.group);
    if (!group) return;
    const CQVColumn* current = CurrentColumn();
    group->SetColumnLevel(cell.column, level);
    if (current) currentCell_ = groups_->FindObjectPosition(*current);
    group->Invalidate();
    RepositionEditor();
}

int CQVGridEngine::GetColumnGroup(CQVColumn& column) {
    return settings_.GetUseGroups() ? groups_->FindObjectPosition(column).group : -1;
}

void CQVGridEngine::SetColumnGroup(CQVColumn& column, int groupIndex) {
    const CellPosition cell = HeadingOf(column);
    const int target = groups_->IndexToPosition(groupIndex);
    if (cell.HasColumn() && target >= 0 && target != cell.group) MoveColumnTo(cell, {target, 0});
}

int CQVGridEngine::GetColumnPosition(CQVColumn& column) {
    const CellPosition heading = HeadingOf(column);
    return heading.HasColumn() ? groups_->GetFlatColumnPosition(heading) : heading.group;
}

void CQVGridEngine::SetColumnPosition(CQVColumn& column, int position) {
    const CellPosition heading = HeadingOf(column);
    const CellPosition target = groups_->FlatPositionToColumn(position);
    if (!heading.HasGroup() || !target.HasColumn()) return;
    heading.HasColumn() ? MoveColumnTo(heading, target) : MoveGroupTo(heading.group, target.group);
}

int CQVGridEngine::GetGroupPosition(CQVGroup& group) {
    return groups_->FindObjectPosition(group);
}

void CQVGridEngine::SetGroupPosition(CQVGroup& group, int position) {
    const int from = groups_->FindObjectPosition(group);
    if (from >= 0 && groups_->GetGroupAt(position)) MoveGroupTo(from, position);
}

void CQVGridEngine::SetColumnSelected(CQVColumn& column, bool selected) {
    SetHeadingSelected(HeadingOf(column), selected);
}

void CQVGridEngine::SetGroupSelected(CQVGroup& group, bool selected) {
    SetHeadingSelected({.group = groups_->FindObjectPosition(group)}, selected);
}

void CQVGridEngine::SetColumnVisible(CQVColumn& column, bool visible) {
    SetHeadingVisible(HeadingOf(column), visible);
}

void CQVGridEngine::SetGroupVisible(CQVGroup& group, bool visible) {
    SetHeadingVisible({.group = groups_->FindObjectPosition(group)}, visible);
}

void CQVGridEngine::SetHeadingVisible(CellPosition heading, bool visible) {
    const int oldPosition = groups_->GetHorzScrollPos();
    const bool wasScrollable = groups_->IsHorzScrollNeeded();
    heading.HasColumn() ? groups_->SetColumnVisible(heading, visible)
                        : groups_->SetGroupVisible(heading.group, visible);

    // A group that is shown at the far left arrives scrolled out, and hiding the last one in view leaves nothing there.
    const int position = groups_->GetHorzScrollPos();
    horizontalBar_->SetPos(position);
    if ((!wasScrollable && position == oldPosition + 1) || position > groups_->GetHorzScrollMax()) HScroll(SB_LINELEFT);
    horizontalBar_->SetMax(groups_->GetHorzScrollMax());
    horizontalBar_->SetPageSize(groups_->CountGroupsInView());

    RepositionEditor();
    UpdateHeadingFiller();
    InvalidateGridRect(settings_.GetGridRect());
}

void CQVGridEngine::OnColumnWidthChanged(CQVColumn& column) {
    OnHeadingWidthChanged(HeadingOf(column));
}

void CQVGridEngine::OnGroupWidthChanged(CQVGroup& group) {
    OnHeadingWidthChanged({.group = groups_->FindObjectPosition(group)});
}

void CQVGridEngine::OnHeadingWidthChanged(CellPosition heading) {
    heading.HasColumn() ? groups_->OnColumnWidthChanged(heading) : groups_->OnGroupWidthChanged(heading.group);
    RepositionEditor();
    UpdateHeadingFiller();
    ClampSplitterPos();
    // The host may go on to scroll before the grid is next painted.
    horizontalBar_->SetPageSize(groups_->CountGroupsInView());
    InvalidateGridRect(settings_.GetGridRect());
}

}  // namespace lattix
