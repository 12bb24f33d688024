#include "common/text_area.h"

#include <gtest/gtest.h>

#include "common/cell_area.h"
#include "framework/picture_holder.h"
#include "platform/picture.h"

namespace lattix::test {
namespace {

TEST(TextArea, TheTextKeepsClearOfTheButtonAndFollowsAPress) {
    InformationCanvas canvas;
    CQVTextArea area;
    area.SetRect({10, 10, 110, 30});
    const RECT everywhere{0, 0, 500, 500};
    area.Paint(canvas, everywhere);
    EXPECT_EQ(area.GetTextRect(), (RECT{14, 12, 106, 28}));

    area.SetButtonWidth(16);
    area.Paint(canvas, everywhere);
    EXPECT_EQ(area.GetTextRect(), (RECT{14, 12, 89, 28}));

    area.SetButton(true);
    area.SetPressed(true);
    area.Paint(canvas, everywhere);
    EXPECT_EQ(area.GetTextRect(), (RECT{16, 14, 89, 28}));
}

TEST(TextArea, WithoutDividersItReachesOnePixelFurther) {
    InformationCanvas canvas;
    CQVTextArea area;
    area.SetRect({0, 0, 10, 10});
    const RECT lastColumn{10, 0, 11, 10};
    EXPECT_FALSE(area.Paint(canvas, lastColumn));
    area.SetDividerPen(QVPenNull);
    EXPECT_TRUE(area.Paint(canvas, lastColumn));
}

TEST(TextArea, APictureStandsAtAnEdgeOrBesideTheWholeText) {
    const InformationCanvas canvas;
    PictureHolder picture;
    picture.SetPicture(PictureFromBitmap(Bitmap(SIZE{10, 8})).Get());
    CQVTextArea area;
    area.SetPicture(&picture);
    area.SetText("R&D");
    const int text = canvas.TextExtent("R&D").cx;

    struct Case {
        PictureAlignment picture;
        CaptionAlignment text;
        int pictureLeft;
        int textLeft;
    };
    const Case cases[] = {
        {PictureAlignment::Left, CaptionAlignment::Center, 0, 1},
        {PictureAlignment::Right, CaptionAlignment::Left, 188, 1},
        {PictureAlignment::LeftOfText, CaptionAlignment::Left, 2, 14},
        {PictureAlignment::LeftOfText, CaptionAlignment::Right, 184 - text, 196 - text},
        {PictureAlignment::LeftOfText, CaptionAlignment::Center, 93 - text / 2, 105 - text / 2},
        {PictureAlignment::RightOfText, CaptionAlignment::Left, text + 3, 1},
        {PictureAlignment::RightOfText, CaptionAlignment::Right, 186, 183 - text},
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(&expected - cases);
        area.SetPictureAlignment(expected.picture);
        area.SetAlignment(expected.text);
        const auto rects = area.CalcContentRects(canvas, {0, 0, 200, 41});
        EXPECT_EQ(rects.picture, Offset({0, 16, 9, 23}, expected.pictureLeft, 0));
        EXPECT_EQ(rects.text.left, expected.textLeft);
    }
}

TEST(CellArea, TheValueTextGivesTheStateOfTheBox) {
    for (const char* text : {"-1", "-10", "1", "true", "YES", "On"}) {
        EXPECT_TRUE(CheckBoxState::FromText(text).checked) << text;
    }
    for (const char* text : {"", "0", "0-1", "2", "False"}) EXPECT_FALSE(CheckBoxState::FromText(text).checked) << text;
    EXPECT_TRUE(CheckBoxState::FromText("0-1").gray && CheckBoxState::FromText("-10").gray);
    EXPECT_FALSE(CheckBoxState::FromText("-1").gray);
}

}  // namespace
}  // namespace lattix::test
