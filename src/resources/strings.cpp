#include "resources/strings.h"

#include <algorithm>

#include "resources/dialogs.h"

namespace lattix {
namespace {

struct Entry {
    constexpr Entry(int stringId, std::string_view string) : id(stringId), text(string) {}
    constexpr Entry(MessageId message, std::string_view string) : Entry(StringIdOf(message), string) {}

    int id;
    std::string_view text;
};

using enum MessageId;

constexpr Entry kStrings[] = {
    {kGridApartmentTypeName, "QVOleDBGrid Control 3.1 - A"},
    {kComboApartmentTypeName, "QVOleDBCombo Control 3.1 - A"},
    {kDropDownApartmentTypeName, "QVOleDBDropDown Control 3.1 - A"},
    {kGridPageTypeName, "QVDBGrid Property Page 3.1"},
    {kComboPageTypeName, "QVDBCombo Property Page 3.1"},
    {kDropDownPageTypeName, "QVDBDropDown Property Page 3.1"},
    {kGridPageDialog, "General"},
    {kComboPageDialog, "General"},
    {kDropDownPageDialog, "General"},
    {kGridTypeName, "QVDBGrid Control 3.1 "},  // the blank is part of the registered name
    {kComboTypeName, "QVDBCombo Control 3.1"},
    {kDropDownTypeName, "QVDBDropDown Control 3.1"},

    {OutOfMemory, "Out of memory"},
    {FileNotFound, "File not found"},
    {FileAlreadyOpen, "File already open"},
    {DeviceIoError, "Device I/O error"},
    {FileAlreadyExists, "File already exists"},
    {DiskFull, "Disk full"},
    {BadFileName, "Bad file name"},
    {TooManyFiles, "Too many files"},
    {DeviceUnavailable, "Device unavailable"},
    {PermissionDenied, "Permission denied"},
    {DiskNotReady, "Disk not ready"},
    {PathFileAccessError, "Path/File access error"},
    {PathNotFound, "Path not found"},
    {InvalidPropertyValue, "Invalid property value"},
    {InvalidPropertyArrayIndex, "Invalid property array index"},
    {NotSettableAtRunTime, "'|1' property can't be set at run time"},
    {PropertyIsReadOnly, "'|1' property is read-only"},
    {MethodNotApplicable, "Method not applicable"},
    {ParameterRequired, "Method requires |1 in parameter |2"},
    {ParameterIsInvalid, "Parameter |1 is invalid"},
    {ItemNotInList, "Item is not in list."},
    {NullNotAllowed, "A null value is not allowed for this field."},
    {WrongTypeForField, "The value is not of the correct type for this field."},
    {MustBeBitmap, "Property must be a bitmap."},
    {MustBe1To100, "Value must be from 1 to 100."},
    {MaxItemsBelowMin, "MaxDropDownItems cannot be less than MinDropDownItems."},
    {MinItemsAboveMax, "MinDropDownItems cannot be greater than MaxDropDownItems."},
    {DeleteRowsTitle, "Delete Rows"},
    {MustBe0To10, "Value must be from 0 to 10."},
    {ConfirmDeleteRow, "You have selected 1 row for deletion.\nChoose Yes to delete the row or No to exit."},
    {ConfirmDeleteRows, "You have selected |1 rows for deletion.\nChoose Yes to delete the rows or No to exit."},
    {HostCannotFormat, "Host environment does not support formatting."},
    {InvalidParameter, "Invalid Parameter"},
    {InvalidLevelCount, "Level Count must be from 1 to 10."},
    {InvalidFieldDelimiter, "Field Delimiter can be any one character, or the word \"None\"."},
    {InvalidFieldSeparator, "Field Separator can be any one character, the word \"Tab\", or \"Space\"."},
    {LevelsNeedGroups, "The level count cannot be greater than one if there are no groups."},
    {ReadOnlyAtRunTime, "This property is read only at runtime."},
    {InvalidWindowHandle, "Argument window handle is invalid."},
    {ColumnNotComboBox, "The column style must be qvStyleComboBox to use this method."},
    {SelectionTooLarge, "Record selection range too large."},
    {TypeConversionError, "Data type conversion error."},
    {UpdateErrorTitle, "Update Error"},
    {SelectedRowsTitle, "Selected Rows"},
    {InvalidTextTitle, "Invalid Text"},
    {ColumnNameNotUnique, "Column name must be unique."},
    {ColsWithLayout, "Cannot set Cols property when a layout is defined."},
    {DatabaseError, "The database has returned error |1. There is no error text available."},
    {CannotDeleteMultipleRows, "This data source does not support\nthe deletion of multiple rows."},
    {MethodFailed, "Method failed."},
    {TemplateRequired, "HTML Template file required."},
    {NotSupportedInBrowser, "Method not supported in Browser."},
    {InternalPrintError, "An internal printing error has occurred."},
    {PrintErrorTitle, "Print Error"},
    {PrintSupportMissing, "Printing support file qvprn32.dll missing or not registered."},
    {PrintCancelled, "Print job cancelled by user."},
    {PrinterNotAvailable, "Printer was not available."},
    {LayoutChangeWhilePrinting, "Layout can not change during printing process."},
    {LayoutFileNotFound, "Layout file could not be found."},
    {MaskedEditMissing, "Masked Edit support file qvmedt32.dll missing or not registered."},
    {MaskedEditErrorTitle, "Masked Edit Error"},
    {LayoutFileInvalid, "Grid/Combo/DropDown Layout file is not valid."},
    {LayoutSaveFailed, "There was an error saving the Layout file."},
    {LayoutLoadFailed, "There was an error loading the Layout file."},
    {BufferLengthExceeded, "16-bit buffer length exceeded."},
    {AlreadyBoundByContainer, "The control is already bound to a data source through its container."},
    {ConverterMissing, "Data binding support file qvcurs32.dll missing or not registered."},
    {BindingErrorTitle, "Data Binding Error"},
    {ProductNotInstalled, "Product is not installed properly (must be installed using its setup program)."},
    {ProductSettingNotFound, "Version |1 of |2 - |3 not found."},
    {IconsOnly, "Property supports icons only"},
    {DesignerStartFailed, "Error starting Properties Editor:\n\n"},
    {ProgramNotFound, "|1 not found."},
    {ProgramError, "|1 [Error |2]"},
    {PropertiesSaveFailed, "Error saving control's properties."},
    {ObjectInUse, "Object is in use and can not be removed from collection."},
    {ObjectsInUse, "One or more objects are in use and can not be removed from collection."},
};

}  // namespace

std::string_view BuiltInString(int stringId) {
    const auto* entry = std::ranges::find(kStrings, stringId, &Entry::id);
    return entry == std::end(kStrings) ? std::string_view() : entry->text;
}

}  // namespace lattix
