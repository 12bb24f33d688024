/*
 * Types into the combo's edit part, puts its text and value from code, and checks that the two
 * stay in step: a text is looked up among the rows to give the value, and a value finds the row
 * whose text is shown. Around this lie the mask, the display format, the clipboard, the selection,
 * the checks of a text and the events that tell the host. Since several rows may show the same
 * text, some tests use such rows to prove that a value is not looked up again needlessly.
 */
#include "controls/combo_fixture.h"
#include "platform/desktop.h"

namespace lattix::test {
namespace {

using ComboEditing = ComboTest;

TEST_F(ComboEditing, TypingFiresChangeAndAPutDoesOnlyWithSeveralLines) {
    HostedControl& combo = MakeCombo();
    combo.Put("Text", "Bak");
    EXPECT_EQ(EditPartOf(combo).Text(), "Bak");
    EXPECT_EQ(combo.Events().Take(), Texts{});

    Texts values;
    combo.On("Change", [&](const FiredEvent&) { values.push_back(combo.Get("Value").Text()); });
    user::Press(VK_END);
    user::Type("er");
    // "Bake" is no row's name, so the first event sees an empty value; "Baker" is found and gives
    // 13.
    EXPECT_EQ(values, (Texts{"", "13"}));
    EXPECT_EQ(combo.Events().Take(), (Texts{"Change", "Change"}));

    combo.Put("MultiLine", true);
    // A standard edit control cannot change to several lines once it is made, so the edit part may
    // be another window by now and still has to hold the focus.
    EXPECT_TRUE(EditPartOf(combo).HasFocus());
    combo.Events().Clear();
    combo.Put("Text", "Adams");
    EXPECT_EQ(combo.Events().Take(), Texts{"Change"});
    user::Press(VK_END);
    user::Press(VK_RETURN);
    user::Press(VK_DOWN);
    // With several lines, Return adds a line break and Down moves inside the text instead of
    // choosing another row.
    EXPECT_EQ(combo.Get("Text"), "Adams\r\n");
}

TEST_F(ComboEditing, ValueKeepsItsTypeAndSurvivesARefusedPut) {
    HostedControl& combo = MakeCombo({{"ListAutoValidate", false}});
    combo.Put("Value", Variant::Null());
    EXPECT_EQ(combo.Get("Value").Type(), VT_NULL);
    user::Press(VK_DOWN);
    // A value taken from a row is a text, as the rows store it, whereas one that is put keeps the
    // type it came with.
    EXPECT_EQ(combo.Get("Value"), "12");

    LONG number = 13;
    Variant variable;
    // The variable arrives by reference, as from a script, and has to be read through its pointer:
    // the value becomes a plain VT_I4.
    variable.vt = VT_I4 | VT_BYREF;
    variable.plVal = &number;
    combo.Put("Value", variable);
    EXPECT_EQ(combo.Get("Value").Type(), VT_I4);
    EXPECT_EQ(combo.Get("Value"), 13);

    combo.Put("Value", 14.0);
    combo.Changes().Refuse("Value");
    EXPECT_EQ(ErrorOf([&] { combo.Put("Value", "11"); }), 387);
    // A refused put leaves the old value with its type. Had it been read again from the row of
    // Smith, it would be the text "14" and no longer a double.
    EXPECT_EQ(combo.Get("Value").Type(), VT_R8);
    EXPECT_EQ(combo.Get("Value"), 14);
    EXPECT_EQ(combo.Get("Text"), "Smith");
}

TEST_F(ComboEditing, AValueThatComesBeforeTheRowsIsShownOnceTheyAreBound) {
    const DataTable table(kCustomerRows, 2);
    HostedControl& combo = form_.AddDesigned(ControlType::Combo, kNumberAndName);
    combo.Put("Value", "14");
    combo.Events().Clear();
    table.Bind(combo);
    EXPECT_EQ(combo.Get("Text"), "Smith");
    EXPECT_EQ(combo.Events().Count("Change"), 0);
    EXPECT_EQ(combo.Get("Value"), "14");
    // The table is local and goes before the form does, so the combo bound to it is released
    // first.
    combo.Release();
}

TEST_F(ComboEditing, AnotherDisplayFieldShowsTheSameRow) {
    HostedControl& combo = MakeCombo();
    combo.Put("Value", "14");
    combo.Put("DataFieldToDisplay", "");
    EXPECT_EQ(combo.Get("Text"), "14");
    combo.Put("DataFieldToDisplay", "Column 1");
    EXPECT_EQ(combo.Get("Text"), "Smith");
    EXPECT_EQ(combo.Get("Value"), "14");
}

TEST_F(ComboEditing, TheFormatShowsOnlyWithoutTheFocus) {
    // Both rows show 3.5. If gaining or losing the focus looked the value up by its text, the
    // first row would be found and the value would turn from 2 into 1.
    HostedControl& combo = MakeCombo({}, {{"1", "3.5"}, {"2", "3.5"}});
    combo.Put("TextFormat", "0.00");
    combo.Put("Value", "2");
    form_.TakeFocus();
    EXPECT_EQ(EditPartOf(combo).Text(), "3.50");
    EXPECT_EQ(combo.Get("Text"), "3.5");
    combo.Focus();
    EXPECT_EQ(EditPartOf(combo).Text(), "3.5");
    EXPECT_EQ(combo.Get("Value"), "2");
}

TEST_F(ComboEditing, AMaskGovernsTheTextButNotTheValue) {
    HostedControl& combo = MakeCombo({{"Mask", "##-##"}}, {{"1", "12-34"}, {"2", "12-34"}, {"3", "56-78"}});
    user::Press(VK_HOME);
    // The 5 and the 6 fill the first two places, the x is refused with ValidationError, and the 7
    // skips the hyphen to land in the third place. This gives "56-7_" and the four events in that
    // order.
    user::Type("56x7");
    EXPECT_EQ(EditPartOf(combo).Text(), "56-7_");
    EXPECT_EQ(combo.Events().TakeNames(), (Texts{"Change", "Change", "ValidationError", "Change"}));
    user::Type("8");
    EXPECT_EQ(combo.Get("Value"), "3");

    user::Press(VK_DOWN);
    form_.TakeFocus();
    EXPECT_EQ(combo.Get("Text"), "12-34");
    // Rows 1 and 2 have the same text, so leaving the combo must not replace the chosen 2 by the
    // first match.
    EXPECT_EQ(combo.Get("Value"), "2");
}

TEST_F(ComboEditing, TheInsertKeysCopyAndPasteThroughTheMask) {
    HostedControl& combo = MakeCombo({{"Mask", "##-##"}, {"ClipMode", ClipMode::ExcludeMaskLiterals}});
    combo.Put("Text", "12-34");
    const WindowRef edit = EditPartOf(combo);
    edit.Send(EM_SETSEL, 0, -1);
    user::Press(VK_INSERT, kCtrl);
    EXPECT_EQ(desktop::ClipboardText(), "1234");
    // The clipboard is emptied so that the next check can succeed through the cut alone. The cut
    // leaves the bare mask, and the paste spreads 1234 over it, adding the hyphen again.
    desktop::SetClipboardText(edit, "");
    user::Press(VK_DELETE, kShift);
    EXPECT_EQ(desktop::ClipboardText(), "1234");
    EXPECT_EQ(edit.Text(), "__-__");
    user::Press(VK_INSERT, kShift);
    EXPECT_EQ(edit.Text(), "12-34");
    EXPECT_EQ(combo.Get("Text"), "12-34");
}

TEST_F(ComboEditing, TheChecksReportANullAWrongTypeAndWhatTheHostSays) {
    DataTable table({{"1", "2.5"}}, 2);
    // The shown field is made numeric, so that "abc" is a text of the wrong type while "7" is not.
    table.Data().fields[1] = TableField(1, "Column 1", VT_R8, 8);
    HostedControl& combo = form_.AddDesigned(ControlType::Combo, kNumberAndName);
    table.Bind(combo);
    const auto errorOf = [&](const char* text) {
        combo.Put("Text", text);
        // The code starts at -1, which no case expects, so a call that leaves it unwritten is
        // noticed.
        LONG code = -1;
        Variant variable;
        variable.vt = VT_I4 | VT_BYREF;
        variable.plVal = &code;
        const bool valid = combo.Call("IsTextValid", variable).Bool();
        EXPECT_EQ(valid, code == 0);
        return code;
    };
    EXPECT_EQ(errorOf("7"), 0);
    EXPECT_EQ(errorOf("abc"), 30424);
    EXPECT_EQ(errorOf(""), 0);
    combo.Put("AllowNull", false);
    EXPECT_EQ(errorOf(""), 30423);

    combo.Focus();
    // Neither the direct calls above nor gaining the focus reports the error; losing the focus
    // does, once.
    EXPECT_EQ(combo.Events().Count("TextError"), 0);
    form_.TakeFocus();
    EXPECT_EQ(combo.Events().Count("TextError"), 1);

    combo.Put("ListAutoValidate", false);
    // The empty text passes here until the host's handler sets RtnPassed to 0.
    EXPECT_EQ(combo.Call("IsItemInList"), true);
    combo.On("ValidateList", [](const FiredEvent& event) { event.Set("RtnPassed", 0); });
    EXPECT_EQ(combo.Call("IsItemInList"), false);
    combo.Release();
}

TEST_F(ComboEditing, TheSelectionIsReadAndReplaced) {
    HostedControl& combo = MakeCombo({{"Text", "abcdef"}});
    combo.Put("SelStart", 1);
    combo.Put("SelLength", 4);
    // Moving the start leaves the end where it was: the selection runs from 1 to 5, and from 3 on
    // it holds "de". Replacing that with a hyphen makes "abc-f".
    combo.Put("SelStart", 3);
    EXPECT_EQ(combo.Get("SelText"), "de");
    combo.Put("SelText", "-");
    EXPECT_EQ(combo.Get("Text"), "abc-f");
}

TEST_F(ComboEditing, OnlyTheEditAreaFiresMouseEventsAndOnlyRoutedKeysKeyUp) {
    HostedControl& combo = form_.Add(ControlType::Combo);
    combo.Events().Ignore({"MouseMove", "KeyDown"});
    combo.Events().Clear();
    // The right click on the button leaves no event behind, so the single pair below belongs to
    // the click at (40, 12). Likewise F7 fires no KeyUp, while Home (36) and Down (40) do.
    user::Click(ButtonOf(combo), Button::Right);
    user::Click(combo.At(40, 12));
    EXPECT_EQ(combo.Events().TakeNames(), (Texts{"MouseDown", "MouseUp"}));

    user::Press(VK_F7);
    user::Press(VK_HOME);
    user::Press(VK_DOWN);
    EXPECT_EQ(combo.Events().Take(), (Texts{"KeyUp(36, 0)", "KeyUp(40, 0)"}));
}

}  // namespace
}  // namespace lattix::test
