// The column's cells, their geometry and their hit tests.
#include "model/column.h"

#include <utility>

#include "common/units.h"
#include "model/style_sets.h"
#include "model/value_list.h"

namespace lattix {
namespace {

constexpr int kCellEdgeWidth = 4;

void WidenBy(CQVArea& area, int dx) {
    RECT rect = area.GetRect();
    rect.right += dx;
    area.SetRect(rect);
}

}  // namespace

CQVColumn::CQVColumn(LayoutLink link) : link_(std::move(link)), width_(Settings().GetDefaultColumnWidth()) {}

CQVColumn::~CQVColumn() = default;

void CQVColumn::LeaveLayout() {
    removed_ = true;
    slots_.clear();
    groupHeadStyleSet_.Reset();
    groupStyleSet_.Reset();
}

void CQVColumn::SendToControl(UINT message, WPARAM wParam, LPARAM lParam) const {
    if (IsInLayout()) link_.GetControl()->Send(message, wParam, lParam);
}

void CQVColumn::CreateCellAreas() {
    slots_.resize(Rows().GetSlotCount());
    PlaceCells();
    const bool selected = IsSelected();
    for (Slot& slot : slots_) {
        slot.cell.SetAlignment(alignment_);
        if (selected) slot.cell.SetInverted(true);
    }
}

void CQVColumn::DestroyCellAreas() {
    const ComPtr<CQVColumn> self = this;
    if (const HeldEngine engine = Engine(); engine && !visible_) engine->SetColumnVisible(*this, true);
    slots_.clear();
}

CQVCellArea& CQVColumn::GetSlotCell(int slot) {
    if (HasSlot(slot)) return slots_[slot].cell;
    spareCell_ = {};
    return spareCell_;
}

void CQVColumn::ClearSlotTexts(int slot) {
    if (HasSlot(slot)) slots_[slot].cell.ClearTexts();
}

// Rectangles and the selected look belong to the slot and stay. The texts that leave at one end come back in at the
// other, where the engine replaces them; their style set does not.
void CQVColumn::ScrollCellContents(int direction) {
    if (slots_.empty()) return;
    const int last = GetVisibleCellCount() - 1;
    const int step = direction > 0 ? -1 : 1;
    const int entering = direction > 0 ? 0 : last;
    for (int slot = last - entering; slot != entering; slot += step) {
        slots_[slot].cell.SwapTexts(slots_[slot + step].cell);
        std::swap(slots_[slot].styleSet, slots_[slot + step].styleSet);
    }
    slots_[entering].styleSet.Reset();
}

void CQVColumn::PlaceCells() {
    const int rowHeight = Rows().GetTotalRowHeight();
    const int lineHeight = rowHeight / Rows().GetLevels();
    const RECT& heading = GetHeadingRect();
    int top = Rows().GetRowsTop() + level_ * lineHeight;
    for (Slot& slot : slots_) {
        slot.cell.SetRectCoords(heading.left, top, heading.right, top + lineHeight);
        top += rowHeight;
    }
}

void CQVColumn::OffsetBy(int dx, int dy) {
    SetHeadingRect(Offset(GetHeadingRect(), dx, dy));
    for (Slot& slot : slots_) slot.cell.SetRect(Offset(slot.cell.GetRect(), dx, dy));
}

void CQVColumn::ResizeBy(int dx) {
    WidenBy(heading_.area, dx);
    for (Slot& slot : slots_) WidenBy(slot.cell, dx);
    width_ = QVPixelsToHimetricX(Width(GetHeadingRect()));
}

void CQVColumn::MoveToLevel(int level) {
    if (level == level_) return;
    const int top = Rows().GetRowsTop() - (Rows().GetLevels() - level) * Rows().GetHeadingLineHeight();
    SetHeadingRect(Offset(GetHeadingRect(), 0, top - GetHeadingRect().top));
    level_ = level;
    PlaceCells();
}

void CQVColumn::AlignHeading() {
    const auto own = static_cast<CaptionAlignment>(captionAlignment_);
    heading_.area.SetAlignment(IsValid(own) ? own : alignment_);
}

SlotHit CQVColumn::HitTestCell(POINT point) const {
    for (int slot = 0; slot < GetVisibleCellCount(); ++slot) {
        if (Contains(slots_[slot].cell.GetRect(), point)) return {slot, !Rows().IsPastLastRow(slot)};
    }
    return {};
}

SlotHit CQVColumn::HitTestCellEdge(POINT point) const {
    if (IsCheckBoxStyle() || IsButtonStyle()) return {};
    const SlotHit hit = HitTestCell(point);
    return {hit.slot, hit && point.x <= slots_[hit.slot].cell.GetRect().left + kCellEdgeWidth};
}

SlotHit CQVColumn::HitTestCellButton(POINT point) const {
    const SlotHit hit = HitTestCell(point);
    if (!HasSlot(hit.slot) || !IsButtonShownIn(hit.slot)) return {};
    const RECT& cell = slots_[hit.slot].cell.GetRect();
    const bool inCorner = point.x >= cell.right - QVVScrollWidth() - 1 && point.y <= cell.top + QVHScrollHeight() + 1;
    return inCorner || IsButtonStyle() ? hit : SlotHit();
}

bool CQVColumn::IsButtonShownIn(int slot) const {
    if (!HasCellButton()) return false;
    return (buttonsAlways_ && !IsComboBoxStyle()) || (current_.buttonShown && slot == Rows().GetCurrentSlot());
}

void CQVColumn::Invalidate(const RECT& rect) const {
    if (!removed_) InvalidateInGrid(Settings(), rect);
}

void CQVColumn::InvalidateHeading() const {
    Invalidate(GetHeadingRect());
}

void CQVColumn::InvalidateCell(int slot) const {
    if (!HasSlot(slot)) return;
    const RECT& cell = slots_[slot].cell.GetRect();
    Invalidate({cell.left, cell.top, cell.right, cell.bottom + 1});
}

void CQVColumn::InvalidateCells() const {
    if (slots_.empty()) return;
    const RECT& first = slots_.front().cell.GetRect();
    Invalidate({first.left, first.top, first.right, Rows().GetRowsAreaHeight()});
}

void CQVColumn::InvalidateColumn() const {
    Invalidate(StripBelow(Rows(), GetHeadingRect()));
}

void CQVColumn::SetSelectedDisplay(bool selected) {
    heading_.area.SetInverted(selected);
    for (Slot& slot : slots_) slot.cell.SetInverted(selected);
}

void CQVColumn::SetRowCellStyleSet(int slot, std::string_view name) {
    if (!HasSlot(slot)) return;
    const CQVStyleSets* styleSets = Settings().GetStyleSets();
    slots_[slot].styleSet = styleSets && !name.empty() ? styleSets->FindStyleSet(name) : nullptr;
}

CQVStyleSetData* CQVColumn::GetCellStyleSetData(int slot) const {
    return HasSlot(slot) ? slots_[slot].styleSet.Get() : nullptr;
}

void CQVColumn::SetStyleBits(CellStyle style) {
    if (style >= CellStyle::Edit && style <= CellStyle::Button) style_ = style;
}

void CQVColumn::SetCellChanged(bool changed) {
    current_.changed = changed;
    if (!changed) current_.updated = false;
}

}  // namespace lattix
