/*
 * Keeps the visible slots in step with the rows of the data and draws their record selectors. A
 * slot's row is derived from the first row, so scrolling changes that number while the slots stay
 * where they are. Markers are frames set on individual selectors: they must be taken off before
 * the first row, row count or current row changes, and put back afterwards. Most changes only
 * invalidate an area, and painting happens later from the stored state.
 */
#include "model/row_list.h"

#include <algorithm>
#include <cstdlib>

#include "common/units.h"
#include "framework/control.h"
#include "framework/property_exchange.h"

namespace lattix {
namespace {

constexpr int kRowSizerReach = 4;

// Heights are stored in HIMETRIC but kept in pixels. The pixel value is replaced only when
// loading, so a save does not round the height in use.
void ExchangeHeight(PropertyExchange& exchange, std::string_view name, int& pixels) {
    int himetric = QVPixelsToHimetricY(pixels);
    exchange.Long(name, himetric, 0);
    if (exchange.IsLoading()) pixels = static_cast<int16_t>(QVHimetricToPixelsY(himetric));
}

// An area's right and bottom edges are its own, so the rectangle to repaint reaches one pixel further.
RECT WithEdges(const RECT& rect) {
    return {rect.left, rect.top, rect.right + 1, rect.bottom + 1};
}

}  // namespace

void CQVRowList::DoPropExchange(PropertyExchange& exchange) {
    exchange.Color("ForeColorEven", even_.fore, 0x808080);
    exchange.Color("ForeColorOdd", odd_.fore, 0);
    exchange.Color("BackColorEven", even_.back, 0xFFFFFF);
    exchange.Color("BackColorOdd", odd_.back, 0xFFFF00);
    int levels = levels_;
    exchange.Short("Levels", levels, 1);
    // Goes through the setter for its limits: a stored 25 becomes 10, and 0 becomes 1.
    SetLevels(levels);
    ExchangeHeight(exchange, "RowHeight", rowHeight_);
    ExchangeHeight(exchange, "ExtraHeight", extraHeight_);
    std::string activeRowStyleSet = activeRowStyleSet_.Name();
    exchange.Text("ActiveRowStyleSet", activeRowStyleSet);
    // Saving stops here, so effective colours that a style set has overridden survive it.
    if (exchange.IsSaving()) return;

    SetActiveRowStyleSet(activeRowStyleSet);
    ResetEffectiveColors();
}

void CQVRowList::RebuildSlots(int slots, int visibleRows, int extraHeight, int top, int areaHeight) {
    // Slots that remain keep their bookmarks; only added ones start empty.
    slots_.resize(slots);
    visibleRows_ = visibleRows;
    extraHeight_ = extraHeight;

    // Must follow the new extra height, which is part of the pitch. With 2 levels, an extra height
    // of 17 and a row height of 3 the pitch is 37, so slots starting at 20 have their tops at 20,
    // 57 and 94.
    const int pitch = GetTotalRowHeight();
    const int left = settings_.GetControlRect().left;
    for (int slot = 0; slot < slots; ++slot) {
        const int slotTop = top + slot * pitch;
        slots_[slot].selector.SetRectCoords(left, slotTop, left + recordSelectorWidth_, slotTop + pitch);
    }
    // Without a usable height the area is made one row high.
    rowsAreaHeight_ = areaHeight < 1 ? top + pitch : areaHeight;
    ApplySlotAppearance();

    // An added selector has no marker yet, so the current row's is set again, here without a
    // repaint.
    CQVPictureArea* current = GetSlotArea(GetCurrentSlot());
    if (current && rowCount_ != 0) current->SetFrameIndex(CurrentRowFrame());
}

void CQVRowList::OffsetSlots(int dx, int dy) {
    for (Slot& slot : slots_) slot.selector.SetRect(Offset(slot.selector.GetRect(), dx, dy));
}

RECT CQVRowList::GetSlotRect(int slot) const {
    return HasSlot(slot) ? slots_[slot].selector.GetRect() : RECT{};
}

void CQVRowList::SetSlotBookmark(int slot, const Bookmark& bookmark) {
    if (HasSlot(slot)) slots_[slot].bookmark = bookmark;
}

// Bookmarks pushed out at one end come back in at the other. With 5 slots and a count of -2, slot
// 0 goes to (0 - 2 + 5) % 5 = 3; adding the size keeps the index from going negative. The copy is
// needed because targets are overwritten before they have been read.
void CQVRowList::RotateSlotBookmarks(int count) {
    const int size = GetSlotCount();
    const std::vector<Slot> before = slots_;
    for (int slot = 0; slot < size; ++slot)
        slots_[(slot + count % size + size) % size].bookmark = before[slot].bookmark;
}

bool CQVRowList::IsPastLastRow(int slot) const {
    // With 10 rows, row 9 is the last one, or row 10 when adding is allowed.
    return firstRow_ + slot > (settings_.GetAllowAddNew() ? rowCount_ : rowCount_ - 1);
}

int CQVRowList::GetHeaderHeight() const {
    return levels_ * headingLineHeight_ + (settings_.GetUseGroups() ? groupHeaderHeight_ : 0);
}

void CQVRowList::SetFirstRow(int row, bool showCurrent, bool showAddNew) {
    // Both markers come off while the old first row still leads to the slots that show them.
    MarkCurrentRow(false, false);
    MarkAddNewRow(false);
    firstRow_ = row;
    if (showCurrent) MarkCurrentRow(true, false);
    // Comes last, so on the add-new row its own marker replaces the current-row one. SetCurrentRow
    // uses the opposite order, and there the current-row marker wins.
    if (showAddNew) MarkAddNewRow(true);
    settings_.GetGridWindow().Update();
}

void CQVRowList::SetRowCount(int count, bool redraw) {
    // The add-new marker's slot is computed from the row count, so it is removed before the count
    // changes.
    if (redraw) MarkAddNewRow(false);
    rowCount_ = count;
    if (redraw) MarkAddNewRow(true);
}

void CQVRowList::SetCurrentRow(int row, bool hideOld, bool showNew) {
    if (hideOld && row != currentRow_) {
        MarkCurrentRow(false, true);
        MarkAddNewRow(false);
    }
    currentRow_ = row;
    if (showNew) {
        MarkAddNewRow(true);
        MarkCurrentRow(true, true);
    }
}

void CQVRowList::SetEditingMarker(bool editing) {
    editing_ = editing;
    MarkCurrentRow(true, false);
}

void CQVRowList::RefreshAddNewMarker() {
    MarkAddNewRow(true);
    settings_.GetGridWindow().Update();
}

void CQVRowList::MarkCurrentRow(bool show, bool wholeRow) {
    CQVPictureArea* selector = GetSlotArea(GetCurrentSlot());
    const int frame = show ? CurrentRowFrame() : kNoMarker;
    // An unchanged frame needs no repaint, and a current row that is off screen has no selector.
    if (!selector || selector->GetFrameIndex() == frame) return;
    selector->SetFrameIndex(frame);

    const bool styled = GetActiveRowStyleSetData() != nullptr;
    if ((recordSelectorWidth_ == 0 && !styled) || !settings_.IsUserMode()) return;
    RECT rect = wholeRow ? WithEdges(selector->GetRect()) : selector->GetRect();
    // The active row's style set affects the cells too, so the repaint reaches to the grid's right
    // edge.
    if (wholeRow && styled) rect.right = settings_.GetGridRect().right;
    Invalidate(rect);
}

void CQVRowList::MarkAddNewRow(bool show) {
    CQVPictureArea* selector = GetSlotArea(rowCount_ - firstRow_);
    if (!selector || !settings_.GetAllowAddNew()) return;

    // In an empty grid the add-new row is the current row.
    const bool empty = rowCount_ == 0 && firstRow_ == 0 && currentRow_ == 0;
    selector->SetFrameIndex(show ? kAddNewMarker : empty ? CurrentRowFrame() : kNoMarker);
    if (recordSelectorWidth_ != 0 && settings_.IsUserMode()) Invalidate(WithEdges(selector->GetRect()));
}

void CQVRowList::ApplySlotAppearance() {
    for (Slot& slot : slots_) {
        settings_.ApplyBevelObjects(slot.selector);
        slot.selector.SetBitmap(settings_.GetRecordSelectorsBitmap());
        slot.selector.SetFrameSize(settings_.GetRecordSelectorsBitmapSize());
        slot.selector.SetOpaque(settings_.IsRecordSelectorsPictureSet());
    }
}

int CQVRowList::ClearSlotHighlights() {
    int cleared = 0;
    for (int slot = 0; slot < GetSlotCount(); ++slot) {
        if (!slots_[slot].selector.IsInverted()) continue;
        slots_[slot].selector.SetInverted(false);
        InvalidateSlotSelector(slot);
        ++cleared;
    }
    return cleared;
}

void CQVRowList::InvalidateRecordSelectors() const {
    if (!slots_.empty()) Invalidate(SelectorColumn());
}

void CQVRowList::InvalidateSlotSelector(int slot) const {
    if (HasSlot(slot)) Invalidate(WithEdges(GetSlotRect(slot)));
}

void CQVRowList::Invalidate(const RECT& rect) const {
    settings_.GetGridWindow().Invalidate(rect, false);
}

RECT CQVRowList::SelectorColumn() const {
    const RECT first = GetSlotRect(0);
    return {first.left, first.top, first.right + 1, rowsAreaHeight_};
}

void CQVRowList::PaintRecordSelectors(Canvas& canvas, const RECT& clip, bool withAddNew) {
    const RECT column = SelectorColumn();
    if (slots_.empty() || !Intersects(column, clip)) return;

    // Counted in 64 bits so that the extra row cannot overflow. With 10 rows plus the add-new row,
    // first row 7 and 8 slots, 11 - 7 = 4 selectors are painted and the space from slot 4 down is
    // filled.
    const int64_t rows = int64_t{rowCount_} + (withAddNew && settings_.GetAllowAddNew() ? 1 : 0);
    const int painted = static_cast<int>(std::clamp<int64_t>(rows - firstRow_, 0, GetSlotCount()));
    if (painted < GetSlotCount()) {
        CQVArea fill;
        fill.SetRectCoords(column.left + 1, GetSlotRect(painted).top, column.right, rowsAreaHeight_ - 1);
        fill.SetDividerPen(QVPenNull);
        fill.SetBackBrush(backBrush_);
        fill.Draw(canvas, clip);
    }
    // Brings bitmap and bevels up to date with the settings before the selectors are drawn.
    ApplySlotAppearance();
    for (int slot = 0; slot < painted; ++slot) slots_[slot].selector.Paint(canvas, clip);
}

SlotHit CQVRowList::HitTestRowY(int y) const {
    for (int slot = 0; slot < GetSlotCount(); ++slot) {
        const RECT rect = GetSlotRect(slot);
        // The bottom edge is excluded, so a shared border belongs to the lower slot. The add-new
        // row is found as a slot but does not count as holding a row.
        if (y >= rect.top && y < rect.bottom) return {slot, firstRow_ + slot < rowCount_};
    }
    return {};
}

SlotHit CQVRowList::HitTestRecordSelector(POINT point) const {
    const SlotHit hit = HitTestRowY(point.y);
    return Contains(GetSlotRect(hit.slot), point) ? hit : SlotHit{};
}

// Finds the row whose bottom border is within 3 pixels: for a border at 57, y from 54 to 60 hits.
// The last slot is left out, so its border cannot be dragged.
SlotHit CQVRowList::HitTestRowSizer(POINT point) const {
    for (int slot = 0; slot < GetSlotCount() - 1; ++slot) {
        const RECT rect = GetSlotRect(slot);
        if (point.x > rect.left && point.x < rect.right && std::abs(point.y - rect.bottom) < kRowSizerReach) {
            return {slot, !IsPastLastRow(slot)};
        }
    }
    return {};
}

void CQVRowList::ApplyForeColor(OLE_COLOR color) {
    foreColor_ = color;
    settings_.SetButtonGlyphColor(color);
}

void CQVRowList::ResetEffectiveColors() {
    for (RowColors* colors : {&even_, &odd_}) {
        colors->effectiveFore = colors->fore;
        colors->effectiveBack = colors->back;
    }
}

void CQVRowList::CreateGdiObjects() {
    forePen_ = Pen::Solid(Control::TranslateColor(foreColor_));
    backBrush_ = Brush::Solid(Control::TranslateColor(backColor_));
    for (RowColors* colors : {&even_, &odd_}) {
        colors->brush = Brush::Solid(Control::TranslateColor(colors->effectiveBack));
    }
}

// Stripes follow the row number, not the slot, so a row keeps its colour while scrolling. Slots
// without a row take the plain background.
Brush CQVRowList::GetRowBackBrush(int slot) const {
    return IsPastLastRow(slot) ? backBrush_ : ColorsOf(slot).brush;
}

Pen CQVRowList::GetRowDividerPen(int slot) const {
    return IsPastLastRow(slot) ? QVPenNull : QVPenDarkGray;
}

bool CQVRowList::SetActiveRowStyleSet(std::string_view name) {
    return activeRowStyleSet_.SetIfChanged(settings_.GetStyleSets(), name);
}

}  // namespace lattix
