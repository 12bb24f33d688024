// Sizing and moving groups, columns, rows and the splitter. The host hears of each change first and may rebuild the
// layout in its handler, so the objects are held across the event and their positions looked up again.
#include <utility>
#include <vector>

#include "common/units.h"
#include "engine/edit_window.h"
#include "engine/grid_engine.h"
#include "engine/grid_scroll_bar.h"
#include "model/groups.h"
#include "platform/scoped_value.h"

namespace lattix {
namespace {

// A column dropped into a shrunk group would otherwise squeeze the widths there below nothing.
void WidenToFitColumns(CQVGroup& group, LayoutHost& host) {
    if (!group.IsInLayout() || !group.GetVisible() || group.GetRect().right >= group.GetMinimumRight()) return;
    // The width is counted in pixels and stored in himetric. With a left edge of 100 and a minimum
    // right edge of 180 the group becomes 80 pixels wide.
    group.SetWidth(QVPixelsToHimetricX(group.GetMinimumRight() - group.GetRect().left));
    host.OnGroupWidthChanged(group);
}

}  // namespace

// A position with a column gives that column's heading, and one without gives the whole group. If
// nothing is there, the rectangle is empty.
RECT CQVGridEngine::HeadingRectOf(CellPosition heading) const {
    if (heading.HasColumn()) {
        const CQVColumn* column = groups_->GetColumnAt(heading);
        return column ? column->GetHeadingRect() : RECT{};
    }
    const CQVGroup* group = groups_->GetGroupAt(heading.group);
    return group ? group->GetRect() : RECT{};
}

// The margin keeps the result inside the last group, so a drop beyond it counts as a drop on it.
// With a right edge of 300 and margin 1, x = 500 becomes 299, provided that the data band reaches
// that far.
int CQVGridEngine::LimitToGroups(int x, int margin) const {
    x = Limit(x, layout_.dataBand.left, layout_.dataBand.right);
    const CQVGroup* last = groups_->GetGroupAt(groups_->GetGroupCount() - 1);
    return last ? std::min<int>(x, last->GetRect().right - margin) : x;
}

// The limits are window positions of the edge being dragged, not widths or heights; the methods
// that end a resize subtract the near edge themselves. The target must exist, since its group is
// used without a check.
MouseState::Sizing CQVGridEngine::SizingOf(const MouseZone& zone) const {
    const auto& [target, slot] = zone.place;
    MouseState::Sizing sizing{target, slot};
    if (target.HasColumn()) {
        sizing.lowest = HeadingRectOf(target).left + kMinColumnWidth;
        sizing.highest = groups_->GetGroupAt(target.group)->GetColumnMaximumRight(target.column);
    } else if (target.HasGroup()) {
        sizing.lowest = groups_->GetGroupAt(target.group)->GetMinimumRight();
        sizing.highest = layout_.dataBand.right;
    } else {
        sizing.lowest = rows_.GetSlotRect(slot).top + rows_.GetRowHeight();
        sizing.highest = layout_.dataBand.bottom;
    }
    return sizing;
}

// The proposed width is stored before the event and read back after it, so the handler can replace
// it. Say the left edge is 100 and the limits are 140 and 400: a drag to 500 proposes 300, and a
// handler that answers 20 gets 40. Without UseGroups the event is the one for columns, with the
// group's index as the column's.
Answer CQVGridEngine::EndGroupResize(const MouseState::Sizing& sizing, int x) {
    const ComPtr<CQVGroup> group = groups_->GetGroupAt(sizing.target.group);
    if (!group) return Answer::Cancel;
    const int left = group->GetRect().left;
    const int index = groups_->PositionToIndex(sizing.target.group);
    groups_->SetResizeWidth(Limit(x, sizing.lowest, sizing.highest) - left);
    const Answer answer = settings_.GetUseGroups() ? control_.FireGrpResize(index) : control_.FireColResize(index);
    // The held reference lets the group be asked whether it is still in the layout after the
    // handler has run.
    if (answer == Answer::Cancel || !group->IsInLayout()) return Answer::Cancel;

    // Both limits are taken relative to the old left edge, which makes them widths. They stay
    // usable if the handler has moved the group.
    const int change =
        Limit(groups_->GetResizeWidth(), sizing.lowest - left, sizing.highest - left) - Width(group->GetRect());
    // A width that stays the same still answers Proceed, as the host has not refused it.
    // ToggleGroupShrink depends on the difference.
    if (change == 0 || !group->GetVisible()) return Answer::Proceed;
    groups_->ResizeGroupAt(groups_->FindObjectPosition(*group), change);
    UpdateHeadingFiller();
    RepositionEditor();
    ClampSplitterPos();
    // The page size is counted after the new width and the splitter are settled, because both may
    // alter how many groups are in view.
    horizontalBar_->SetPageSize(groups_->CountGroupsInView());

    RECT changed = settings_.GetGridRect();
    changed.left = group->GetRect().left + 1;
    InvalidateGridRect(changed);
    UpdateGridWindow();
    return Answer::Proceed;
}

// The width makes the same round trip through the host as in EndGroupResize, but nothing is
// returned, as no caller needs the answer.
void CQVGridEngine::EndColumnResize(const MouseState::Sizing& sizing, int x) {
    const ComPtr<CQVColumn> column = groups_->GetColumnAt(sizing.target);
    if (!column) return;
    const int left = column->GetHeadingRect().left;
    groups_->SetResizeWidth(Limit(x, sizing.lowest, sizing.highest) - left);
    if (control_.FireColResize(groups_->GetColumnNumber(sizing.target)) == Answer::Cancel) return;

    const CellPosition position = groups_->FindObjectPosition(*column);
    // The group is taken from the column's position after the event, since a handler may have
    // moved the column to another one.
    const ComPtr<CQVGroup> group = groups_->GetGroupAt(position.group);
    const int width = Limit(groups_->GetResizeWidth(), sizing.lowest - left, sizing.highest - left);
    if (!group || !column->GetVisible() || width == Width(column->GetHeadingRect())) return;
    // ResizeColumnTo is given the position of the right edge, so the width is added to the left
    // edge as it is now.
    group->ResizeColumnTo(position.column, column->GetHeadingRect().left + width);
    RepositionEditor();
    ShowEditor(false);
    group->Invalidate();
    UpdateGridWindow();
}

// The distance is shared out among the levels of a row.
void CQVGridEngine::EndRowResize(const MouseState::Sizing& sizing, int y) {
    const int baseHeight = rows_.GetRowHeight();
    const int largestStep = (sizing.highest - sizing.lowest) / rows_.GetLevels();
    // Whole division drops the remainder. With limits from 120, a drag to 151 and two levels, the
    // step is 31 / 2 = 15, and a base height of 20 is proposed as 35.
    const int step = (Limit(y, sizing.lowest, sizing.highest) - sizing.lowest) / rows_.GetLevels();
    rows_.SetResizeHeight(baseHeight + step);
    rows_.SetResizeLineHeight(step);
    if (control_.FireRowResize() == Answer::Cancel) return;

    // The handler may have set another height. It is held between the base height and the largest
    // step with which the levels still fit in the data band, so a row cannot become lower than its
    // base height.
    const int extraHeight = Limit(rows_.GetResizeHeight() - baseHeight, 0, largestStep);
    if (extraHeight == rows_.GetExtraHeight()) return;
    RecalcLayout(extraHeight, true);
    RepositionEditor();
    // The first row is set to itself again, after the layout has taken in the new height.
    rows_.SetFirstRow(rows_.GetFirstRow(), true, true);
    rows_.InvalidateRecordSelectors();
    RECT band = layout_.dataBand;
    // The repaint also takes in the pixel column just left of the band.
    --band.left;
    GridWindow().Invalidate(band, false);
    UpdateGridWindow();
}

// A shrink width of 0 means that the group is not shrunk; any other number is the width to go back
// to. A group 200 wide stores 200 when it shrinks, and the next call asks for its left edge plus
// 200. The group must exist at this position.
void CQVGridEngine::ToggleGroupShrink(int position) {
    const ComPtr<CQVGroup> group = groups_->GetGroupAt(position);
    // The limits are those of a drag on the group's sizer, and the host gets the same event as for
    // one.
    const MouseState::Sizing sizing = SizingOf({MouseZone::Kind::Sizer, {{position}}});
    // The rectangle is copied because the resize below changes the group's own.
    const RECT before = group->GetRect();
    if (group->GetShrinkWidth() == 0) {
        EndGroupResize(sizing, sizing.lowest + kMinColumnWidth);
        group->SetShrinkWidth(Width(before));
    } else if (EndGroupResize(sizing, before.left + group->GetShrinkWidth()) == Answer::Proceed) {
        // The stored width is cleared only when the host lets the group grow, so after a refusal
        // the next call tries again.
        group->SetShrinkWidth(0);
    }
    ClampSplitterPos();
}

// A count that the groups no longer fit is lowered here, never refused: no host asked for it.
void CQVGridEngine::ClampSplitterPos() {
    const int fitting = groups_->LimitToView(groups_->GetSplitterPos());
    if (fitting != groups_->GetSplitterPos()) StoreSplitterPos(fitting);
}

// SplitterPos has its new value while the host handles the event.
void CQVGridEngine::EndSplitterMove(int x) {
    // The margin keeps the whole splitter line inside the last group.
    const std::optional<int> dropped = groups_->GetSplitterDropIndex(LimitToGroups(x, kSplitterLineWidth));
    if (!dropped) return;
    const int before = groups_->GetSplitterPos();
    const int position = groups_->LimitToView(*dropped);
    // A drop that leaves the count as it was fires no event.
    if (position == before) return;

    groups_->SetSplitterPos(position);
    if (control_.FireSplitterMove() == Answer::Cancel) {
        // The handler may have changed the groups before it refused, so the old count is limited
        // once more.
        groups_->SetSplitterPos(groups_->LimitToView(before));
        return;
    }
    // The position is read back instead of using the local one, as the handler may have set
    // another.
    horizontalBar_->SetPageSize(groups_->GetSplitterPos());
    InvalidateGridRect(settings_.GetGridRect());
    UpdateGridWindow();
}

void CQVGridEngine::EndGroupMove(int position, int x) {
    const ComPtr<CQVGroup> group = groups_->GetGroupAt(position);
    // The height is fixed at the top of the heading band, so only the horizontal place of the drop
    // decides the target.
    const std::optional<int> target = groups_->HitTestGroup({LimitToGroups(x, 1), layout_.headingBand.top});
    if (!group || !target || target == position) return;

    const bool useGroups = settings_.GetUseGroups();
    // The events name the moved group by its index but the target by its position.
    const int index = groups_->PositionToIndex(position);
    const Answer answer = useGroups ? control_.FireGrpMove(index, *target) : control_.FireColMove(index, *target);
    // The handler may have removed the moved group or left fewer groups than the target needs.
    if (answer == Answer::Cancel || !group->IsInLayout() || !groups_->Entries().Has(*target)) return;
    MoveGroupTo(groups_->FindObjectPosition(*group), *target);
    control_.FireAfterPosChanged(useGroups ? WhatChanged::GrpMoved : WhatChanged::ColMoved, index);
}

void CQVGridEngine::MoveGroupTo(int group, int target) {
    if (group == target || !groups_->Entries().Has(group) || !groups_->Entries().Has(target)) return;
    // The strips are measured before the move, while both headings are still in their old places.
    // If MoveGroup returns true, the whole grid is repainted instead.
    RECT changed = Union(StripBelow(rows_, HeadingRectOf({group})), StripBelow(rows_, HeadingRectOf({target})));
    Rearrange([&] {
        if (groups_->MoveGroup(group, target)) changed = settings_.GetGridRect();
    });
    UpdateHeadingFiller();
    InvalidateGridRect(changed);
}

// The column's own group is tried first, its headings before its empty levels. Other groups are
// tried only when columns may be moved anywhere. DropColumnOnHeading and DropColumnOnLevel fire
// the events.
void CQVGridEngine::EndColumnMove(CellPosition source, POINT point) {
    if (!groups_->HasCell(source)) return;
    const RECT& band = layout_.headingBand;
    // The height is kept below the group headers and within the band. With a band from 0 to 60 and
    // group headers 20 high, y stays between 20 and 59, so a drop on a group header counts for the
    // line of headings under it.
    point = {LimitToGroups(point.x, 1), Limit(point.y, band.top + rows_.GetGroupHeaderHeight(), band.bottom - 1)};

    const CQVGroup& ownGroup = *groups_->GetGroupAt(source.group);
    if (const auto column = ownGroup.HitTestColumnHeading(point))
        return DropColumnOnHeading(source, {source.group, *column});
    if (const auto level = ownGroup.HitTestHeadingLevel(point)) return DropColumnOnLevel(source, source.group, *level);
    if (options_.allowColumnMoving != Relocate::Anywhere) return;
    if (const auto heading = groups_->HitTestColumnHeading(point)) return DropColumnOnHeading(source, *heading);
    if (const auto line = groups_->HitTestHeadingLevel(point)) DropColumnOnLevel(source, line->group, line->level);
}

void CQVGridEngine::DropColumnOnHeading(CellPosition source, CellPosition target) {
    if (source == target) return;
    const ComPtr<CQVColumn> column = groups_->GetColumnAt(source);
    const int index = groups_->GetColumnNumber(source);
    // A column that comes from an earlier group leaves a gap before the target, which moves
    // everything after it down by one. A target at flat position 3 is then announced as 2.
    const int newPosition = groups_->GetFlatColumnPosition(target) - (source.group < target.group ? 1 : 0);
    if (control_.FireColMove(index, newPosition) == Answer::Cancel) return;

    source = groups_->FindObjectPosition(*column);
    // The column is looked up again, but the target stays the position that the user chose and
    // needs only to exist still.
    if (!source.HasColumn() || !groups_->HasCell(target)) return;
    const ComPtr<CQVGroup> group = groups_->GetGroupAt(target.group);
    MoveColumnTo(source, target);
    WidenToFitColumns(*group, *this);
    // A column that stays in its group is reported by its old number, and one that joins another
    // group by the place where it landed.
    control_.FireAfterPosChanged(WhatChanged::ColMoved,
                                 source.group == target.group ? index : groups_->GetFlatColumnPosition(target));
}

// On a line of headings that has none at that place.
void CQVGridEngine::DropColumnOnLevel(CellPosition source, int targetGroup, int level) {
    const ComPtr<CQVColumn> column = groups_->GetColumnAt(source);
    const ComPtr<CQVGroup> group = groups_->GetGroupAt(targetGroup);
    const int index = groups_->GetColumnNumber(source);
    const int above = group->CountColumnsAboveLevel(level);
    const bool comesFromBefore = source.group == targetGroup ? source.column < above : source.group < targetGroup;
    // The place is counted from the columns in earlier groups plus those above the level. With 3
    // before the group, 2 above the level and a column from an earlier group, it is 3 + 2 - 1 = 4.
    const int newPosition = groups_->CountColumnsBefore(targetGroup) + above + (group->GetColumnCount() == 0 ? 1 : 0) -
                            (comesFromBefore ? 1 : 0);
    if (control_.FireColMove(index, newPosition) == Answer::Cancel) return;

    source = groups_->FindObjectPosition(*column);
    targetGroup = groups_->FindObjectPosition(*group);
    // The handler may have removed the column or the group, or lowered the number of levels.
    if (!source.HasColumn() || targetGroup < 0 || level >= rows_.GetLevels()) return;
    // The column first joins the group at its front, which also works for an empty group, and gets
    // its level afterwards. Its position is looked up in between, as the first step may change it.
    if (source.group != targetGroup) MoveColumnTo(source, {targetGroup, 0});
    Rearrange([&] { group->SetColumnLevel(group->Columns().PositionOf(column.Get()), level); });
    WidenToFitColumns(*group, *this);
    group->Invalidate();
    control_.FireAfterPosChanged(WhatChanged::ColMoved,
                                 source.group == targetGroup ? index : groups_->CountColumnsBefore(targetGroup));
}

void CQVGridEngine::MoveColumnTo(CellPosition column, CellPosition target) {
    const ComPtr<CQVGroup> from = groups_->GetGroupAt(column.group);
    const ComPtr<CQVGroup> to = groups_->GetGroupAt(target.group);
    // The target's column is not checked, because position 0 of an empty group is a valid place to
    // insert.
    if (column == target || !groups_->HasCell(column) || !to) return;
    Rearrange([&] {
        if (from == to) return from->MoveColumn(column.column, target.column);
        // The detached column object goes straight into the other group, so it remains the same
        // object and pointers held by the callers stay good.
        to->InsertColumnObject(target.column, from->DetachColumn(from->PositionToIndex(column.column)));
    });
    from->Invalidate();
    to->Invalidate();
}

// A column that joins another group has all columns bound anew, which forgets the current cell and its editor. The
// editor comes back with what the user had typed into it and not yet handed to the cell, and with the caret where the
// user left it.
void CQVGridEngine::Rearrange(const std::function<void()>& change) {
    // What the rebuild may destroy is saved before the change: the column object, the editor's
    // text, focus and caret, and the text that the cell showed.
    const ComPtr<CQVColumn> current = CurrentColumn();
    const bool hadEditor = editor_->Exists();
    const bool editorHadKeys = hadEditor && editor_->HasFocus();
    const std::string typed = hadEditor ? editor_->Text() : std::string();
    const TextRange caret = hadEditor ? editor_->Selection() : TextRange();
    const int slot = rows_.GetCurrentSlot();
    const std::string shown = current && slot >= 0 ? current->GetSlotCell(slot).GetText() : std::string();
    const bool kept = KeepRowEdit(change);
    if (current) {
        // The current cell follows the column object, not its old position. If the column has left
        // the layout, there is no current cell any more.
        currentCell_ = groups_->FindObjectPosition(*current);
        if (!currentCell_.HasColumn()) return ForgetCurrentCell();
        MarkActiveCell(currentCell_);
        if (hadEditor && !editor_->Exists()) {
            CreateEditor();
            // The typed text returns only when the row's edit was kept and this column is still
            // marked as changed. Otherwise the new editor keeps the text that it was made with.
            if (kept && current->IsCellChanged()) RefillEditor(*current, typed, {slot, shown});
            // The caret's offsets belong to the typed text and would mean nothing in another.
            if (editor_->Exists() && editor_->Text() == typed) editor_->Select(caret.start, caret.end);
        }
    }
    RepositionEditor();
    ShowEditor(false);
    // Hiding the editor leaves the focus with the grid window, which does nothing with the keys that it is given. An
    // editor that the user had put away, by a press on a heading, stays away.
    if (editorHadKeys && editor_->Exists() && EditorMayTakeKeys()) {
        ShowEditor(true);
        editor_->TakeFocus();
    }
}

// No Change fires, as nothing is typed: the editor only gets back what it held.
void CQVGridEngine::RefillEditor(CQVColumn& column, const std::string& typed, const std::pair<int, std::string>& cell) {
    if (!editor_->Exists() || CurrentColumn() != &column || editor_->Text() == typed) return;
    const ScopedValue internal(editorState_.internalText, true);
    editor_->SetText(typed);
    const auto& [slot, shown] = cell;
    // If the row has changed its slot, the saved text would land in a cell of another row.
    if (slot < 0 || slot != rows_.GetCurrentSlot()) return;
    // The cell gets what it showed before, not what was typed. If it showed 12 and the user had
    // typed 125, the editor holds 125 and the cell 12.
    column.GetSlotCell(slot).SetText(shown);
    column.FormatCellText(slot);
}

// A column that only changes its place keeps what the user typed into the row, so that Update still writes it. The
// marks stay dropped when a handler has meanwhile ended the edit or gone to another row.
bool CQVGridEngine::KeepRowEdit(const std::function<void()>& change) {
    // The references keep the columns alive across the change, even when a handler removes one.
    std::vector<std::pair<ComPtr<CQVColumn>, bool>> changed;
    for (const auto& column : groups_->ColumnsInStorageOrder()) {
        if (column->IsCellChanged()) changed.emplace_back(column, column->IsCellUpdated());
    }
    const bool wasModified = rows_.IsRowModified();
    const bool wasMarked = rows_.IsEditingMarker();
    const int row = rows_.GetCurrentRow();
    const Bookmark bookmark = rows_.GetCurrentBookmark();
    // The count is compared after the change; a different number shows that an edit was given up
    // in between.
    const unsigned givenUp = rowEdit_.givenUp;
    {
        // The flag covers the change alone and is down again before the marks are examined.
        const ScopedValue keep(rowEdit_.keptAcrossLayout, true);
        change();
    }

    // A row of an unbound source may learn its bookmark only when it is read again.
    const bool otherRow =
        rows_.GetCurrentRow() != row || (!bookmark.IsEmpty() && rows_.GetCurrentBookmark() != bookmark);
    // The binding has taken the marks down, so an edit that a handler gave up meanwhile is still to be given up.
    if (wasMarked && rowEdit_.givenUp != givenUp && !otherRow) {
        rows_.SetEditingMarker(true);
        SetDataChanged(false);
        // False tells Rearrange not to put the typed text back, since that edit is over.
        return false;
    }
    if (!wasModified || !rows_.IsRowModified() || otherRow) return false;
    for (const auto& [column, updated] : changed) {
        // A column that is gone is skipped, and one that is already marked as changed keeps the
        // marks it has now.
        if (!groups_->FindObjectPosition(*column).HasColumn() || column->IsCellChanged()) continue;
        column->SetCellChanged(true);
        column->SetCellUpdated(updated);
    }
    if (wasMarked && !rows_.IsEditingMarker()) rows_.SetEditingMarker(true);
    return true;
}

void CQVGridEngine::CheckMoveAutoScroll() {
    const auto& [source, press, frame] = mouse_.moving;
    if (frame.x == 0) return;
    const RECT& band = layout_.dataBand;
    // The heading is shifted by the distance dragged: pressed at 120 with the frame at 20, one
    // from 80 to 160 is tested as -20 to 60.
    const RECT dragged = Offset(HeadingRectOf(source), frame.x - press.x, 0);
    const bool pastLeft = dragged.left < band.left;
    // Scrolling right needs something to reveal, so the last group must also reach beyond the
    // band.
    const bool pastRight =
        dragged.right > band.right && HeadingRectOf({groups_->GetGroupCount() - 1}).right > band.right;
    mouse_.autoRepeat = pastLeft || pastRight;
    // A heading wider than the band can pass both edges; the left one wins.
    if (mouse_.autoRepeat) OnAutoRepeat(pastLeft ? Direction::Back : Direction::Forward);
}

// Scrolling past frozen groups changes positions, and the press point travels with the group that is being moved.
void CQVGridEngine::AutoScrollMove(Direction direction) {
    const bool back = direction == Direction::Back;
    const int scrolled = groups_->GetHorzScrollPos();
    MouseState::Moving& moving = mouse_.moving;
    const ComPtr<CQVGroup> group = groups_->GetGroupAt(moving.source.group);
    // At either end of the scroll range nothing more happens, and the frame stays where it is.
    if (!group || (back ? scrolled == 0 : scrolled >= groups_->GetHorzScrollMax())) return;

    HideMoveFrame();
    const int leftBefore = group->GetRect().left;
    HScroll(back ? SB_LINELEFT : SB_LINERIGHT);
    UpdateGridWindow();
    // The scroll and the repaint may end the drag. As moving refers to the shared state, that
    // shows here, and no frame is drawn again.
    if (!moving.source.HasGroup()) return;
    moving.source.group = mouse_.headingClick.group = groups_->FindObjectPosition(*group);
    // The press point keeps its distance from the group's left edge. If that edge goes from 200 to
    // 120, a press at 250 becomes 170, and the offset stays 50.
    moving.press.x += group->GetRect().left - leftBefore;
    TrackMoveFrame({back ? layout_.dataBand.left : layout_.dataBand.right, 0});
}

}  // namespace lattix
