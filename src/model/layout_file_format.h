// What the writer and the reader of layout files agree on. Nothing in a file names a section or a property: each is
// found by its place, so the order of every list here is part of the format.
//
//     signature, u32 version, u16 flags
//     style sets        i16 count; each: name, values, objects
//     active cell       its style set (grid only)
//     groups            i16 count, u8 passes; each: values, u8 1, flags; then each: second-pass values
//     level count
//     columns           as the groups
//     value lists       each: u8 1, i16 column, i16 count, that many texts with an i32; then u8 0
//     control flags, the kind's flags, u32 0
//     common values, the kind's values
//     fonts, the kind's objects
//
// Numbers are little-endian, and a text is an i16 length with its bytes. Flags are a u32 with bit i for the i-th name.
// A value is a u16 VARTYPE with its data. An object is VT_DISPATCH, u8 present, u32 length and its persistent form.
#pragma once

#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "model/grid_settings.h"
#include "model/layout_host.h"
#include "platform/variant.h"

namespace lattix::layout_file {

using Names = std::span<const std::string_view>;

// Earlier versions have no object lengths, keep widths in the container's units, and hold less in the second pass.
inline constexpr uint32_t kVersion = 2;
// Set in the flags of every file that we write.
inline constexpr uint16_t kMarkerBits = 0x6000;
inline constexpr uint8_t kPasses = 2;

// The one value that is stored in HIMETRIC.
inline constexpr std::string_view kWidth = "Width";

// The control's own style sets, as the lists name them. Automation gives them at run time only, and files saved at
// design time by earlier versions hold the number 0 in their place.
inline constexpr std::string_view kOwnStyleSets[] = {"StyleSet", "HeadStyleset", "ActiveRowStyleset"};

// clang-format off
inline constexpr std::string_view kStyleSetValues[] = {
    "AlignmentPicture", "AlignmentText", "BackColor", "ForeColor", "PictureMetaHeight", "PictureMetaWidth"};
inline constexpr std::string_view kStyleSetObjects[] = {"Font", "Picture"};

inline constexpr std::string_view kGroupValues[] = {
    "Caption", "HeadStyleset", "CaptionAlignment", "HeadBackColor", "HeadForeColor", "Position", "StyleSet"};
inline constexpr std::string_view kGroupFlags[] = {"AllowSizing", "HasHeadBackColor", "HasHeadForeColor", "Visible"};
inline constexpr std::string_view kWidthOnly[] = {kWidth};
inline constexpr std::string_view kLevelCount[] = {"LevelCount"};

inline constexpr std::string_view kColumnValues[] = {
    "Group", "Level", "Position", "Alignment", "BackColor", "Caption", "CaptionAlignment", "Case", "DataField",
    "DataType", "ForeColor", "HeadBackColor", "HeadForeColor", "HeadStyleSet", "Style", "NumberFormat", "StyleSet",
    "Name", "FieldLen", "Mask", "PromptChar"};
inline constexpr std::string_view kColumnFlags[] = {
    "AllowSizing", "ButtonsAlways", "HasBackColor", "HasForeColor", "HasHeadBackColor", "HasHeadForeColor", "Locked",
    "VertScrollBar", "Visible", "PromptInclude"};
inline constexpr std::string_view kColumnSecondPass[] = {"Level", kWidth, "Position"};

inline constexpr std::string_view kControlFlags[] = {
    "CheckBox3D", "ColumnHeaders", "Enabled", "GroupHeaders", "UseExactRowCount", "Visible"};
inline constexpr std::string_view kGridFlags[] = {
    "AllowColumnSizing", "AllowGroupMoving", "AllowGroupShrinking", "AllowGroupSizing", "AllowRowSizing",
    "AllowColumnShrinking", "AllowDragDrop", "AllowGroupSwapping", "AllowDelete", "AllowUpdate", "BalloonHelp",
    "MultiLine", "RecordSelectors", "SelectByCell", "SplitterVisible", "UseDefaults", "AllowAddNew"};
// Stored files have MultiLine twice.
inline constexpr std::string_view kComboFlags[] = {
    "AllowInput", "AllowNull", "AutoRestore", "ListAutoPosition", "ListAutoValidate", "ListWidthAutoSize", "MultiLine",
    "PromptInclude", "MultiLine"};

inline constexpr std::string_view kCommonValues[] = {
    "BackColor", "BackColorEven", "BackColorOdd", "BevelColorFace", "BevelColorFrame", "BevelColorHighlight",
    "BevelColorScheme", "BevelColorShadow", "BorderStyle", "DefColWidth", "DividerStyle", "DividerType",
    "FieldDelimiter", "FieldSeparator", "Font3D", "ForeColor", "ForeColorEven", "ForeColorOdd", "GroupHeadLines",
    "HeadFont3D", "HeadLines", "RowHeight", "RowSelectionStyle", "ScrollBars", "SplitterPos", "StyleSet",
    "HeadStyleset"};
inline constexpr std::string_view kGridValues[] = {
    "AllowColumnMoving", "AllowColumnSwapping", "Caption", "CaptionAlignment", "CellNavigation", "MaxSelectedRows",
    "RowNavigation", "SelectTypeCol", "SelectTypeRow", "TabNavigation", "ActiveRowStyleset"};
inline constexpr std::string_view kListValues[] = {
    "DataFieldList", "DataFieldToDisplay", "ListWidth", "MaxDropDownItems", "MinDropDownItems"};
inline constexpr std::string_view kComboEditValues[] = {
    "BevelType", "BevelWidth", "ClipMode", "HelpContextID", "Mask", "PromptChar", "Text", "TextFormat"};

inline constexpr std::string_view kFontObjects[] = {"Font", "HeadFont"};
inline constexpr std::string_view kGridObjects[] = {
    "PageFooterFont", "PageHeaderFont", "PictureButton", "PictureComboButton", "PictureRecordSelectors"};
inline constexpr std::string_view kComboObjects[] = {"PictureDropDown"};
// clang-format on

// The sections that depend on the kind of control that wrote the file. An empty list takes no room.
struct Dialect {
    ControlKind kind;
    GUID signature;
    Names flags;
    Names values;
    Names editValues;
    Names objects;
};

constexpr GUID Signature(uint32_t first) {
    return {first, 0x5F62, 0x11D1, {0x84, 0x97, 0x00, 0x00, 0xC0, 0x27, 0xC6, 0xDB}};
}

inline constexpr Dialect kDialects[] = {
    {ControlKind::Grid, Signature(0x8835DFD0), kGridFlags, kGridValues, {}, kGridObjects},
    {ControlKind::Combo, Signature(0x8835DFD1), kComboFlags, kListValues, kComboEditValues, kComboObjects},
    {ControlKind::DropDown, Signature(0x8835DFD2), {}, kListValues, {}, {}},
};

// The calls that a save or load cannot do without. Each throws an AutomationError with the result of a call that fails.
void Require(HRESULT result);
Variant Get(IUnknown* object, std::string_view name, std::initializer_list<Variant> indexes = {});
Variant Call(IUnknown* object, std::string_view name, std::initializer_list<Variant> arguments = {});
ComPtr<IUnknown> ItemOf(IUnknown* collection, int16_t index);
// Null for a value that is no object.
ComPtr<IUnknown> ObjectOf(const VARIANT& value);

// `target` answers the control's members. Both throw an AutomationError.
std::vector<uint8_t> WriteLayout(const Control& control, const LayoutLink& layout, ControlKind kind, IDispatch& target,
                                 int flags);
void ReadLayout(const Control& control, ControlKind kind, IDispatch& target, IStream& stream);

}  // namespace lattix::layout_file
