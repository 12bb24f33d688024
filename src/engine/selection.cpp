// The two selections, of groups and columns and of rows. Starting one ends the other.
#include <algorithm>

#include "data/cursor_calls.h"
#include "engine/grid_engine.h"
#include "engine/sel_bookmarks.h"
#include "model/groups.h"
#include "platform/desktop.h"

namespace lattix {
namespace {

// Asking for the key's state costs far more than selecting a row.
constexpr int kRowsBetweenEscapeTests = 64;

bool ReplacesSelection(SelectionType type, UINT keys) {
    return type == SelectionType::SingleSelect || (type == SelectionType::MultiSelectRange && !(keys & MK_CONTROL));
}

bool ExtendsSelection(SelectionType type, UINT keys) {
    return type == SelectionType::MultiSelectRange && (keys & MK_SHIFT);
}

void MarkGroup(CQVGroup& group, bool selected) {
    group.SetSelected(selected);
    group.Invalidate();
}

void MarkColumn(CQVGroups& groups, CellPosition cell, bool selected) {
    groups.SetColumnHighlight(cell, selected);
    groups.GetColumnAt(cell)->InvalidateColumn();
}

}  // namespace

void CQVGridEngine::SetSelectTypeCol(SelectionType type) {
    ClearColumnSelection(true);
    options_.selectTypeCol = type;
}

void CQVGridEngine::SetSelectTypeRow(SelectionType type) {
    ClearRowSelection(true);
    options_.selectTypeRow = type;
}

void CQVGridEngine::ClearSelection(bool update) {
    selBookmarks_->IsEmpty() ? ClearColumnSelection(false) : ClearRowSelection(false);
    if (update) UpdateGridWindow();
}

void CQVGridEngine::ClearColumnSelection(bool update) {
    const int deselected = groups_->DeselectGroupsAndColumns();
    groups_->HideSwapButtons();
    selection_.columnAnchor = kNoCell;
    if (update && deselected == 1) UpdateGridWindow();
}

void CQVGridEngine::ClearRowSelection(bool update) {
    const int unmarked = rows_.ClearSlotHighlights();
    // The cells of a selected column look the same as those of a selected row.
    if (unmarked > 0) groups_->ClearRowHighlights();
    selBookmarks_->RemoveAll();
    selection_.rowAnchor = -1;
    if (update && unmarked == 1) UpdateGridWindow();
}

bool CQVGridEngine::BeginHeadingClick(CellPosition heading, UINT keys) {
    if (!selBookmarks_->IsEmpty() && options_.selectTypeCol != SelectionType::None) {
        ClearRowSelection(true);
        return true;
    }
    if (!ReplacesSelection(options_.selectTypeCol, keys)) return true;

    const bool groupSelected = groups_->GetGroupAt(heading.group)->IsSelected();
    const bool selected = heading.HasColumn() ? groups_->GetColumnAt(heading)->IsSelected() : groupSelected;
    if (!selected || options_.selectTypeRow == SelectionType::MultiSelectRange) {
        const CellPosition anchor = selection_.columnAnchor;
        ClearColumnSelection(false);
        if (keys & MK_SHIFT) selection_.columnAnchor = anchor;
        return true;
    }
    if (!heading.HasColumn() || !groupSelected) return false;
    ClearColumnSelection(true);
    return true;
}

void CQVGridEngine::SelectGroup(int position, UINT keys) {
    if (!groups_->GetGroupAt(position) || !BeginHeadingClick({.group = position}, keys)) return;
    CQVGroup* group = groups_->GetGroupAt(position);
    if (!group) return;

    const bool useGroups = settings_.GetUseGroups();
    const bool swappable =
        useGroups ? options_.allowGroupSwapping : options_.allowColumnSwapping != Relocate::NotAllowed;
    groups_->HideSwapButtons();
    if (!group->IsSelected() && swappable && groups_->GetGroupCount() > 1) {
        groups_->ShowSwapButtonAt(position, true);
        const CQVColumn* column = useGroups ? nullptr : group->GetColumnAt(0);
        column ? column->InvalidateHeading() : group->InvalidateCaption();
    }

    CellPosition& anchor = selection_.columnAnchor;
    if (ExtendsSelection(options_.selectTypeCol, keys) && anchor.HasGroup() && !anchor.HasColumn()) {
        SelectGroupRange(position);
    } else if (options_.selectTypeCol != SelectionType::None) {
        MarkGroup(*group, !group->IsSelected());
        anchor = group->IsSelected() ? CellPosition{.group = position} : kNoCell;
    }
}

void CQVGridEngine::SelectColumn(CellPosition cell, UINT keys) {
    if (!groups_->HasCell(cell) || !BeginHeadingClick(cell, keys)) return;
    CQVColumn* column = groups_->GetColumnAt(cell);
    if (!column) return;

    const int swapCandidates = options_.allowColumnSwapping == Relocate::Anywhere
                                   ? groups_->GetColumnCount()
                                   : groups_->GetGroupAt(cell.group)->GetColumnCount();
    groups_->HideSwapButtons();
    if (!column->IsSelected() && options_.allowColumnSwapping != Relocate::NotAllowed && swapCandidates > 1) {
        column->ShowSwapButton(true);
        column->InvalidateHeading();
    }

    CellPosition& anchor = selection_.columnAnchor;
    if (ExtendsSelection(options_.selectTypeCol, keys) && groups_->HasCell(anchor)) {
        SelectColumnRange(cell);
    } else if (options_.selectTypeCol != SelectionType::None) {
        MarkColumn(*groups_, cell, !column->IsSelected());
        anchor = column->IsSelected() ? cell : kNoCell;
    }
}

// Scrolling past frozen groups changes the order on screen, so beside a splitter a range counts in storage order.
void CQVGridEngine::SelectGroupRange(int position) {
    const bool byIndex = groups_->GetSplitterPos() != 0 && groups_->GetSplitterVisible();
    const auto [first, last] = std::minmax(selection_.columnAnchor.group, position);
    for (int number = first; number <= last; ++number) {
        CQVGroup* group = byIndex ? groups_->Entries().AtIndex(number) : groups_->GetGroupAt(number);
        if (group && !group->IsSelected()) MarkGroup(*group, true);
    }
}

void CQVGridEngine::SelectColumnRange(CellPosition column) {
    const auto [first, last] =
        std::minmax({groups_->GetFlatColumnPosition(selection_.columnAnchor), groups_->GetFlatColumnPosition(column)});
    for (int number = first; number <= last; ++number) {
        const CellPosition cell = groups_->FlatPositionToColumn(number);
        if (!groups_->GetColumnAt(cell)->IsSelected()) MarkColumn(*groups_, cell, true);
    }
}

void CQVGridEngine::SetHeadingSelected(CellPosition heading, bool selected) {
    if (!heading.HasGroup()) return;
    if (selected) return heading.HasColumn() ? SelectColumn(heading, 0) : SelectGroup(heading.group, 0);
    groups_->HideSwapButtons();
    heading.HasColumn() ? MarkColumn(*groups_, heading, false) : MarkGroup(*groups_->GetGroupAt(heading.group), false);
}

bool CQVGridEngine::CanSelectRows() {
    if (options_.selectTypeRow == SelectionType::SingleSelect) selBookmarks_->RemoveAll();
    return options_.selectTypeRow != SelectionType::None;
}

bool CQVGridEngine::CellsSelectRows() const {
    return !settings_.GetAllowUpdate() && (!source_.update || options_.selectByCell);
}

void CQVGridEngine::UpdateSelectedRowMarks(bool update) {
    for (int slot = 0; slot < rows_.GetSlotCount(); ++slot) {
        // A row that is being added is counted already, and no add-new row follows it yet.
        const bool holdsRow = !rows_.IsPastLastRow(rowEdit_.adding ? slot + 1 : slot);
        const bool selected = holdsRow && selBookmarks_->Contains(rows_.GetSlotBookmark(slot));
        CQVPictureArea& selector = *rows_.GetSlotArea(slot);
        const bool changed = selected != selector.IsInverted();
        // Cells that were made anew have lost the look that the selector kept.
        if (selected || changed) groups_->SetRowHighlight(slot, selected);
        if (!changed) continue;
        selector.SetInverted(selected);
        rows_.InvalidateSlotSelector(slot);
        if (update) groups_->InvalidateRow(slot);
    }
}

void CQVGridEngine::RemoveEmptySelBookmark() {
    selBookmarks_->RemoveBookmark({});
}

void CQVGridEngine::AddCurrentRowToSelection() {
    if (!source_.attached) return;
    selBookmarks_->AddBookmark(BookmarkOf(source_.attached));
    UpdateSelectedRowMarks(true);
    UpdateGridWindow();
}

void CQVGridEngine::SelectCurrentRow(UINT keys) {
    if (!source_.attached) return;
    const Bookmark current = rowEdit_.adding ? Bookmark() : BookmarkOf(source_.attached);
    const SelectionType type = options_.selectTypeRow;
    if (type == SelectionType::None) return UpdateSelectedRowMarks(true);

    if (selBookmarks_->IsEmpty()) {
        ClearColumnSelection(true);
    } else if (ReplacesSelection(type, keys)) {
        if (type == SelectionType::SingleSelect && selBookmarks_->Contains(current)) return;
        const int anchor = selection_.rowAnchor;
        ClearRowSelection(false);
        if (keys & MK_SHIFT) selection_.rowAnchor = anchor;
    }

    if (ExtendsSelection(type, keys) && selection_.rowAnchor >= 0) {
        SelectRowRange(rows_.GetCurrentRow());
    } else if (selBookmarks_->Contains(current)) {
        selBookmarks_->RemoveBookmark(current);
        selection_.rowAnchor = -1;
    } else {
        selBookmarks_->AddBookmark(current);
        selection_.rowAnchor = rows_.GetCurrentRow();
    }
    UpdateSelectedRowMarks(true);
}

void CQVGridEngine::SelectRowRange(int row) {
    const auto [first, last] = std::minmax({selection_.rowAnchor, row});
    const int top = rows_.GetFirstRow();
    if (!rows_.HasSlot(first - top) || !rows_.HasSlot(last - top)) return SelectRowsThroughCursor(first, last);
    for (int slot = first - top; slot <= last - top && !rows_.IsPastLastRow(slot); ++slot) {
        selBookmarks_->AddBookmark(rows_.GetSlotBookmark(slot));
    }
}

void CQVGridEngine::SelectRowsThroughCursor(int first, int last) {
    const ComPtr<ICursorScroll> cursor = source_.fetch;
    if (!cursor) return;
    const desktop::WaitCursor waitCursor;
    SaveFetchPosition(0);
    MoveWorkingCursor(first - rows_.GetFirstRow() + 1);
    for (int row = first; row <= last && cursor == source_.fetch; ++row) {
        const Bookmark bookmark = BookmarkOf(cursor);
        if (bookmark.IsEmpty() || bookmark == AsBookmark(StandardBookmark::End)) break;
        selBookmarks_->AddBookmark(bookmark);
        if ((row - first) % kRowsBetweenEscapeTests == 0 && desktop::IsKeyDownNow(VK_ESCAPE)) break;
        if (row == last || !MoveCursorRelative(cursor, 1)) break;
    }
    if (cursor == source_.fetch) RestoreFetchPosition();
}

void CQVGridEngine::StepCurrentRow(Direction direction) {
    const int step = direction == Direction::Forward ? 1 : -1;
    const int target = rows_.GetCurrentRow() + step;
    if (step < 0 ? target < 0 : target >= rows_.GetRowCount()) return;
    if (options_.selectTypeRow == SelectionType::SingleSelect) ClearRowSelection(true);
    MoveCurrentRowBy(step);
}

void CQVGridEngine::DragSelectRows(int y) {
    const RECT band = layout_.dataBand;
    const int lastSlot = rows_.GetSlotCount() - 1;
    const SlotHit hit = rows_.HitTestRowY(y);
    const int slot = hit ? hit.slot : y > band.top ? lastSlot : 0;
    const int target = rows_.IsPastLastRow(slot + 1) ? rows_.GetRowCount() - 1 : rows_.GetFirstRow() + slot;
    const int distance = target - rows_.GetCurrentRow();

    // Entering the partly hidden last slot would scroll, which is the auto-repeat's business.
    const bool wouldScroll = distance == 1 && rows_.GetCurrentSlot() == lastSlot - 1;
    if (distance != 0 && !wouldScroll) MoveCurrentRowBy(distance);
    if (options_.selectTypeRow == SelectionType::SingleSelect && slot != lastSlot) SelectCurrentRow(0);

    const bool above = y < band.top - 1;
    mouse_.autoRepeat = mouse_.tracking && (above || y > band.bottom);
    if (mouse_.autoRepeat) OnAutoRepeat(above ? Direction::Back : Direction::Forward);
}

}  // namespace lattix
