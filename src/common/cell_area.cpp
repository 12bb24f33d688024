/*
 * Paints a data cell either as text or as a check box whose state is read from the cell's text.
 * `Paint` leaves text cells to the base class; for a check box it draws the area first and then
 * puts the flat or the 3-D box on top. Both boxes parse the text anew with
 * `CheckBoxState::FromText`, so no state is kept between paints. The 3-D box is centred and shrunk
 * here, then drawn by the free function `QVDraw3DCheckBox`.
 */
#include "common/cell_area.h"

#include <algorithm>

#include "common/drawing.h"
#include "platform/desktop.h"
#include "platform/text.h"

namespace lattix {
namespace {

constexpr int kFlatBoxSize = 12;
constexpr int k3DBoxSize = 13;

// The channels are averaged one at a time so that no carry runs into a neighbour. For 0xFFFFFF and
// 0x808080 each channel gives (0xFF + 0x80) / 2 = 0xBF, and the final mask drops the half bit that
// the division pushes into the channel below.
COLORREF MeanColor(COLORREF a, COLORREF b) {
    COLORREF mean = 0;
    for (const COLORREF channel : {0x0000FFU, 0x00FF00U, 0xFF0000U})
        mean |= ((a & channel) + (b & channel)) / 2 & channel;
    return mean;
}

// The mark is laid out for a box of the full size and scales with a smaller one.
void Draw3DCheckMark(Canvas& canvas, const RECT& box, const Pen& pen) {
    const auto x = [&](int units) { return box.left + units * (Width(box) + 1) / k3DBoxSize; };
    const auto y = [&](int units) { return box.top + units * Height(box) / k3DBoxSize; };
    // In a box 13 pixels wide this is 3 / 2 = 1, so the mark is three strokes high, from row -1 to
    // row 1. In a very small box it falls to 0 and one stroke remains.
    const int halfThickness = (x(3) - box.left) / 2;
    for (int row = -halfThickness; row <= halfThickness; ++row) {
        canvas.Lines({{x(3), y(6) + row}, {x(5), y(8) + row}, {x(9), y(4) + row}}, pen);
    }
}

}  // namespace

// The words match in any case, the numbers only exactly. Any other text, the empty one included,
// is unchecked and not grey.
CheckBoxState CheckBoxState::FromText(std::string_view text) {
    const bool word =
        EqualsIgnoringCase(text, "True") || EqualsIgnoringCase(text, "Yes") || EqualsIgnoringCase(text, "On");
    return {.checked = word || text == "-1" || text == "-10" || text == "1", .gray = text == "0-1" || text == "-10"};
}

std::string CheckBoxState::Text() const {
    if (gray) return checked ? "-10" : "0-1";
    return checked ? "-1" : "0";
}

void QVDraw3DCheckBox(Canvas& canvas, const RECT& box, CheckBoxState state, const Pen& check, const Pen& light,
                      const Pen& dark) {
    if (check == Pen() || light == Pen() || dark == Pen()) return;

    const auto [left, top, right, bottom] = box;
    const COLORREF face = desktop::SystemColor(state.gray ? COLOR_BTNFACE : COLOR_WINDOW);
    canvas.Fill({left + 2, top + 2, right - 1, bottom - 1}, Brush::Solid(face));
    canvas.Lines({{left, bottom}, {left, top}, {right, top}}, dark);
    // Drawn after the dark edges, so the bottom left corner that both pairs touch ends up light.
    canvas.Lines({{right, top}, {right, bottom}, {left - 1, bottom}}, light);
    canvas.Lines({{left + 1, bottom - 1}, {left + 1, top + 1}, {right - 1, top + 1}}, QVPenBlack);
    canvas.Lines({{right - 1, top + 1}, {right - 1, bottom - 1}, {left - 1, bottom - 1}},
                 Pen::Solid(MeanColor(light.color, dark.color)));
    if (state.checked) Draw3DCheckMark(canvas, box, check);
}

bool CQVCellArea::Paint(Canvas& canvas, const RECT& clip) {
    if (!checkBox_) return CQVTextArea::Paint(canvas, clip);
    if (!Draw(canvas, clip)) return false;

    // A null divider pen is the sign that the area lies past the last row, where there is no value
    // to show as a box.
    const bool pastLastRow = GetDividerPen() == QVPenNull;
    if (pastLastRow) return true;
    if (checkBox3D_) {
        Draw3DCheckBox(canvas);
    } else {
        DrawFlatCheckBox(canvas);
    }
    return true;
}

void CQVCellArea::DrawFlatCheckBox(Canvas& canvas) const {
    const RECT& cell = GetRect();
    // In a cell 20 pixels wide the box starts (20 - 12) / 2 = 4 pixels in. In a cell narrower than
    // the box the offset is zero or negative, and the clipping in `line` keeps the strokes inside
    // the cell.
    const POINT corner{cell.left + (Width(cell) - kFlatBoxSize) / 2, cell.top + (Height(cell) - kFlatBoxSize) / 2};
    const Pen pen = GetForePen().Or(QVPenBlack);
    const auto line = [&](POINT from, POINT to) {
        QVDrawClippedLine(canvas, {corner.x + from.x, corner.y + from.y}, {corner.x + to.x, corner.y + to.y}, cell,
                          pen);
    };
    // Goes once round the square, each side starting where the last one ended, so a corner left
    // out at the end of one line is drawn by the next.
    const auto square = [&](int low, int high) {
        line({low, high}, {low, low});
        line({low, low}, {high, low});
        line({high, low}, {high, high});
        line({high, high}, {low, high});
    };

    const auto state = CheckBoxState::FromText(GetText());
    square(0, kFlatBoxSize);
    if (state.gray) square(1, kFlatBoxSize - 1);
    if (!state.checked) return;
    for (const int row : {0, 1, 2}) {
        line({3, 5 + row}, {5, 7 + row});
        line({5, 7 + row}, {10, 2 + row});
    }
}

void CQVCellArea::Draw3DCheckBox(Canvas& canvas) const {
    const RECT& cell = GetRect();
    // One pixel is kept free at the left and top. A cell 20 wide gets a box of 13 at offset 1 + 3
    // = 4; a cell 10 wide gets a box of 9 at offset 1, which ends on the cell's last column.
    const int width = std::min(k3DBoxSize, Width(cell) - 1);
    const int height = std::min(k3DBoxSize, Height(cell) - 1);
    const int left = cell.left + 1 + std::max((Width(cell) - k3DBoxSize) / 2, 0);
    const int top = cell.top + 1 + std::max((Height(cell) - k3DBoxSize) / 2, 0);
    QVDraw3DCheckBox(canvas, {left, top, left + width - 1, top + height - 1}, CheckBoxState::FromText(GetText()),
                     GetForePen(), GetHighlightPen(), GetShadowPen());
}

}  // namespace lattix
