// Swapping two groups or two columns through the list of captions that a heading drops.
#include <utility>

#include "common/mouse_watch.h"
#include "engine/edit_window.h"
#include "engine/grid_engine.h"
#include "model/groups.h"

namespace lattix {
namespace {

// An entry's index in the list is no column position, because hidden columns are left out. That is
// why ApplySwapFromList goes by the caption of the chosen entry.
void AddColumnCaptions(const ComboBox& list, const CQVGroup& group) {
    for (const auto& column : group.Columns().Shown()) {
        if (column->GetVisible()) list.Add(column->GetCaption());
    }
}

// The two change places, so this keeps the marks where they are on the screen.
void PassSwapMarks(CQVColumn& source, CQVColumn& target, bool selectTarget) {
    source.SetSelectedDisplay(false);
    source.ShowSwapButton(false);
    target.ShowSwapButton(true);
    if (selectTarget) target.SetSelectedDisplay(true);
}

}  // namespace

// Fills and drops the list, and records the heading in cellList_.swapSource only once the list is
// down. ApplySwapFromList takes that record, and AbandonOpenList tells a swap list from a cell's
// list by it.
void CQVGridEngine::ShowSwapList(CellPosition heading) {
    cellList_.valueListMode = false;
    const CQVGroup* group = groups_->GetGroupAt(heading.group);
    const bool listsColumns = heading.HasColumn() || !settings_.GetUseGroups();
    // Outside groups mode a heading without a column stands for its group's column 0: {2, no
    // column} is looked up as {2, 0}. In groups mode `column` may be null, so the code below reads
    // it only when listsColumns is set.
    const CQVColumn* column = groups_->GetColumnAt({heading.group, heading.HasColumn() ? heading.column : 0});
    if (!group || (listsColumns && !column) || !inCellCombo_.Exists()) return;

    const bool ownGroupOnly = heading.HasColumn() && options_.allowColumnSwapping != Relocate::Anywhere;
    inCellCombo_.Clear();
    for (const auto& each : groups_->Entries().Shown()) {
        if (!each->GetVisible() || (ownGroupOnly && each.Get() != group)) continue;
        if (listsColumns) {
            AddColumnCaptions(inCellCombo_, *each);
        } else {
            inCellCombo_.Add(each->GetCaption());
        }
    }
    inCellCombo_.Select(inCellCombo_.Find(listsColumns ? column->GetCaption() : group->GetCaption()));
    PlaceInCellCombo(listsColumns ? column->GetHeadingRect() : group->GetRect(), ListUse::Captions);

    if (inCellCombo_.IsDropped() || !QVHookInCellCombo(GridWindow()) || !DropInCellCombo()) return;
    cellList_.textAtOpen = editor_->Text();  // so that the Esc which closes this list leaves the cell alone
    cellList_.cancelled = false;
    cellList_.swapSource = heading;
    cellList_.swapListGroup = heading.group;
}

void CQVGridEngine::ApplySwapFromList() {
    // Taken and reset before any test, so a cancelled list or one without a choice leaves no swap
    // pending.
    const CellPosition source = std::exchange(cellList_.swapSource, kNoCell);
    const int selected = inCellCombo_.Selected();
    // The flag comes first in the condition so that it is cleared whatever is selected; otherwise
    // one Esc could void the next list too.
    if (std::exchange(cellList_.cancelled, false) || selected == ComboBox::kNoEntry) return;

    const std::string caption = inCellCombo_.EntryText(selected);
    if (source.HasColumn()) {
        const bool withinGroup = options_.allowColumnSwapping == Relocate::WithinGroup;
        SwapColumns(source, groups_->FindColumnByCaption(caption, withinGroup ? source.group : std::optional<int>()));
    } else {
        SwapGroups(source.group, settings_.GetUseGroups() ? groups_->FindGroupByCaption(caption)
                                                          : groups_->FindEntryByColumnCaption(caption));
    }
}

// Outside groups mode each column is a group of its own, and the events are those of columns.
void CQVGridEngine::SwapGroups(int from, int to) {
    // The event handler may rearrange the groups, so the objects are held here and their positions
    // are looked up again after it. A negative position then ends the swap.
    const ComPtr<CQVGroup> source = groups_->GetGroupAt(from);
    const ComPtr<CQVGroup> target = groups_->GetGroupAt(to);
    if (!source || !target || from == to) return;
    const bool useGroups = settings_.GetUseGroups();
    const int index = groups_->PositionToIndex(from);
    if ((useGroups ? control_.FireGrpSwap(index, to) : control_.FireColSwap(index, to)) == Answer::Cancel) return;
    from = groups_->FindObjectPosition(*source);
    to = groups_->FindObjectPosition(*target);
    if (from < 0 || to < 0) return;

    // Read before the swap, while `to` is still the target's position, and kept for the closing
    // event.
    const int targetIndex = groups_->PositionToIndex(to);
    if (options_.selectTypeCol != SelectionType::None) {
        source->SetSelected(false);
        target->SetSelected(true);
    }
    groups_->ShowSwapButtonAt(from, false);
    groups_->ShowSwapButtonAt(to, true);

    // Measured before the swap as well. With the source at 0 to 100 and the target at 300 to 360,
    // the union runs from 0 to 360 and takes in what lies between them.
    const RECT between = Union(StripBelow(rows_, source->GetRect()), StripBelow(rows_, target->GetRect()));
    bool allMoved = false;
    Rearrange([&] { allMoved = groups_->SwapGroups(from, to); });
    if (allMoved) UpdateHeadingFiller();
    InvalidateGridRect(allMoved ? settings_.GetGridRect() : between);
    UpdateGridWindow();
    control_.FireAfterPosChanged(useGroups ? WhatChanged::GrpSwapped : WhatChanged::ColSwapped, targetIndex);
}

void CQVGridEngine::SwapColumns(CellPosition from, CellPosition to) {
    const ComPtr<CQVColumn> source = groups_->GetColumnAt(from);
    const ComPtr<CQVColumn> target = groups_->GetColumnAt(to);
    if (!source || !target) return;
    if (control_.FireColSwap(groups_->GetColumnNumber(from), groups_->GetFlatColumnPosition(to)) == Answer::Cancel)
        return;
    from = groups_->FindObjectPosition(*source);
    to = groups_->FindObjectPosition(*target);
    if (!from.HasColumn() || !to.HasColumn()) return;
    // A column swapped with itself still fires both events, though nothing moves. SwapGroups
    // returns before its first event in that case.
    if (from == to) return control_.FireAfterPosChanged(WhatChanged::ColSwapped, groups_->GetFlatColumnPosition(to));

    // The index of the column that comes to stand at the source's heading. Between groups it takes over the source's.
    const bool sameGroup = from.group == to.group;
    // Worked out before the columns move. If 3 columns come before group 1, swapping {1, 0} with
    // {1, 2} gives 3 + 2 = 5 where the target's index is 2. A target in another group gives 3 + 0
    // = 3 where the source's index is 0.
    const int newIndex = groups_->CountColumnsBefore(from.group) + groups_->ToIndexes(sameGroup ? to : from).column;
    if (sameGroup) {
        Rearrange([&] { groups_->SwapColumns(from, to); });
    } else {
        KeepRowEdit([&] {
            groups_->SwapColumns(from, to);
            RebindColumns(false);
        });
    }
    PassSwapMarks(*source, *target, options_.selectTypeCol != SelectionType::None);
    for (const int position : {from.group, to.group}) {
        if (const CQVGroup* group = groups_->GetGroupAt(position)) group->Invalidate();
    }
    UpdateGridWindow();
    // Fired last, so that its handler meets the columns, marks and window already up to date.
    control_.FireAfterPosChanged(WhatChanged::ColSwapped, newIndex);
}

}  // namespace lattix
