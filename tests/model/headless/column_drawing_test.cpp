/*
 * Paints one column into a bitmap and checks the log of texts and fills that the drawing leaves
 * behind. The column is 100 pixels wide, with its heading at y = 0 to 20 and the slots below it in
 * steps of 20. Each Paint clears the log first, so a check sees the latest drawing alone.
 */
#include "model/layout_fixture.h"
#include "platform/font.h"
#include "platform/headless/drawing_log.h"

namespace lattix::test {
namespace {

using Texts = std::vector<std::string>;

class ColumnDrawingTest : public LayoutFixture {
protected:
    ColumnDrawingTest() {
        column_->SetCaption("Head");
        for (int slot = 0; slot < 3; ++slot) column_->GetSlotCell(slot).SetText(std::to_string(slot));
    }

    void Paint(const RECT& clip = kGridRect) {
        log_.Clear();
        const Bitmap bitmap(SIZE{kGridRect.right, kGridRect.bottom});
        BitmapCanvas canvas(bitmap.Handle());
        // The GDI objects are made anew for each drawing, after the test has changed colors or
        // fonts.
        Rows().CreateGdiObjects();
        column_->DrawCells(canvas, clip);
    }

    ComPtr<CQVColumn> column_ = AddColumn();
    headless::DrawingLog log_;
};

TEST_F(ColumnDrawingTest, OnlyWhatMeetsTheClipIsDrawnAndEmptySlotsFillTheRest) {
    Rows().SetBackColor(0x123456);
    Paint();
    EXPECT_EQ(log_.Texts(), (Texts{"0", "1", "2", "Head"}));
    // The last pixel row lies below all slots and is filled with the plain back color.
    EXPECT_EQ(log_.FillAt({50, kGridRect.bottom - 1}), 0x123456U);
    // This clip lies wholly inside the second slot, which spans y = 40 to 60.
    Paint({0, 45, 100, 55});
    EXPECT_EQ(log_.Texts(), Texts{"1"});
    column_->SetVisibleFlag(false);
    Paint();
    EXPECT_TRUE(log_.All().empty());
}

TEST_F(ColumnDrawingTest, AButtonCoversItsCellAndLeavesItsText) {
    column_->SetStyleBits(CellStyle::Button);
    column_->SetCurrentCellButtonShown(true);
    Paint();
    EXPECT_EQ(log_.FillAt({50, 30}), Settings().GetFaceBrush().color);
    EXPECT_EQ(log_.FindText("0")->color, kBlack);
    // y = 50 is in the second slot, which keeps its row color: the button covers the first slot
    // alone.
    EXPECT_EQ(log_.FillAt({50, 50}), Rows().GetBackColorOdd());
    EXPECT_EQ(column_->GetSlotCell(0).GetText(), "0");
}

TEST_F(ColumnDrawingTest, AFontHoldsOnlyWhereItsStyleSetApplies) {
    for (const char* name : {"Column", "Cell"}) StyleSet(name).PutFont(CreateStandardFont({.name = name}).Get());
    column_->SetStyleSet("Column");
    column_->SetRowCellStyleSet(1, "Cell");
    Paint();
    EXPECT_EQ(log_.FindText("1")->font.name, "Cell");
    EXPECT_EQ(log_.FindText("2")->font.name, "Column");
    // The heading takes its font from neither style set.
    EXPECT_NE(log_.FindText("Head")->font.name, "Column");
}

}  // namespace
}  // namespace lattix::test
