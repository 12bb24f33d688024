// What the screen shows while a mouse button is held: lines and frames, and the pressed looks of buttons and boxes.
#include <algorithm>

#include "engine/grid_engine.h"
#include "model/groups.h"

namespace lattix {
namespace {

// The box's look fills the cell less 2 pixels at the left and top and 1 at the right and bottom,
// so a cell of {10, 20, 110, 40} gives {12, 22, 109, 39}. Only repainting uses it: a press is
// tested against the whole cell.
RECT CheckBoxFace(const RECT& cell) {
    return {cell.left + 2, cell.top + 2, cell.right - 1, cell.bottom - 1};
}

// Serves both as the area that takes the press and as the area repainted, so the two cannot drift
// apart.
RECT CellButtonRect(const CQVColumn& column, const RECT& cell) {
    if (column.IsButtonStyle()) return {cell.left + 1, cell.top + 1, cell.right, cell.bottom};
    const RECT corner = CornerButtonRect(cell);
    return {corner.left, corner.top, corner.right + 1, corner.bottom + 1};
}

// Shifts the rectangle and never narrows it: with its left at 5 and a limit of 20 it moves by 15,
// and one already past the limit stays put.
RECT KeepRightOf(const RECT& rect, int left) {
    return Offset(rect, std::max<int>(left - rect.left, 0), 0);
}

RECT KeepLeftOf(const RECT& rect, int right) {
    return Offset(rect, std::min<int>(right - rect.right, 0), 0);
}

}  // namespace

// Inverting twice restores the pixels, so a second call with the same stored places erases what
// the first one drew.
void CQVGridEngine::DrawDragFeedback(Canvas& canvas) const {
    DrawSizingLine(canvas);
    DrawSplitterLine(canvas);
    DrawMoveFrame(canvas);
}

void CQVGridEngine::DrawSizingLine(Canvas& canvas) const {
    const auto& [x, y] = mouse_.sizing.line;
    if (x != 0) {
        const CellPosition target = mouse_.sizing.target;
        const int top = target.HasColumn() ? HeadingRectOf(target).top : layout_.headingBand.top;
        canvas.InvertLine({x, top}, {x, layout_.dataBand.bottom});
    }
    if (y != 0) canvas.InvertLine({0, y}, {layout_.dataBand.right, y});
}

void CQVGridEngine::DrawSplitterLine(Canvas& canvas) const {
    const int x = mouse_.splitterLine;
    if (x != 0) canvas.Invert({x, layout_.dataBand.top, x + kSplitterLineWidth, layout_.dataBand.bottom});
}

void CQVGridEngine::DrawMoveFrame(Canvas& canvas) const {
    // A group that is no longer there has no heading to measure the frame from.
    if (mouse_.moving.frame == POINT{} || !groups_->GetGroupAt(mouse_.moving.source.group)) return;
    const auto [left, top, right, bottom] = Inflate(PlaceMoveFrame(), 0, -1);
    canvas.InvertLine({left, top}, {right, top});
    canvas.InvertLine({right, top}, {right, bottom});
    canvas.InvertLine({right, bottom}, {left, bottom});
    canvas.InvertLine({left, bottom}, {left, top});
}

// The stored `frame` is the pointer's place, here named `point`, and not a corner of the frame. A
// heading whose left is 40, pressed at x 100 and dragged to 130, gives a frame whose left is 70,
// before the limits.
RECT CQVGridEngine::PlaceMoveFrame() const {
    const auto& [source, press, point] = mouse_.moving;
    const RECT& band = layout_.dataBand;
    RECT frame = HeadingRectOf(source);
    frame.bottom = source.HasColumn() ? frame.bottom + Height(band) + 1 : band.bottom;
    frame = KeepRightOf(Offset(frame, point.x - press.x, point.y - press.y), band.left);
    // The right limit comes last and so wins for a frame wider than the room: 250 pixels between 0
    // and 200 end up at -50 to 200.
    frame = KeepLeftOf(frame, LimitToGroups(band.right, 0));
    if (!source.HasColumn()) return frame;

    if (options_.allowColumnMoving == Relocate::WithinGroup) {
        const RECT group = HeadingRectOf({source.group});
        frame = KeepLeftOf(KeepRightOf(frame, group.left), group.right);
    }
    // A column's frame moves vertically only between the first and the last heading level. With
    // the band at 0, a group header of 20 and three levels of 18, its top stays within 19 to 55;
    // with a single level it cannot move up or down.
    const int firstLine = layout_.headingBand.top + rows_.GetGroupHeaderHeight() - 1;
    const int lastLine = firstLine + (rows_.GetLevels() - 1) * rows_.GetHeadingLineHeight();
    return Offset(frame, 0, Limit(frame.top, firstLine, lastLine) - frame.top);
}

// `place` must be a field of `mouse_` that the drawing reads: the first drawing erases at the old
// place, the second draws at the new one, and other feedback on screen is inverted twice and so
// survives. Setting such a field directly while its feedback shows would leave the old line
// behind.
template <class Place>
void CQVGridEngine::ShiftFeedback(Place& place, Place to) {
    if (place == to) return;
    if (!GridWindow().Exists()) {
        place = to;
        return;
    }
    WindowCanvas canvas(GridWindow().Handle());
    DrawDragFeedback(canvas);
    place = to;
    DrawDragFeedback(canvas);
}

void CQVGridEngine::TrackSizingLine(POINT point) {
    MouseState::Sizing& sizing = mouse_.sizing;
    // A 0 passes unlimited because it takes the line away; raised to `lowest`, it would draw one
    // instead.
    const auto limited = [&](int place) { return place == 0 ? 0 : Limit(place, sizing.lowest, sizing.highest); };
    ShiftFeedback(sizing.line, sizing.target.HasGroup() ? POINT{limited(point.x), 0} : POINT{0, limited(point.y)});
}

void CQVGridEngine::TrackSplitterLine(int x) {
    // The floor of 1 keeps a line at the far left from being stored as 0, which would hide it.
    ShiftFeedback(mouse_.splitterLine, x == 0 ? 0 : std::max(LimitToGroups(x, kSplitterLineWidth), 1));
}

void CQVGridEngine::TrackMoveFrame(POINT point) {
    MouseState::Moving& moving = mouse_.moving;
    // With y fixed, a purely vertical move of the pointer leaves a group's frame place equal, and
    // nothing is redrawn.
    if (!moving.source.HasColumn()) point.y = 0;
    // Coming back into the dead zone hides the frame again: after a press at x 100, a group shows
    // none at 108 and one at 109.
    ShiftFeedback(moving.frame, moving.HasLeftDeadZone(point) ? point : POINT{});
}

void CQVGridEngine::HideMoveFrame() {
    ShiftFeedback(mouse_.moving.frame, POINT{});
}

void CQVGridEngine::FlashSwapButton(CellPosition heading) {
    for (const bool pressed : {true, false}) {
        if (CQVColumn* column = groups_->GetColumnAt(heading)) {
            column->SetSwapButtonPressed(pressed);
        } else {
            groups_->SetSwapButtonPressedAt(heading.group, pressed);
        }
        InvalidateGridRect(
            CornerButtonRect(HeadingRectOf(settings_.GetUseGroups() ? heading : CellPosition{heading.group, 0})));
        // Painted within each pass, since otherwise both changes would merge into one repaint and
        // the pressed look would never show.
        UpdateGridWindow();
    }
}

void CQVGridEngine::TrackCellButtonPress(CellPosition cell, POINT point) {
    CQVColumn* column = groups_->GetColumnAt(cell);
    if (!column) return;
    const int slot = rows_.GetCurrentSlot();
    // When the current row is in no slot the rectangle is empty and holds no point, so a pressed
    // button comes up.
    const RECT button = slot < 0 ? RECT{} : CellButtonRect(*column, column->GetSlotCell(slot).GetRect());
    // Acts only when the pointer crosses the button's edge, not on each mouse move.
    if (Contains(button, point) == column->IsButtonPressed()) return;
    column->SetButtonPressed(!column->IsButtonPressed());
    InvalidateGridRect(button);
    UpdateGridWindow();
}

// The pressed look lives in the cell's text, as the gray state beside an unchanged `checked`. It
// is written straight to the cell and not through `EditText`, so until the press is completed or
// cancelled, whoever reads that text finds the gray state.
void CQVGridEngine::TrackCheckBoxPress(POINT point) {
    CQVColumn* column = CurrentColumn();
    if (!column || !column->IsCheckBoxStyle() || rows_.GetCurrentSlot() < 0) return;
    CQVCellArea& cell = column->GetSlotCell(rows_.GetCurrentSlot());
    CheckBoxState state = CheckBoxState::FromText(cell.GetText());
    if (Contains(cell.GetRect(), point) == state.gray) return;
    state.gray = !state.gray;
    cell.SetText(state.Text());
    InvalidateGridRect(CheckBoxFace(cell.GetRect()));
    UpdateGridWindow();
}

// The resting text goes back first, so that a refused edit leaves no pressed box and the row's old value is a real one.
void CQVGridEngine::CompleteCheckBoxPress() {
    CQVColumn* column = CurrentColumn();
    if (!column) return;
    const CheckBoxState state = CheckBoxState::FromText(column->GetSlotCell(rows_.GetCurrentSlot()).GetText());
    // Not gray means that the pointer had left the cell, so letting go there changes nothing.
    if (!state.gray) return;
    CancelCheckBoxPress({currentCell_, rows_.GetCurrentSlot()});
    // `state` was copied before the cancel, so a checked box first gets its checked text back and
    // is then edited to unchecked.
    EditText(CheckBoxState{.checked = !state.checked}.Text());
    UpdateGridWindow();
}

// Does nothing to a box that is not gray, so a repeated call is harmless.
void CQVGridEngine::CancelCheckBoxPress(ScreenCell cell) {
    CQVColumn* column = groups_->GetColumnAt(cell.position);
    if (!column || !column->IsCheckBoxStyle()) return;
    CQVCellArea& area = column->GetSlotCell(cell.slot);
    const CheckBoxState state = CheckBoxState::FromText(area.GetText());
    if (!state.gray) return;
    area.SetText(CheckBoxState{.checked = state.checked}.Text());
    column->InvalidateCell(cell.slot);
}

}  // namespace lattix
