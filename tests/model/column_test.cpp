/*
 * Checks a column through its named properties and methods and through the member functions that
 * the grid itself calls. Texts are put into slot cells, formatted, and read back as shown. The
 * engine's calls and the control's messages are recorded, so a test can also check whom a change
 * reaches and that a refused or repeated one reaches nobody. A fake drop-down window and a fake
 * formatter answer with fixed results, which makes their part in a text visible.
 */
#include "model/column.h"

#include "common/messages.h"
#include "model/layout_fixture.h"
#include "platform/combo_box.h"

namespace lattix::test {
namespace {

using Texts = std::vector<std::string>;

// Shows "one" for the stored number 1, and knows no other row.
class FakeDropDown final : public Window {
public:
    FakeDropDown() { Create({.className = "EDIT", .style = WS_POPUP}); }
    // DropDownHwnd is put as a number, so the handle is passed as one.
    int AsNumber() const { return static_cast<int>(reinterpret_cast<intptr_t>(Handle())); }

private:
    LRESULT HandleMessage(const Message& message) override {
        switch (message.id) {
            // A linked column uses these answers in place of its own: the field length 10, and
            // VT_I4 as the type of its value.
            case QVM_HasDisplayField: return 1;
            case QVM_GetListFieldLength: return 10;
            case QVM_GetListFieldType: return VT_I4;
            case QVM_ValueToDisplayText: return Translate(message, "1", "one");
            case QVM_DisplayTextToValue: return Translate(message, "one", "1");
            default: return Window::HandleMessage(message);
        }
    }

    static LRESULT Translate(const Message& message, const char* from, const char* to) {
        TextLookup& lookup = *FromLParam<TextLookup>(message.lParam);
        // A text without a row leaves the output untouched. That, and not the result, tells the
        // column that the lookup failed.
        if (lookup.input == from) lookup.output = to;
        return 0;
    }
};

// Gives the format and the value's type.
class FakeFormatter final : public ComObject<IVBFormat> {
public:
    HRESULT STDMETHODCALLTYPE Format(VARIANT* value, BSTR format, void* buffer, uint16_t, LCID, int16_t, uint16_t,
                                     uint16_t* length) override {
        // The type's number ends up in the text, which shows that the value was converted before
        // it got here: "CURRENCY6" stands for a value of type VT_CY, which is 6.
        const WideString text = ToWide(ToNarrow(format) + std::to_string(value->vt));
        // One more than the size, to copy the terminator. The length reported is in bytes and
        // leaves it out.
        std::copy_n(text.c_str(), text.size() + 1, static_cast<OLECHAR*>(buffer));
        *length = static_cast<uint16_t>(text.size() * sizeof(OLECHAR));
        return S_OK;
    }
};

class ColumnTest : public LayoutFixture {
protected:
    void Fill(const Texts& texts) {
        for (int slot = 0; slot < std::ssize(texts); ++slot) {
            column_->GetSlotCell(slot).SetText(texts[slot]);
            // The shown text is kept apart from the text that was set, and formatting is what
            // brings it up to date.
            column_->FormatCellText(slot);
        }
    }

    Texts Shown(int count = 3) {
        Texts texts;
        for (int slot = 0; slot < count; ++slot) texts.push_back(column_->GetSlotCell(slot).GetShownText());
        return texts;
    }

    void Set(const char* name, Variant value) { Put(*column_, name, std::move(value)); }
    std::string Read(const char* name, std::vector<Variant> arguments = {}) {
        return GetText(*column_, name, std::move(arguments));
    }

