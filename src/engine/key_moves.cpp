// Where the keys take the current cell. Columns go by their running number in display order.
#include <algorithm>
#include <optional>
#include <utility>

#include "engine/edit_window.h"
#include "engine/grid_engine.h"
#include "engine/sel_bookmarks.h"
#include "model/groups.h"
#include "platform/scoped_value.h"

namespace lattix {
namespace {

// For a list that has never been laid out.
constexpr int kDefaultListPage = 8;

int StepOf(Direction direction) {
    return direction == Direction::Forward ? 1 : -1;
}

Direction Opposite(Direction direction) {
    return direction == Direction::Forward ? Direction::Back : Direction::Forward;
}

ColumnScroll ScrollTowards(Direction edge) {
    return edge == Direction::Back ? ColumnScroll::ToStart : ColumnScroll::ToEnd;
}

// A walk along the columns of a row. It keeps only numbers, so the layout may change between two steps.
class ColumnWalk {
public:
    ColumnWalk(const CQVGroups& groups, Direction direction) : groups_(groups), direction_(direction) {}

    // The outermost shown column on the side that the walk comes from.
    std::optional<int> First() const {
        return ShownFrom(direction_ == Direction::Forward ? Lowest() : groups_.GetColumnCount() - 1);
    }
    std::optional<int> After(int number) const { return ShownFrom(number + StepOf(direction_)); }

    std::optional<int> ShownFrom(int number) const {
        for (; number >= Lowest() && number < groups_.GetColumnCount(); number += StepOf(direction_)) {
            const CellPosition cell = groups_.FlatPositionToColumn(number);
            const CQVColumn* column = groups_.GetColumnAt(cell);
            if (column && column->GetVisible() && groups_.GetGroupAt(cell.group)->GetVisible()) return number;
        }
        return std::nullopt;
    }

    // The keys pass over a locked column unless it has a button to press.
    bool CanEnter(int number) const {
        const CQVColumn* column = groups_.GetColumnAt(groups_.FlatPositionToColumn(number));
        return column && (!column->GetLocked() || column->HasCellButton());
    }

    std::optional<int> EnterableFrom(std::optional<int> number) const {
        while (number && !CanEnter(*number)) number = After(*number);
        return number;
    }

    // The first column of the first group that is not scrolled out to the left.
    int FirstInView() const {
        return groups_.CountColumnsBefore(groups_.GetPositionOfVisible(groups_.GetHorzScrollPos()));
    }

private:
    // Groups that have been scrolled past the frozen ones stand before them in display order, and are left out.
    int Lowest() const { return groups_.GetSplitterPos() > 0 ? FirstInView() : 0; }

