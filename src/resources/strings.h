// The string table: every text that the library shows or reports. A localised resource library holds its translations
// under the same string ids.
#pragma once

#include <cstdint>
#include <string_view>

namespace lattix {

// Error numbers, and the titles and questions of message boxes. Hosts test for these numbers.
enum class MessageId : uint16_t {
    OutOfMemory = 7,
    FileNotFound = 53,
    FileAlreadyOpen = 55,
    DeviceIoError = 57,
    FileAlreadyExists = 58,
    DiskFull = 61,
    BadFileName = 64,
    TooManyFiles = 67,
    DeviceUnavailable = 68,
    PermissionDenied = 70,
    DiskNotReady = 71,
    PathFileAccessError = 75,
    PathNotFound = 76,
    InvalidPropertyValue = 380,
    InvalidPropertyArrayIndex = 381,
    NotSettableAtRunTime = 382,
    PropertyIsReadOnly = 383,
    MethodNotApplicable = 421,
    ParameterRequired = 30402,
    ParameterIsInvalid = 30403,
    ItemNotInList = 30422,
    NullNotAllowed = 30423,
    WrongTypeForField = 30424,
    MustBeBitmap = 30425,
    MustBe1To100 = 30426,
    MaxItemsBelowMin = 30427,
    MinItemsAboveMax = 30428,
    DeleteRowsTitle = 30429,
    MustBe0To10 = 30430,
    ConfirmDeleteRow = 30431,
    ConfirmDeleteRows = 30432,
    HostCannotFormat = 30433,
    InvalidParameter = 30434,
    InvalidLevelCount = 30435,
    InvalidFieldDelimiter = 30436,
    InvalidFieldSeparator = 30437,
    LevelsNeedGroups = 30438,
    ReadOnlyAtRunTime = 30439,
    InvalidWindowHandle = 30440,
    ColumnNotComboBox = 30441,
    SelectionTooLarge = 30442,
    TypeConversionError = 30443,
    UpdateErrorTitle = 30444,
    SelectedRowsTitle = 30445,
    InvalidTextTitle = 30446,
    ColumnNameNotUnique = 30447,
    ColsWithLayout = 30448,
    DatabaseError = 30449,
    CannotDeleteMultipleRows = 30450,
    MethodFailed = 30451,
    TemplateRequired = 30452,
    NotSupportedInBrowser = 30453,
    InternalPrintError = 30454,
    PrintErrorTitle = 30455,
    PrintSupportMissing = 30456,
    PrintCancelled = 30457,
    PrinterNotAvailable = 30458,
    LayoutChangeWhilePrinting = 30459,
    LayoutFileNotFound = 30460,
    MaskedEditMissing = 30461,
    MaskedEditErrorTitle = 30462,
    LayoutFileInvalid = 30463,
    LayoutSaveFailed = 30464,
    LayoutLoadFailed = 30465,
    BufferLengthExceeded = 30466,
    AlreadyBoundByContainer = 30467,
    ConverterMissing = 30468,
    BindingErrorTitle = 30469,
    ProductNotInstalled = 32504,
    ProductSettingNotFound = 32506,
    IconsOnly = 32520,
    DesignerStartFailed = 32521,
    ProgramNotFound = 32522,
    ProgramError = 32523,
    PropertiesSaveFailed = 32524,
    ObjectInUse = 32530,
    ObjectsInUse = 32531,
};

constexpr int StringIdOf(MessageId message) {
    constexpr int kMessageBase = 10000;
    return kMessageBase + static_cast<int>(message);
}

// String ids of the user type names under which the classes are registered.
inline constexpr int kGridApartmentTypeName = 1;
inline constexpr int kComboApartmentTypeName = 3;
inline constexpr int kDropDownApartmentTypeName = 5;
inline constexpr int kGridPageTypeName = 2;
inline constexpr int kComboPageTypeName = 4;
inline constexpr int kDropDownPageTypeName = 6;
inline constexpr int kGridTypeName = 235;
inline constexpr int kComboTypeName = 236;
inline constexpr int kDropDownTypeName = 237;

// The library's own text, with its placeholders "|1" to "|9" unfilled; empty for an id that has none.
std::string_view BuiltInString(int stringId);

}  // namespace lattix
