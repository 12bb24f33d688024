// What the editor takes from the style sets, and how it does without the masked-edit component.
#include "common/masked_edit.h"
#include "platform/canvas.h"
#include "platform/headless/class_table.h"
#include "platform/picture.h"
#include "support/grid_fixture.h"

namespace lattix::test {
namespace {

class EditorLooks : public GridTest {
protected:
    Value StyleSet(const char* name) const { return Grid().Get("StyleSets").Item(name); }
    void Reenter() const {
        Grid().Put("Col", 1);
        Grid().Put("Col", 0);
    }
};

TEST_F(EditorLooks, TheActiveCellsPictureStaysOutsideAtItsEdge) {
    MakeGrid();
    StyleSet("active").Put("Picture", PictureFromBitmap(Bitmap(SIZE{16, 8})));
    Grid().Get("ActiveCell").Put("StyleSet", "active");
    for (const PictureAlignment side : {PictureAlignment::Left, PictureAlignment::Right}) {
        StyleSet("active").Put("AlignmentPicture", side);
        Reenter();
        RECT picture = CellRect(Grid(), 0, 0);
        side == PictureAlignment::Left ? picture.right = picture.left + 16 : picture.left = picture.right - 16;
        const RECT editor = Grid().Window().FromScreen(Editor().ScreenRect());
        EXPECT_TRUE(Intersects(editor, CellRect(Grid(), 0, 0)));
        EXPECT_FALSE(Intersects(editor, picture));
    }
}

TEST_F(EditorLooks, EachNearerStyleSetReplacesTheFont) {
    MakeGrid();
    const auto fontAfter = [&](const Value& holder, const char* property, const char* name) {
        StyleSet(name).Get("Font").Put("Italic", true);
        holder.Put(property, name);
        Reenter();
        return Editor().Send(WM_GETFONT);
    };
    Reenter();
    const std::set<LRESULT> fonts{Editor().Send(WM_GETFONT), fontAfter(Column(0), "StyleSet", "column"),
                                  fontAfter(Grid(), "ActiveRowStyleSet", "row"),
                                  fontAfter(Grid().Get("ActiveCell"), "StyleSet", "cell")};
    EXPECT_EQ(fonts.size(), 4U);
}

TEST_F(EditorLooks, AMissingMaskComponentIsReportedOnceAndTheTextIsEditedPlain) {
    const headless::ClassRegistration missing(kClsidMaskedEdit, [] { return nullptr; });
    MakeGrid().Focus();
    Column(0).Put("Mask", "##");
    Reenter();
    Reenter();
    EXPECT_EQ(Grid().Events().Count("Error"), 1);
    EXPECT_EQ(boxes_.Texts(), Texts{"Masked Edit support file qvmedt32.dll missing or not registered."});

    Editor().Send(EM_SETSEL, 0, -1);
    user::Type("free");
    EXPECT_EQ(Column(0).Get("Text"), "free");
}

}  // namespace
}  // namespace lattix::test
