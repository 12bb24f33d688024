#include "common/text_layout.h"

#include <gtest/gtest.h>

namespace lattix::test {
namespace {

using enum BoxAlignment;

TEST(TextLayout, ABoxIsPlacedByItsAlignment) {
    const RECT rect{0, 0, 99, 49};
    const std::pair<BoxAlignment, POINT> cases[] = {
        {LeftTop, {0, 0}},    {LeftMiddle, {0, 19}},    {LeftBottom, {0, 40}},
        {RightTop, {90, 0}},  {RightMiddle, {90, 19}},  {RightBottom, {90, 40}},
        {CenterTop, {44, 0}}, {CenterMiddle, {44, 19}}, {CenterBottom, {44, 40}},
    };
    for (const auto& [alignment, corner] : cases) {
        EXPECT_EQ(QVAlignRectInRect(rect, {10, 10}, alignment), Offset({0, 0, 9, 9}, corner.x, corner.y));
    }
    EXPECT_EQ(QVAlignRectInRect(rect, {10, 10}, BoxAlignment{9}), rect);
    EXPECT_EQ(QVAlignRectInRect(rect, {10, 10}, BoxAlignment{-1}), rect);
}

TEST(TextLayout, MnemonicMarksTakeNoRoom) {
    EXPECT_EQ(QVStripMnemonics("&Save && E&xit&"), "Save & Exit");

    const InformationCanvas canvas;
    const auto width = [&](BoxAlignment alignment, Ampersand ampersand) {
        return Width(QVMeasureCellText(canvas, {0, 0, 500, 50}, "R&D", alignment, false, ampersand)) + 1;
    };
    EXPECT_EQ(width(LeftTop, Ampersand::Mnemonic), canvas.TextExtent("RD").cx);
    EXPECT_EQ(width(RightTop, Ampersand::Mnemonic), canvas.TextExtent("RD").cx + 1);
    EXPECT_EQ(width(LeftTop, Ampersand::Literal), canvas.TextExtent("R&D").cx);
}

TEST(TextLayout, WrapsAtSpacesAndBreaksAndCutsLongWords) {
    struct Case {
        std::string text;
        std::string fills;  // a text exactly as wide as the rectangle
        int lines;
    };
    const std::string hundred(100, 'a');
    const Case cases[] = {
        {"aaa aaa", "aaa a", 2},
        {"aaa a", "aaa a", 1},
        {"aaa       ", "aaa", 1},
        {"aaa      a", "aaa", 2},
        {"aaaaaaa", "aaa", 3},
        {"&a&a&a", "aaa", 1},
        {"a\r\na\n\ra", "aaa", 3},
        {"a\n\na", "aaa", 3},
        {"a\r\n", "aaa", 1},
        {"aaa aaa\naaa", "", 2},
        {hundred + hundred + "a", hundred, 3},
        {std::string(60000, 'a'), hundred, 600},
    };

    const InformationCanvas canvas;
    for (const auto& [text, fills, lines] : cases) {
        SCOPED_TRACE(text.substr(0, 20));
        const int width = canvas.TextExtent(fills).cx;
        const RECT box = QVMeasureCellText(canvas, {0, 0, width, 0}, text, LeftTop, true);
        EXPECT_EQ(Height(box) + 1, lines * canvas.TextExtent("Ty").cy);
        const int oneLine = QVGetTextExtentNoMnemonic(canvas, text.substr(0, text.find('\r'))).cx;
        EXPECT_EQ(Width(box) + 1, lines == 1 ? oneLine : width);
    }
}

}  // namespace
}  // namespace lattix::test
