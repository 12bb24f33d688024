/*
 * Reads pixels from a combo's window to check that bevel, background and text take the colors set
 * as properties, at run time and in design mode. The four colors all differ, so a pixel tells
 * which part drew it. Each mode is read twice, first inset, then raised and disabled.
 */
#include "controls/combo_fixture.h"
#include "support/win32/pixels.h"

namespace lattix::test {
namespace {

constexpr COLORREF kShadow = RGB(0, 0, 200);
constexpr COLORREF kHighlight = RGB(200, 200, 0);
constexpr COLORREF kBack = RGB(0, 200, 0);
constexpr COLORREF kFore = RGB(200, 0, 0);
constexpr RECT kTextArea{6, 4, 120, 20};

const Properties kColored{{"BevelColorShadow", kShadow},
                          {"BevelColorHighlight", kHighlight},
                          {"BackColor", kBack},
                          {"ForeColor", kFore},
                          {"Text", "HHHH"},
                          {"BevelWidth", 2}};

TEST(ComboLook, BevelAndTextHaveTheirColorsInBothModes) {
    for (const bool designMode : {false, true}) {
        SCOPED_TRACE(designMode);
        Form form({.designMode = designMode});
        HostedControl& combo = form.Add(ControlType::Combo, kColored);
        const Pixels inset(combo.Window());
        EXPECT_EQ(inset.At(60, 1), kShadow);
        EXPECT_EQ(inset.At(60, 22), kHighlight);
        EXPECT_EQ(inset.At(100, 12), kBack);
        EXPECT_GT(inset.Count(kFore, kTextArea), 0);

        combo.Put("BevelType", BevelType::Raised);
        combo.Put("Enabled", false);
        const Pixels raised(combo.Window());
        EXPECT_EQ(raised.At(60, 1), kHighlight);
        // A disabled combo keeps ForeColor for its text only in design mode; at run time no pixel
        // of that color may remain.
        EXPECT_EQ(raised.Count(kFore, kTextArea) > 0, designMode);
    }
}

}  // namespace
}  // namespace lattix::test
