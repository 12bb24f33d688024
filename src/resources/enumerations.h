// The values of enumerated properties, method flags and event parameters, as the type library publishes them.
#pragma once

#include <cstdint>

namespace lattix {

enum class DataMode : int16_t { Bound, Unbound, AddItem };
enum class CellStyle : int16_t { Edit, EditButton, CheckBox, ComboBox, Button };
enum class Relocate : int16_t { NotAllowed, WithinGroup, Anywhere };
enum class SelectionType : int16_t { None, SingleSelect, MultiSelect, MultiSelectRange };
enum class WhereIs : int16_t {
    Nothing,
    GridHeading,
    GroupHeading,
    ColumnHeading,
    GridSelector,
    RecordSelectors,
    Background,
    Data
};
enum class TextCase : int16_t { Unchanged, Lower, Upper };
enum class CaptionAlignment : int16_t { Left, Right, Center };
enum class Font3D : int16_t { None, RaisedLight, RaisedHeavy, InsetLight, InsetHeavy };
enum class DividerType : int16_t { None, Vertical, Horizontal, Both };
enum class ScrollBarsStyle : int16_t { None, Horizontal, Vertical, Both, Automatic };
enum class DividerStyle : int16_t { BlackLine, DarkGrayLine, Raised, Inset, ForeColor };
enum class BevelColorScheme : int16_t { Gray, System, Custom };
enum class BorderStyle : int16_t { None, FixedSingle };
enum class MousePointer : int16_t {
    Default,
    Arrow,
    Cross,
    IBeam,
    Icon,
    Size,
    SizeNESW,
    SizeNS,
    SizeNWSE,
    SizeWE,
    UpArrow,
    Hourglass,
    NoDrop,
    ArrowAndHourglass,
    ArrowAndQuestion,
    SizeAll,
    Custom = 99
};
enum class BevelType : int16_t { None, Inset, Raised };
enum class PictureAlignment : int16_t { Left, Right, LeftOfText, RightOfText, FitToCaption, Tile };
enum class RowNavigation : int16_t { Full, LRLock, UDLock, AllLock };
enum class CellNavigation : int16_t { Cell, Edit };
enum class RowSelectionStyle : int16_t { ListBox, Invert, ThreeD };
enum class SelType : int16_t { Group, Column, Row };
enum class ColumnCaptionAlignment : int16_t { LeftJustify, RightJustify, Center, UseColumnAlignment };
enum class ColumnNullable : int16_t { Automatic, Null, EmptyString };
enum class TabNavigation : int16_t { MoveToNextCell, MoveToNextControl };
enum class ExportType : int { Text, HTMLTable, HTMLRowFiles };
enum class ExportFlags : int {
    CurrentRow = 1,
    SelectedRows = 2,
    NonSelectedRows = 4,
    AllRows = 7,
    FieldNames = 16,
    ColumnHeaders = 32,
    InLayoutOrder = 64,
    HiddenColumns = 128,
    OverwriteExisting = 256,
    AppendToExisting = 512
};
enum class PrintFlags : int { CurrentRow = 1, SelectedRows = 2, NonSelectedRows = 4, AllRows = 7, FieldOrder = 16 };
enum class PrintColHeaders : int16_t { NoColumnHeaders, UseCaption, UseFieldName };
enum class PrintHeaders : int16_t { TopOfPage, TopOfReport };
enum class PrintPageBreakGroups : int16_t { PageBreakOnColumns, LeftAlignGroups, CenterGroups };
enum class SaveLayoutFlags : int { StyleSetsOnly = 1, All = 2 };
enum class ClipMode : int16_t { IncludeMaskLiterals, ExcludeMaskLiterals };
enum class PrintGridLines : int16_t { None, ColGrpHeadsOnly, RowsOnly, All };
enum class DriverOverride : int16_t { Auto, Yes, No };
enum class ClippingOverride : int16_t { Auto, Yes, No };
enum class ReadType : int16_t { AllData, BookmarkOnly, BookmarkAndBoundColumn, BookmarkAndDisplayColumn };
enum class WhatChanged : int16_t { ColMoved, GrpMoved, ColSwapped, GrpSwapped };

// Whether a set of `ExportFlags`, `PrintFlags` or `SaveLayoutFlags` has any bit of `flag`.
template <class Flags>
constexpr bool HasFlag(Flags flags, Flags flag) {
    return (static_cast<int>(flags) & static_cast<int>(flag)) != 0;
}

}  // namespace lattix
