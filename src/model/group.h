// A band of columns under one caption: the record that the engine works on and, in the same object, the host's Group.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/arrangement.h"
#include "model/column.h"

namespace lattix {

class CQVGroupColumns;

// The least width of a visible column, and the reach of the sizing zone on either side of an edge, in pixels.
inline constexpr int kMinColumnWidth = 4;
inline constexpr int kSizerReach = 4;

bool IsOnRightSizer(const RECT& heading, POINT point);
bool StartsInGrid(const CQVGridSettings& settings, const RECT& heading);

// The columns stand on levels, the lines of a row; those of one level share the group's width and lie together in
// display order. Outside groups mode every column has a group of its own, whose caption has no height.
// A host may keep a group after it has left the layout; it then has no columns and reaches no engine.
class CQVGroup final : public AutomationObject {
public:
    explicit CQVGroup(LayoutLink link);

    static const DispatchTable& Members();
    const DispatchTable& Table() const override { return Members(); }
    void RefusePut(const Member& property) const override;

    void DoPropExchange(const std::string& prefix, PropertyExchange& exchange);
    // Lets go of the columns, without telling anybody.
    void ReleaseAllColumns();
    void LeaveLayout();
    bool IsInLayout() const { return !removed_ && !link_.IsGone(); }

    // Columns.
    const Arrangement<CQVColumn>& Columns() const { return columns_; }
    int GetColumnCount() const { return columns_.Count(); }
    CQVColumn* GetColumnAt(int position) const { return columns_.At(position); }
    int IndexToPosition(int index) const { return columns_.IndexToPosition(index); }
    int PositionToIndex(int position) const { return columns_.PositionToIndex(position); }
    // Without regard to case; the last match on screen.
    std::optional<int> FindColumnByCaption(std::string_view caption) const;
    std::optional<int> FindColumnByName(std::string_view name) const;
    // Appends columns without placing them.
    void CreateColumns(int count);
    // The position is also the new column's index. These announce the change, which can run host code.
    void InsertColumn(int position);
    void InsertColumnObject(int position, const ComPtr<CQVColumn>& column);
    void RemoveColumn(int index);
    void RemoveAllColumns();
    // Hands the column over with its cells, and only marks the layout as changed.
    ComPtr<CQVColumn> DetachColumn(int index);
    void SetColumnAt(int position, const ComPtr<CQVColumn>& column);
    void CreateRowCells();
    // Can run host code.
    void DestroyRowCells();

    // Geometry, in pixels of the grid window. The caption's left and right edges are the group's.
    const RECT& GetRect() const { return heading_.area.GetRect(); }
    void SetRect(const RECT& rect) { heading_.area.SetRect(rect); }
    // In HIMETRIC; kept while the group is hidden.
    int GetWidth() const { return width_; }
    void SetWidth(int himetric) { width_ = himetric; }
    void ResizeBy(int dx);
    void OffsetHorizontally(int dx);
    // Each pass moves unequal widths a little towards their average.
    void LayoutLevel(int level);
    void ResizeColumnTo(int position, int right);
    // The column becomes the first of that level; answers its new position.
    int SetColumnLevel(int position, int level);
    void MoveColumn(int from, int to);
    void SwapColumns(int a, int b);
    int GetMinimumRight() const;
    int GetColumnMaximumRight(int position) const;
    int CountColumnsAboveLevel(int level) const;
    int CountColumnsInGrid() const;

    // State.
    const std::string& GetCaption() const { return heading_.area.GetText(); }
    Variant GetTagVariant() const { return tag_; }
    bool GetAllowSizing() const { return allowSizing_; }
    bool GetVisible() const { return visible_; }
    void SetVisibleFlag(bool visible) { visible_ = visible; }
    // The width before a right click shrank the group; 0 when it is not shrunk.
    int GetShrinkWidth() const { return shrinkWidth_; }
    void SetShrinkWidth(int pixels) { shrinkWidth_ = pixels; }
    CQVStyleSetData* GetStyleSetObject() const { return styleSet_.Data(); }
    void SetHeadStyleSet(std::string_view name) { ApplyStyleSet(heading_.styleSet, name); }
    void SetStyleSet(std::string_view name) { ApplyStyleSet(styleSet_, name); }
    QV_CELL_STYLE GetHeadStyle() const;

    // Selection and the swap button.
    bool IsSelected() const { return heading_.area.IsInverted(); }
    // The caption and every column.
    void SetSelected(bool selected);
    // The caption alone, which is repainted when it changes.
    void SetCaptionSelected(bool selected);
    // Answers how many were selected.
    int DeselectColumns();
    bool GetSavedSelected() const { return savedSelected_; }
    void SetSavedSelected(bool selected) { savedSelected_ = selected; }
    bool IsRowHighlighted(int slot) const;
    void SetRowHighlight(int slot, bool highlighted);
    bool IsSwapButtonVisible() const { return heading_.swapButtonShown; }
    void ShowSwapButton(bool show) { heading_.swapButtonShown = show; }
    void SetSwapButtonPressed(bool pressed) { heading_.swapButtonPressed = pressed; }

    // Hit tests. Each answers a column's position, except the one for a level.
    bool HitTestSwapButton(POINT point) const { return heading_.HitTestSwapButton(point); }
    std::optional<int> HitTestHeadingLevel(POINT point) const;
    std::optional<int> HitTestColumnSwapButton(POINT point) const;
    std::optional<int> HitTestColumnHeading(POINT point) const;
    std::optional<int> HitTestColumnSizer(POINT point) const;

    // Painting.
    void PaintHeader(Canvas& canvas, const RECT& clip);
    void InvalidateCaption() const;
    void Invalidate() const;
    void InvalidateRow(int slot) const;

private:
    friend class CQVGroupColumns;

    ~CQVGroup() override = default;

    CQVGridSettings& Settings() const { return link_.Settings(); }
    CQVRowList& Rows() const { return link_.Rows(); }
    // Empty once the group has left the layout.
    HeldEngine Engine() const { return removed_ ? HeldEngine() : HeldEngine(link_); }

    void Adopt(CQVColumn& column) const;
    void MakeRoomOnLevel(int level);
    int CountColumnsOnLevel(int level) const;
    void LayoutLevels(int a, int b);
    void LayoutColumnsAfter(int position);
    void Distribute(int firstPosition, int level, int left);
    void PaintFiller(Canvas& canvas, const RECT& clip) const;
    void ExchangeCaption(const std::string& prefix, PropertyExchange& exchange);

    // Automation.
    void SetCaption(std::string caption);
    void SetCaptionAlignment(CaptionAlignment alignment);
    POINTF TopLeft() const;
    void SetVisible(bool visible);
    float GetContainerWidth() const;
    void SetContainerWidth(float width);
    void RequestSelected(bool selected);
    void SetHeadColor(OwnColor& own, OwnColor value);
    void UseHeadColor(OwnColor& own, bool use);
    void ApplyStyleSet(StyleSetRef& styleSet, std::string_view name);
    int16_t GetPosition();
    void SetPosition(int16_t position);
    ComPtr<CQVGroupColumns> GetColumnsCollection();
    ComPtr<IDispatch> _Columns(const VARIANT& index);

    LayoutLink link_;
    bool removed_ = false;
    Arrangement<CQVColumn> columns_;
    CQVGroupColumns* collection_ = nullptr;  // while a host holds it

    int width_;
    int shrinkWidth_ = 0;
    bool visible_ = true;
    bool allowSizing_ = true;
    bool savedSelected_ = false;
    Heading heading_;
    StyleSetRef styleSet_;
    Variant tag_;
};

}  // namespace lattix
