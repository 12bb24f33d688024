// Dragging the text of a cell, and dropping text into one.
#include "engine/drop_target.h"

#include <utility>

#include "common/thread_state.h"
#include "engine/edit_window.h"
#include "engine/grid_engine.h"
#include "model/groups.h"
#include "platform/desktop.h"
#include "platform/scoped_value.h"

namespace lattix {
namespace {

// In the band around the data area, scrolling begins after a few intervals and then takes one step in each.
constexpr DWORD kScrollInterval = 55;
constexpr int kIntervalsBeforeScrolling = 3;
// The band reaches into the data area by this fraction of a scroll bar's width.
constexpr int kBandInsetDivisor = 4;

// A grid on another thread is to this one like any other program.
struct RunningDrag {
    CQVGridEngine* source = nullptr;
};

CQVGridEngine*& DragSourceEngine() {
    return QVGetThreadState().Get<RunningDrag>().source;
}

DWORD WithoutScroll(DWORD effect) {
    return effect & ~DWORD{DROPEFFECT_SCROLL};
}

std::optional<ScreenCell> FindCellForDrop(const CQVGroups& groups, const CQVGridSettings& settings, POINT point) {
    const auto hit = groups.HitTestCell(point);
    const CQVColumn* column = hit ? groups.GetColumnAt(hit->position) : nullptr;
    if (!column || !settings.GetAllowUpdate()) return std::nullopt;
    return column->GetLocked() || column->IsButtonStyle() || column->IsCheckBoxStyle() ? std::nullopt : hit;
}

}  // namespace

bool CQVDropTarget::Register(WindowRef window, CQVGridEngine& engine) {
    engine_ = &engine;
    return TextDropTarget::Register(window);
}

DWORD CQVDropTarget::OnDragOver(DWORD keys, POINT point) {
    const ComPtr<Control> held = &engine_->GetControl();
    return engine_->OnDragOver(keys, point);
}

void CQVDropTarget::OnDragLeave() {
    engine_->OnDragLeave();
}

bool CQVDropTarget::OnDrop(const std::string& text, DWORD effect, POINT point) {
    const ComPtr<Control> held = &engine_->GetControl();
    return engine_->OnDrop(text, effect, point);
}

// Only the current cell can be emptied, so the text of one that cannot become current is offered as a copy.
void CQVGridEngine::BeginDrag(CellPosition cell) {
    const ComPtr<CQVColumn> column = groups_->GetColumnAt(cell);
    if (!column || rows_.GetCurrentSlot() < 0) return;
    const ScopedValue started(drag_.started, true);
    const ScopedValue source(drag_.source, column->GetLocked() ? kNoCell : cell);
    if (drag_.source.HasGroup() && !MoveCurrentCell(cell, rows_.GetCurrentSlot())) drag_.source = kNoCell;
    drag_.sourceRow = rows_.GetCurrentRow();

    const bool masked = column.Get() == CurrentColumn() && !column->GetMask().empty() && editor_->IsMaskActive(true);
    const std::string text = masked ? MaskedEditorText() : column->GetSlotCell(rows_.GetCurrentSlot()).GetText();
    const DWORD allowed = DROPEFFECT_COPY | DROPEFFECT_SCROLL | (drag_.source.HasGroup() ? DROPEFFECT_MOVE : 0);
    DWORD effect = DROPEFFECT_NONE;
    {
        const ScopedValue running(DragSourceEngine(), this);
        effect = WithoutScroll(DragText(GridWindow(), text, allowed));
    }
    if (effect == DROPEFFECT_NONE) control_.FireClick();
    if (effect == DROPEFFECT_MOVE) OnDragSourceMoved(nullptr, {});
}

DWORD CQVGridEngine::OnDragOver(DWORD keys, POINT point) {
    drag_.overGrid = true;
    const DWORD action = (keys & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
    const int barWidth = desktop::Metric(SM_CXVSCROLL);
    const RECT inner = Inflate(layout_.dataBand, -barWidth / kBandInsetDivisor, -barWidth / kBandInsetDivisor);
    if (!Contains(inner, point) && Contains(Inflate(layout_.dataBand, barWidth, barWidth), point)) {
        ScrollForDrag(inner, point);
        return DROPEFFECT_SCROLL | action;
    }
    drag_.lastScrollTick = 0;
    drag_.scrollSteps = 0;
    return Contains(inner, point) && FindCellForDrop(*groups_, settings_, point) ? action : DWORD{DROPEFFECT_NONE};
}

void CQVGridEngine::ScrollForDrag(const RECT& inner, POINT point) {
    const DWORD now = desktop::TickCount();
    if (now - drag_.lastScrollTick <= kScrollInterval) return;
    drag_.lastScrollTick = now;
    if (drag_.scrollSteps < kIntervalsBeforeScrolling) {
        ++drag_.scrollSteps;
        return;
    }
    if (point.x <= inner.left) HScroll(SB_LINELEFT);
    if (point.x >= inner.right) HScroll(SB_LINERIGHT);
    if (point.y <= inner.top) VScroll(SB_LINEUP);
    if (point.y >= inner.bottom) VScroll(SB_LINEDOWN);
}

void CQVGridEngine::OnDragLeave() {
    drag_.overGrid = false;
}

// The source is emptied first, while its cell is still the current one.
bool CQVGridEngine::OnDrop(const std::string& text, DWORD effect, POINT point) {
    drag_.overGrid = false;
    const DWORD action = WithoutScroll(effect);
    if (action != DROPEFFECT_COPY && action != DROPEFFECT_MOVE) return false;

    CQVGridEngine* source = action == DROPEFFECT_MOVE ? DragSourceEngine() : nullptr;
    const auto emptied = source ? source->OnDragSourceMoved(this, point) : std::nullopt;
    const bool taken = TakeDroppedText(text, point);
    if (!taken && emptied) source->RestoreDragSource(*emptied);
    FocusEditor();
    return taken;
}

bool CQVGridEngine::TakeDroppedText(const std::string& text, POINT point) {
    const auto target = FindCellForDrop(*groups_, settings_, point);
    if (!target) return false;
    const ComPtr<CQVColumn> column = groups_->GetColumnAt(target->position);
    const bool same = column->GetSlotCell(target->slot).GetText() == text;
    if (!MoveCurrentCell(target->position, target->slot) || CurrentColumn() != column.Get()) return false;
    if (same) return true;
    if (!editor_->Exists()) return false;
    EditTextThroughMask(text);
    return true;
}

std::optional<EmptiedCell> CQVGridEngine::OnDragSourceMoved(const CQVGridEngine* target, POINT point) {
    const CellPosition source = std::exchange(drag_.source, kNoCell);
    const bool stillCurrent = source.HasGroup() && source == currentCell_ && drag_.sourceRow == rows_.GetCurrentRow();
    if (!stillCurrent || !editor_->Exists()) return std::nullopt;
    if (target == this && groups_->HitTestCell(point) == ScreenCell{source, rows_.GetCurrentSlot()})
        return std::nullopt;

    const EmptiedCell emptied{source, drag_.sourceRow, editor_->GetValueText()};
    EditText({});
    return emptied;
}

void CQVGridEngine::RestoreDragSource(const EmptiedCell& emptied) {
    const auto isCurrent = [&] { return currentCell_ == emptied.cell && rows_.GetCurrentRow() == emptied.row; };
    if (!isCurrent() && groups_->HasCell(emptied.cell)) ChangeCurrentCell(emptied.cell, emptied.row, false);
    if (isCurrent() && editor_->Exists()) EditText(emptied.text);
}

}  // namespace lattix
