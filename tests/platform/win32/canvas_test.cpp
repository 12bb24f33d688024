#include "platform/canvas.h"

#include <gtest/gtest.h>

namespace lattix::test {
namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr SIZE kSize{6, 4};

std::string Pixels(const Canvas& canvas) {
    std::string pixels;
    for (int y = 0; y < kSize.cy; ++y) {
        for (int x = 0; x < kSize.cx; ++x) {
            const COLORREF color = canvas.PixelAt({x, y});
            pixels += color == kWhite ? '.' : color == kRed ? 'r' : color == kBlue ? 'b' : '?';
        }
        pixels += ' ';
    }
    return pixels;
}

TEST(CanvasTest, LinesFillsAndCopiesHitExactlyTheirPixels) {
    const Bitmap source(kSize);
    {
        BitmapCanvas canvas(source.Handle());
        canvas.Fill({0, 0, kSize.cx, kSize.cy}, Brush::Solid(kWhite));
        canvas.Rectangle({0, 0, 3, 3}, Pen::Solid(kRed), Brush::Solid(kBlue));
        CanvasState state(canvas);
        state.ClipOut({1, 3, 2, 4});
        {
            const ClipScope clip(canvas, {5, 0, 6, 4});
            canvas.Line({5, 3}, {5, 0}, Pen::Solid(kBlue));
            canvas.Fill({4, 0, 5, 4}, Brush::Solid(kBlue));
        }
        canvas.Line({0, 3}, {4, 3}, Pen::Solid(kRed));
    }
    const Bitmap target(kSize);
    BitmapCanvas canvas(target.Handle());
    canvas.StretchBitmap(source.Handle(), {0, 0, kSize.cx, kSize.cy});

    EXPECT_EQ(Pixels(canvas), "rrr... rbr..b rrr..b r.rr.b ");
}

// Keeping the own pen and brush selected changes nothing that is drawn, and gives the context back as it was.
TEST(CanvasTest, OwnPenAndBrushDrawAlikeAndLeaveTheCallersSelection) {
    const auto draw = [](Canvas& canvas) {
        canvas.Fill({0, 0, kSize.cx, kSize.cy}, Brush::Solid(kWhite));
        canvas.Rectangle({0, 0, 3, 3}, Pen::Solid(kRed), Brush::Hollow());
        canvas.Rectangle({3, 0, 6, 2}, Pen::Null(), Brush::Solid(kBlue));
        canvas.Line({0, 3}, {6, 3}, Pen::Solid(kBlue, 2));
        canvas.Fill({1, 1, 2, 2}, Brush::Solid(kBlue));
    };
    const Bitmap plain(kSize);
    const Bitmap kept(kSize);
    BitmapCanvas plainCanvas(plain.Handle());
    draw(plainCanvas);
    BitmapCanvas keptCanvas(kept.Handle());
    const HGDIOBJ pen = SelectObject(keptCanvas.Handle(), GetStockObject(WHITE_PEN));
    const HGDIOBJ brush = SelectObject(keptCanvas.Handle(), GetStockObject(GRAY_BRUSH));
    {
        const OwnPenAndBrushScope own(keptCanvas);
        const OwnPenAndBrushScope inner(keptCanvas);
        draw(keptCanvas);
    }

    EXPECT_EQ(Pixels(keptCanvas), Pixels(plainCanvas));
    EXPECT_EQ(GetCurrentObject(keptCanvas.Handle(), OBJ_PEN), GetStockObject(WHITE_PEN));
    EXPECT_EQ(GetCurrentObject(keptCanvas.Handle(), OBJ_BRUSH), GetStockObject(GRAY_BRUSH));
    SelectObject(keptCanvas.Handle(), pen);
    SelectObject(keptCanvas.Handle(), brush);
}

}  // namespace
}  // namespace lattix::test
