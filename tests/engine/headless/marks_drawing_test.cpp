// The marks of selected rows, and the pictures that replace the built-in glyphs.
#include <algorithm>

#include "platform/desktop.h"
#include "platform/headless/drawing_log.h"
#include "platform/picture.h"
#include "support/grid_fixture.h"

namespace lattix::test {
namespace {

using headless::Drawing;
using headless::DrawingLog;

Value PictureOf(SIZE size) {
    return Query<IPictureDisp>(PictureFromBitmap(Bitmap(size)));
}

class MarksDrawingTest : public GridTest {
protected:
    static std::vector<Drawing> Repaint(const HostedControl& grid) {
        const DrawingLog log;
        grid.Window().Invalidate();
        user::Pump();
        return log.All();
    }

    Texts HighlightedTexts() const {
        Texts texts;
        for (const Drawing& drawing : Repaint(Grid())) {
            if (drawing.kind == Drawing::Kind::Text && drawing.color == desktop::SystemColor(COLOR_HIGHLIGHTTEXT)) {
                texts.push_back(drawing.text);
            }
        }
        return texts;
    }

    // A selected column shows its swap button, which has the combo button's glyph.
    static bool DrawsBitmapOf(const HostedControl& grid, SIZE size) {
        grid.Get("Columns").Item(0).Put("Selected", true);
        return std::ranges::any_of(Repaint(grid), [size](const Drawing& drawing) {
            return drawing.kind == Drawing::Kind::Bitmap && SIZE{Width(drawing.rect), Height(drawing.rect)} == size;
        });
    }
};

TEST_F(MarksDrawingTest, TheHighlightStaysWithItsRowThroughScrollingAndSizing) {
    MakeGrid(100, 2);
    for (const int row : {3, 50}) Grid().Get("SelBookmarks").Call("Add", Grid().Call("AddItemBookmark", row));
    EXPECT_EQ(HighlightedTexts(), (Texts{"r3c0", "r3c1"}));
    Grid().Call("Scroll", 0, 1);
    EXPECT_EQ(HighlightedTexts(), (Texts{"r3c0", "r3c1"}));
    Grid().Call("Scroll", 0, 45);
    EXPECT_EQ(HighlightedTexts(), (Texts{"r50c0", "r50c1"}));
    Grid().Host().Place({0, 0, 300, 150});
    EXPECT_EQ(HighlightedTexts(), (Texts{"r50c0", "r50c1"}));
    Grid().Get("SelBookmarks").Call("Remove", 1);
    EXPECT_EQ(HighlightedTexts(), Texts{});
}

TEST_F(MarksDrawingTest, ChangingTheRowSelectionTypeLeavesASelectedColumnItsLook) {
    MakeGrid(2, 2);
    Column(0).Put("Selected", true);
    const Texts highlighted = HighlightedTexts();
    EXPECT_GE(highlighted.size(), 2u);
    Grid().Put("SelectTypeRow", 1);
    EXPECT_EQ(HighlightedTexts(), highlighted);
}

TEST_F(MarksDrawingTest, AnIconIsRefusedAsGlyph) {
    constexpr uint8_t kIconFile[] = {0, 0, 1, 0, 1, 0, 16, 16, 0};
    MakeGrid().Set("PictureButton", PictureOf({6, 5}));
    EXPECT_EQ(ErrorOf([&] { Grid().Set("PictureButton", Query<IPictureDisp>(PictureFromBytes(kIconFile))); }), 30425);
    EXPECT_EQ(PictureType(Grid().Get("PictureButton").As<IPicture>().Get()), PICTYPE_BITMAP);
}

TEST_F(MarksDrawingTest, APictureReplacesItsGlyphUntilItIsClearedOrAnEmptyOneIsLoaded) {
    const struct {
        const char* property;
        SIZE picture;
        SIZE frame;
        SIZE builtIn;
    } cases[] = {
        {"PictureButton", {6, 5}, {6, 5}, {10, 4}},
        {"PictureComboButton", {5, 6}, {5, 6}, {7, 4}},
        {"PictureRecordSelectors", {32, 9}, {10, 9}, {11, 11}},
    };
    MakeGrid(2, 3);
    Column(1).Put("Style", CellStyle::EditButton);
    Column(1).Put("ButtonsAlways", true);
    const SavedControl plain = Grid().Host().Save(Medium::Stream);

    for (const auto& each : cases) {
        SCOPED_TRACE(each.property);
        Grid().Set(each.property, PictureOf(each.picture));
        EXPECT_TRUE(DrawsBitmapOf(Grid(), each.frame));
        Grid().Set(each.property, Value::Nothing());
        EXPECT_TRUE(DrawsBitmapOf(Grid(), each.builtIn));
        EXPECT_EQ(PictureType(Grid().Get(each.property).As<IPicture>().Get()), PICTYPE_NONE);

        Grid().Set(each.property, PictureOf(each.picture));
        const SavedControl dressed = Grid().Host().Save(Medium::Stream);
        for (const auto& [saved, size] : {std::pair{plain, each.builtIn}, {dressed, each.frame}}) {
            Form form;
            HostedControl& loaded = form.Create(ControlType::Grid);
            loaded.Host().Load(dressed);
            loaded.Host().Load(saved);
            loaded.Show();
            EXPECT_TRUE(DrawsBitmapOf(loaded, size));
            Grid().Host().Load(saved);
            EXPECT_TRUE(DrawsBitmapOf(Grid(), size));
        }
    }
}

}  // namespace
}  // namespace lattix::test
