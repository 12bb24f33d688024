/*
 * Paints a rectangle in layers: background, divider lines, button bevel and, last, the inversion
 * of a selection. A picture area has Draw stop after the dividers, adds one frame of its bitmap
 * strip and then decorates, so the bevel and inversion lie over the picture. The lines on the
 * right and bottom edges are part of the area, which explains most of the one-pixel offsets.
 */
#include "common/area.h"

#include <algorithm>

#include "common/drawing.h"

namespace lattix {

bool CQVArea::Draw(Canvas& canvas, const RECT& clip, bool decorate) const {
    // Without dividers the background is what shows on the right and bottom edges.
    const int reach = dividerPen_ == QVPenNull ? 1 : 0;
    // For a rectangle from 0 to 10 without dividers, a clip that starts at x = 10 still counts,
    // since the background fills that column.
    if (!Intersects({rect_.left, rect_.top, rect_.right + reach, rect_.bottom + reach}, clip)) return false;

    FillBackground(canvas);
    DrawDividers(canvas);
    if (decorate) Decorate(canvas);
    return true;
}

void CQVArea::Decorate(Canvas& canvas) const {
    if (button_) DrawBevel(canvas);
    if (inverted_) InvertInterior(canvas);
}

bool CQVArea::HasVerticalDividers() const {
    return dividerType_ == DividerType::Vertical || dividerType_ == DividerType::Both;
}

bool CQVArea::HasHorizontalDividers() const {
    return dividerType_ == DividerType::Horizontal || dividerType_ == DividerType::Both;
}

bool CQVArea::Has3DDividers() const {
    return dividerStyle_ == DividerStyle::Raised || dividerStyle_ == DividerStyle::Inset;
}

void CQVArea::FillBackground(Canvas& canvas) const {
    // Fill leaves out the right and bottom bounds, so adding 1 covers those edges. The top row is
    // skipped because the background of the area above already reaches it.
    RECT background{rect_.left, rect_.top + 1, rect_.right + 1, rect_.bottom + 1};
    // With 3D dividers the shared edge holds the neighbour's line, which this background must not
    // wipe out.
    if (Has3DDividers() && HasVerticalDividers()) ++background.left;
    if (Has3DDividers() && HasHorizontalDividers()) ++background.top;
    canvas.Fill(background, backBrush_.Or(QVBrushLightGray));
}

void CQVArea::DrawDividers(Canvas& canvas) const {
    RECT edges = rect_;
    Pen leftAndTop = dividerPen_.Or(QVPenBlack);
    Pen rightAndBottom = leftAndTop;
    if (Has3DDividers()) {
        // A 3D divider is two lines side by side. If two areas meet at x = 50, the left one draws
        // its right line at 50 and the right one its left line at 51.
        ++edges.left;
        ++edges.top;
        leftAndTop = shadowPen_.Or(QVPenDarkGray);
        rightAndBottom = highlightPen_.Or(QVPenWhite);
        if (dividerStyle_ == DividerStyle::Inset) std::swap(leftAndTop, rightAndBottom);
    } else if (dividerType_ == DividerType::Both) {
        QVDrawFrameRect(canvas, edges, leftAndTop);
        return;
    }

    // A null pen leaves its edge out, so one call serves every divider type.
    const auto penIf = [](bool wanted, const Pen& pen) { return wanted ? pen : QVPenNull; };
    const bool vertical = HasVerticalDividers();
    const bool horizontal = HasHorizontalDividers();
    QVDrawEdges(canvas, edges, penIf(vertical, leftAndTop), penIf(horizontal, leftAndTop),
                penIf(vertical, rightAndBottom), penIf(horizontal, rightAndBottom));
}

void CQVArea::DrawBevel(Canvas& canvas) const {
    const auto [left, top, right, bottom] = Inflate(rect_, -1, -1);
    const Pen dark = shadowPen_.Or(QVPenDarkGray);
    canvas.Lines({{left, bottom}, {left, top}, {right + 1, top}}, pressed_ ? dark : highlightPen_.Or(QVPenWhite));
    // Drawn second, so the dark line takes the top right corner. A pressed button has only the
    // dark left and top lines.
    if (!pressed_) canvas.Lines({{right, top}, {right, bottom}, {left, bottom}}, dark);
}

void CQVArea::InvertInterior(Canvas& canvas) const {
    const int extraWidth = Has3DDividers() ? 1 : 0;
    // Keeps the inversion off the dividers. For {0, 0, 50, 20} with plain lines on all sides it
    // covers x 1 to 49 and y 1 to 19; with 3D lines it starts at 2 in both directions.
    RECT interior{rect_.left, rect_.top + 1, rect_.right, rect_.bottom + 1};
    if (HasVerticalDividers()) interior.left += 1 + extraWidth;
    if (HasHorizontalDividers()) {
        interior.top += extraWidth;
        --interior.bottom;
    }
    canvas.Invert(interior);
}

bool CQVPictureArea::Paint(Canvas& canvas, const RECT& clip) const {
    if (!Draw(canvas, clip, false)) return false;
    // Without a bitmap or a frame the area still paints as a plain one.
    if (bitmap_ && frameIndex_ != kNoFrame) DrawFrame(canvas);
    Decorate(canvas);
    return true;
}

// A frame that is too large keeps its top left corner inside the area and is cut.
RECT CQVPictureArea::FrameRect() const {
    const RECT& area = GetRect();
    const int spareWidth = Width(area) - frameSize_.cx;
    const int spareHeight = Height(area) - frameSize_.cy;
    // The 1 steps over the left divider. A 9 pixel frame in a 20 pixel area gets x = 11 / 2 + 1 =
    // 6 and covers 6 to 14, with 5 free pixels on each side.
    const int x = spareWidth / 2 + 1 + PressedShift();
    // Aligned to the bottom, the same sizes give y = 10 and rows 10 to 18, one row short of the
    // divider at 20.
    const int y = (alignBottom_ ? spareHeight - 1 : spareHeight / 2 + 1) + PressedShift();

    // An area 20 wide has 19 pixels between its dividers, so a 30 pixel frame is cut to 19.
    const RECT frame{0, 0, std::min<int>(frameSize_.cx, Width(area) - 1),
                     std::min<int>(frameSize_.cy, Height(area) - 1)};
    return Offset(frame, area.left + std::max(x, 1), area.top + std::max(y, 1));
}

void CQVPictureArea::DrawFrame(Canvas& canvas) const {
    const RECT target = FrameRect();
    // An area only one pixel wide or high leaves no room between its dividers.
    if (IsEmpty(target)) return;

    // Frames lie side by side: with a width of 16, frame 2 starts at x = 32.
    const POINT image{frameSize_.cx * frameIndex_, 0};
    if (opaque_) {
        canvas.DrawBitmap(bitmap_, image, target);
        return;
    }
    // Where the mask is white the second XOR undoes the first; where it is black only the image is left.
    canvas.DrawBitmap(bitmap_, image, target, RasterOp::Xor);
    // The mask has the same x as its image and starts one frame height lower.
    canvas.DrawBitmap(bitmap_, {image.x, frameSize_.cy}, target, RasterOp::And);
    canvas.DrawBitmap(bitmap_, image, target, RasterOp::Xor);
}

}  // namespace lattix
