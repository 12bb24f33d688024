// The Column interface.
#include <utility>

#include "model/column.h"

namespace lattix {
namespace {

// Describes the column to automation clients as one table that ties each id and name to the code
// behind it. Simple properties are served by small lambdas that read or write a field, while those
// with checks or follow-up work go to a method of the column, as SetCase does when it restores,
// changes and reformats the cells. The table belongs to the class and not to one column, so every
// entry receives the column it works on as an argument. A put that a property does not accept ends
// in RefusePut, which picks the error by the property's id.
constexpr DISPID kListCountId = 30;

}  // namespace

// Chooses between two errors for a refused put. The choice rests on the id alone, so a new
// read-only property gets the general error unless it is named here. Of the read-only entries in
// the table, Left, Top and ColChanged get the general one and ListCount gets its own.
void CQVColumn::RefusePut(const Member& property) const {
    // The table entry uses the same constant, which keeps this test and the id of ListCount from
    // drifting apart. ObjectSetNotSupported has to leave by raising its error, or the general one
    // below would be raised as well.
    if (property.id == kListCountId) ObjectSetNotSupported();
    // Reached by every id other than kListCountId.
    SetNotSupported();
}

// The table is a local static: it is built on the first call, then shared by all columns, so its
// lambdas capture nothing and use the column passed as self. Clients may have bound to the ids
// when they were built, so an id must not be renumbered or reused; the numbers jump from 47 to 75.
// DataType and FieldLen report ownType_, even while a drop-down supplies another type. The style
// set properties return the resolved name, whereas ExchangeStyleSets stores Name(). FieldLen,
// AllowSizing, Bound, VertScrollBar and TagVariant are assigned directly, without a check or a
// repaint.
const DispatchTable& CQVColumn::Members() {
    using Self = CQVColumn;
    // clang-format off
    static const DispatchTable table(kIidColumn, {
        Property(1, "Caption", &Self::GetCaption, &Self::SetCaption, "Text of the column's heading."),
        Property(2, "Alignment", &Self::GetAlignment, &Self::SetAlignment, "Alignment of the text in the cells.")
            .As("Constants_CaptionAlignment"),
        Property(3, "ForeColor", &Self::GetForeColor, &Self::SetForeColor, "Text color of the cells."),
        Property(4, "BackColor", &Self::GetBackColor, &Self::SetBackColor, "Background color of the cells."),
        Property(5, "Case", [](Self& self) { return self.case_; }, &Self::SetCase,
                 "Letter case in which the cells are shown.").As("Constants_Case"),
        Property(6, "NumberFormat", &Self::GetNumberFormatString, &Self::SetNumberFormat,
                 "Format in which the values are shown."),
        Property(7, "FieldLen", [](Self& self) { return static_cast<int16_t>(self.ownType_.fieldLen); },
                 [](Self& self, int16_t length) { self.ownType_.fieldLen = length; },
                 "Greatest number of characters that can be typed into a cell."),
        Property(8, "AllowSizing", &Self::GetAllowSizing, [](Self& self, bool allow) { self.allowSizing_ = allow; },
                 "Whether the user can change the column's width."),
        Property(9, "HeadForeColor", [](Self& self) { return self.heading_.foreColor.value; },
                 &Self::SetHeadForeColor, "Text color of the heading."),
        Property(10, "HeadBackColor", [](Self& self) { return self.heading_.backColor.value; },
                 &Self::SetHeadBackColor, "Background color of the heading."),
        Property(11, "DataField", &Self::GetDataFieldString, &Self::SetDataField, "Field that the column shows."),
        ReadOnly(12, "Left", &Self::GetLeft, "Left edge of the heading."),
        ReadOnly(13, "Top", &Self::GetTop, "Top edge of the heading."),
        Property(14, "Locked", &Self::GetLocked, &Self::SetLocked, "Whether the user is kept from editing the cells."),
        Property(15, "Text", &Self::GetText, &Self::SetText, "Text of the cell in the current row."),
        Property(16, "Value", &Self::GetValue, &Self::SetValue, "Value of the cell in the current row."),
        Property(17, "Visible", &Self::GetVisible, &Self::SetVisible, "Whether the column is shown."),
        Property(18, "Width", &Self::GetWidth, &Self::SetWidth, "Width of the column."),
        Property(19, "DataType", [](Self& self) { return static_cast<int16_t>(self.ownType_.dataType); },
                 &Self::SetDataType, "Variant type of the column's values."),
        Property(20, "Selected", &Self::IsSelected, &Self::SetSelected, "Whether the column is selected."),
        Property(21, "ButtonsAlways", [](Self& self) { return self.buttonsAlways_; }, &Self::SetButtonsAlways,
                 "Whether every row shows its cell button."),
        Property(22, "Level", [](Self& self) { return static_cast<int16_t>(self.level_); }, &Self::SetLevel,
                 "Line of the row on which the column stands."),
        Property(23, "Style", &Self::GetStyle, &Self::SetStyle, "How the cells are shown and edited.")
            .As("Constants_Style"),
        Property(24, "HasHeadForeColor", [](Self& self) { return self.heading_.foreColor.inUse; },
                 [](Self& self, bool use) { self.UseHeadColor(self.heading_.foreColor, use); },
                 "Whether HeadForeColor is used."),
        Property(25, "HasHeadBackColor", [](Self& self) { return self.heading_.backColor.inUse; },
                 [](Self& self, bool use) { self.UseHeadColor(self.heading_.backColor, use); },
                 "Whether HeadBackColor is used."),
        Property(26, "HasForeColor", &Self::GetHasForeColor,
                 [](Self& self, bool use) { self.UseCellColor(self.foreColor_, use); }, "Whether ForeColor is used."),
        Property(27, "HasBackColor", &Self::GetHasBackColor,
                 [](Self& self, bool use) { self.UseCellColor(self.backColor_, use); }, "Whether BackColor is used."),
        Property(28, "VertScrollBar", &Self::GetVertScrollBar, [](Self& self, bool on) { self.vertScrollBar_ = on; },
                 "Whether the cell's editor has a vertical scroll bar."),
        Property(29, "TagVariant", &Self::GetTagVariant, [](Self& self, Variant tag) { self.tag_ = std::move(tag); },
                 "Any value that the program keeps with the column."),
        ReadOnly(kListCountId, "ListCount", &Self::GetListCount, "Number of entries in the column's list."),
        Property(31, "DropDownHwnd",
                 [](Self& self) { return static_cast<int>(reinterpret_cast<intptr_t>(self.GetDropDownHwnd())); },
                 &Self::SetDropDownHwnd, "Window of the drop-down control that offers the column's values.")
            .As("OLE_HANDLE"),
        Property(32, "Bound", [](Self& self) { return self.bound_; },
                 [](Self& self, bool bound) { self.bound_ = bound; }, "Whether the column is bound.").Unpublished(),
        Property(33, "HeadStyleSet", [](Self& self) { return self.heading_.styleSet.ResolvedName(); },
                 &Self::SetHeadStyleSet, "Style set of the heading."),
        Property(34, "StyleSet", [](Self& self) { return self.styleSet_.ResolvedName(); }, &Self::SetStyleSet,
                 "Style set of the cells."),
        Property(35, "Position", &Self::GetPosition, &Self::SetPosition, "Place of the column from the left."),
        Property(36, "Group", &Self::GetGroup, &Self::SetGroup, "Group that holds the column."),
        Property(37, "CaptionAlignment", [](Self& self) { return self.captionAlignment_; }, &Self::SetCaptionAlignment,
                 "Alignment of the heading's text.").As("Constants_ColumnCaptionAlignment"),
        ReadOnly(38, "ColChanged", &Self::GetColChanged, "Whether the cell in the current row has been edited."),
        Method(39, "CellText", &Self::CellText, {"Bookmark"}, "Text of the cell in any row."),
        Method(40, "CellValue", &Self::CellValue, {"Bookmark"}, "Value of the cell in any row."),
        Method(41, "AddItem", &Self::AddItem, {"Item", Optional("Index")}, "Adds an entry to the column's list."),
        Method(42, "RemoveItem", &Self::RemoveItem, {"Index"}, "Removes an entry from the column's list."),
        Method(43, "RemoveAll", &Self::RemoveAll, "Empties the column's list."),
        Method(44, "CellStyleSet", &Self::CellStyleSet, {"StyleSet", Optional("RowNum")},
               "Gives one cell a style set."),
        Property(45, "List", &Self::GetList, &Self::SetList, {"Index"}, "Text of an entry of the column's list."),
        Method(46, "IsCellValid", &Self::IsCellValid, "Whether the cell in the current row fits the column's type."),
        Property(47, "ItemData", &Self::GetItemData, &Self::SetItemData, {"Index"},
                 "Number that the program keeps with an entry of the column's list."),
        Property(75, "Name", &Self::GetNameString, &Self::SetName, "Name by which the column is found."),
        Property(76, "ListIndex", &Self::GetListIndex, &Self::SetListIndex,
                 "Entry of the column's list that the cell in the current row shows."),
        Property(77, "Nullable", &Self::GetNullable, &Self::SetNullable, "How an empty cell is written back.")
            .As("Constants_ColumnNullable"),
        Property(78, "Mask", [](Self& self) { return self.GridMask().text; }, &Self::SetMask,
                 "Input mask of the cells."),
        Property(79, "PromptInclude", [](Self& self) { return self.GridMask().promptInclude; },
                 &Self::SetPromptInclude, "Whether the mask's prompt characters are part of the value."),
        Property(80, "ClipMode", [](Self& self) { return self.GridMask().clipMode; }, &Self::SetClipMode,
                 "Whether the mask's literals are cut and copied.").As("Constants_ClipModeFlags"),
        Property(81, "PromptChar", [](Self& self) { return std::string(1, self.GridMask().promptChar); },
                 &Self::SetPromptChar, "Character that marks the places of the mask that are still empty."),
    });
    // clang-format on
    return table;
}

}  // namespace lattix
