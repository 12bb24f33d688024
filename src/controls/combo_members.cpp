// The combo's dispatch interface and its events.
#include "controls/combo.h"
#include "controls/events.h"
#include "controls/identities.h"

namespace lattix {
namespace {

// Takes its member by value, so the name changes on a copy and the shared table's own entry keeps
// the name it was listed under. The ID, the get and the put stay as they were picked: "DataSource"
// picked with 1009 comes out as "DataSourceList", still with 1009 and still working through the
// shared accessors. Renaming in place would alter the member for every other control that picks
// it.
Member Renamed(Member member, const char* name) {
    member.name = name;
    return member;
}

// Starts from the base's description of a bound source, under ID 43, and swaps out the put alone,
// so whatever else the base sets up still holds. The table in Members() lists the name
// DataSourceList twice, here with 43 and again with 1009 for the renamed DataSource. The two
// entries have separate puts, so a change to one does not reach the other.
Member ContainerSourceMember() {
    Member member = CQVDBBase::BoundSourceMember(43, "DataSourceList");
    // The object passed in is left unnamed and unused: a put through this entry only marks the
    // control as modified and does not itself bind the list to a source. The lambda captures
    // nothing and gets its control as the first argument, which lets one entry serve all combos.
    member.put = [](CQVDBCombo& self, const ComPtr<IUnknown>&) { self.SetModifiedFlag(); };
    return member;
}

// Narrows to the 16-bit integer that the numeric properties hand out. Numbers from -32768 to 32767
// come through unchanged. BevelWidth fits with room to spare, since its put accepts only 0 to 10.
int16_t Short(int number) {
    return static_cast<int16_t>(number);
}

}  // namespace

// Built on the first call and then shared by all combos, so an entry must reach its control
// through the self argument and hold no state of one instance. The first list holds the combo's
// own members, the second those picked from the list, shared and stock tables with the ID that
// each has here. Compiled clients call by ID, so a number in use must not be changed or given to
// another member. _Text sits at DISPID_VALUE and is thereby the default member, with the same
// accessors as Text. SelLength is a difference: a selection from 3 to 8 reads as 5.
const DispatchTable& CQVDBCombo::Members() {
    using Self = CQVDBCombo;
    // clang-format off
    static const DispatchTable table(kIidCombo, {
        // The text and the value
        Property(DISPID_VALUE, "_Text", &Self::GetComboText, &Self::SetText, "Text that the control holds.").Hidden(),
        Property(DISPID_TEXT, "Text", &Self::GetComboText, &Self::SetText, "Text that the control holds.")
            .Bindable().RequestEdit(),
        Property(kValueId, "Value", &Self::GetValue, &Self::SetValue, "What the chosen row holds in DataFieldList.")
            .Bindable().RequestEdit().DefaultBind(),
        Property(57, "SelStart", [](Self& self) { return Short(self.GetSelection().start); }, &Self::SetSelStart,
                 "Where the selected text begins."),
        Property(58, "SelText", &Self::GetSelText, &Self::SetSelText, "The selected text."),
        Property(59, "SelLength", [](Self& self) { return Short(self.GetSelection().end - self.GetSelection().start); },
                 &Self::SetSelLength, "Number of selected characters."),
        Method(66, "IsItemInList", &Self::IsItemInList, "Whether the list has the text."),
        Method(67, "IsTextValid", &Self::IsTextValid, {Optional("ErrCode")}, "Whether the text suits its field."),

        // Editing
        Property(44, "AllowInput", [](Self& self) { return self.combo_.allowInput; }, &Self::SetAllowInput,
                 "Whether the user can type a text."),
        Property(45, "AllowNull", [](Self& self) { return self.combo_.allowNull; },
                 [](Self& self, bool allow) { self.SetOption(self.combo_.allowNull, allow); },
                 "Whether the text may be empty."),
        Property(47, "AutoRestore", [](Self& self) { return self.combo_.autoRestore; },
                 [](Self& self, bool restore) { self.SetOption(self.combo_.autoRestore, restore); },
                 "Whether Esc and an invalid text bring back the last valid text, whether put or chosen from the list."),
        Property(54, "TextFormat", [](Self& self) { return self.combo_.textFormat; }, &Self::SetTextFormat,
                 "Format in which the text is shown while the control lacks the focus."),
        Property(63, "MultiLine", [](Self& self) { return self.combo_.multiLine; }, &Self::SetMultiLine,
                 "Whether the text can have several lines."),
        ReadOnly(301, "HwndEdit", &Self::GetHwndEdit, "Handle of the edit part's window.").As("OLE_HANDLE"),
        Property(1005, "Mask", [](Self& self) { return self.combo_.mask.text; }, &Self::SetMask,
                 "Mask that governs what is typed."),
        Property(1006, "PromptInclude", [](Self& self) { return self.combo_.mask.promptInclude; },
                 &Self::SetPromptInclude, "Whether the prompt characters belong to the text."),
        Property(1007, "ClipMode", [](Self& self) { return self.combo_.mask.clipMode; }, &Self::SetClipMode,
                 "Whether the mask's literals are cut and copied.").As("Constants_ClipModeFlags"),
        Property(1008, "PromptChar", [](Self& self) { return std::string(1, self.combo_.mask.promptChar); },
                 &Self::SetPromptChar, "Character shown in the empty places of the mask."),

        // The look
        Property(1, "BevelWidth", [](Self& self) { return Short(self.combo_.bevelWidth); }, &Self::SetBevelWidth,
                 "Width of the bevel in pixels."),
        Property(51, "BevelType", [](Self& self) { return self.combo_.bevelType; }, &Self::SetBevelType,
                 "Kind of bevel around the control.").As("Constants_BevelType"),
        Property(48, "PictureDropDown", [](Self& self) { return self.combo_.pictureDropDown.Dispatch(); },
                 &Self::SetPictureDropDown, "Bitmap on the drop button."),
        Property(kMousePointerId, "MousePointer", [](Self& self) { return self.combo_.mousePointer; },
                 &Self::SetMousePointer, "Pointer shown over the control.").As("Constants_MousePointer").Bindable(),
        Property(50, "MouseIcon", [](Self& self) { return self.combo_.mouseIcon.Dispatch(); }, &Self::SetMouseIcon,
                 "Icon that serves as the custom pointer."),

        // The source of the list
        ContainerSourceMember(),
        Renamed(SharedMembers().Pick("DataSource", 1009), "DataSourceList"),
        Renamed(SharedMembers().Pick("DataMember", 1010), "DataMemberList"),
    }, {
        ListMembers().Pick({
            {"DataFieldList", 11}, {"DroppedDown", 15}, {"ListAutoPosition", 29}, {"ListAutoValidate", 30},
            {"ListWidthAutoSize", 31}, {"MaxDropDownItems", 32}, {"MinDropDownItems", 33}, {"ListWidth", 56},
            {"DataFieldToDisplay", 303}, {"Refresh"},
        }),
        SharedMembers().Pick({
            {"BevelColorFace", 2}, {"BevelColorFrame", 3}, {"BevelColorHighlight", 4}, {"BevelColorShadow", 5},
            {"BevelColorScheme", 6}, {"BackColorEven", 7}, {"BackColorOdd", 8}, {"Bookmark", 9}, {"Cols", 10},
            {"DataMode", 12}, {"DividerStyle", 13}, {"DividerType", 14}, {"Font3D", 16}, {"ForeColorOdd", 17},
            {"ColumnHeaders", 18}, {"ForeColorEven", 19}, {"DefColWidth", 20}, {"GroupHeaders", 21},
            {"GroupHeadLines", 22}, {"HeadFont", 23}, {"HeadFont3D", 24}, {"HeadLines", 25}, {"LeftCol", 26},
            {"LeftGrp", 27}, {"LevelCount", 28}, {"Redraw", 34}, {"Row", 35}, {"ScrollBars", 36}, {"TagVariant", 37},
            {"VisibleCols", 38}, {"VisibleRows", 39}, {"VisibleGrps", 40}, {"RowHeight", 41}, {"Rows", 42},
            {"FieldDelimiter", 52}, {"FieldSeparator", 53}, {"UseExactRowCount", 55}, {"CheckBox3D", 60},
            {"HeadStyleSet", 61}, {"StyleSet", 62}, {"FirstRow", 64}, {"RowSelectionStyle", 65}, {"AddItem", 68},
            {"ColContaining", 69}, {"_Columns", 70}, {"GetBookmark", 71}, {"_Groups", 72}, {"MoveFirst", 73},
            {"MoveLast", 74}, {"MoveNext", 75}, {"MovePrevious", 76}, {"MoveRecords", 77}, {"ReBind", 78},
            {"RowBookmark", 79}, {"RowContaining", 80}, {"RowTop", 81}, {"Scroll", 82}, {"GrpContaining", 83},
            {"_SelBookmarks", 84}, {"RemoveAll", 85}, {"RemoveItem", 86}, {"MetaDataCount", 87}, {"MetaDataName", 88},
            {"MetaDataType", 89}, {"MetaDataLength", 90}, {"MetaDataMode", 91}, {"_StyleSets", 92}, {"Reset", 93},
            {"AddItemBookmark", 94}, {"AddItemRowIndex", 95}, {"BorderStyle", 300}, {"SplitterPos", 302},
            {"AboutBox"},
            {"SaveLayout", 304}, {"LoadLayout", 305}, {"Columns"}, {"Groups"}, {"SelBookmarks"}, {"StyleSets"},
        }),
        StockMembers().Pick({{"DoClick"}, {"BackColor"}, {"Enabled"}, {"Font"}, {"ForeColor"}, {"hWnd"}}),
    });
    // clang-format on
    return table;
}

// The braces left empty after the interface ID are the place for events of the combo's own; the
// ones it fires are picked from the control and stock tables. A number is the ID under which a
// host's sink receives the event, so swapping two would run the wrong handlers. Opening the list
// fires DropDown, then PositionList when ListAutoPosition is off, and CloseList fires CloseUp
// after the list is down. A list that fails to open is taken down without a CloseUp.
const EventTable& CQVDBCombo::EventMembers() {
    // clang-format off
    static const EventTable table(kIidComboEvents, {}, {
        ControlEvents().Pick({
            {"DropDown", 1}, {"CloseUp", 2}, {"Change", 3}, {"InitColumnProps", 4}, {"Scroll", 5}, {"PositionList", 6},
            {"TextError", 7}, {"ValidateList", 8}, {"RowLoaded", 9}, {"UnboundReadData", 10},
            {"UnboundPositionData", 11}, {"ScrollAfter", 12}, {"ValidationError", 1000},
        }),
        StockEvents().Pick({
            {"Click"}, {"DblClick"}, {"KeyDown"}, {"KeyPress"}, {"KeyUp"}, {"MouseDown"}, {"MouseMove"}, {"MouseUp"},
        }),
    });
    // clang-format on
    return table;
}

}  // namespace lattix
