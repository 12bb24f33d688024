// The layout: the engine's groups in their two orders and, in the same object, the host's Groups collection.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "model/cell_position.h"
#include "model/group.h"

namespace lattix {

// A column by the storage indexes of its group and of itself.
struct ColumnIndexes {
    int group = -1;
    int column = -1;
};

// A line of headings in a group.
struct HeadingLevel {
    int group = -1;
    int level = 0;
};

// The captions lie edge to edge in display order; a hidden group has no width. A group's ordinal is the number of
// visible groups before it. On screen come the groups scrolled out to the left (as many as the scroll position), then
// the frozen ones (as many as the splitter position), then the rest, so scrolling past frozen groups reorders them.
// Look-ups take any argument, and answer null, -1 or no cell; changes ignore a group or column that is not there.
class CQVGroups final : public AutomationObject {
public:
    using ColumnList = std::vector<ComPtr<CQVColumn>>;

    explicit CQVGroups(LayoutLink link);

    static const DispatchTable& Members();
    const DispatchTable& Table() const override { return Members(); }
    void RefusePut(const Member& property) const override;
    // By number or caption; null when there is none, and outside groups mode.
    ComPtr<CQVGroup> _Item(const VARIANT& index) const;

    // Loading replaces the groups.
    void DoPropExchange(PropertyExchange& exchange);

    // Building and clearing without telling anybody.
    void CreateGroups(int count);
    void CreateGroupColumns(int position, int count);
    void DestroyGroups();
    void CreateRowCells();
    // Can run host code.
    void DestroyRowCells();

    // These announce the change, which can run host code. The position is also the new group's index.
    void AddGroup(int position, std::optional<int> pixelWidth = {});
    void RemoveGroup(int index);
    void RemoveAllGroups(bool notify);
    void RemoveAllColumns();

    // Groups and columns.
    const Arrangement<CQVGroup>& Entries() const { return groups_; }
    int GetGroupCount() const { return groups_.Count(); }
    CQVGroup* GetGroupAt(int position) const { return groups_.At(position); }
    CQVColumn* GetColumnAt(CellPosition cell) const;
    CQVColumn* GetStoredColumn(ColumnIndexes indexes) const;
    bool HasCell(CellPosition cell) const { return GetColumnAt(cell) != nullptr; }
    int GetColumnCount() const { return CountColumnsBefore(GetGroupCount()); }
    // Snapshots, which stay valid while host code runs.
    ColumnList ColumnsInStorageOrder() const;
    ColumnList ColumnsInDisplayOrder() const;
    // False without groups, and outside groups mode until the first column has a caption or a data field.
    bool IsLayoutDefined() const;

    // Positions, indexes, and running column numbers in either order.
    int IndexToPosition(int index) const { return groups_.IndexToPosition(index); }
    int PositionToIndex(int position) const { return groups_.PositionToIndex(position); }
    ColumnIndexes ToIndexes(CellPosition cell) const;
    CellPosition ToPosition(ColumnIndexes indexes) const;
    int FindObjectPosition(const CQVGroup& group) const { return groups_.PositionOf(&group); }
    CellPosition FindObjectPosition(const CQVColumn& column) const;
    int CountColumnsBefore(int position) const;
    int GetFlatColumnPosition(CellPosition cell) const;
    CellPosition FlatPositionToColumn(int number) const;
    int GetFlatColumnIndex(ColumnIndexes indexes) const;
    ColumnIndexes FlatIndexToColumn(int number) const;
    // The column's number in the Columns collection, which is what events report.
    int GetColumnNumber(CellPosition cell) const { return GetFlatColumnIndex(ToIndexes(cell)); }

    // Searches ignore case, and the last match wins.
    int FindGroupByCaption(std::string_view caption) const;
    int FindEntryByColumnCaption(std::string_view caption) const;
    CellPosition FindColumnByCaption(std::string_view caption, std::optional<int> withinGroup = {}) const;
    CellPosition FindColumnByName(std::string_view name) const;
    CellPosition FindColumnByDataField(std::string_view field) const;
    // This one minds case.
    bool IsColumnNameFree(std::string_view name) const;

