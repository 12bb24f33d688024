// The marks that groups and columns carry: selection, swap buttons, edits and style sets.
#include "model/groups.h"

namespace lattix {

int CQVGroups::DeselectGroupsAndColumns() {
    int deselected = 0;
    for (const auto& group : groups_.Shown()) {
        group->SetCaptionSelected(false);
        deselected += group->DeselectColumns();
    }
    return deselected;
}

// A caption is selected along with the last of its columns, and no longer once one of them is not.
void CQVGroups::SetColumnHighlight(CellPosition cell, bool highlighted) {
    CQVColumn* column = GetColumnAt(cell);
    if (!column) return;
    column->SetSelectedDisplay(highlighted);
    CQVGroup& group = *GetGroupAt(cell.group);
    const bool all = !group.Columns().FindLast([](const CQVColumn& other) { return !other.IsSelected(); });
    if (all != group.IsSelected()) group.SetCaptionSelected(highlighted);
}

void CQVGroups::SaveHighlight() {
    for (const auto& group : groups_.Shown()) group->SetSavedSelected(group->IsSelected());
    ForEachColumn([](CQVColumn& column) { column.SetSavedSelected(column.IsSelected()); });
}

void CQVGroups::RestoreHighlight() {
    for (const auto& group : groups_.Shown()) group->SetCaptionSelected(group->GetSavedSelected());
    ForEachColumn([](CQVColumn& column) {
        if (column.IsSelected() == column.GetSavedSelected()) return;
        column.SetSelectedDisplay(column.GetSavedSelected());
        column.InvalidateColumn();
    });
}

void CQVGroups::SetRowHighlight(int slot, bool highlighted) {
    for (const auto& group : groups_.Shown()) group->SetRowHighlight(slot, highlighted);
}

int CQVGroups::ClearRowHighlights() {
    const CQVGroup* first = GetGroupAt(FlatPositionToColumn(0).group);
    int cleared = 0;
    for (int slot = 0; first && slot < Rows().GetSlotCount(); ++slot) {
        if (!first->IsRowHighlighted(slot)) continue;
        SetRowHighlight(slot, false);
        InvalidateRow(slot);
        ++cleared;
    }
    return cleared;
}

void CQVGroups::HideSwapButtons() {
    for (const auto& group : groups_.Shown()) {
        if (group->IsSwapButtonVisible()) group->InvalidateCaption();
        group->ShowSwapButton(false);
    }
    ForEachColumn([](CQVColumn& column) {
        if (column.IsSwapButtonVisible()) column.InvalidateHeading();
        column.ShowSwapButton(false);
    });
}

void CQVGroups::ShowSwapButtonAt(int position, bool show) {
    CQVGroup* group = GetGroupAt(position);
    if (!group) return;
    CQVColumn* column = SoleColumnOf(*group);
    column ? column->ShowSwapButton(show) : group->ShowSwapButton(show);
}

void CQVGroups::SetSwapButtonPressedAt(int position, bool pressed) {
    CQVGroup* group = GetGroupAt(position);
    if (!group) return;
    CQVColumn* column = SoleColumnOf(*group);
    column ? column->SetSwapButtonPressed(pressed) : group->SetSwapButtonPressed(pressed);
}

// Outside groups mode a column is swapped as its whole entry, so its button counts as the entry's own.
std::optional<CellPosition> CQVGroups::FindSwapButtonOwner() const {
    for (int position = 0; position < GetGroupCount(); ++position) {
        const CQVGroup& group = *GetGroupAt(position);
        const auto column = group.Columns().FindLast([](const CQVColumn& each) { return each.IsSwapButtonVisible(); });
        if (column || group.IsSwapButtonVisible())
            return CellPosition{position, UsesGroups() ? column.value_or(-1) : -1};
    }
    return std::nullopt;
}

void CQVGroups::ScrollRowCells(int direction) {
    ForEachColumn([direction](CQVColumn& column) { column.ScrollCellContents(direction); });
}

void CQVGroups::ClearSlotTexts(int slot) {
    ForEachColumn([slot](CQVColumn& column) { column.ClearSlotTexts(slot); });
}

void CQVGroups::InvalidateRow(int slot) const {
    for (const auto& group : groups_.Shown()) group->InvalidateRow(slot);
}

void CQVGroups::ClearActiveCellMarks() {
    ForEachColumn([](CQVColumn& column) { column.SetContainsActiveCell(false); });
}

void CQVGroups::ClearColumnEdits() {
    ForEachColumn([](CQVColumn& column) { column.SetCellChanged(false); });
}

void CQVGroups::UndoColumnEdits(int slot) {
    ForEachColumn([slot](CQVColumn& column) {
        if (!column.IsCellChanged()) return;
        column.SetCellChanged(false);
        if (slot < 0) return;
        column.GetSlotCell(slot).SetText(column.GetOldValueText());
        column.FormatCellText(slot);
        column.InvalidateCell(slot);
    });
}

int CQVGroups::CountChangedColumns() const {
    return CountColumnsIf([](const CQVColumn& column) { return column.IsCellChanged(); });
}

int CQVGroups::CountUnflaggedEdits() const {
    return CountColumnsIf([](const CQVColumn& column) {
        return !column.IsCellChanged() && column.GetRowValueText() != column.GetOldValueText();
    });
}

void CQVGroups::ClearRowCellStyleSets(int from, int to) {
    if (!Settings().GetCellStyleSetsUsed()) return;
    ForEachColumn([&](CQVColumn& column) {
        for (int slot = from; slot < to; ++slot) column.ClearRowCellStyleSet(slot);
    });
}

void CQVGroups::ClearStyleSetReferences() {
    for (const auto& group : groups_.Shown()) {
        group->SetStyleSet({});
        group->SetHeadStyleSet({});
    }
    for (const auto& column : ColumnsInDisplayOrder()) {
        column->SetStyleSet({});
        column->SetHeadStyleSet({});
    }
}

}  // namespace lattix
