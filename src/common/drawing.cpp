/*
 * Draws the frames, edges, bevels, 3-D text and glyph bitmaps that other painting code is built
 * from, and does the colour and rectangle arithmetic they need. The functions keep no state of
 * their own and draw on the canvas they are given, except that glyphs and rendered controls are
 * first built in a bitmap. Several of them rely on the GDI rule that a line stops short of its
 * last point, hence the ends that lie one pixel further on. Where strokes share a corner, the one
 * drawn last decides its colour.
 */
#include "common/drawing.h"

#include <algorithm>

#include "common/locks.h"
#include "platform/desktop.h"

namespace lattix {
namespace {

constexpr OLE_COLOR kSystemColorIndexMask = 0x00FFFFFF;

// Where the two edges leave no room between them, the high one has the last word.
LONG MoveBetween(LONG value, LONG low, LONG high) {
    return std::min<LONG>(std::max<LONG>(value, low + 1), high - 1);
}

POINT MoveInside(POINT point, const RECT& rect) {
    return {MoveBetween(point.x, rect.left, rect.right), MoveBetween(point.y, rect.top, rect.bottom)};
}

}  // namespace

COLORREF QVGetSysColorIfSystem(OLE_COLOR color) {
    // The mask strips the flag and leaves the index: 0x8000000F asks for system colour 15. A
    // colour without the flag is returned unchanged.
    return color & kSystemColorFlag ? desktop::SystemColor(static_cast<int>(color & kSystemColorIndexMask)) : color;
}

RECT QVDeflateRectSides(RECT rect, int amount, bool left, bool top, bool right, bool bottom) {
    if (left) rect.left += amount;
    if (top) rect.top += amount;
    if (right) rect.right -= amount;
    if (bottom) rect.bottom -= amount;
    return rect;
}

RECT QVIntersectClip(const RECT& rect, const RECT& bounds) {
    // Rectangles that do not meet give an inverted result: 0 to 10 against 20 to 30 has left 20
    // and right 10. Callers must be ready for a negative width or height.
    return {std::max(rect.left, bounds.left), std::max(rect.top, bounds.top), std::min(rect.right, bounds.right),
            std::min(rect.bottom, bounds.bottom)};
}

void QVDrawBevelFrame(Canvas& canvas, const RECT& rect, int lines, bool inset, OLE_COLOR light, OLE_COLOR dark) {
    QVDrawBevelFrameRaw(canvas, rect, lines, inset, QVGetSysColorIfSystem(light), QVGetSysColorIfSystem(dark));
}

void QVDrawBevelFrameRaw(Canvas& canvas, const RECT& rect, int lines, bool inset, COLORREF light, COLORREF dark) {
    // Brings the exclusive edges onto the last pixels inside. A rectangle from 0 to 10 gets its
    // first ring at 0 and 9 and its second at 1 and 8.
    const RECT outer{rect.left, rect.top, rect.right - 1, rect.bottom - 1};
    for (int ring = 0; ring < lines; ++ring) {
        const auto [left, top, right, bottom] = Inflate(outer, -ring, -ring);
        canvas.Lines({{left, bottom}, {left, top}, {right, top}}, Pen::Solid(inset ? dark : light));
    }
    // The bottom and right edges come second so that they own the two corners shared with the left
    // and top edges.
    for (int ring = 0; ring < lines; ++ring) {
        const auto [left, top, right, bottom] = Inflate(outer, -ring, -ring);
        canvas.Lines({{left, bottom}, {right, bottom}, {right, top - 1}}, Pen::Solid(inset ? light : dark));
    }
}

void QVDrawFrameRect(Canvas& canvas, const RECT& rect, const Pen& pen) {
    // GDI leaves out the right and bottom edges of a rectangle, so one is added to make them part
    // of the frame. The hollow brush leaves the inside as it was.
    canvas.Rectangle({rect.left, rect.top, rect.right + 1, rect.bottom + 1}, pen, QVBrushHollow);
}

void QVDrawEdges(Canvas& canvas, const RECT& rect, const Pen& left, const Pen& top, const Pen& right,
                 const Pen& bottom) {
    // The order settles the corners: top covers left, right covers top, and bottom covers both of
    // its neighbours.
    canvas.Line({rect.left, rect.bottom}, {rect.left, rect.top - 1}, left);
    canvas.Line({rect.left, rect.top}, {rect.right + 1, rect.top}, top);
    canvas.Line({rect.right, rect.top}, {rect.right, rect.bottom + 1}, right);
    canvas.Line({rect.right, rect.bottom}, {rect.left - 2, rect.bottom}, bottom);
}

void QVDrawClippedLine(Canvas& canvas, POINT from, POINT to, const RECT& rect, const Pen& pen) {
    // The ends are moved, each coordinate by itself, rather than the line being cut, so a slanted
    // line can change its slope. With edges at 0 and 10, a line from (5, 5) to (20, 8) ends at (9,
    // 8).
    canvas.Line(MoveInside(from, rect), MoveInside(to, rect), pen);
}

UINT QVAlignmentToDrawText(CaptionAlignment alignment) {
    switch (alignment) {
        case CaptionAlignment::Right: return DT_RIGHT;
        case CaptionAlignment::Center: return DT_CENTER;
        default: return DT_LEFT;
    }
}

void QVDrawText3D(Canvas& canvas, std::string_view text, const RECT& rect, UINT format, COLORREF textColor,
                  COLORREF highlight, COLORREF shadow, Font3D style) {
    // The values 0, 1 and 2 are also the pixel offsets that `draw` adds in both directions, so
    // their order matters.
    enum Place { AboveLeft, Middle, BelowRight };
    const auto draw = [&](COLORREF color, Place offset) {
        canvas.SetTextColor(color);
        canvas.Text(text, Offset(rect, offset, offset), format);
    };

    switch (style) {
        case Font3D::None: break;
        case Font3D::RaisedLight: draw(highlight, AboveLeft); break;
        case Font3D::RaisedHeavy:
            draw(highlight, AboveLeft);
            draw(shadow, BelowRight);
            break;
        case Font3D::InsetLight: draw(highlight, BelowRight); break;
        case Font3D::InsetHeavy:
            draw(shadow, AboveLeft);
            draw(highlight, BelowRight);
            break;
        default: return;
    }
    // The text goes last, over its highlight and shadow. An unknown style has returned by now and
    // draws nothing at all.
    draw(textColor, Middle);
}

Bitmap QVMakeGlyphBitmap(HBITMAP source, COLORREF color) {
    const auto [width, height] = Bitmap::SizeOf(source);
    if (width <= 0 || height <= 0) return {};

    // The shared glyphs serve every thread, and a bitmap can be read by only one device context at a time.
    const std::scoped_lock lock(QVSharedLock);
    // The lower half holds the source and is only read; the upper half starts white and takes the
    // colour. For a source 15 high, the pixel at (3, 17) decides the one at (3, 2).
    Bitmap glyph(SIZE{width, 2 * height});
    BitmapCanvas canvas(glyph.Handle());
    canvas.Fill({0, 0, width, height}, QVBrushWhite);
    canvas.DrawBitmap(source, {0, 0}, {0, height, width, 2 * height});
    for (LONG y = 0; y < height; ++y) {
        for (LONG x = 0; x < width; ++x) {
            if (canvas.PixelAt({x, height + y}) == kBlack) canvas.SetPixelAt({x, y}, color);
        }
    }
    return glyph;
}

void QVRenderControlToDib(Canvas& target, const RECT& bounds, SIZE size,
                          const std::function<void(Canvas& canvas, const RECT& rect)>& draw) {
    const Bitmap picture(size);
    // Without a bitmap the target is left untouched.
    if (!picture) return;
    {
        // The inner block ends this canvas before the stretch, since a bitmap can be selected into
        // only one device context at a time.
        BitmapCanvas canvas(picture.Handle());
        draw(canvas, {0, 0, size.cx, size.cy});
    }
    target.StretchBitmap(picture.Handle(), bounds);
}

}  // namespace lattix