    // The view.
    std::optional<int> FindVisible(int ordinal) const;
    int GetPositionOfVisible(int ordinal) const { return FindVisible(ordinal).value_or(0); }
    // -1 for a hidden group.
    int GetVisibleOrdinal(int position) const;
    int CountVisibleEntries() const;
    int CountVisibleGroupsInGrid() const;
    int CountVisibleColumnsInGrid() const;
    // One less than the groups that fit in the grid, counted leftwards from this one or else from the last.
    int CountGroupsInView(std::optional<int> position = {}) const;
    // The largest number of frozen groups up to `count` that end inside the grid.
    int LimitToView(int count) const;
    std::optional<int> GetSplitterDropIndex(int x) const;
    // Only left and right are set; left is never above 0.
    RECT GetColumnsExtent() const;
    int GetHorzScrollPos() const { return scrollPosition_; }
    void SetHorzScrollPos(int position) { scrollPosition_ = position; }
    int GetHorzScrollMax() const { return scrollMaximum_; }
    void SetHorzScrollMax(int maximum) { scrollMaximum_ = maximum; }
    bool IsHorzScrollNeeded() const { return scrollNeeded_; }
    // Answers whether that is a change.
    bool SetHorzScrollNeeded(bool needed) { return std::exchange(scrollNeeded_, needed) != needed; }
    int GetSplitterPos() const { return splitterPosition_; }
    void SetSplitterPos(int frozenGroups) { splitterPosition_ = frozenGroups; }
    bool GetSplitterVisible() const { return splitterVisible_; }
    void SetSplitterVisible(bool visible) { splitterVisible_ = visible; }
    // What the user's last sizing gave a group or column, in pixels.
    int GetResizeWidth() const { return resizeWidth_; }
    void SetResizeWidth(int pixels) { resizeWidth_ = std::clamp<int>(pixels, INT16_MIN, INT16_MAX); }

    // Arranging. A move or swap answers whether more than the groups between the two has changed its place.
    bool MoveGroup(int from, int to);
    bool SwapGroups(int a, int b);
    void SwapColumns(CellPosition a, CellPosition b);
    void ReduceLevels(int levels);
    void ResizeGroupAt(int position, int dx);
    void OffsetGroupsHorz(int dx) { OffsetGroups(0, GetGroupCount(), dx); }
    // Both apply a HIMETRIC width that the host has stored.
    void OnGroupWidthChanged(int position);
    void OnColumnWidthChanged(CellPosition cell);
    void SetGroupVisible(int position, bool visible);
    void SetColumnVisible(CellPosition cell, bool visible);

    // The selected look of headings, columns and rows. The two that clear answer how many columns or rows had it.
    int DeselectGroupsAndColumns();
    void SetColumnHighlight(CellPosition cell, bool highlighted);
    void SaveHighlight();
    void RestoreHighlight();
    void SetRowHighlight(int slot, bool highlighted);
    int ClearRowHighlights();

    // An entry's swap button is its group's in groups mode, and else its column's.
    void HideSwapButtons();
    void ShowSwapButtonAt(int position, bool show);
    void SetSwapButtonPressedAt(int position, bool pressed);
    // The heading that shows one; its column is -1 for the group's own.
    std::optional<CellPosition> FindSwapButtonOwner() const;

    // Every column's cells.
    void ScrollRowCells(int direction);
    // Empties the value and the shown text of every column's cell in the slot, as for a slot past the last row.
    void ClearSlotTexts(int slot);
    void InvalidateRow(int slot) const;
    void ClearActiveCellMarks();
    void ClearColumnEdits();
    // The edited cells of the row in the slot (none where it is -1) show again what they held before the edits.
    void UndoColumnEdits(int slot);
    int CountChangedColumns() const;
    // Columns that are not marked as changed although their text is not the old one.
    int CountUnflaggedEdits() const;
    // `to` is left out.
    void ClearRowCellStyleSets(int from, int to);
    void ClearStyleSetReferences();

