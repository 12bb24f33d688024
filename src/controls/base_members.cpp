// The catalogue of the automation members that the controls share.
#include <functional>

#include "common/errors.h"
#include "controls/about_box.h"
#include "controls/base.h"
#include "controls/property_browser.h"
#include "engine/sel_bookmarks.h"
#include "model/columns.h"
#include "model/style_sets.h"

namespace lattix {
namespace {

using Self = CQVDBBase;
using Settings = CQVGridSettings;

// What follows a change of a property.
using Reaction = void (*)(Self&);

// The default reaction of Setting and Choice. Because there is a function even for doing nothing,
// Change can call its reaction without testing for one. It suits values that are looked up when
// they are next needed, such as the permissions in GridOptions.
void KeepDisplay(Self&) {}

// No rectangle is passed, which stands for the whole control. Settings use this reaction when
// their effect is not confined to the cells, the caption or the headings, such as the bevel
// colors.
void RepaintAll(Self& self) {
    self.InvalidateDisplay();
}

// A helper for the reactions below. It takes a rectangle as well, so it does not fit the Reaction
// type and cannot be given to Setting or Choice itself.
void Repaint(Self& self, const RECT& rect) {
    self.InvalidateDisplay(&rect);
}

// Invalidates only the band of the cells. A setting that also shows in the caption or the headings
// needs a wider reaction, or those parts keep their old look until something else repaints them.
void RepaintData(Self& self) {
    Repaint(self, self.Engine().GetDataBand());
}

// The rectangle is the one that PlaceHeadings gave the caption bar at the last layout. Without a
// caption its top and bottom are the same, so there is no height to repaint.
void RepaintCaption(Self& self) {
    Repaint(self, self.Engine().Groups().CaptionBar().GetRect());
}

// The caption and the headings share one font and one three-dimensional look, so both areas are
// invalidated while the cells are left alone.
void RepaintCaptionAndHeadings(Self& self) {
    RepaintCaption(self);
    Repaint(self, self.Engine().GetHeadingBand());
}

// Showing or hiding a scroll bar changes the room for the cells, so the engine lays itself out
// before the repaint. It is called directly, without CQVDBBase::RecalcLayout, because neither the
// fonts nor the headings have to be measured again.
void PlaceScrollBars(Self& self) {
    self.Engine().RecalcLayout({}, true);
    RepaintAll(self);
}

// The part of the engine that a getter, a setter or a field belongs to.
template <class Part, class T>
auto& PartOf(Self& self, T Part::*) {
    // Part is deduced from the class in the type of the member pointer; the pointer's value is not
    // used. A class that is not listed ends at the engine itself. A member that one of the listed
    // classes inherits carries the name of its base class in that type, so it would end there as
    // well. CQVTextArea always stands for the caption bar here, though other objects may have that
    // type.
    CQVGridEngine& engine = self.Engine();
    if constexpr (std::is_same_v<Part, GridOptions>) {
        return engine.Options();
    } else if constexpr (std::is_same_v<Part, Settings>) {
        return engine.Settings();
    } else if constexpr (std::is_same_v<Part, CQVRowList>) {
        return engine.Rows();
    } else if constexpr (std::is_same_v<Part, CQVGroups>) {
        return engine.Groups();
    } else if constexpr (std::is_same_v<Part, CQVTextArea>) {
        return engine.Groups().CaptionBar();
    } else {
        return engine;
    }
}

// The plain auto return type gives a copy and never a reference into the engine, so a caller can
// keep the value while the setting changes. The catalogue also uses this template to run methods
// without arguments, such as MoveFirst, where the call itself is what matters and not only its
// result.
template <auto kGet>
auto Read(Self& self) {
    // std::invoke treats a pointer to a data member and a pointer to a method alike, so fields of
    // GridOptions and getters can share this one template.
    return std::invoke(kGet, PartOf(self, kGet));
}

// The type of the value as Read returns it, without reference. decltype does not evaluate its
// operand, so no control is needed and nothing is called.
template <auto kGet>
using TypeOf = decltype(Read<kGet>(std::declval<Self&>()));

// The path of every put made through Setting or Choice: compare, store, react, mark as modified.
// For MaxSelectedRows, a put of 5 over a present 0 finds them different, assigns 5 to the field in
// GridOptions, calls KeepDisplay and sets the modified flag. A second put of 5 ends at the
// comparison.
template <auto kGet, auto kSet, Reaction kReaction>
void Change(Self& self, TypeOf<kGet> value) {
    // An equal value ends the put before anything happens, so a container that writes back what it
    // has read causes neither a repaint nor a modified mark. The type of the value therefore has
    // to support ==.
    if (value == Read<kGet>(self)) return;
    // The test is made at compile time, since the assignment would not compile for a method, nor
    // the call with a value for a field. The part is looked up again from kSet, because getter and
    // setter may belong to different objects: SelectTypeRow is read from GridOptions but set
    // through the engine.
    if constexpr (std::is_member_object_pointer_v<decltype(kSet)>) {
        std::invoke(kSet, PartOf(self, kSet)) = value;
    } else {
        std::invoke(kSet, PartOf(self, kSet), value);
    }
    // The reaction comes after the store, so any layout or repaint that it starts already works
    // with the new value.
    kReaction(self);
    self.SetModifiedFlag();
}

// A value that the engine keeps. A put of the present value does nothing; any other marks the control modified.
template <auto kGet, auto kSet = kGet, Reaction kReaction = KeepDisplay>
Member Setting(const char* name, const char* help) {
    // Everything that varies is a template argument, so the catalogue receives plain function
    // pointers and the entry holds no state of a particular control. With kSet left out, kGet
    // serves for both directions, which works only for a pointer to a data member.
    return Property(name, &Read<kGet>, &Change<kGet, kSet, kReaction>, help);
}

// The same for an enumeration that ends with `kLast`.
template <auto kLast, auto kGet, auto kSet = kGet, Reaction kReaction = KeepDisplay>
Member Choice(const char* name, const char* typeName, const char* help) {
    using Enum = decltype(kLast);
    // The lambda captures nothing: kLast and the accessors are template arguments. Only the range
    // check is added here; the comparison, the store and the reaction are left to Change.
    const auto put = [](Self& self, Enum value) {
        // Enum{} is the enumerator with the value 0, so the range runs from 0 to kLast. This asks
        // for values that follow each other without gaps, because a number in a gap would pass. An
        // enumerator added at the end needs a new kLast in each entry that uses the type, or a put
        // of it is refused. The check comes before Change, so a refused value changes nothing.
        if (value < Enum{} || value > kLast) QVRaiseError(MessageId::InvalidPropertyValue);
        Change<kGet, kSet, kReaction>(self, value);
    };
    return Property(name, &Read<kGet>, put, help).As(typeName);
}

// For pictures that the engine draws on buttons and record selectors. Unlike Setting, it does not
// compare with the present picture: each accepted put stores, repaints and marks the control
// modified, even if the same object is given again.
template <auto kGet, auto kSet>
Member GlyphPicture(const char* name, const char* help) {
    const auto put = [](Self& self, const ComPtr<IPictureDisp>& picture) {
        // The picture types are ordered numbers: uninitialized is -1, none 0, bitmap 1, metafile
        // 2, icon 3 and enhanced metafile 4. The comparison therefore lets an empty picture pass
        // along with a bitmap and refuses the other three. It stands before the setter, so the
        // engine keeps its old picture when a new one is refused.
        if (PictureType(Query<IPicture>(picture).Get()) > PICTYPE_BITMAP) QVRaiseError(MessageId::MustBeBitmap);
        std::invoke(kSet, self.Engine(), picture.Get());
        RepaintAll(self);
        self.SetModifiedFlag();
    };
    return Property(name, &Read<kGet>, put, help);
}

// A get that is refused at design time.
template <auto kGet, class Result = TypeOf<kGet>>
Result AtRunTime(Self& self) {
    // The check precedes the read, so the engine is not asked for values such as the current row
    // while the control is only being designed.
    self.RequireRunTime();
    // Result is the type that the automation member shows. Left out, it is the getter's own type
    // and the cast changes nothing; entries such as Col and Row name int16_t to narrow the
    // engine's number.
    return static_cast<Result>(Read<kGet>(self));
}

// Many members have 16-bit numbers in their automation signature while the controls count in int.
// Values up to 32767 come through unchanged; beyond that only the low 16 bits remain, so 40000
// would appear as -25536.
int16_t Short(int value) {
    return static_cast<int16_t>(value);
}

// Automation passes an omitted optional argument as VT_ERROR, and an uninitialized variable
// arrives as VT_EMPTY. Both count as no index. The error code is not looked at, so any VT_ERROR is
// taken this way.
bool IsLeftOut(const VARIANT& index) {
    return index.vt == VT_EMPTY || index.vt == VT_ERROR;
}

// Serves the hidden methods _Columns and _Groups, which the visible properties name in IndexedBy.
// One method thus answers both forms: without an index the collection itself, with one the item.
template <class Collection>
ComPtr<IDispatch> CollectionOrItem(Collection& collection, const VARIANT& index) {
    if (IsLeftOut(index)) return &collection;
    ComPtr<IDispatch> item = collection._Item(index);
    // A null item becomes an error here, so a caller with an unknown index does not receive an
    // empty object and fail only at its next step.
    if (!item) QVRaiseError(MessageId::InvalidParameter);
    return item;
}

}  // namespace

// clang-format off
const MemberCatalog& CQVDBBase::SharedMembers() {
    using Engine = CQVGridEngine;
    using Options = GridOptions;
    using Rows = CQVRowList;
    // Built on the first call and kept for the whole run, one catalogue for all controls, which is
    // why the entries take the control as an argument and capture nothing. Setting and Choice skip
    // equal values and mark the control modified. A Property with a setter of its own leaves both
    // to that setter, so a new entry has to settle who does it. The lambdas stand inside a member
    // function and can therefore use properties_ and engine_ directly, where the helpers above go
    // through Engine().
    static const MemberCatalog catalog{
        // Colors and fonts
        Setting<&Rows::GetBackColorEven, &Rows::SetBackColorEven, RepaintAll>(
            "BackColorEven", "Background color of the even rows."),
        Setting<&Rows::GetBackColorOdd, &Rows::SetBackColorOdd, RepaintAll>(
            "BackColorOdd", "Background color of the odd rows."),
        Setting<&Rows::GetForeColorEven, &Rows::SetForeColorEven, RepaintAll>(
            "ForeColorEven", "Text color of the even rows."),
        Setting<&Rows::GetForeColorOdd, &Rows::SetForeColorOdd, RepaintAll>(
            "ForeColorOdd", "Text color of the odd rows."),
        Setting<&Settings::GetBevelColorFace, &Settings::SetBevelColorFace, RepaintAll>(
            "BevelColorFace", "Face color of headings and buttons in the custom scheme."),
        Setting<&Settings::GetBevelColorFrame, &Settings::SetBevelColorFrame, RepaintAll>(
            "BevelColorFrame", "Frame color of headings and buttons in the custom scheme."),
        Setting<&Settings::GetBevelColorHighlight, &Settings::SetBevelColorHighlight, RepaintAll>(
            "BevelColorHighlight", "Color of the lit edges in the custom scheme."),
        Setting<&Settings::GetBevelColorShadow, &Settings::SetBevelColorShadow, RepaintAll>(
            "BevelColorShadow", "Color of the shaded edges in the custom scheme."),
        Choice<BevelColorScheme::Custom, &Settings::GetBevelColorScheme, &Settings::SetBevelColorScheme, RepaintAll>(
            "BevelColorScheme", "Constants_BevelColorScheme", "Where the colors of the bevels come from."),
        Property("HeadFont", [](Self& self) { return self.HeadFont().Dispatch(); }, &Self::SetHeadFont,
                 "Font of the caption and the headings."),
        Choice<Font3D::InsetHeavy, &Settings::GetHeadFont3D, &Settings::SetHeadFont3D, RepaintCaptionAndHeadings>(
            "HeadFont3D", "Constants_Font3D", "Three-dimensional look of the caption's and the headings' text."),
        Choice<Font3D::InsetHeavy, &Settings::GetFont3D, &Settings::SetFont3D, RepaintData>(
            "Font3D", "Constants_Font3D", "Three-dimensional look of the cells' text."),

        // Look
        Choice<CaptionAlignment::Center, &CQVTextArea::GetAlignment, &CQVTextArea::SetAlignment, RepaintCaption>(
            "CaptionAlignment", "Constants_CaptionAlignment", "Alignment of the caption."),
        Choice<DividerStyle::ForeColor, &Settings::GetDividerStyle, &Settings::SetDividerStyle, RepaintData>(
            "DividerStyle", "Constants_DividerStyle", "Look of the lines between the cells."),
        Choice<DividerType::Both, &Settings::GetDividerType, &Settings::SetDividerType, RepaintData>(
            "DividerType", "Constants_DividerType", "Which lines are drawn between the cells."),
        Choice<RowSelectionStyle::ThreeD, &Settings::GetRowSelectionStyle, &Settings::SetRowSelectionStyle,
               RepaintData>("RowSelectionStyle", "Constants_RowSelectionStyle", "Look of the selected rows."),
        Choice<ScrollBarsStyle::Automatic, &Options::scrollBars, &Options::scrollBars, PlaceScrollBars>(
            "ScrollBars", "Constants_ScrollBarsStyle", "Which scroll bars are shown."),
        Setting<&Settings::GetCheckBox3D, &Settings::SetCheckBox3D, RepaintData>(
            "CheckBox3D", "Whether check boxes look three-dimensional."),
        Setting<&CQVGroups::GetSplitterVisible, &CQVGroups::SetSplitterVisible, RepaintData>(
            "SplitterVisible", "Whether a bar marks the end of the frozen columns."),
        Property("MultiLine", &Read<&Settings::GetMultiLine>, &Self::SetMultiLine,
                 "Whether the text of a cell can have several lines."),
        GlyphPicture<&Engine::GetPictureButton, &Engine::SetPictureButton>(
            "PictureButton", "Bitmap on the buttons of cells."),
        GlyphPicture<&Engine::GetPictureComboButton, &Engine::SetPictureComboButton>(
            "PictureComboButton", "Bitmap on the buttons that open a list."),
        GlyphPicture<&Engine::GetPictureRecordSelectors, &Engine::SetPictureRecordSelectors>(
            "PictureRecordSelectors", "Bitmap with the marks of the current, the edited and the new row."),
        Property("HeadStyleSet", &Self::GetHeadStyleSet, &Self::SetHeadStyleSet,
                 "Style set of the caption and the headings."),
        Property("StyleSet", &Self::GetStyleSet, &Self::SetStyleSet, "Style set of the cells."),
        Property("ActiveRowStyleSet", &AtRunTime<&Rows::GetActiveRowStyleSet>, &Self::SetActiveRowStyleSet,
                 "Style set of the current row."),

        // Layout
        Property("BorderStyle", [](Self& self) { return self.properties_.borderStyle; }, &Self::SetBorderStyle,
                 "Whether the control has a border.").As("Constants_BorderStyle"),
        Property("RecordSelectors", [](Self& self) { return self.properties_.recordSelectors; },
                 &Self::SetRecordSelectors, "Whether each row has a selector at its left."),
        Property("GroupHeaders", [](Self& self) { return self.properties_.groupHeaders; }, &Self::SetGroupHeaders,
                 "Whether the group headings are shown."),
        Property("ColumnHeaders", [](Self& self) { return self.properties_.columnHeaders; }, &Self::SetColumnHeaders,
                 "Whether the column headings are shown."),
        Property("GroupHeadLines", [](Self& self) { return Short(self.properties_.groupHeadLines); },
                 &Self::SetGroupHeadLines, "Text lines of the group headings."),
        Property("HeadLines", [](Self& self) { return Short(self.properties_.headLines); }, &Self::SetHeadLines,
                 "Text lines of the column headings."),
        Property("LevelCount", [](Self& self) { return Short(self.engine_.Rows().GetLevels()); }, &Self::SetLevelCount,
                 "Lines of columns in each row."),
        Property("SplitterPos", [](Self& self) { return Short(self.engine_.Groups().GetSplitterPos()); },
                 [](Self& self, int16_t count) {
                     // Change is used by hand because the member is a 16-bit number, while TypeOf
                     // takes its type from GetSplitterPos. Reading goes to the groups and writing
                     // to the engine. No reaction is asked for here, so the repaint is left to the
                     // setter.
                     Change<&CQVGroups::GetSplitterPos, &Engine::SetSplitterPos, KeepDisplay>(self, count);
                 },
                 "Number of groups or columns that do not scroll."),
        Setting<&Settings::GetDefColWidth, &Settings::SetDefColWidth>(
            "DefColWidth", "Width of new columns; 0 is automatic."),
        Property("RowHeight", &Self::GetRowHeight, &Self::SetRowHeight, "Height of a row."),
        Property("ResizeHeight", &AtRunTime<&Engine::GetResizeHeight>,
                 [](Self& self, float height) { self.engine_.SetResizeHeight(height); },
                 "Height that the user is giving the rows."),
        Property("ResizeWidth", &AtRunTime<&Engine::GetResizeWidth>,
                 [](Self& self, float width) { self.engine_.SetResizeWidth(width); },
                 "Width that the user is giving a group or column."),

        // What the user may do
        Property("AllowAddNew", &Read<&Settings::GetAllowAddNew>, &Self::SetAllowAddNew,
                 "Whether the user can add rows."),
        Property("AllowDelete", &Read<&Settings::GetAllowDelete>, &Self::SetAllowDelete,
                 "Whether the user can delete rows."),
        Property("AllowUpdate", &Read<&Settings::GetAllowUpdate>, &Self::SetAllowUpdate,
                 "Whether the user can edit cells."),
        Setting<&Options::allowRowSizing>("AllowRowSizing", "Whether the user can change the height of the rows."),
        Setting<&Options::allowGroupSizing>("AllowGroupSizing", "Whether the user can change the widths of groups."),
        Setting<&Options::allowColumnSizing>("AllowColumnSizing", "Whether the user can change the widths of columns."),
        Setting<&Options::allowGroupShrinking>("AllowGroupShrinking", "Whether the user can shrink a group away."),
        Setting<&Options::allowColumnShrinking>("AllowColumnShrinking", "Whether the user can shrink a column away."),
        Setting<&Options::allowGroupMoving>("AllowGroupMoving", "Whether the user can move groups."),
        Setting<&Options::allowGroupSwapping>("AllowGroupSwapping", "Whether the user can swap groups."),
        Choice<Relocate::Anywhere, &Options::allowColumnMoving>(
            "AllowColumnMoving", "Constants_Relocate", "Where the user can move a column to."),
        Choice<Relocate::Anywhere, &Options::allowColumnSwapping>(
            "AllowColumnSwapping", "Constants_Relocate", "Which columns the user can swap a column with."),
        Setting<&Options::allowDragDrop>("AllowDragDrop", "Whether the user can drag text from and onto cells."),
        Choice<SelectionType::MultiSelectRange, &Options::selectTypeCol, &Engine::SetSelectTypeCol>(
            "SelectTypeCol", "Constants_SelectionType", "How the user selects columns."),
        Choice<SelectionType::MultiSelectRange, &Options::selectTypeRow, &Engine::SetSelectTypeRow>(
            "SelectTypeRow", "Constants_SelectionType", "How the user selects rows."),
        Setting<&Options::selectByCell>("SelectByCell", "Whether a click on a read-only cell selects its row."),
        Setting<&Options::maxSelectedRows>("MaxSelectedRows", "Most rows that the user can select; 0 is no limit."),
        Choice<CellNavigation::Edit, &Options::cellNavigation>(
            "CellNavigation", "Constants_CellNavigation", "Whether the arrow keys change cells or move the caret."),
        Choice<RowNavigation::AllLock, &Options::rowNavigation>(
            "RowNavigation", "Constants_RowNavigation", "Which arrow keys stay within the row."),
        Property("TabNavigation", &Read<&Options::tabNavigation>,
                 [](Self& self, TabNavigation value) {
                     // Any other number is dropped without an error, and the present value stays.
                     // This differs from Choice, which raises InvalidPropertyValue, so a program
                     // that puts a wrong value here can tell only by reading the property back.
                     if (value != TabNavigation::MoveToNextCell && value != TabNavigation::MoveToNextControl) return;
                     // With the value known to be one of the two, the put goes the same way as a
                     // Setting on a field: an equal value does nothing, and a different one is
                     // stored and marks the control modified.
                     Change<&Options::tabNavigation, &Options::tabNavigation, KeepDisplay>(self, value);
                 },
                 "Whether Tab goes to the next cell or to the next control.").As("Constants_TabNavigation"),
        Property("BalloonHelp", &Read<&Options::balloonHelp>, &Self::SetBalloonHelp,
                 "Whether a text that does not fit its cell appears under the resting pointer."),

        // Data
        Property("DataMode", &Self::GetDataMode, &Self::SetDataMode, "Where the rows come from.")
            .As("Constants_DataMode"),
        Property("Cols", &Self::GetCols, &Self::SetCols, "Number of columns."),
        Property("Rows", &Self::GetRows, &Self::SetRows, "Number of rows."),
        Property("FieldDelimiter", [](Self& self) { return self.properties_.fieldDelimiter; }, &Self::SetFieldDelimiter,
                 "Character that encloses a field of an item."),
        Property("FieldSeparator", [](Self& self) { return self.properties_.fieldSeparator; }, &Self::SetFieldSeparator,
                 "Character between the fields of an item."),
        Setting<&Options::useExactRowCount>("UseExactRowCount", "Whether all rows are counted when a source is bound."),
        Setting<&Options::useDefaults>("UseDefaults", "Whether a new row shows the data source's default values."),
        Property("DataChanged", &AtRunTime<&Engine::GetDataChanged>, &Self::SetDataChanged,
                 "Whether a bound cell of the current row has been edited; False undoes the edits."),
        Property("RowChanged", &AtRunTime<&Rows::IsEditingMarker>, &Self::SetDataChanged,
                 "Whether the current row has been edited; False undoes the edits."),
        Property("Redraw", &AtRunTime<&Options::redraw>, &Self::SetRedraw, "Whether the control repaints itself."),
        Property("TagVariant", [](Self& self) { return self.properties_.tagVariant; },
                 [](Self& self, Variant tag) { self.properties_.tagVariant = std::move(tag); },
                 "Any value that the program keeps with the control."),
        Property("DataSource", &Self::GetDataSource, &Self::SetDataSource, "OLE DB data source of the rows.").As("DataSource"),
        Property("DataMember", &Self::GetDataMember, &Self::SetDataMember, "Which of the source's row sets is shown."),
        Method("MetaDataCount", &Self::MetaDataCount, "Number of the data source's fields."),
        Method("MetaDataName", &Self::MetaDataName, {"Index"}, "Name of a field."),
        Method("MetaDataType", &Self::MetaDataType, {"Index"}, "Data type of a field."),
        Method("MetaDataLength", &Self::MetaDataLength, {"Index"}, "Greatest length of a field."),
        Method("MetaDataMode", &Self::MetaDataMode, "Data mode in which the fields were described."),
        Method("AddItem", &Self::AddItem, {"Item", Optional("Index")}, "Adds a row in AddItem mode."),
        Method("RemoveItem", &Self::RemoveItem, {"Index"}, "Removes a row in AddItem mode."),
        Method("RemoveAll", &Self::RemoveAll, "Removes every row in AddItem mode."),
        Method("AddItemBookmark", &Self::AddItemBookmark, {"RowIndex"}, "Bookmark of a row in AddItem mode."),
        Method("AddItemRowIndex", &Self::AddItemRowIndex, {"Bookmark"}, "Number of a row in AddItem mode."),
        Method("ReBind", &Self::ReBind, "Reads the columns of a bound control anew, or the rows of an unbound one."),
        Method("Reset", &Self::Reset, "Removes the layout, and the rows that the control keeps."),

        // Where the control stands
        Property("Col", &AtRunTime<&Engine::GetCol, int16_t>,
                 [](Self& self, int16_t column) { self.engine_.SetCol(column); }, "Column of the current cell."),
        Property("Row", &AtRunTime<&Engine::GetRow, int16_t>, &Self::SetRow, "Place of the current row on screen."),
        ReadOnly("Grp", &AtRunTime<&Engine::GetCurrentGroup, int16_t>, "Group of the current cell."),
        Property("Bookmark", &Self::GetBookmark, &Self::SetBookmark, "Bookmark of the current row."),
        Property("FirstRow", &AtRunTime<&Engine::GetFirstRow>,
                 [](Self& self, const VARIANT& bookmark) { self.engine_.SetFirstRow(bookmark); },
                 "Bookmark of the top row."),
        Property("LeftCol", [](Self& self) { return self.GetLeftEntry(false); },
                 [](Self& self, int16_t column) { self.SetLeftEntry(false, column); }, "Leftmost column on screen."),
        Property("LeftGrp", [](Self& self) { return self.GetLeftEntry(true); },
                 [](Self& self, int16_t group) { self.SetLeftEntry(true, group); }, "Leftmost group on screen."),
        ReadOnly("VisibleCols", &AtRunTime<&CQVGroups::CountVisibleColumnsInGrid, int16_t>,
                 "Number of columns on screen."),
        ReadOnly("VisibleGrps", &AtRunTime<&CQVGroups::CountVisibleGroupsInGrid, int16_t>,
                 "Number of groups on screen."),
        ReadOnly("VisibleRows",
                 [](Self& self) { return Short(std::max(AtRunTime<&Rows::GetVisibleRows>(self) - 1, 0)); },
                 "Number of rows that fit on screen."),
        Property("ComboDroppedDown", &AtRunTime<&Engine::GetComboDroppedDown>,
                 [](Self& self, bool dropped) { self.engine_.SetComboDroppedDown(dropped); },
                 "Whether the current cell's own list is open."),
        Method("IsAddRow", &Read<&Engine::IsAddRow>, "Whether the current row is a new one."),
        Method("Scroll", [](Self& self, int16_t columns, int rows) { self.engine_.Scroll(columns, rows, true); },
               {"Cols", "Rows"}, "Scrolls by columns and rows."),
        Method("MoveFirst", &Read<&Engine::MoveFirst>, "Goes to the first row."),
        Method("MovePrevious", &Read<&Engine::MovePrevious>, "Goes to the previous row."),
        Method("MoveNext", &Self::MoveNext, "Goes to the next row."),
        Method("MoveLast", &Read<&Engine::MoveLast>, "Goes to the last row."),
        Method("MoveRecords", [](Self& self, int rows) { self.engine_.MoveRecords(rows); }, {"Records"},
               "Goes forward or back by a number of rows."),

        // Finding things
        Method("RowBookmark", [](Self& self, int slot) { return self.engine_.GetRowBookmark(slot); }, {"RowNum"},
               "Bookmark of a row on screen."),
        Method("GetBookmark", [](Self& self, int rows) { return self.engine_.GetRelativeBookmark(rows); }, {"RowNum"},
               "Bookmark of a row, counted from the current one."),
        Method("RowTop", &Self::RowTop, {"RowNum"}, "Top edge of a row on screen."),
        Method("RowContaining", [](Self& self, float y) { return Short(self.engine_.RowContaining(y)); }, {"Y"},
               "Row on screen at a height."),
        Method("ColContaining",
               [](Self& self, float x, const VARIANT& y) { return Short(self.engine_.ColContaining(x, y)); },
               {"X", Optional("Y")}, "Column at a point."),
        Method("GrpContaining", [](Self& self, float x) { return Short(self.engine_.GrpContaining(x)); }, {"X"},
               "Group at a distance from the left."),
        Method("WhereIs", [](Self& self, float x, float y) { return self.engine_.WhereIs(x, y); }, {"X", "Y"},
               "Part of the control at a point.").As("Constants_WhereIs"),
        Method("ColPosition", [](Self& self, int16_t position) { return Short(self.engine_.ColPosition(position)); },
               {"ColPos"}, "Index of the column that is shown at a position."),
        Method("GrpPosition", [](Self& self, int16_t position) { return Short(self.engine_.GrpPosition(position)); },
               {"GrpPos"}, "Index of the group that is shown at a position."),

        // Objects
        ReadOnly(1001, "Columns", [](Self& self) { return ComPtr(&self.engine_.Columns()); }, "The columns.")
            .As("IQVColumns").IndexedBy("_Columns"),
        ReadOnly(1002, "Groups", [](Self& self) { return ComPtr(&self.engine_.Groups()); }, "The groups of columns.")
            .As("IQVGroups").IndexedBy("_Groups"),
        ReadOnly(1003, "SelBookmarks", [](Self& self) { return ComPtr(&self.engine_.SelBookmarks()); },
                 "Bookmarks of the selected rows.").As("IQVSelBookmarks").IndexedBy("_SelBookmarks"),
        ReadOnly(1004, "StyleSets", [](Self& self) { return ComPtr(&self.StyleSets()); }, "The style sets.")
            .As("IQVStyleSets").IndexedBy("_StyleSets"),
        Method("_Columns",
               [](Self& self, const VARIANT& index) { return CollectionOrItem(self.engine_.Columns(), index); },
               {Optional("Index")}, "The columns, or one of them.").Hidden(),
        Method("_Groups",
               [](Self& self, const VARIANT& index) { return CollectionOrItem(self.engine_.Groups(), index); },
               {Optional("Index")}, "The groups, or one of them.").Hidden(),
        Method("_SelBookmarks",
               [](Self& self, const VARIANT& index) {
                   // CollectionOrItem does not fit this collection, because its items are
                   // bookmarks and not objects.
                   CQVSelBookmarks& selection = self.engine_.SelBookmarks();
                   // Both branches have to give a Variant, so the collection is wrapped in one. A
                   // left out index is tested first, as _Item is meant to see only an index that
                   // the caller has given.
                   return IsLeftOut(index) ? Variant(selection.Dispatch()) : selection._Item(index);
               },
               {Optional("Index")}, "The bookmarks of the selected rows, or one of them.").Hidden(),
        Method("_StyleSets",
               [](Self& self, const VARIANT& index) {
                   // The type is spelled out because a conditional expression needs a common type
                   // for both branches, and a bare pointer to the style sets would not supply it.
                   // Unlike CollectionOrItem, this returns what GetItem gives without a null check
                   // of its own.
                   return IsLeftOut(index) ? ComPtr<IDispatch>(&self.StyleSets()) : self.StyleSets().GetItem(index);
               },
               {Optional("Index")}, "The style sets, or one of them.").Hidden(),
        Method("ActiveCell", &Read<&Engine::GetActiveCellDispatch>, "The current cell.").As("IQVActiveCell"),

        Method("SaveLayout", &Self::SaveLayout, {"FileName", Parameter("Flags").As("Constants_SaveLayoutFlags")},
               "Writes the layout and the style sets to a file."),
        Method("LoadLayout", &Self::LoadLayout, {"FileName"}, "Applies a layout file."),
        Method(DISPID_ABOUTBOX, "AboutBox", [](Self& self) { QVShowAboutBox(self); }, "Shows the name and version of the library."),
    };
    // The reference stays valid until the program ends, as the catalogue is a static object;
    // callers need no copy.
    return catalog;
}
// clang-format on

// The container binds through the id alone, so the value means nothing.
Member CQVDBBase::BoundSourceMember(DISPID id, const char* name) {
    // The get returns an empty pointer and the put discards what it is given, so neither touches
    // the control's binding. The caller supplies the id and the name, which lets each kind of
    // control have its own, and Unpublished sets the entry apart from the members meant for
    // programs.
    return Property(
               id, name, [](Self&) { return ComPtr<IUnknown>(); }, [](Self&, const ComPtr<IUnknown>&) {},
               "Data source that the container binds.")
        .Unpublished();
}

// Supplies text only for properties whose type is named Font. For all others the empty result
// tells the caller that there is no special text, which is different from an empty string.
std::optional<std::string> CQVDBBase::OnGetDisplayString(DISPID id) {
    const Member* property = Table().Find(id);
    // The order of the tests matters: the entry may be missing and its type may have no name, and
    // both are ruled out before the names are compared.
    if (!property || !property->type.name || !IsSameName(property->type.name, "Font")) return std::nullopt;
    // The getter runs as an automation get would, with no arguments, so the text shows the present
    // font. The returned Variant lives until the end of the whole expression, which keeps the font
    // object alive while it is queried and formatted. Reading pdispVal relies on the getter
    // returning an object, which the test of the type name stands for.
    return QVFormatFontDescription(Query<IFont>(property->get.Call(*this, nullptr).pdispVal).Get());
}

}  // namespace lattix
