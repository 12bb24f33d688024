// Moving, swapping, sizing, showing and hiding groups and columns. Rectangles are shifted in place.
#include "common/units.h"
#include "model/groups.h"

namespace lattix {

// `to` is left out.
void CQVGroups::OffsetGroups(int from, int to, int dx) {
    // The range is half open and empty when `from` is not below `to`, so callers can pass the
    // place after the last group without a check.
    for (int position = from; position < to; ++position) GetGroupAt(position)->OffsetHorizontally(dx);
}

// A group that comes from the left into the scrolling part leaves a gap before the frozen groups, which the first
// scrollable group fills.
bool CQVGroups::MoveGroup(int from, int to) {
    if (!groups_.Has(from) || !groups_.Has(to)) return false;
    const int first = FirstInView();
    // Counted in visible groups: with scroll position 1 and two frozen groups, ordinal 3 is the
    // first that scrolls. There is none when the frozen groups reach to the end.
    const auto firstScrollable = FindVisible(scrollPosition_ + splitterPosition_);
    const bool passesFrozen = splitterPosition_ != 0 && GetGroupAt(from)->GetVisible() && firstScrollable &&
                              from < first && to >= *firstScrollable;
    // Take visible groups A to E with scroll position 1 and B, C frozen. Moving A to the end first
    // puts D before B (A D B C E), then moves A (D B C E A). The first in view is still B, and B
    // and C stay frozen; without the first step, C and D would be.
    if (passesFrozen) MoveAndKeepView(*firstScrollable, first);
    // True if the view had to be realigned or the group crossed the first group in view. The move
    // must stay the left operand, as `||` would otherwise skip it at times.
    return MoveAndKeepView(from, to) || (from < first) != (to < first);
}

bool CQVGroups::MoveAndKeepView(int from, int to) {
    const int viewLeft = ViewLeft();
    CQVGroup& group = *GetGroupAt(from);
    const RECT source = group.GetRect();
    const RECT target = GetGroupAt(to)->GetRect();
    if (from < to) {
        // With groups at 0..50, 50..80 and 80..100, moving the first to the end shifts it by 100 -
        // 50 to 50..100, and the other two by -50 to 0..30 and 30..50.
        group.OffsetHorizontally(target.right - source.right);
        OffsetGroups(from + 1, to + 1, -Width(source));
    } else {
        group.OffsetHorizontally(target.left - source.left);
        OffsetGroups(to, from, Width(source));
    }
    // The list changes last, because the position ranges above count in the old order.
    groups_.Move(from, to);
    return AlignViewTo(viewLeft);
}

// The scroll position is an ordinal, so rearranging can make another group the first in view.
bool CQVGroups::AlignViewTo(int left) {
    // `left` must be the value of ViewLeft() from before the list changed. The result tells
    // whether a shift was needed.
    const int dx = left - ViewLeft();
    if (dx != 0) OffsetGroupsHorz(dx);
    return dx != 0;
}

bool CQVGroups::SwapGroups(int a, int b) {
    if (a == b || !groups_.Has(a) || !groups_.Has(b)) return false;
    const int viewLeft = ViewLeft();
    // The bindings refer to the parameters `a` and `b` themselves, which therefore must not change
    // below.
    const auto [left, right] = std::minmax(a, b);
    // Both rectangles are copied, since the right one is still needed after its group has moved.
    const RECT leftRect = GetGroupAt(left)->GetRect();
    const RECT rightRect = GetGroupAt(right)->GetRect();
    const int growth = Width(rightRect) - Width(leftRect);
    GetGroupAt(right)->OffsetHorizontally(leftRect.left - rightRect.left);
    GetGroupAt(left)->OffsetHorizontally(rightRect.right - leftRect.right);
    // With widths 50, 30 and 20 from 0 on, swapping the outer two gives 0..20 and 50..100; growth
    // is -30, which takes the middle group from 50..80 to 20..50.
    OffsetGroups(left + 1, right, growth);
    groups_.Swap(a, b);
    return AlignViewTo(viewLeft);
}

void CQVGroups::SwapColumns(CellPosition a, CellPosition b) {
    // These references keep both columns alive while one of them is in neither group.
    const ComPtr<CQVColumn> columnA = GetColumnAt(a);
    const ComPtr<CQVColumn> columnB = GetColumnAt(b);
    if (!columnA || !columnB) return;
    if (a.group == b.group) return GetGroupAt(a.group)->SwapColumns(a.column, b.column);

    const int levelA = columnA->GetLevel();
    const int levelB = columnB->GetLevel();
    // Each column takes over the level of the place it moves to, so afterwards level A is laid out
    // in the first group and level B in the second.
    columnA->MoveToLevel(levelB);
    columnB->MoveToLevel(levelA);
    GetGroupAt(a.group)->SetColumnAt(a.column, columnB);
    GetGroupAt(b.group)->SetColumnAt(b.column, columnA);
    GetGroupAt(a.group)->LayoutLevel(levelA);
    GetGroupAt(b.group)->LayoutLevel(levelB);
}

// Levels count from 0 and at least one must remain: with `levels` 2, a column on level 3 goes to
// level 1.
void CQVGroups::ReduceLevels(int levels) {
    for (const auto& group : groups_.Shown()) {
        for (int position = 0; position < group->GetColumnCount(); ++position) {
            if (group->GetColumnAt(position)->GetLevel() >= levels) group->SetColumnLevel(position, levels - 1);
        }
    }
}

void CQVGroups::ResizeGroupAt(int position, int dx) {
    CQVGroup* group = GetGroupAt(position);
    if (!group) return;
    group->ResizeBy(dx);
    group->SetShrinkWidth(0);
    OffsetGroups(position + 1, GetGroupCount(), dx);
}

// In himetric, so it has to be converted before it is compared with a rectangle.
int CQVGroups::StoredWidthOf(const CQVGroup& group) const {
    const CQVColumn* column = SoleColumnOf(group);
    return column ? column->GetWidthHimetric() : group.GetWidth();
}

// A hidden group takes its new width when it is shown.
void CQVGroups::OnGroupWidthChanged(int position) {
    CQVGroup* group = GetGroupAt(position);
    if (!group) return;
    if (!group->GetVisible()) return group->SetWidth(StoredWidthOf(*group));

    const int dx = QVHimetricToPixelsX(StoredWidthOf(*group)) - Width(group->GetRect());
    ResizeGroupAt(position, dx);
    // A group left of the view pushes the visible ones by dx, which this takes back. A hidden
    // group has ordinal -1 and would pass the test, but it has returned above.
    if (GetVisibleOrdinal(position) < scrollPosition_) OffsetGroupsHorz(-dx);
}

void CQVGroups::OnColumnWidthChanged(CellPosition cell) {
    const CQVColumn* column = GetColumnAt(cell);
    if (!column) return;
    CQVGroup& group = *GetGroupAt(cell.group);
    const int right = column->GetHeadingRect().left + QVHimetricToPixelsX(column->GetWidthHimetric());
    // In a visible group the right edge is capped: a heading at 40 with 100 pixels would end at
    // 140, but with a maximum of 120 it ends there.
    group.ResizeColumnTo(cell.column,
                         group.GetVisible() ? std::min(right, group.GetColumnMaximumRight(cell.column)) : right);
}

void CQVGroups::SetGroupVisible(int position, bool visible) {
    const CQVGroup* group = GetGroupAt(position);
    if (!group || group->GetVisible() == visible) return;
    if (CQVColumn* column = SoleColumnOf(*group)) column->SetVisibleFlag(visible);
    visible ? ShowGroup(position) : HideGroup(position);
}

// Compares positions, not ordinals, so a hidden group between two frozen ones counts too;
// ShowGroup relies on that.
bool CQVGroups::IsAmongFrozen(int position) const {
    return splitterPosition_ != 0 && position >= FirstInView() &&
           position <= GetPositionOfVisible(scrollPosition_ + splitterPosition_ - 1);
}

void CQVGroups::HideGroup(int position) {
    CQVGroup& group = *GetGroupAt(position);
    // Read before the group shrinks to no pixels and written back afterwards, so that ShowGroup
    // can restore it.
    const int storedWidth = StoredWidthOf(group);
    const int width = Width(group.GetRect());
    ResizeGroupAt(position, -width);
    group.SetWidth(storedWidth);

    // Asked while the flag and scroll position are still the old ones, since both decide which
    // groups count as frozen.
    const bool frozen = IsAmongFrozen(position);
    if (position < FirstInView()) {
        OffsetGroupsHorz(width);
        // One visible group fewer lies before the view, so the same group stays first only with a
        // lower ordinal.
        --scrollPosition_;
    }
    group.SetVisibleFlag(false);
    UpdateScrollMaximum();
    if (frozen) --splitterPosition_;
}

void CQVGroups::ShowGroup(int position) {
    CQVGroup& group = *GetGroupAt(position);
    const int width = QVHimetricToPixelsX(StoredWidthOf(group));
    ResizeGroupAt(position, width - Width(group.GetRect()));

    const int moreFrozen = std::min(splitterPosition_ + 1, scrollMaximum_);
    // The frozen part grows only if the larger count passes LimitToView unchanged; otherwise the
    // count stays and the last frozen group starts to scroll.
    const bool frozen = IsAmongFrozen(position) && LimitToView(moreFrozen) == moreFrozen;
    if (position < FirstInView()) {
        OffsetGroupsHorz(-width);
        ++scrollPosition_;
    }
    group.SetVisibleFlag(true);
    UpdateScrollMaximum();
    if (frozen) splitterPosition_ = moreFrozen;
}

void CQVGroups::SetColumnVisible(CellPosition cell, bool visible) {
    CQVColumn* column = GetColumnAt(cell);
    if (!column || column->GetVisible() == visible) return;
    // Starting from zero pixels in both cases makes the shown width depend on the stored one
    // alone.
    Collapse(*column);
    if (visible) column->ResizeBy(QVHimetricToPixelsX(column->GetWidthHimetric()));
    column->SetVisibleFlag(visible);
    GetGroupAt(cell.group)->LayoutLevel(column->GetLevel());
}

// A hidden column takes no pixels but remembers its width.
void CQVGroups::Collapse(CQVColumn& column) {
    const int storedWidth = column.GetWidthHimetric();
    column.ResizeBy(-Width(column.GetHeadingRect()));
    column.SetWidthHimetric(storedWidth);
}

}  // namespace lattix
