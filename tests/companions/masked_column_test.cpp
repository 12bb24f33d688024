#include "platform/desktop.h"
#include "resources/enumerations.h"
#include "support/grid_fixture.h"

namespace lattix::test {
namespace {

// Column 1 is masked and current. Its first two rows hold a value without literals and one that does not fit.
class MaskedColumn : public GridTest {
protected:
    MaskedColumn() {
        MakeGrid(0);
        for (const char* row : {"a\t55512\tx", "b\tnone\ty", "c\t\tz"}) Grid().Call("AddItem", row);
        Column(1).Put("Mask", "(###) ##");
        Grid().Focus();
        Grid().Put("Col", 1);
        user::Pump();
        Grid().Events().Ignore({"KeyDown", "KeyPress", "KeyUp", "BeforeRowColChange", "RowColChange", "RowLoaded"});
        Grid().Events().Clear();
    }

    void SelectAll() const { Editor().Send(EM_SETSEL, 0, -1); }
};

TEST_F(MaskedColumn, PassingThroughChangesNothing) {
    EXPECT_EQ(Editor().Text(), "(555) 12");
    user::Press(VK_DOWN);
    EXPECT_EQ(Editor().Text(), "none");
    user::Press(VK_DOWN);
    EXPECT_EQ(Editor().Text(), "(___) __");
    form_.TakeFocus();

    EXPECT_EQ(Grid().Events().Take(), Texts{});
    EXPECT_EQ((Texts{TextInSlot(Grid(), 0, 1), TextInSlot(Grid(), 1, 1), TextInSlot(Grid(), 2, 1)}),
              (Texts{"55512", "none", ""}));
}

TEST_F(MaskedColumn, AnUntouchedOrRestoredTextStaysAsStoredInAnEditedRow) {
    Column(0).Put("Text", "edited");
    Grid().Events().Clear();
    user::Press(VK_DOWN);
    EXPECT_EQ(Grid().Events().TakeNames(), (Texts{"BeforeUpdate", "AfterUpdate"}));

    user::Press(VK_UP);
    SelectAll();
    user::Type("1\x1B");
    EXPECT_EQ(Column(1).Get("Text"), "55512");
    user::Press(VK_DOWN);
    EXPECT_EQ(Grid().Events().Count("BeforeColUpdate"), 0);
}

// The cell shows what the editor holds, prompts and all, whether or not anything was typed.
TEST_F(MaskedColumn, AnEditorThatCannotBeShownLeavesItsTextInItsCell) {
    const std::pair<const char*, const char*> entries[] = {{"", "(___) __"}, {"12", "(12_) __"}};
    for (const auto& [typed, shown] : entries) {
        SCOPED_TRACE(typed);
        Column(1).Put("Visible", true);
        Grid().Put("Row", 2);
        SelectAll();
        user::Type(typed);
        Column(1).Put("Visible", false);
        EXPECT_EQ(Column(1).Get("Text"), shown);
    }
}

TEST_F(MaskedColumn, TypingFillsThePlacesAndReportsWhatDoesNotFit) {
    SelectAll();
    user::Type("12x");
    EXPECT_EQ(Editor().Text(), "(12_) __");
    EXPECT_EQ(Grid().Events().Take(), (Texts{"Change", "Change", "ValidationError(\"(12x) __\", 3)"}));

    user::Type("34");
    user::Press(VK_BACK);
    user::Press(VK_BACK);
    EXPECT_EQ(Editor().Text(), "(12_) __");
    user::Type("987");
    user::Press(VK_HOME);
    user::Press(VK_DELETE);
    EXPECT_EQ(Editor().Text(), "(_29) 87");
    user::Type("4");
    user::Press(VK_DOWN);
    EXPECT_EQ(TextInSlot(Grid(), 0, 1), "(429) 87");
}

TEST_F(MaskedColumn, AnUnfinishedEntryIsReportedAndKeptWithOrWithoutPrompts) {
    for (const bool include : {false, true}) {
        Column(1).Put("PromptInclude", include);
        Column(1).Put("PromptChar", "*");
        SelectAll();
        user::Press(VK_DELETE);
        SelectAll();
        user::Type("7");
        Grid().Events().Clear();
        user::Press(VK_TAB);
        EXPECT_EQ(Grid().Events().Take().at(0), "ValidationError(\"(7**) **\", 2)");
        EXPECT_EQ(Column(1).Get("Text"), include ? "(7**) **" : "(7");
        user::Press(VK_TAB, kShift);
    }
}

TEST_F(MaskedColumn, TheClipboardFollowsClipModeWithEitherSetOfKeys) {
    struct Keystroke {
        int key;
        int modifiers;
    };
    const struct {
        const char* name;
        Keystroke copy, cut, paste;
    } kKeySets[] = {
        {"Ctrl and a letter", {'C', kCtrl}, {'X', kCtrl}, {'V', kCtrl}},
        {"Insert and Delete", {VK_INSERT, kCtrl}, {VK_DELETE, kShift}, {VK_INSERT, kShift}},
    };
    const auto press = [](const Keystroke& keystroke) { user::Press(keystroke.key, keystroke.modifiers); };
    for (const auto& keys : kKeySets) {
        SCOPED_TRACE(keys.name);
        for (const ClipMode mode : {ClipMode::IncludeMaskLiterals, ClipMode::ExcludeMaskLiterals}) {
            Column(1).Put("ClipMode", mode);
            const char* clipped = mode == ClipMode::IncludeMaskLiterals ? "(555) 12" : "55512";
            desktop::SetClipboardText(Editor(), "");
            SelectAll();
            press(keys.copy);
            EXPECT_EQ(desktop::ClipboardText(), clipped);
            desktop::SetClipboardText(Editor(), "");
            SelectAll();
            press(keys.cut);
            EXPECT_EQ(desktop::ClipboardText(), clipped);
            EXPECT_EQ(Editor().Text(), "(___) __");
            press(keys.paste);
            EXPECT_EQ(Editor().Text(), "(555) 12");
        }

        desktop::SetClipboardText(Editor(), "1a");
        SelectAll();
        press(keys.paste);
        EXPECT_EQ(Editor().Text(), "(555) 12");
        EXPECT_EQ(Grid().Events().Count("ValidationError"), 1);
        Grid().Events().Clear();
    }
    user::Press(VK_DOWN);
    EXPECT_EQ(TextInSlot(Grid(), 0, 1), "(555) 12");
}

TEST_F(MaskedColumn, EscapeAKeyDownHandlerAndLockedAllKeepTheText) {
    SelectAll();
    user::Type("1");
    user::Press(VK_ESCAPE);
    EXPECT_EQ(Editor().Text(), "(555) 12");

    Grid().On("KeyDown", [](const FiredEvent& event) { event.Set("KeyCode", 0); });
    user::Press(VK_DELETE);
    Grid().On("KeyDown", {});
    Column(1).Put("Locked", true);
    user::Type("1");
    user::Press(VK_BACK);
    EXPECT_EQ(Editor().Text(), "(555) 12");
    user::Press(VK_DOWN);
    EXPECT_EQ(TextInSlot(Grid(), 0, 1), "55512");
}

TEST_F(MaskedColumn, HandlersMayRemoveTheColumnOrReleaseTheControl) {
    Grid().On("ValidationError", [&](const FiredEvent& event) {
        event.Set("InvalidText", "another");
        Grid().Get("Columns").Call("Remove", 1);
    });
    user::Type("x");
    EXPECT_EQ(Grid().Get("Columns").Get("Count"), 2);

    Column(0).Put("Mask", "#");
    Grid().Focus();
    Grid().Put("Col", 0);
    Grid().On("ValidationError", [&](const FiredEvent&) { Grid().Release(); });
    user::Type("x");
}

}  // namespace
}  // namespace lattix::test
