// What the drawing functions and the areas put on a real device context.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <tuple>

#include "common/cell_area.h"
#include "common/drawing.h"
#include "framework/picture_holder.h"
#include "platform/desktop.h"
#include "platform/picture.h"
#include "resources/bitmaps.h"

namespace lattix::test {
namespace {

using Rows = std::vector<std::string>;

constexpr COLORREF kUntouched = RGB(255, 0, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr RECT kSheet{0, 0, 64, 64};

class DrawnPixels : public testing::Test {
protected:
    DrawnPixels() { Clear(); }

    void Clear() { canvas_.Fill(kSheet, Brush::Solid(kUntouched)); }

    // One character for each pixel of the top left corner.
    Rows Read(int width, int height) const {
        const std::map<COLORREF, char> symbols{{kUntouched, ' '}, {kBlack, '#'}, {kDarkGray, 'd'}, {kLightGray, '.'},
                                               {kWhite, 'w'},     {kRed, 'r'},   {0x3F3F3F, 'i'},  {0xBFBFBF, 'm'}};
        Rows rows(height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const auto symbol = symbols.find(canvas_.PixelAt({x, y}));
                rows[y] += symbol == symbols.end() ? '?' : symbol->second;
            }
        }
        return rows;
    }

    // The bounds of the pixels of one colour.
    RECT Where(COLORREF color) const {
        RECT bounds{};
        for (LONG y = 0; y < kSheet.bottom; ++y) {
            for (LONG x = 0; x < kSheet.right; ++x) {
                if (canvas_.PixelAt({x, y}) == color) bounds = Union(bounds, {x, y, x + 1, y + 1});
            }
        }
        return bounds;
    }

    Bitmap sheet_{SIZE{kSheet.right, kSheet.bottom}};
    BitmapCanvas canvas_{sheet_.Handle()};
};

TEST_F(DrawnPixels, BevelFramesNestInwards) {
    QVDrawBevelFrame(canvas_, {0, 0, 5, 5}, 2, false, kWhite, kDarkGray);
    QVDrawBevelFrame(canvas_, {6, 0, 11, 5}, 1, true, kWhite, kDarkGray);
    EXPECT_EQ(Read(12, 5), (Rows{"wwwwd ddddw ",  //
                                 "wwwdd d   w ",  //
                                 "ww dd d   w ",  //
                                 "wdddd d   w ",  //
                                 "ddddd wwwww "}));
}

TEST_F(DrawnPixels, DividersAndInversionFollowTypeAndStyle) {
    using enum DividerType;
    using enum DividerStyle;
    const std::tuple<DividerType, DividerStyle, Rows> cases[] = {
        {None, Raised, {"     ", "iiii.", "iiii.", "iiii.", "iiii."}},
        {Vertical, BlackLine, {"#   #", "#iii#", "#iii#", "#iii#", "#iii#"}},
        {Both, BlackLine, {"#####", "#iii#", "#iii#", "#iii#", "#####"}},
        {Both, Raised, {"     ", " dddw", " diiw", " diiw", "wwwww"}},
        {Horizontal, Inset, {"     ", " wwww", "iiii.", "iiii.", "ddddd"}},
    };
    for (const auto& [type, style, rows] : cases) {
        Clear();
        CQVArea area;
        area.SetRect({0, 0, 4, 4});
        area.SetDividerType(type);
        area.SetDividerStyle(style);
        area.SetInverted(true);
        area.Draw(canvas_, kSheet);
        EXPECT_EQ(Read(5, 5), rows);
    }
}

TEST_F(DrawnPixels, AButtonShowsItsGlyphThroughTheMaskAndMovesItWhenPressed) {
    const GdiCacheReference cache;
    const Bitmap glyph = QVMakeGlyphBitmap(QVBmpComboButton(), kRed);
    CQVPictureArea area;
    area.SetBitmap(glyph.Handle());
    area.SetFrameSize({7, 4});
    area.SetFrameIndex(0);
    area.SetButton(true);
    area.SetRect({0, 0, 11, 8});
    area.Paint(canvas_, kSheet);

    area.SetRect({11, 0, 22, 8});
    area.SetPressed(true);
    area.SetBackBrush(QVBrushHollow);
    area.Paint(canvas_, kSheet);
    EXPECT_EQ(Read(23, 9), (Rows{"#######################",  //
                                 "#wwwwwwwwwd#dddddddddd#",  //
                                 "#w........d#d         #",  //
                                 "#w.rrrrrrrd#d         #",  //
                                 "#w..rrrrr.d#d  rrrrrrr#",  //
                                 "#w...rrr..d#d   rrrrr #",  //
                                 "#w....r...d#d    rrr  #",  //
                                 "#wddddddddd#d     r   #",  //
                                 "#######################"}));
}

TEST_F(DrawnPixels, CheckBoxesAreFlatOr3D) {
    if (desktop::SystemColor(COLOR_WINDOW) != kWhite) GTEST_SKIP() << "The picture is of a white window colour";
    CQVCellArea cell;
    cell.SetCheckBox(true);
    cell.SetForePen(Pen::Solid(kRed));
    cell.SetHighlightPen(QVPenWhite);
    cell.SetShadowPen(QVPenDarkGray);
    cell.SetText("-1");
    cell.SetRect({0, 0, 14, 14});
    cell.Paint(canvas_, kSheet);

    cell.SetCheckBox3D(false);
    cell.SetText("-10");
    cell.SetRect({14, 0, 28, 14});
    cell.Paint(canvas_, kSheet);

    cell.SetDividerPen(QVPenNull);
    cell.SetRect({29, 0, 33, 14});
    cell.Paint(canvas_, kSheet);
    EXPECT_EQ(Read(34, 15), (Rows{"#############################     ",  //
                                  "#ddddddddddddw#rrrrrrrrrrrrr#.....",  //
                                  "#d##########mw#rrrrrrrrrrrrr#.....",  //
                                  "#d#wwwwwwwwwmw#rr.........rr#.....",  //
                                  "#d#wwwwwwrwwmw#rr.......r.rr#.....",  //
                                  "#d#wrwwwrrwwmw#rr......rr.rr#.....",  //
                                  "#d#wrrwrrrwwmw#rr.r...rrr.rr#.....",  //
                                  "#d#wrrrrrwwwmw#rr.rr.rrr..rr#.....",  //
                                  "#d#wwrrrwwwwmw#rr.rrrrr...rr#.....",  //
                                  "#d#wwwrwwwwwmw#rr..rrr....rr#.....",  //
                                  "#d#wwwwwwwwwmw#rr...r.....rr#.....",  //
                                  "#d#wwwwwwwwwmw#rr.........rr#.....",  //
                                  "#mmmmmmmmmmmmw#rrrrrrrrrrrrr#.....",  //
                                  "#wwwwwwwwwwwww#rrrrrrrrrrrrr#.....",  //
                                  "#############################....."}));
}

TEST_F(DrawnPixels, ThreeDTextLiesBetweenItsHighlightAndItsShadow) {
    const auto font = std::unique_ptr<HFONT__, decltype(&DeleteObject)>(
        CreateFontA(-30, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, NONANTIALIASED_QUALITY, 0, "Arial"), &DeleteObject);
    const FontScope fontScope(canvas_, font.get());
    canvas_.SetOpaqueText(false);
    const auto draw = [&](Font3D style) {
        Clear();
        QVDrawText3D(canvas_, "I", {5, 5, 60, 60}, DT_LEFT, kRed, kWhite, kDarkGray, style);
    };
    draw(Font3D::None);
    const RECT text = Where(kRed);
    ASSERT_FALSE(IsEmpty(text));

    const RECT above = Offset(text, -1, -1);
    const RECT below = Offset(text, 1, 1);
    const std::tuple<Font3D, RECT, RECT> cases[] = {{Font3D::RaisedLight, above, {}},
                                                    {Font3D::RaisedHeavy, above, below},
                                                    {Font3D::InsetLight, below, {}},
                                                    {Font3D::InsetHeavy, below, above}};
    for (const auto& [style, highlight, shadow] : cases) {
        draw(style);
        EXPECT_EQ(Where(kRed), text);
        EXPECT_EQ(Where(kWhite), highlight);
        EXPECT_EQ(Where(kDarkGray), shadow);
    }
    draw(Font3D{5});
    EXPECT_TRUE(IsEmpty(Where(kRed)));
}

TEST_F(DrawnPixels, APictureStaysInsideItsArea) {
    Bitmap red(SIZE{7, 7});
    BitmapCanvas(red.Handle()).Fill(kSheet, Brush::Solid(kRed));
    PictureHolder picture;
    picture.SetPicture(PictureFromBitmap(std::move(red)).Get());
    CQVTextArea area;
    area.SetRect({0, 0, 40, 20});
    area.SetPicture(&picture);

    const std::pair<PictureAlignment, RECT> cases[] = {{PictureAlignment::Left, {3, 7, 10, 14}},
                                                       {PictureAlignment::Right, {31, 7, 38, 14}},
                                                       {PictureAlignment::FitToCaption, {3, 1, 40, 20}},
                                                       {PictureAlignment::Tile, {1, 1, 40, 20}}};
    for (const auto& [alignment, expected] : cases) {
        area.SetPictureAlignment(alignment);
        area.Paint(canvas_, kSheet);
        EXPECT_EQ(Where(kRed), expected);
    }
}

TEST_F(DrawnPixels, AControlIsStretchedOverTheBoundsOfAMetafile) {
    QVRenderControlToDib(canvas_, {0, 0, 4, 2}, {2, 1}, [](Canvas& canvas, const RECT& rect) {
        canvas.Fill(rect, QVBrushWhite);
        canvas.SetPixelAt({0, 0}, kRed);
    });
    EXPECT_EQ(Read(5, 3), (Rows{"rrww ", "rrww ", "     "}));
}

TEST(Glyphs, HaveTheSizesThatTheirTableGives) {
    for (const auto& [id, width, height] : kBitmapResources) {
        EXPECT_EQ(Bitmap::FromResource(id).Size(), (SIZE{width, height})) << id;
    }
}

}  // namespace
}  // namespace lattix::test