    // Hit tests. Hidden groups are passed over, and the last match on screen wins.
    bool HitTestSplitter(POINT point) const;
    std::optional<int> HitTestSwapButton(POINT point) const;
    std::optional<int> HitTestGroup(POINT point) const;
    std::optional<int> HitTestGroupSizer(POINT point) const;
    std::optional<HeadingLevel> HitTestHeadingLevel(POINT point) const;
    std::optional<CellPosition> HitTestColumnSwapButton(POINT point) const;
    std::optional<CellPosition> HitTestColumnHeading(POINT point) const;
    std::optional<CellPosition> HitTestColumnSizer(POINT point) const;
    std::optional<ScreenCell> HitTestCellLeftEdge(POINT point) const;
    std::optional<ScreenCell> HitTestCellButton(POINT point) const;
    std::optional<ScreenCell> HitTestCell(POINT point) const;

    // The band above the headings, with the grid's caption and the picture of its HeadStyleSet.
    CQVTextArea& CaptionBar() { return captionBar_; }
    QV_CELL_STYLE GetCaptionDrawInfo() const;
    // The groups with their cells, then the caption bar.
    void PaintHeaders(Canvas& canvas, const RECT& clip);
    void PaintSplitter(Canvas& canvas, const RECT& clip);
    // Set for a pass that only measures.
    bool IsPaintingUnclipped() const { return paintingUnclipped_; }
    void SetPaintingUnclipped(bool unclipped) { paintingUnclipped_ = unclipped; }

private:
    ~CQVGroups() override = default;

    CQVGridSettings& Settings() const { return link_.Settings(); }
    CQVRowList& Rows() const { return link_.Rows(); }
    bool UsesGroups() const { return Settings().GetUseGroups(); }
    // Outside groups mode, the one column that stands for the entry; else null.
    CQVColumn* SoleColumnOf(const CQVGroup& group) const { return UsesGroups() ? nullptr : group.GetColumnAt(0); }
    int FirstInView() const { return GetPositionOfVisible(scrollPosition_); }
    template <class Action>
    void ForEachColumn(Action action) const {
        for (const auto& group : groups_.Shown()) {
            for (const auto& column : group->Columns().Shown()) action(*column);
        }
    }

    template <class Test>
    int CountColumnsIf(Test test) const {
        int count = 0;
        for (const auto& group : groups_.Shown()) count += group->Columns().CountIf(test);
        return count;
    }

    RECT PlaceForNewGroup(int pixelWidth) const;
    void UpdateScrollMaximum();
    void AnnounceRemoval() const;
    void AnnounceAtRunTime(bool wholeControl) const;
    void MergeIntoOneGroup();

    void OffsetGroups(int from, int to, int dx);
    bool MoveAndKeepView(int from, int to);
    int ViewLeft() const { return GetGroupAt(FirstInView())->GetRect().left; }
    bool AlignViewTo(int left);
    int StoredWidthOf(const CQVGroup& group) const;
    bool IsAmongFrozen(int position) const;
    static void Collapse(CQVColumn& column);
    void HideGroup(int position);
    void ShowGroup(int position);

    std::optional<ScreenCell> HitTestCells(POINT point, SlotHit (CQVColumn::*test)(POINT) const) const;
    void PaintCaptionBar(Canvas& canvas, const RECT& clip);

    // Automation.
    int16_t GetCount() const { return static_cast<int16_t>(UsesGroups() ? GetGroupCount() : 0); }
    void Add(int16_t index);
    void GatherColumnsInGroup();
    void Remove(const VARIANT& index);
    void RemoveAll();
    ComPtr<IUnknown> _NewEnum() const;

    LayoutLink link_;
    Arrangement<CQVGroup> groups_;

    int scrollPosition_ = 0;
    int scrollMaximum_ = 0;
    bool scrollNeeded_ = false;
    int splitterPosition_ = 0;
    bool splitterVisible_ = false;
    int resizeWidth_ = 0;

    CQVTextArea captionBar_;
    CQVArea splitterBar_;
    bool paintingUnclipped_ = false;
};

}  // namespace lattix
