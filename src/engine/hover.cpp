// Balloon help: counting the ticks for which the mouse rests on one cell.
#include <algorithm>

#include "common/mouse_watch.h"
#include "engine/balloon.h"
#include "engine/edit_window.h"
#include "engine/grid_engine.h"
#include "model/groups.h"
#include "platform/desktop.h"

namespace lattix {
namespace {

// The count stops one above this, so a resting mouse gets its balloon once.
constexpr int kBalloonTick = 6;

}  // namespace

void CQVGridEngine::OnHoverTick(POINT screenPoint) {
    const bool listOpen = cellList_.swapListGroup >= 0 || cellList_.comboGroup >= 0;
    const bool dragging = drag_.source.HasGroup() || drag_.overGrid;
    // Leaves the cell and its count as they are, so the count only pauses: after 3 ticks it goes
    // on with 4 if the mouse is still on that cell.
    if (IsMouseModeActive() || listOpen || dragging || host_.eventsFrozen) return;

    const POINT point = GridWindow().FromScreen(screenPoint);
    // The button of a cell counts as being off the data, so moving onto it takes the balloon away.
    const bool onData = Contains(layout_.dataBand, point) && !groups_->HitTestCellButton(point);
    const ScreenCell hovered = onData ? groups_->HitTestCell(point).value_or(ScreenCell()) : ScreenCell();
    if (hovered != hover_.cell) {
        HideBalloon();
        hover_.ticks = 0;
        hover_.cell = hovered;
    } else if (hovered.slot >= 0) {
        // The first tick on a new cell sets 0, so the balloon comes with the sixth tick after it.
        // The next one makes 7, where the count stays.
        hover_.ticks = std::min(hover_.ticks, kBalloonTick) + 1;
    }
    // Equality gives one attempt per count: if `ShowBalloon` declines, the tick after it is
    // already past the mark.
    if (hover_.ticks == kBalloonTick && options_.balloonHelp && source_.attached) ShowBalloon(hovered);
}

void CQVGridEngine::ShowBalloon(ScreenCell hovered) {
    if (WindowRef::At(desktop::CursorPosition()) != GridWindow() || !GridWindow().IsVisible()) return;
    if (hovered == ScreenCell{currentCell_, rows_.GetCurrentSlot()} && editor_->IsVisible()) return;
    CQVColumn* column = groups_->GetColumnAt(hovered.position);
    if (!column || column->IsCheckBoxStyle() || !column->GetVisible()) return;

    const CQVCellArea& cell = column->GetSlotCell(hovered.slot);
    const std::string text = cell.GetShownText();
    if (text.empty()) return;
    const RECT& rect = cell.GetRect();
    balloon_->Show(control_, control_.Font(), {rect.left, rect.top, rect.right + 1, rect.bottom + 1}, text,
                   column->GetAlignment());
}

// Without ticks nothing would take a balloon away, so it goes with them.
void CQVGridEngine::SetBalloonHelp(bool on) {
    options_.balloonHelp = on;
    // `registered` records what was really done, so register and unregister calls stay paired.
    // Without a window only the option is kept.
    if (!GridWindow().Exists() || hover_.registered == on) return;
    hover_ = {.registered = on};
    if (on) return QVRegisterHoverWindow(GridWindow());
    QVUnregisterHoverWindow(GridWindow());
    HideBalloon();
}

void CQVGridEngine::HideBalloon() {
    balloon_->Hide();
}

void CQVGridEngine::EndHover() {
    // From 6 on the count is not reset, so a balloon that a key has taken away does not come back
    // until the mouse reaches another cell. Below that, the wait starts again.
    if (hover_.ticks >= kBalloonTick) return HideBalloon();
    hover_.ticks = 0;
}

}  // namespace lattix