    const CQVGroups& groups_;
    Direction direction_;
};

CellStyle StyleOf(const CQVGroups& groups, int number) {
    return groups.GetColumnAt(groups.FlatPositionToColumn(number))->GetStyle();
}

}  // namespace

bool CQVGridEngine::MoveSideways(Direction direction, bool byArrow) {
    if (!currentCell_.HasColumn()) {
        if (IsGrid()) HScroll(direction == Direction::Forward ? SB_LINERIGHT : SB_LINELEFT);
        return false;
    }

    const ColumnWalk walk(*groups_, direction);
    const int current = GetCurrentColumnPosition();
    const RowNavigation locks = options_.rowNavigation;
    if (const auto next = walk.EnterableFrom(walk.After(current))) {
        MoveToColumn(*next, ColumnScroll::Least);
    } else if (byArrow && (locks == RowNavigation::LRLock || locks == RowNavigation::AllLock)) {
        MoveToColumn(current, ColumnScroll::Least);
    } else if (HasNeighbourRow(direction)) {
        WrapToNeighbourRow(direction);
    } else {
        return !rows_.IsEditingMarker();
    }
    return false;
}

// The row changes first and then the column, which the host hears of as one move.
void CQVGridEngine::WrapToNeighbourRow(Direction direction) {
    if (FireBeforeRowColChange() == Answer::Cancel) return;

    const int startRow = rows_.GetCurrentRow();
    const CellPosition lastCell = currentCell_;
    Bookmark lastRow = rows_.GetCurrentBookmark();
    const ColumnWalk walk(*groups_, direction);
    std::optional<int> first;
    {
        const ScopedValue quiet(rowColChange_.enabled, false);
        {
            const ScopedValue keep(navigation_.keepPreviousBookmark, true);
            ScrollRowIntoView(startRow);
            SetRow(startRow + StepOf(direction) - rows_.GetFirstRow());
        }
        if (rows_.GetCurrentRow() == startRow) return;

        first = walk.First();
        if (first && walk.CanEnter(*first)) {
            MoveToColumn(*first, ScrollTowards(Opposite(direction)));
            first.reset();
        }
    }

    // A row that was being added got its bookmark only on the way.
    const bool atAddNewRow = rowEdit_.adding || rows_.GetCurrentRow() == rows_.GetRowCount();
    if (control_.GetDataMode() == DataMode::AddItem && atAddNewRow && lastRow.IsEmpty()) {
        lastRow = navigation_.previousBookmark;
    }
    PostRowColChange(lastRow, lastCell);
    if (!first) return;

    // The outermost column was passed over.
    if (const auto next = walk.EnterableFrom(first)) {
        const bool keep = groups_->FlatPositionToColumn(*first).group == 0 && groups_->GetColumnCount() > 2;
        const ScopedValue keepLastRow(rowColChange_.keepLastRow, keep);
        MoveToColumn(*next, ColumnScroll::Least);
    } else {
        LeaveCellsIn(startRow);
    }
}

void CQVGridEngine::MoveByRow(Direction direction) {
    if (options_.rowNavigation == RowNavigation::UDLock || options_.rowNavigation == RowNavigation::AllLock) return;

    const int step = StepOf(direction);
    const int slot = rows_.GetCurrentSlot();
    if (slot < 0 || slot + step == rows_.GetSlotCount()) {
        navigation_.pendingTarget = currentCell_;
        // The rows after a deleted current row have each moved up by one, the next of them into its number.
        const int row = rows_.GetCurrentRow();
        const int target = row + step - (navigation_.currentRowDeleted && step > 0 ? 1 : 0);
        // The grid has followed the source to the row that it reached, which a handler may have moved on from, or
        // which the source may have counted from a row that the grid does not show.
        if (target >= 0 && target < rows_.GetRowCount() && MoveCurrentRowBy(target - row) != 0) {
            MoveToRowIndex(rows_.GetCurrentRow());
        } else {
            ScrollRowIntoView(rows_.GetCurrentRow());
        }
    } else if (HasNeighbourRow(direction)) {
        if (currentCell_.HasColumn()) ClearColumnSelection(true);
        if (options_.selectTypeRow == SelectionType::SingleSelect) ClearRowSelection(true);
        // Once the slots are read again, the row after a deleted current row shows in its slot, under its number.
        const bool afterDeletedInPlace =
            navigation_.currentRowDeleted && step > 0 && rows_.GetSlotBookmark(slot) != rows_.GetCurrentBookmark();
        SetRow(afterDeletedInPlace ? slot : slot + step);
    }

    LetSelectionFollowRow();
    FocusCurrentCell();
    SendRowTextToOwner(false);
}

void CQVGridEngine::MoveByPage(Direction direction) {
    const int page = IsGrid() || layout_.scrollBarsCreated ? rows_.GetSlotCount() - 1 : kDefaultListPage;
    const int row = rows_.GetCurrentRow();
    const int target = std::clamp(row + page * StepOf(direction), 0, std::max(rows_.GetRowCount() - 1, 0));
    if (target != row) {
        navigation_.pendingTarget = currentCell_;
        MoveCurrentRowBy(target - row);
    }

    LetSelectionFollowRow();
    FocusEditor();
    SendRowTextToOwner(false);
}

void CQVGridEngine::MoveToEdge(Direction edge, bool ofGrid) {
    if (!ofGrid) {
        if (!EnterOutermostColumn(edge)) LeaveCellsIn(rows_.GetCurrentRow());
        return FocusCurrentCell();
    }

    if (FireBeforeRowColChange() == Answer::Cancel) return;
    const CellPosition lastCell = currentCell_;
    const Bookmark lastRow = rows_.GetCurrentBookmark();
    {
        const ScopedValue quiet(rowColChange_.enabled, false);
        edge == Direction::Back ? MoveFirst() : MoveLast();
        if (!EnterOutermostColumn(edge)) LeaveCellsIn(rows_.GetCurrentRow());
    }
    PostRowColChange(lastRow, lastCell);
    LetSelectionFollowRow();
    FocusCurrentCell();
}

// Goes through the locked columns at the edge, which brings them into view.
bool CQVGridEngine::EnterOutermostColumn(Direction edge) {
    return EnterRow({.direction = Opposite(edge),
                     .fromFirstInView = false,
                     .firstScroll = ScrollTowards(edge),
                     .framesButtonCell = false,
                     .judgedOnArrival = true});
}

// Goes through the locked columns before the first one that can be entered, as Home does, without scrolling further
// than each needs.
void CQVGridEngine::EnterFirstCell() {
    const bool entered = EnterRow({.direction = Direction::Forward,
                                   .fromFirstInView = true,
                                   .firstScroll = ColumnScroll::Least,
                                   .framesButtonCell = true,
                                   .judgedOnArrival = false});
    if (!entered && currentCell_.HasColumn()) LeaveCellsIn(rows_.GetCurrentRow());
    FocusEditor();
}

// Each column on the way becomes current, so that the host hears of it.
bool CQVGridEngine::EnterRow(const RowEntry& entry) {
    const ColumnWalk walk(*groups_, entry.direction);
    ColumnScroll scroll = entry.firstScroll;
    // The limit holds even when the host adds columns at each step.
    int steps = groups_->GetColumnCount();
    for (auto number = entry.fromFirstInView ? walk.ShownFrom(walk.FirstInView()) : walk.First(); number && steps-- > 0;
         number = walk.After(*number)) {
        const bool enterable = walk.CanEnter(*number);
        const CellStyle style = enterable ? StyleOf(*groups_, *number) : CellStyle::Edit;
        const bool framed = entry.framesButtonCell && !currentCell_.HasColumn() &&
                            (style == CellStyle::Button || style == CellStyle::CheckBox);
        // Such a cell takes the focus frame over from its row.
        if (framed) {
            ClearSelection(true);
            DrawFocusFrame();
        }
        MoveToColumn(*number, std::exchange(scroll, ColumnScroll::Least));
        if (framed && style == CellStyle::CheckBox) DrawFocusFrame();
        if (entry.judgedOnArrival ? walk.CanEnter(*number) : enterable) return true;
    }
    return false;
}

// The text of a locked cell is not selected, since typing would not replace it.
void CQVGridEngine::FocusCurrentCell() {
    const CQVColumn* column = CurrentColumn();
    if (!column || !column->GetLocked()) {
        FocusEditor();
    } else if (!editorState_.checkBoxCell) {
        editor_->TakeFocus();
    }
}

bool CQVGridEngine::HasNeighbourRow(Direction direction) const {
    const int lastRow = rows_.GetRowCount() - (settings_.GetAllowAddNew() ? 0 : 1);
    return direction == Direction::Forward ? rows_.GetCurrentRow() < lastRow : rows_.GetCurrentRow() > 0;
}

// Makes the row current without a current cell.
void CQVGridEngine::LeaveCellsIn(int row) {
    ClearSelection(true);
    MoveCurrentCell(kNoCell, row - rows_.GetFirstRow());
}

// Where rows are only chosen, one at a time, the current row is the selected one.
void CQVGridEngine::LetSelectionFollowRow() {
    if (!CellsSelectRows() || options_.selectTypeRow != SelectionType::SingleSelect) return;

    CQVSelBookmarks::Saved saved = selBookmarks_->SaveForCancel();
    ClearRowSelection(false);
    AddCurrentRowToSelection();
    if (control_.FireSelChange(SelType::Row) == Answer::Cancel) {
        selBookmarks_->RestoreSelection(std::move(saved));
        UpdateSelectedRowMarks(true);
    }
}

}  // namespace lattix
