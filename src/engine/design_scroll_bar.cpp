#include "engine/design_scroll_bar.h"

#include <algorithm>

#include "common/drawing.h"
#include "platform/desktop.h"
#include "resources/bitmaps.h"

namespace lattix {
namespace {

constexpr int kShortestButton = 4;
constexpr int kArrowDepth = 4;

enum class Arrow { Left, Right, Up, Down };

bool HasNewLook() {
    constexpr int kFirstNewMajor = 4;
    constexpr int kNewMinor = 95;
    const auto [major, minor] = desktop::Version();
    return major >= kFirstNewMajor || minor == kNewMinor;
}

Pen SystemPen(int color) {
    return Pen::Solid(desktop::SystemColor(color));
}

Brush TrackBrush() {
    if (!HasNewLook()) return QVBrushScrollBar();
    constexpr COLORREF kHalves = 0x7F7F7F;
    const COLORREF wayToWhite = kWhite - desktop::SystemColor(COLOR_BTNFACE);
    return Brush::Solid(desktop::SystemColor(COLOR_BTNFACE) + (wayToWhite >> 1 & kHalves));
}

void DrawEdge(Canvas& canvas, const RECT& rect, const Pen& lit, const Pen& shaded) {
    const auto [left, top, right, bottom] = rect;
    canvas.Lines({{left, bottom - 1}, {left, top}, {right, top}}, lit);
    canvas.Lines({{left, bottom - 1}, {right - 1, bottom - 1}, {right - 1, top - 1}}, shaded);
}

void DrawButton(Canvas& canvas, const RECT& rect) {
    canvas.Fill(rect, Brush::Solid(desktop::SystemColor(COLOR_BTNFACE)));
    DrawEdge(canvas, rect, HasNewLook() ? QVPenNull : QVPenBlack, QVPenBlack);
    DrawEdge(canvas, Inflate(rect, -1, -1), SystemPen(COLOR_BTNHIGHLIGHT), SystemPen(COLOR_BTNSHADOW));
}

void DrawTriangle(Canvas& canvas, POINT centre, Arrow arrow) {
    const bool forward = arrow == Arrow::Right || arrow == Arrow::Down;
    for (int line = 0; line < kArrowDepth; ++line) {
        const int along = line - kArrowDepth / 2;
        const int reach = forward ? kArrowDepth - 1 - line : line;
        const RECT stroke = arrow == Arrow::Left || arrow == Arrow::Right ? RECT{along, -reach, along + 1, reach + 1}
                                                                          : RECT{-reach, along, reach + 1, along + 1};
        canvas.Fill(Offset(stroke, centre.x, centre.y), QVBrushBlack);
    }
}

void DrawGlyph(Canvas& canvas, POINT centre, Arrow arrow) {
    struct Ids {
        int mask;
        int image;
    };
    constexpr Ids kGlyphs[] = {{kScrollLeftMaskBitmap, kScrollLeftBitmap},
                               {kScrollRightMaskBitmap, kScrollRightBitmap},
                               {kScrollUpMaskBitmap, kScrollUpBitmap},
                               {kScrollDownMaskBitmap, kScrollDownBitmap}};
    const Ids ids = kGlyphs[static_cast<int>(arrow)];
    const Bitmap mask = Bitmap::FromResource(ids.mask);
    const SIZE size = mask.Size();
    const RECT target = Offset({0, 0, size.cx, size.cy}, centre.x - size.cx / 2, centre.y - size.cy / 2);
    canvas.DrawBitmap(mask.Handle(), {}, target, RasterOp::And);
    canvas.DrawBitmap(Bitmap::FromResource(ids.image).Handle(), {}, target, RasterOp::Or);
}

void DrawArrowButton(Canvas& canvas, const RECT& rect, Arrow arrow) {
    DrawButton(canvas, rect);
    const ClipScope clip(canvas, rect);
    const POINT centre{rect.left + (Width(rect) - 1) / 2, rect.top + (Height(rect) - 1) / 2};
    HasNewLook() ? DrawTriangle(canvas, centre, arrow) : DrawGlyph(canvas, centre, arrow);
}

}  // namespace

void QVDrawDesignScrollBar(Canvas& canvas, const RECT& area, bool horizontal) {
    RECT bar = Inflate(area, 1, 1);
    if (!HasNewLook()) bar = QVDeflateRectSides(bar, -1, horizontal, !horizontal, true, true);

    const int length = horizontal ? Width(bar) : Height(bar);
    int button = desktop::Metric(horizontal ? SM_CXHTHUMB : SM_CYVTHUMB) + 2;
    if (2 * button > length) button = std::max(length / 2 - 1, kShortestButton);
    const auto buttonAt = [&](int start) {
        return horizontal ? RECT{bar.left + start, bar.top, bar.left + start + button, bar.bottom}
                          : RECT{bar.left, bar.top + start, bar.right, bar.top + start + button};
    };

    canvas.Fill(bar, TrackBrush());
    DrawArrowButton(canvas, buttonAt(0), horizontal ? Arrow::Left : Arrow::Up);
    DrawArrowButton(canvas, buttonAt(length - button), horizontal ? Arrow::Right : Arrow::Down);
    if (length > 3 * button) DrawButton(canvas, buttonAt(button));
}

}  // namespace lattix
