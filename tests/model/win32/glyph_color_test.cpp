/*
 * Checks the colour in which the arrow of the combo button is drawn, by updating the glyphs and
 * reading one pixel back from the bitmap. The first argument chooses between the two text colours,
 * and the last one is the face behind the arrow.
 */
#include <gtest/gtest.h>

#include "common/drawing.h"
#include "framework/control.h"
#include "model/grid_settings.h"

namespace lattix::test {
namespace {

constexpr OLE_COLOR kGrayText = kSystemColorFlag | COLOR_GRAYTEXT;
constexpr COLORREF kRed = RGB(255, 0, 0);

TEST(GlyphColor, FollowsTheTextButNeverVanishesIntoTheFace) {
    CQVGridSettings settings;
    // The bitmap is fetched anew each time, after the update that is being checked.
    const auto arrowColor = [&] { return BitmapCanvas(settings.GetComboButtonBitmap()).PixelAt({3, 1}); };
    const COLORREF gray = Control::TranslateColor(kGrayText);

    settings.UpdateButtonGlyphs(false, kGrayText, kRed, kWhite);
    EXPECT_EQ(arrowColor(), gray);
    settings.UpdateButtonGlyphs(true, kGrayText, kRed, kWhite);
    EXPECT_EQ(arrowColor(), kRed);
    settings.UpdateButtonGlyphs(false, kGrayText, kRed, gray);
    // With text and face alike the arrow turns light gray, or dark gray on a system whose gray
    // text is itself light gray.
    EXPECT_EQ(arrowColor(), gray == kLightGray ? kDarkGray : kLightGray);
}

}  // namespace
}  // namespace lattix::test