    ComPtr<CQVColumn> column_ = AddColumn();
};

TEST_F(ColumnTest, RefusedPutsChangeNothing) {
    // A second column holds this name, so that giving it to column_ is refused.
    Put(*AddColumn(), "Name", "Taken");
    const struct {
        const char* name;
        Variant value;
        int error;
    } cases[] = {{"Alignment", 3, 380},     {"Alignment", -1, 380},    {"Case", 3, 380},
                 {"Level", 1, 380},         {"Nullable", 3, 380},      {"PromptChar", "", 380},
                 {"PromptChar", "ab", 380}, {"PromptChar", "\t", 380}, {"PromptChar", "\x7F", 380},
                 {"Left", 1, 383},          {"Top", 1, 383},           {"ColChanged", true, 383},
                 {"Name", "Taken", 30447},  {"Style", 7, 0},           {"DropDownHwnd", 0x7654321, 30440}};
    for (const auto& [name, value, error] : cases) {
        // Read anew for each case, because the cases share one column. Style 7 reports no error,
        // yet it must leave the value alone like the others.
        const std::string before = Read(name);
        EXPECT_EQ(TryPut(*column_, name, value), error) << name;
        EXPECT_EQ(Read(name), before) << name;
    }
    EXPECT_EQ(engine_.calls, Calls{});
}

TEST_F(ColumnTest, OnlyRealChangesReachTheEngine) {
    // The second pass puts the same values again and must add no call. Visible, Selected and Level
    // get the values they already have, so even the first pass is silent for them.
    for (int pass = 0; pass < 2; ++pass) {
        Set("Width", 0);
        Set("Locked", true);
        Set("Visible", true);
        Set("Selected", false);
        Set("Level", 0);
    }
    // Width 0 is raised to 20. The second put of 0 ends at 20 again and therefore counts as no
    // change.
    EXPECT_EQ(Read("Width"), "20");
    EXPECT_EQ(engine_.calls, (Calls{"OnColumnWidthChanged", "OnColumnEditStyleChanged 1"}));
}

TEST_F(ColumnTest, TheAlignmentOfTheStyleSetWins) {
    StyleSet("Right").PutAlignmentText(1);
    // The set is found regardless of case, and its name reads back as the set spells it.
    Set("StyleSet", "RIGHT");
    EXPECT_EQ(Read("StyleSet"), "Right");
    // The put succeeds but does not show while the style set has an alignment: 1 is read back, not
    // 2.
    Set("Alignment", 2);
    EXPECT_EQ(Read("Alignment"), "1");
    EXPECT_EQ(column_->GetSlotCell(2).GetAlignment(), CaptionAlignment::Right);
    EXPECT_EQ(column_->GetHeadingArea().GetAlignment(), CaptionAlignment::Right);

    StyleSet("Odd").PutAlignmentText(7);
    // The set's alignment, 7, makes the put report an error, but the set stays assigned.
    EXPECT_EQ(TryPut(*column_, "StyleSet", "Odd"), 380);
    EXPECT_EQ(Read("StyleSet"), "Odd");
}

TEST_F(ColumnTest, MasksAreAnnouncedAndBelongToTheGridAlone) {
    Set("PromptChar", "#");
    EXPECT_EQ(Read("PromptChar"), "#");
    // The change of the mask is announced between two updates of the editor, and the order counts.
    EXPECT_EQ(control_->messages, (std::vector<UINT>{QVM_EditorUpdating, QVM_ColumnMaskChanged, QVM_EditorUpdating}));

    // The same four names refuse both reading and writing once the control is a combo.
    Settings().SetControlKind(ControlKind::Combo);
    for (const char* name : {"Mask", "PromptInclude", "ClipMode", "PromptChar"}) {
        EXPECT_EQ(TryGet(*column_, name), 394) << name;
        EXPECT_EQ(TryPut(*column_, name, 1), 383) << name;
    }
}

TEST_F(ColumnTest, ScrollingMovesTextsAndStyleSetsButNotTheCells) {
    const CQVStyleSetData* marked = &StyleSet("Marked");
    Set("Case", 2);
    Fill({"a", "b", "c", "d"});
    Get(*column_, "CellStyleSet", {"Marked", 0});
    Get(*column_, "CellStyleSet", {"Marked", 3});
    Get(*column_, "CellStyleSet", {"Marked", 4});

    // Scrolling by one moves each text one slot down, and the last, "D", comes round to slot 0.
    // Style sets do not come round: slot 0 ends up with none.
    column_->ScrollCellContents(1);
    EXPECT_EQ(Shown(4), (Texts{"D", "A", "B", "C"}));
    EXPECT_EQ(column_->GetCellStyleSetData(0), nullptr);
    EXPECT_EQ(column_->GetCellStyleSetData(1), marked);
    // The cell's rectangle belongs to the slot and stays where it was.
    EXPECT_EQ(column_->GetSlotCell(1).GetRect(), (RECT{0, 40, 100, 60}));

    column_->ScrollCellContents(-1);
    column_->ScrollCellContents(-1);
    // The first step back restores A to D, the second brings "A" round to the end.
    EXPECT_EQ(Shown(4), (Texts{"B", "C", "D", "A"}));
    // Each mark has been scrolled out by now, and a slot that loses its style set must also give
    // up its use of it.
    EXPECT_FALSE(marked->IsInUse());
}

TEST_F(ColumnTest, ALevelMovesTheHeadingAndTheCells) {
    Rows().SetLevels(2);
    Rows().SetRowHeight(30);
    Rows().RebuildSlots(2, 2, 0, 40, kGridRect.bottom);
    // The cells are laid out from the slots, so the slots are rebuilt first.
    column_->CreateCellAreas();
    column_->MoveToLevel(1);
    EXPECT_EQ(column_->GetVisibleCellCount(), 2);
    EXPECT_EQ(column_->GetHeadingRect(), (RECT{0, 20, 100, 40}));
    // A row of 30 has two levels of 15. Row 1 starts at 40 + 30 = 70, so its second level runs
    // from 85 to 100.
    EXPECT_EQ(column_->GetSlotCell(1).GetRect(), (RECT{0, 85, 100, 100}));
}

TEST_F(ColumnTest, ButtonsAreHitOnlyWhereTheyAreShown) {
    const auto rowsHit = [this](CellStyle style, int x) {
        column_->SetStyleBits(style);
        std::string slots;
        // Probes one point in each row. The slots that were hit are strung together, so "012"
        // means the first three rows, and the fourth has no button to hit.
        for (int y = 22; y < 100; y += kRowHeight) {
            if (const SlotHit hit = column_->HitTestCellButton({x, y})) slots += std::to_string(hit.slot);
        }
        return slots;
    };
    // An edit button takes no click until ButtonsAlways is set, and then only at the right end of
    // the cell. A plain button takes it at x = 50 too.
    EXPECT_EQ(rowsHit(CellStyle::EditButton, 98), "");
    Set("ButtonsAlways", true);
    EXPECT_EQ(rowsHit(CellStyle::EditButton, 98), "012");
    EXPECT_EQ(rowsHit(CellStyle::EditButton, 50), "");
    EXPECT_EQ(rowsHit(CellStyle::Button, 50), "012");
    EXPECT_EQ(rowsHit(CellStyle::ComboBox, 98), "");
    // ButtonsAlways does nothing for a combo box, which shows its button in the current cell only,
    // here slot 0.
    column_->SetCurrentCellButtonShown(true);
    EXPECT_EQ(rowsHit(CellStyle::ComboBox, 98), "0");
    EXPECT_EQ(rowsHit(CellStyle::CheckBox, 98), "");

    column_->SetStyleBits(CellStyle::Edit);
    // The edge is less than five pixels wide: 4 hits and 5 misses.
    EXPECT_TRUE(column_->HitTestCellEdge({4, 45}));
    EXPECT_FALSE(column_->HitTestCellEdge({5, 45}));
    EXPECT_FALSE(column_->HitTestCellEdge({4, 85}));
    // A miss still names the slot that the point lies in, so callers have to test the hit itself
    // and not the slot.
    EXPECT_EQ(column_->HitTestCellEdge({4, 85}).slot, 3);
}

TEST_F(ColumnTest, TextAddressesTheRowThatIsBeingHandedOut) {
    Fill({"current", "loading"});
    column_->SetOutputText("output");
    engine_.storedText = "stored";
    const Bookmark bookmark = Bookmark::FromText("7");
    // With no row being loaded, Text means the current row, which is in slot 0.
    EXPECT_EQ(Read("Text"), "current");

    Settings().SetLoadingRowSlot(1);
    Settings().SetLoadingRowBookmark(bookmark);
    // Goes to slot 1, the row being loaded, and leaves the current row's text alone.
    Set("Value", 12);
    EXPECT_EQ(Shown(2), (Texts{"current", "12"}));
    // The loading row's bookmark is answered from its cell; another one sends the question to the
    // engine.
    EXPECT_EQ(Read("CellText", {Variant::Bytes(bookmark.Bytes())}), "12");
    EXPECT_EQ(Read("CellText", {"another"}), "stored");
    EXPECT_EQ(Get(*column_, "CellValue", {Variant::Missing()}).vt, VT_EMPTY);

    Settings().SetLoadingRowSlot(kOutputRow);
    EXPECT_EQ(Read("Text"), "output");

    Settings().SetLoadingRowSlot(kNoLoadingRow);
    // Once the first row is 1 the current row has no slot, so its text comes from the engine.
    Rows().SetFirstRow(1);
    EXPECT_EQ(Read("Text"), "stored");
    column_->SetRowValueText("-10");
    // A changed cell is read from the row value instead of the engine, and a check box gives "-10"
    // as "-1".
    column_->SetCellChanged(true);
    column_->SetStyleBits(CellStyle::CheckBox);
    EXPECT_EQ(Read("Text"), "-1");
    Set("Text", "new");
    // The only call of the whole test: the earlier put into the loading row never went to the
    // engine.
    EXPECT_EQ(engine_.calls, Calls{"SetCellText new"});
}

TEST_F(ColumnTest, TheHostFormatsWhatConvertsAndCaseComesLast) {
    Settings().SetVBFormat(MakeCom<FakeFormatter>());
    Fill({"12", "Text", ""});
    Set("DataType", VT_CY);
    // Only "12" converts to the type and gets the host's format. "Text" and the empty text stay as
    // they are.
    EXPECT_EQ(Shown(), (Texts{"CURRENCY6", "Text", ""}));
    Set("Case", 1);
    EXPECT_EQ(Shown(), (Texts{"currency6", "text", ""}));
    // Formatting and case change what is shown, not what is read.
    EXPECT_EQ(Read("Text"), "12");
    column_->SetOutputText("3");
    column_->FormatCellText(kWorkingCell);
    EXPECT_EQ(column_->GetOutputText(), "currency6");

    // Going back to text clears the format, but Case stays in force.
    Set("DataType", VT_BSTR);
    EXPECT_EQ(Read("NumberFormat"), "");
    EXPECT_EQ(Shown(), (Texts{"12", "text", ""}));
}

TEST_F(ColumnTest, BooleanWordsSurviveEveryReformatting) {
    Set("NumberFormat", "On/Off");
    Fill({"0", "-1", ""});
    Set("DataType", VT_BOOL);
    EXPECT_EQ(Shown(), (Texts{"Off", "On", ""}));
    // Neither an upper-case setting nor a repeated put of the type may change the words: they are
    // not put in capitals, and a shown word is not read again as a value.
    Set("Case", 2);
    Set("DataType", VT_BOOL);
    EXPECT_EQ(Shown(), (Texts{"Off", "On", ""}));
    const Variant value = Get(*column_, "Value");
    EXPECT_EQ(value.vt, VT_BOOL);
    EXPECT_EQ(value.boolVal, VARIANT_FALSE);

    // Both words are required: these lack a slash, the first word or the second.
    for (const char* format : {"Yes", "/No", "Yes/", "Yes//"}) EXPECT_EQ(TryPut(*column_, "NumberFormat", format), 380);
    // The first slash separates the words and later ones are dropped, so "b/c" becomes "bc".
    Set("NumberFormat", "a/b/c");
    EXPECT_EQ(Shown(), (Texts{"bc", "a", ""}));

    // Texts match the false word regardless of case, "FALSE" counts as false too, and other text
    // counts as true.
    Fill({"BC", "FALSE", "anything"});
    EXPECT_EQ(Shown(), (Texts{"bc", "bc", "a"}));
    column_->SetRowValueText("A");
    EXPECT_EQ(column_->GetRowValueData(), "-1");
}

TEST_F(ColumnTest, BecomingBooleanDropsAFormatThatHasNoWords) {
    // "0.00" is no pair of words, so the change of type clears it and the numbers are shown plain.
    Set("NumberFormat", "0.00");
    Fill({"0", "-1", ""});
    Set("DataType", VT_BOOL);
    EXPECT_EQ(Read("NumberFormat"), "");
    EXPECT_EQ(Shown(), (Texts{"0", "-1", ""}));
}

TEST_F(ColumnTest, ValidationConvertsToTheTypeAndNormalises) {
    const struct {
        VARTYPE type;
        const char* text;
        HRESULT result;
        // On failure the text stays as given: "x" is no number, and 40000 is above 32767, the
        // highest VT_I2. Only a successful conversion to a number rewrites it, as "012" to "12".
        const char* normal;
    } cases[] = {{VT_I4, "012", S_OK, "12"},
                 {VT_I4, "x", DISP_E_TYPEMISMATCH, "x"},
                 {VT_I2, "40000", DISP_E_OVERFLOW, "40000"},
                 {VT_BOOL, "oFF", S_OK, "oFF"},
                 {VT_EMPTY, "kept", S_OK, "kept"},
                 {VT_NULL, "kept", S_OK, "kept"},
                 {VT_BSTR, "012", S_OK, "012"}};
    for (const auto& [type, given, result, normal] : cases) {
        std::string text = given;
        column_->SetCellDataType(type);
        column_->SetRowValueText(text);
        EXPECT_EQ(column_->ValidateRowValue(&text), result) << given;
        EXPECT_EQ(text, normal);
    }
}

TEST_F(ColumnTest, ALinkedDropDownTranslatesAndLendsItsType) {
    const FakeDropDown dropDown;
    Set("DropDownHwnd", dropDown.AsNumber());
    // Put while the link is in place, the column's own length is kept but hidden behind the
    // drop-down's 10. It returns when the link is removed.
    Set("FieldLen", 30);
    EXPECT_TRUE(column_->IsComboBoxStyle());
    EXPECT_EQ(column_->GetCellFieldLen(), 10);
    EXPECT_EQ(Read("DataType"), "8");

    Rows().SetFirstRow(1);
    engine_.storedText = "1";
    // The stored "1" is shown as "one", while Value is the number 1, in the drop-down's type.
    EXPECT_EQ(Read("Text"), "one");
    const Variant value = Get(*column_, "Value");
    EXPECT_EQ(value.vt, VT_I4);
    EXPECT_EQ(value.lVal, 1);
    column_->SetRowValueText("one");
    EXPECT_TRUE(Get(*column_, "IsCellValid").boolVal);
    // The drop-down has no row for "two", and that makes the cell invalid.
    column_->SetRowValueText("two");
    EXPECT_FALSE(Get(*column_, "IsCellValid").boolVal);

    Set("DropDownHwnd", 0);
    EXPECT_EQ(column_->GetStyle(), CellStyle::Edit);
    EXPECT_EQ(column_->GetCellDataType(), VT_BSTR);
    EXPECT_EQ(column_->GetCellFieldLen(), 30);
}

TEST_F(ColumnTest, TheValueListKeepsTextsAndNumbersAndChecksIndexes) {
    EXPECT_EQ(TryGet(*column_, "AddItem", {"a"}), 30441);
    EXPECT_EQ(TryGet(*column_, "RemoveAll"), 30441);
    // The list is refused until the column has this style.
    Set("Style", 3);
    Get(*column_, "RemoveItem", {0});
    for (const char* item : {"b\tc", "gone", "A"}) Get(*column_, "AddItem", {item});
    // Inserting "x" at 0 gives x, b-tab-c, gone, A. Removing index 2 then takes out "gone", and
    // the put below turns "x" into "a".
    Get(*column_, "AddItem", {"x", 0});
    Get(*column_, "RemoveItem", {2});
    EXPECT_EQ(TryPut(*column_, "ItemData", -70000, {0}), 0);
    EXPECT_EQ(TryPut(*column_, "List", "a", {0}), 0);
    // A put just past the end is ignored without an error, whereas reading there fails.
    EXPECT_EQ(TryPut(*column_, "List", "ignored", {3}), 0);

    EXPECT_EQ(TryGet(*column_, "AddItem", {"y", 4}), 381);
    EXPECT_EQ(TryGet(*column_, "AddItem", {"y", -2}), 381);
    for (const char* name : {"List", "ItemData", "RemoveItem"}) EXPECT_EQ(TryGet(*column_, name, {3}), 381) << name;
    EXPECT_EQ(TryPut(*column_, "ListIndex", -1), 381);
    EXPECT_EQ(Read("ListCount"), "3");
    EXPECT_EQ(Read("ItemData", {0}), "-70000");
    EXPECT_EQ(Read("ItemData", {1}), "0");

    Fill({"A"});
    // The cell holds "A", but the first item that matches regardless of case is "a" at 0.
    EXPECT_EQ(Read("ListIndex"), "0");
    Set("ListIndex", 1);
    // Choosing an index sends the item's text to the engine, tab included.
    EXPECT_EQ(engine_.calls, Calls{"SetCellText b\tc"});

    ComboBox comboBox;
    ASSERT_TRUE(comboBox.Create(0, {0, 0, 100, 100}, *control_, 1));
    column_->FillComboList(comboBox, "a");
    EXPECT_EQ(comboBox.Count(), 3);
    EXPECT_EQ(comboBox.Selected(), 2);
}

TEST_F(ColumnTest, AColumnThatIsKeptAfterItsRemovalOrItsControlIsHarmless) {
    const auto exercise = [this](CQVColumn& column) {
        // Goes through the table of members, so a member added later is exercised too. Errors are
        // let pass here; what counts is that no call reaches the engine.
        for (const Member& member : CQVColumn::Members().Members()) {
            const std::vector<Variant> arguments(member.parameters.size(), Variant(1));
            TryGet(column, member.name, arguments);
            if (member.put) TryPut(column, member.name, 1, arguments);
        }
        EXPECT_EQ(GetText(column, "Text"), "");
        EXPECT_EQ(Get(column, "Value").vt, VT_EMPTY);
        // The column's own properties still work; only what needs the grid comes back empty.
        EXPECT_EQ(GetText(column, "Caption"), "1");
        EXPECT_EQ(engine_.calls, Calls{});
    };
    const ComPtr<CQVColumn> other = AddColumn();
    Fill({"text"});
    columns_->Remove(Variant(0));
    // Removing the column may itself send messages, so the count starts after it.
    control_->messages.clear();
    exercise(*column_);
    EXPECT_EQ(control_->messages, std::vector<UINT>{});

    // Here the control goes while the column is still in its collection.
    control_.Reset();
    exercise(*other);
}

TEST_F(ColumnTest, TheControlOutlivesAnEngineCallThatReleasesIt) {
    // Drops the test's reference to the control in the middle of the put. The link must hold until
    // the call returns, so something on the way keeps the control alive, and it must let go
    // afterwards.
    engine_.onCall = [this] {
        control_.Reset();
        EXPECT_FALSE(link_.IsGone());
    };
    Set("Alignment", 1);
    EXPECT_TRUE(link_.IsGone());
    EXPECT_EQ(engine_.calls, Calls{"OnColumnEditStyleChanged 2"});
}

}  // namespace
}  // namespace lattix::test
