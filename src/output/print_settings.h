// The settings of one print job. The print library makes the record, the host changes it through PrintInfo, and the
// renderer keeps its place on the page in it. It crosses to another module, so its layout is fixed.
#pragma once

#include <cstddef>

#include "platform/types.h"
#include "resources/enumerations.h"

namespace lattix {

enum class PrintOption : uint16_t {
    GroupHeadingsCounted = 1 << 0,  // these two take the headings off the room for auto-sized rows
    ColumnHeadingsCounted = 1 << 1,
    PageNarrower = 1 << 2,  // all remaining columns fit on this page across
    Portrait = 1 << 3,
    Collate = 1 << 4,
    JobContinues = 1 << 6,  // clear for the job's last `EndPage` alone
    PrintGroupHeaders = 1 << 7,
    RowAutoSize = 1 << 8,
    PrintColors = 1 << 10,
    NextPageAtOnce = 1 << 12,  // the library renews the print rectangle in every `EndPage`
};

struct QV_PRINT_SETTINGS {
    static constexpr int kMarginUnitsPerInch = 1000;

    QV_PRINT_SETTINGS() {
        using enum PrintOption;
        for (const auto option :
             {GroupHeadingsCounted, ColumnHeadingsCounted, Portrait, PrintGroupHeaders, PrintColors}) {
            Set(option, true);
        }
    }

    bool Has(PrintOption option) const { return (options & static_cast<uint16_t>(option)) != 0; }
    void Set(PrintOption option, bool on) {
        const auto bit = static_cast<uint16_t>(option);
        options = static_cast<uint16_t>(on ? options | bit : options & ~bit);
    }

    uint32_t reserved1 = 0;
    int32_t pageStart = 0;  // 0 prints every page, whatever `pageEnd` is
    int32_t pageEnd = 0;
    int32_t copies = 1;
    int32_t lastGroup = 0;  // of the page across
    int32_t lastColumn = 0;
    int32_t rowsPerPage = 0;
    PrintColHeaders printColumnHeaders = PrintColHeaders::UseCaption;
    PrintHeaders printHeaders = PrintHeaders::TopOfReport;
    PrintFlags printFlags{};
    int16_t maxLinesPerRow = 0;
    PrintPageBreakGroups pageBreakOnGroups = PrintPageBreakGroups::PageBreakOnColumns;
    PrintGridLines printGridLines = PrintGridLines::All;
    uint16_t options = 0;
    char printerDeviceName[256] = {};
    int16_t printerDriverVer = 0;
    DriverOverride driverOverride = DriverOverride::Auto;
    ClippingOverride clippingOverride = ClippingOverride::Auto;
    int32_t marginTop = kMarginUnitsPerInch;
    int32_t marginBottom = kMarginUnitsPerInch;
    int32_t marginLeft = kMarginUnitsPerInch;
    int32_t marginRight = kMarginUnitsPerInch;
    // In HIMETRIC with y growing upwards, so the bottom is 0 or less. Columns lie between 0 and the right edge.
    RECT printRect{};
    int32_t rowOnPage = 0;
    int32_t pageStartColumn = 0;  // within the group; without groups, within the grid
    int32_t pageStartGroup = 0;
    int32_t reserved2 = 0;
    int32_t currentY = 0;
};

static_assert(sizeof(QV_PRINT_SETTINGS) == 360);
static_assert(offsetof(QV_PRINT_SETTINGS, printFlags) == 0x20 && offsetof(QV_PRINT_SETTINGS, options) == 0x2A);
static_assert(offsetof(QV_PRINT_SETTINGS, marginTop) == 0x134 && offsetof(QV_PRINT_SETTINGS, rowOnPage) == 0x154);

}  // namespace lattix
