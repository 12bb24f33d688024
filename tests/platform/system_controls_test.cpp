#include <algorithm>
#include <vector>

#include "platform/combo_box.h"
#include "platform/desktop.h"
#include "platform/edit_box.h"
#include "platform/scroll_bar.h"
#include "probe_window.h"

namespace lattix::test {
namespace {

constexpr RECT kPlace{0, 120, 200, 220};

class SystemControlsTest : public ProbeForm {
protected:
    SystemControlsTest() {
        form_.onMessage = [this](const Message& message) {
            if (message.id == WM_COMMAND) notifications_.push_back(HIWORD(message.wParam));
        };
    }
    ~SystemControlsTest() override { form_.onMessage = nullptr; }

    std::vector<int> Take(const std::vector<int>& ofInterest) {
        std::erase_if(notifications_, [&](int code) { return std::ranges::count(ofInterest, code) == 0; });
        return std::exchange(notifications_, {});
    }

    std::vector<int> notifications_;
};

TEST_F(SystemControlsTest, EditBoxTakesTypingWithinItsLimit) {
    ASSERT_TRUE(Window::RegisterClassCopy("LattixProbeEdit", EditBox::kSystemClass));
    EditBox edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | ES_AUTOHSCROLL, kPlace, form_, 1, "LattixProbeEdit"));
    edit.LimitText(8);
    user::Click({edit, {5, 5}});
    user::Type("Ab, c_d!xyz");
    EXPECT_EQ(edit.Text(), "Ab, c_d!");

    user::Press(VK_BACK);
    user::Press(VK_HOME);
    user::Press(VK_DELETE);
    user::Press(VK_RIGHT, kShift);
    user::Press(VK_RIGHT, kShift);
    EXPECT_EQ(edit.Selection(), (TextRange{0, 2}));
    user::Press('X', kCtrl);
    EXPECT_EQ(desktop::ClipboardText(), "b,");
    desktop::SetClipboardText(edit, "12");
    user::Press(VK_END);
    user::Press('V', kCtrl);
    EXPECT_EQ(edit.Text(), " c_d12");
    user::Press('Z', kCtrl);
    EXPECT_EQ(edit.Text(), " c_d");

    edit.SetReadOnly(true);
    user::Type("q\b");
    EXPECT_EQ(edit.Text(), " c_d");
    left_.TakeFocus();
    EXPECT_EQ(Take({EN_SETFOCUS, EN_KILLFOCUS}), (std::vector<int>{EN_SETFOCUS, EN_KILLFOCUS}));
}

TEST_F(SystemControlsTest, SettingTextNotifiesOnlyForASingleLine) {
    EditBox edit;
    edit.Create(WS_VISIBLE | ES_AUTOHSCROLL, kPlace, form_, 1);
    edit.SetText("one");
    EXPECT_EQ(Take({EN_CHANGE}).size(), 1U);

    edit.Create(WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL, kPlace, form_, 1);
    edit.SetText("one\r\ntwo");
    EXPECT_EQ(Take({EN_CHANGE}).size(), 0U);
    edit.TakeFocus();
    user::Press(VK_DOWN);
    user::Type("\r");
    EXPECT_EQ(Take({EN_CHANGE}).size(), 1U);
    EXPECT_EQ(edit.LineCount(), 3);
    EXPECT_EQ(edit.LineOf(edit.Selection().end), 2);
}

TEST_F(SystemControlsTest, ComboBoxIsBrowsedChosenFromAndDismissed) {
    ComboBox combo;
    combo.Create(WS_VISIBLE | WS_VSCROLL, kPlace, form_, 1);
    for (const char* entry : {"ash", "birch", "cedar"}) combo.Add(entry);
    const std::vector<int> ofInterest{CBN_SELCHANGE, CBN_CLOSEUP};

    combo.ShowList(true);
    combo.TakeFocus();
    user::Press(VK_DOWN);
    user::Press(VK_DOWN);
    user::Press(VK_RETURN);
    EXPECT_EQ(Take(ofInterest), (std::vector<int>{CBN_SELCHANGE, CBN_SELCHANGE, CBN_CLOSEUP}));
    EXPECT_EQ(combo.EntryText(combo.Selected()), "birch");

    combo.ShowList(true);
    user::Choose(combo, 2);
    EXPECT_EQ(Take(ofInterest), (std::vector<int>{CBN_CLOSEUP, CBN_SELCHANGE}));
    EXPECT_EQ(combo.Selected(), 2);

    combo.ShowList(true);
    EXPECT_EQ(WindowRef::Capturing().ClassName(), ComboBox::kListClass);
    user::Click({right_, {5, 5}});
    EXPECT_FALSE(combo.IsDropped());
    EXPECT_EQ(combo.Selected(), 2);
}

TEST_F(SystemControlsTest, ScrollBarKeepsItsThumbInRange) {
    ScrollBar bar;
    bar.Create(WS_VISIBLE | SBS_VERT, kPlace, form_, 1);
    bar.SetRange(0, 32767);
    bar.SetThumb(40000);
    EXPECT_EQ(bar.Position(), 32767);
    bar.EnableArrows(ESB_DISABLE_BOTH);
    EXPECT_FALSE(bar.IsEnabled());
}

}  // namespace
}  // namespace lattix::test
