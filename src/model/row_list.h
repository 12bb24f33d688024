// The rows on screen: their number, heights, colours, bookmarks and record selectors. The texts are the columns'.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "common/area.h"
#include "common/bookmark.h"
#include "model/grid_settings.h"

namespace lattix {

inline constexpr int kMaxLevels = 10;

// The pitch of a row, all its levels together, is kept in 16 bits.
inline constexpr int kMostRowPitch = std::numeric_limits<int16_t>::max();

constexpr bool PitchFits(int levelHeight, int levels) {
    return int64_t{levelHeight} * levels <= kMostRowPitch;
}

// The frames of the record-selector bitmap.
enum SelectorFrame : int { kNoMarker = -1, kCurrentRowMarker, kEditingMarker, kAddNewMarker };

// The slot under a point. It is known even when it holds no row; -1 when there is none.
struct SlotHit {
    int slot = -1;
    bool holdsRow = false;

    explicit operator bool() const { return holdsRow; }
};

// A slot is a place on screen, 0 at the top; a row is a place in the data, and its slot is row - first row. The add-new
// row follows the last one while adding is allowed. Slots out of range are ignored, and answer empty.
class CQVRowList {
public:
    explicit CQVRowList(CQVGridSettings& settings) : settings_(settings) {}
    CQVRowList(const CQVRowList&) = delete;

    void DoPropExchange(PropertyExchange& exchange);

    // Slots: the fully visible rows and one more.
    int GetSlotCount() const { return static_cast<int>(slots_.size()); }
    bool HasSlot(int slot) const { return slot >= 0 && slot < GetSlotCount(); }
    // The slot count before it is raised to its minimum.
    int GetVisibleRows() const { return visibleRows_; }
    void RebuildSlots(int slots, int visibleRows, int extraHeight, int top, int areaHeight);
    void ClearSlots() { slots_.clear(); }
    void OffsetSlots(int dx, int dy);
    // The record selector, whose rectangle also gives the slot's top and bottom. Null out of range.
    CQVPictureArea* GetSlotArea(int slot) { return HasSlot(slot) ? &slots_[slot].selector : nullptr; }
    RECT GetSlotRect(int slot) const;
    Bookmark GetSlotBookmark(int slot) const { return HasSlot(slot) ? slots_[slot].bookmark : Bookmark(); }
    void SetSlotBookmark(int slot, const Bookmark& bookmark);
    // A positive count moves the bookmarks down.
    void RotateSlotBookmarks(int count);
    bool IsPastLastRow(int slot) const;

    // Heights and widths, in pixels.
    int GetLevels() const { return levels_; }
    void SetLevels(int levels) { levels_ = std::clamp(levels, 1, kMaxLevels); }
    int GetRowHeight() const { return rowHeight_; }
    void SetRowHeight(int height) { rowHeight_ = height; }
    int GetExtraHeight() const { return extraHeight_; }
    void SetExtraHeight(int height) { extraHeight_ = height; }
    int GetTotalRowHeight() const { return static_cast<int16_t>(levels_ * extraHeight_ + rowHeight_); }
    int GetResizeHeight() const { return resizeHeight_; }
    void SetResizeHeight(int height) { resizeHeight_ = height; }
    int GetResizeLineHeight() const { return resizeLineHeight_; }
    void SetResizeLineHeight(int height) { resizeLineHeight_ = height; }
    int GetGroupHeaderHeight() const { return groupHeaderHeight_; }
    void SetGroupHeaderHeight(int height) { groupHeaderHeight_ = height; }
    int GetHeadingLineHeight() const { return headingLineHeight_; }
    void SetHeadingLineHeight(int height) { headingLineHeight_ = height; }
    int GetHeaderHeight() const;
    int GetRecordSelectorWidth() const { return recordSelectorWidth_; }
    void SetRecordSelectorWidth(int width) { recordSelectorWidth_ = width; }
    int GetRowsTop() const { return GetSlotRect(0).top; }
    // The bottom edge of the rows area.
    int GetRowsAreaHeight() const { return slots_.empty() ? 0 : rowsAreaHeight_; }
    void SetRowsAreaHeight(int height) { rowsAreaHeight_ = height; }

    // Rows. Redrawing updates the window, which can run host code.
    int GetFirstRow() const { return firstRow_; }
    void SetFirstRow(int row) { firstRow_ = row; }
    void SetFirstRow(int row, bool showCurrent, bool showAddNew);  // redraws
    int GetRowCount() const { return rowCount_; }
    void SetRowCount(int count, bool redraw);
    // The highest row number that fetching has reached.
    int GetRowHighWater() const { return rowHighWater_; }
    void SetRowHighWater(int row) { rowHighWater_ = row; }
    bool IsVertScrollNeeded() const { return vertScrollNeeded_; }
    // Answers whether that is a change.
    bool SetVertScrollNeeded(bool needed) { return std::exchange(vertScrollNeeded_, needed) != needed; }

    // The current row.
    int GetCurrentRow() const { return currentRow_; }
    void SetCurrentRow(int row, bool hideOld, bool showNew);
    // -1 while it is off screen.
    int GetCurrentSlot() const { return HasSlot(currentRow_ - firstRow_) ? currentRow_ - firstRow_ : -1; }
    const Bookmark& GetCurrentBookmark() const { return currentBookmark_; }
    void SetCurrentBookmark(const Bookmark& bookmark) { currentBookmark_ = bookmark; }
    // The row that was current when the add-new row was entered; -1 once a move has gone back to it.
    int GetReturnRow() const { return returnRow_; }
    void SetReturnRow(int row) { returnRow_ = row; }
    bool IsRowModified() const { return rowModified_; }
    void SetRowModified(bool modified) { rowModified_ = modified; }
    bool IsEditingMarker() const { return editing_; }
    void SetEditingMarker(bool editing);

