// Finding groups and columns: by number, by text, in the view and under a point.
#include "model/groups.h"
#include "platform/text.h"

namespace lattix {
namespace {

using GroupList = Arrangement<CQVGroup>::Items;

// A `before` beyond the end counts all columns, and a negative one counts none.
int CountColumns(const GroupList& groups, int before) {
    int count = 0;
    for (int group = 0; group < std::min<int>(before, std::ssize(groups)); ++group) {
        count += groups[group]->GetColumnCount();
    }
    return count;
}

// Splits a running column number into a group's place in the list and a column's in that group.
template <class Place>
Place SplitNumber(const GroupList& groups, int number) {
    // With groups of 3 and 2 columns, number 4 is not below 3, becomes 1 and yields {1, 1}. Groups
    // without columns are stepped over; a negative number or one past the last column yields the
    // default place.
    for (int group = 0; number >= 0 && group < std::ssize(groups); ++group) {
        if (number < groups[group]->GetColumnCount()) return {group, number};
        number -= groups[group]->GetColumnCount();
    }
    return {};
}

// Asks the groups from right to left until one names a column or level.
template <class Place = CellPosition, class Search>
std::optional<Place> SearchGroups(const GroupList& groups, Search search) {
    // Where several groups match, the rightmost wins, in line with the FindLast searches
    // elsewhere.
    for (int group = static_cast<int>(groups.size()) - 1; group >= 0; --group) {
        if (const std::optional<int> found = search(*groups[group])) return Place{group, *found};
    }
    return std::nullopt;
}

// `test` is the group's own hit test, which returns a column or level. Hidden groups are not
// asked, as they keep a rectangle and headings.
template <class Place = CellPosition>
std::optional<Place> HitTest(const GroupList& groups, POINT point, std::optional<int> (CQVGroup::*test)(POINT) const) {
    return SearchGroups<Place>(
        groups, [&](const CQVGroup& group) { return group.GetVisible() ? (group.*test)(point) : std::nullopt; });
}

}  // namespace

CQVColumn* CQVGroups::GetColumnAt(CellPosition cell) const {
    const CQVGroup* group = GetGroupAt(cell.group);
    return group ? group->GetColumnAt(cell.column) : nullptr;
}

// Takes storage indexes, while GetColumnAt takes display positions; ToIndexes and ToPosition
// convert between the two.
CQVColumn* CQVGroups::GetStoredColumn(ColumnIndexes indexes) const {
    const CQVGroup* group = groups_.AtIndex(indexes.group);
    return group ? group->Columns().AtIndex(indexes.column) : nullptr;
}

CQVGroups::ColumnList CQVGroups::ColumnsInStorageOrder() const {
    ColumnList columns;
    for (const auto& group : groups_.Stored()) std::ranges::copy(group->Columns().Stored(), back_inserter(columns));
    return columns;
}

CQVGroups::ColumnList CQVGroups::ColumnsInDisplayOrder() const {
    ColumnList columns;
    ForEachColumn([&](CQVColumn& column) { columns.emplace_back(&column); });
    return columns;
}

// Only a host or a form designer puts the grid into groups mode, and the columns that the control makes for a data
// source never are in groups; so groups are a layout even when the first column has neither caption nor field.
bool CQVGroups::IsLayoutDefined() const {
    // With no entries there is no layout. A first entry without columns does count as one, since
    // `first` is then null.
    if (GetGroupCount() == 0) return false;
    const CQVColumn* first = GetColumnAt({0, 0});
    return UsesGroups() || !first || !first->GetCaption().empty() || !first->GetDataFieldString().empty();
}

ColumnIndexes CQVGroups::ToIndexes(CellPosition cell) const {
    const CQVGroup* group = GetGroupAt(cell.group);
    return group ? ColumnIndexes{PositionToIndex(cell.group), group->PositionToIndex(cell.column)} : ColumnIndexes{};
}

CellPosition CQVGroups::ToPosition(ColumnIndexes indexes) const {
    const CQVGroup* group = groups_.AtIndex(indexes.group);
    return group ? CellPosition{IndexToPosition(indexes.group), group->IndexToPosition(indexes.column)} : kNoCell;
}

// Compares object identity, so columns with equal captions or names are told apart.
CellPosition CQVGroups::FindObjectPosition(const CQVColumn& column) const {
    for (int group = 0; group < GetGroupCount(); ++group) {
        const int position = GetGroupAt(group)->Columns().PositionOf(&column);
        if (position >= 0) return {group, position};
    }
    return kNoCell;
}

int CQVGroups::CountColumnsBefore(int position) const {
    return CountColumns(groups_.Shown(), position);
}

int CQVGroups::GetFlatColumnPosition(CellPosition cell) const {
    // Adds the columns of all groups to the left: behind a group of 3 columns, cell {1, 1} has
    // number 4. The column is not compared with its group's count, so the caller must pass an
    // existing one. FlatPositionToColumn is the inverse.
    return groups_.Has(cell.group) && cell.column >= 0 ? CountColumnsBefore(cell.group) + cell.column : -1;
}

CellPosition CQVGroups::FlatPositionToColumn(int number) const {
    return SplitNumber<CellPosition>(groups_.Shown(), number);
}

int CQVGroups::GetFlatColumnIndex(ColumnIndexes indexes) const {
    if (!groups_.Has(indexes.group) || indexes.column < 0) return -1;
    // The same numbering in storage order, undone by FlatIndexToColumn; the two kinds of number
    // must not be mixed.
    return CountColumns(groups_.Stored(), indexes.group) + indexes.column;
}

ColumnIndexes CQVGroups::FlatIndexToColumn(int number) const {
    return SplitNumber<ColumnIndexes>(groups_.Stored(), number);
}

// Returns a display position, not a storage index, or -1 if no caption matches. Among equal
// captions the last one wins.
int CQVGroups::FindGroupByCaption(std::string_view caption) const {
    const auto matches = [&](const CQVGroup& group) { return EqualsIgnoringCase(group.GetCaption(), caption); };
    return groups_.FindLast(matches).value_or(-1);
}

int CQVGroups::FindEntryByColumnCaption(std::string_view caption) const {
    const auto matches = [&](const CQVGroup& group) {
        // The count is checked first because an entry without columns has no first column to read.
        return group.GetColumnCount() > 0 && EqualsIgnoringCase(group.GetColumnAt(0)->GetCaption(), caption);
    };
    return groups_.FindLast(matches).value_or(-1);
}

CellPosition CQVGroups::FindColumnByCaption(std::string_view caption, std::optional<int> withinGroup) const {
    // No group given turns into -1, which finds none, and then all groups are searched.
    const CQVGroup* only = GetGroupAt(withinGroup.value_or(-1));
    const auto search = [&](const CQVGroup& group) {
        return !only || &group == only ? group.FindColumnByCaption(caption) : std::nullopt;
    };
    return SearchGroups(groups_.Shown(), search).value_or(kNoCell);
}

CellPosition CQVGroups::FindColumnByName(std::string_view name) const {
    const auto search = [&](const CQVGroup& group) { return group.FindColumnByName(name); };
    return SearchGroups(groups_.Shown(), search).value_or(kNoCell);
}

CellPosition CQVGroups::FindColumnByDataField(std::string_view field) const {
    const auto matches = [&](const CQVColumn& column) {
        return EqualsIgnoringCase(column.GetDataFieldString(), field);
    };
    // FindLast gives the last match within a group and SearchGroups the rightmost group, so the
    // rightmost of several columns bound to one field is found.
    const auto search = [&](const CQVGroup& group) { return group.Columns().FindLast(matches); };
    return SearchGroups(groups_.Shown(), search).value_or(kNoCell);
}

bool CQVGroups::IsColumnNameFree(std::string_view name) const {
    // The comparison is exact, so a name that differs only in case counts as free.
    return CountColumnsIf([name](const CQVColumn& column) { return column.GetNameString() == name; }) == 0;
}

std::optional<int> CQVGroups::FindVisible(int ordinal) const {
    for (int position = 0; position < GetGroupCount(); ++position) {
        // The ordinal drops only at visible groups, as `&&` skips the decrement for hidden ones.
        // With visible, hidden, visible, ordinal 1 gives position 2. A negative ordinal never
        // meets 0 and finds nothing.
        if (GetGroupAt(position)->GetVisible() && ordinal-- == 0) return position;
    }
    return std::nullopt;
}

int CQVGroups::GetVisibleOrdinal(int position) const {
    if (!groups_.Has(position) || !GetGroupAt(position)->GetVisible()) return -1;
    const auto first = groups_.Shown().begin();
    // The inverse of FindVisible: the ordinal is the number of visible groups to the left, so the
    // first visible group has 0.
    return static_cast<int>(std::count_if(first, first + position, [](auto& group) { return group->GetVisible(); }));
}

int CQVGroups::CountVisibleEntries() const {
    return groups_.CountIf([](const CQVGroup& group) { return group.GetVisible(); });
}

int CQVGroups::CountVisibleGroupsInGrid() const {
    return groups_.CountIf([this](const CQVGroup& group) {
        return UsesGroups() && group.GetVisible() && StartsInGrid(Settings(), group.GetRect());
    });
}

int CQVGroups::CountVisibleColumnsInGrid() const {
    int count = 0;
    for (const auto& group : groups_.Shown()) count += group->GetVisible() ? group->CountColumnsInGrid() : 0;
    return count;
}

int CQVGroups::CountGroupsInView(std::optional<int> position) const {
    // When the frozen groups reach up to the last scroll position, their number is the answer and
    // nothing is measured.
    if (splitterPosition_ != 0 && scrollPosition_ + splitterPosition_ == scrollMaximum_) return splitterPosition_;

    const int first = FirstInView();
    int room = Width(Settings().GetGridRect());
    int fitting = 0;
    // Walks left from the given group, or from the last, and stops at the first group in view.
    for (int group = position.value_or(GetGroupCount() - 1); group >= first && groups_.Has(group); --group) {
        if (!GetGroupAt(group)->GetVisible()) continue;
        room -= Width(GetGroupAt(group)->GetRect());
        // An exact fit still counts. In a grid of 300 with four groups of 100, three fit and the
        // fourth leaves -100, so the result is 3 - 1 = 2.
        if (room < 0) break;
        ++fitting;
    }
    return std::max(fitting - 1, 0);
}

// A stored count can be far above the groups there are, so the visible groups are walked once from the last, each
// standing for the count of frozen groups that would end with it.
int CQVGroups::LimitToView(int count) const {
    const RECT grid = Settings().GetGridRect();
    // Without a grid area there is nothing to measure against, so the count is returned as it
    // came.
    if (IsEmpty(grid) || count <= 0) return count;
    int ordinal = CountVisibleEntries();
    for (int position = GetGroupCount() - 1; position >= 0; --position) {
        const CQVGroup& group = *GetGroupAt(position);
        if (!group.GetVisible()) continue;
        // The decrement turns the count into this group's ordinal. With 6 visible groups and
        // scroll position 1, the last has ordinal 5 and would end a frozen part of 5 groups.
        const int frozen = --ordinal - scrollPosition_ + 1;
        // This group lies left of the view, and so do all that would follow.
        if (frozen <= 0) break;
        // The strict comparison leaves at least one pixel of the grid to the right of the frozen
        // part. As the walk goes down from the largest count, the first match is the highest
        // possible.
        if (frozen <= count && group.GetRect().right < grid.right) return frozen;
    }
    return 0;
}

std::optional<int> CQVGroups::GetSplitterDropIndex(int x) const {
    for (int ordinal = 0; ordinal <= scrollMaximum_ && GetGroupCount() > 0; ++ordinal) {
        const RECT& rect = GetGroupAt(GetPositionOfVisible(ordinal))->GetRect();
        if (x < rect.left || x >= rect.right) continue;
        // A drop in the right half freezes this group too. For a group at 100..200 with ordinal 2
        // and scroll position 1, x = 160 gives 2 frozen groups and x = 140 gives 1. The last
        // visible group cannot be included.
        const bool nearerRight = ordinal < scrollMaximum_ && x - rect.left > rect.right - x;
        const int frozen = ordinal + (nearerRight ? 1 : 0) - scrollPosition_;
        // A negative number means a group scrolled out on the left, where no splitter can be
        // dropped.
        return frozen >= 0 ? std::optional(frozen) : std::nullopt;
    }
    return std::nullopt;
}

RECT CQVGroups::GetColumnsExtent() const {
    // Starts at zero, so the extent always includes x = 0, and top and bottom stay 0. With no
    // visible column it is empty.
    RECT extent{};
    for (const auto& group : groups_.Shown()) {
        for (const auto& column : group->Columns().Shown()) {
            if (!group->GetVisible() || !column->GetVisible()) continue;
            extent.left = std::min<int>(extent.left, column->GetHeadingRect().left + 1);
            extent.right = std::max<int>(extent.right, column->GetHeadingRect().right);
        }
    }
    return extent;
}

bool CQVGroups::HitTestSplitter(POINT point) const {
    const RECT& bar = splitterBar_.GetRect();
    // The bar is widened by two pixels on the left and one on the right to make it easier to grab:
    // a bar at 100..102 is tested as 98..103.
    return splitterVisible_ && Contains({bar.left - 2, bar.top, bar.right + 1, bar.bottom}, point);
}

std::optional<int> CQVGroups::HitTestSwapButton(POINT point) const {
    return groups_.FindLast([&](const CQVGroup& group) {
        // Where an entry stands for a single column, that column's button is tested instead of the
        // group's; the next two tests choose in the same way.
        const CQVColumn* column = SoleColumnOf(group);
        return group.GetVisible() && (column ? column->HitTestSwapButton(point) : group.HitTestSwapButton(point));
    });
}

std::optional<int> CQVGroups::HitTestGroup(POINT point) const {
    return groups_.FindLast([&](const CQVGroup& group) {
        const CQVColumn* column = SoleColumnOf(group);
        return group.GetVisible() && Contains(column ? column->GetHeadingRect() : group.GetRect(), point);
    });
}

std::optional<int> CQVGroups::HitTestGroupSizer(POINT point) const {
    const auto position = groups_.FindLast([&](const CQVGroup& group) {
        const CQVColumn* column = SoleColumnOf(group);
        RECT headings = group.GetRect();
        // Only the heading height takes part, so the right edge further down in the rows does not
        // size the group. The rectangle is a copy and may be changed.
        headings.bottom = headings.top + Rows().GetHeaderHeight();
        return IsOnRightSizer(headings, point) && (column ? column->GetAllowSizing() : group.GetAllowSizing());
    });
    // An empty optional compares less than any number, so a miss also ends in nullopt, as does a
    // group scrolled out on the left.
    return position >= FirstInView() ? position : std::nullopt;
}

std::optional<HeadingLevel> CQVGroups::HitTestHeadingLevel(POINT point) const {
    return HitTest<HeadingLevel>(groups_.Shown(), point, &CQVGroup::HitTestHeadingLevel);
}

std::optional<CellPosition> CQVGroups::HitTestColumnSwapButton(POINT point) const {
    return HitTest(groups_.Shown(), point, &CQVGroup::HitTestColumnSwapButton);
}

std::optional<CellPosition> CQVGroups::HitTestColumnHeading(POINT point) const {
    return HitTest(groups_.Shown(), point, &CQVGroup::HitTestColumnHeading);
}

std::optional<CellPosition> CQVGroups::HitTestColumnSizer(POINT point) const {
    return HitTest(groups_.Shown(), point, &CQVGroup::HitTestColumnSizer);
}

std::optional<ScreenCell> CQVGroups::HitTestCellLeftEdge(POINT point) const {
    return HitTestCells(point, &CQVColumn::HitTestCellEdge);
}

// A column's left divider line is no part of its button.
std::optional<ScreenCell> CQVGroups::HitTestCellButton(POINT point) const {
    const auto cell = HitTestCells(point, &CQVColumn::HitTestCellButton);
    return cell && point.x > GetColumnAt(cell->position)->GetHeadingRect().left ? cell : std::nullopt;
}

std::optional<ScreenCell> CQVGroups::HitTestCell(POINT point) const {
    return HitTestCells(point, &CQVColumn::HitTestCell);
}

// `test` must return a hit that converts to bool and carries the slot that was hit.
std::optional<ScreenCell> CQVGroups::HitTestCells(POINT point, SlotHit (CQVColumn::*test)(POINT) const) const {
    const auto isHit = [&](const CQVColumn& column) {
        const RECT& heading = column.GetHeadingRect();
        // The right edge is excluded, so a point on the border of two adjoining columns belongs to
        // the right one alone. This also limits tests such as the one for the cell edge to the
        // column's own width.
        return point.x >= heading.left && point.x < heading.right && (column.*test)(point);
    };
    const auto cell = SearchGroups(groups_.Shown(), [&](const CQVGroup& group) {
        return group.GetVisible() ? group.Columns().FindLast(isHit) : std::nullopt;
    });
    if (!cell) return std::nullopt;
    // The search passes on only the position, so the test runs once more on the column found to
    // get its slot.
    return ScreenCell{*cell, (GetColumnAt(*cell)->*test)(point).slot};
}

}  // namespace lattix