    // Record selectors.
    void ShowCurrentRowMarker(bool show) { MarkCurrentRow(show, false); }
    void RefreshAddNewMarker();
    void ApplySlotAppearance();
    // Answers how many selectors lost their selected look.
    int ClearSlotHighlights();
    void InvalidateRecordSelectors() const;
    void InvalidateSlotSelector(int slot) const;
    void PaintRecordSelectors(Canvas& canvas, const RECT& clip, bool withAddNew);

    // Only for a row sizer does the add-new row count as a row.
    SlotHit HitTestRowY(int y) const;
    SlotHit HitTestRecordSelector(POINT point) const;
    SlotHit HitTestRowSizer(POINT point) const;

    // Colours. The effective ones are painted; they equal the properties unless the grid's style set overrides them.
    OLE_COLOR GetForeColor() const { return foreColor_; }
    void SetForeColor(OLE_COLOR color) { foreColor_ = color; }
    // Also recolours the glyphs.
    void ApplyForeColor(OLE_COLOR color);
    OLE_COLOR GetBackColor() const { return backColor_; }
    void SetBackColor(OLE_COLOR color) { backColor_ = color; }
    OLE_COLOR GetForeColorEven() const { return even_.fore; }
    void SetForeColorEven(OLE_COLOR color) { even_.fore = even_.effectiveFore = color; }
    OLE_COLOR GetForeColorOdd() const { return odd_.fore; }
    void SetForeColorOdd(OLE_COLOR color) { odd_.fore = odd_.effectiveFore = color; }
    OLE_COLOR GetBackColorEven() const { return even_.back; }
    void SetBackColorEven(OLE_COLOR color) { even_.back = even_.effectiveBack = color; }
    OLE_COLOR GetBackColorOdd() const { return odd_.back; }
    void SetBackColorOdd(OLE_COLOR color) { odd_.back = odd_.effectiveBack = color; }
    void SetEffectiveForeColorEven(OLE_COLOR color) { even_.effectiveFore = color; }
    void SetEffectiveForeColorOdd(OLE_COLOR color) { odd_.effectiveFore = color; }
    void SetEffectiveBackColorEven(OLE_COLOR color) { even_.effectiveBack = color; }
    void SetEffectiveBackColorOdd(OLE_COLOR color) { odd_.effectiveBack = color; }
    void ResetEffectiveColors();
    OLE_COLOR GetRowForeColor(int slot) const { return ColorsOf(slot).effectiveFore; }
    OLE_COLOR GetRowBackColor(int slot) const { return ColorsOf(slot).back; }

    // The pens and brushes hold the colours as they were at the last `CreateGdiObjects`, which starts every paint.
    void CreateGdiObjects();
    Pen GetForePen() const { return forePen_; }
    Brush GetBackBrush() const { return backBrush_; }
    Brush GetRowBackBrush(int slot) const;
    Pen GetRowDividerPen(int slot) const;

    std::string GetActiveRowStyleSet() const { return activeRowStyleSet_.ResolvedName(); }
    // Answers whether the name changed.
    bool SetActiveRowStyleSet(std::string_view name);
    CQVStyleSetData* GetActiveRowStyleSetData() const { return activeRowStyleSet_.Data(); }
    void ReleaseActiveRowStyleSet() { activeRowStyleSet_.ReleaseData(); }

private:
    struct Slot {
        CQVPictureArea selector;
        Bookmark bookmark;
    };

    struct RowColors {
        OLE_COLOR fore = 0;
        OLE_COLOR back = 0;
        OLE_COLOR effectiveFore = 0;
        OLE_COLOR effectiveBack = 0;
        Brush brush;
    };

    const RowColors& ColorsOf(int slot) const { return (firstRow_ + slot) % 2 == 0 ? even_ : odd_; }
    SelectorFrame CurrentRowFrame() const { return editing_ ? kEditingMarker : kCurrentRowMarker; }
    void MarkCurrentRow(bool show, bool wholeRow);
    void MarkAddNewRow(bool show);
    void Invalidate(const RECT& rect) const;
    RECT SelectorColumn() const;

    CQVGridSettings& settings_;
    std::vector<Slot> slots_;
    int visibleRows_ = 0;

    int levels_ = 1;
    int rowHeight_ = 0;
    int extraHeight_ = 0;
    int resizeHeight_ = 0;
    int resizeLineHeight_ = 0;
    int groupHeaderHeight_ = 0;
    int headingLineHeight_ = 0;
    int recordSelectorWidth_ = 0;
    int rowsAreaHeight_ = 0;

    int firstRow_ = 0;
    int rowCount_ = 0;
    int rowHighWater_ = 0;
    bool vertScrollNeeded_ = false;

    int currentRow_ = 0;
    Bookmark currentBookmark_;
    int returnRow_ = 0;
    bool rowModified_ = false;
    bool editing_ = false;

    OLE_COLOR foreColor_ = 0;
    OLE_COLOR backColor_ = 0;
    Pen forePen_;
    Brush backBrush_;
    RowColors even_;
    RowColors odd_;
    StyleSetRef activeRowStyleSet_;
};

}  // namespace lattix
