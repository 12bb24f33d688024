// The file through which a control and the layout designer exchange properties: a header, a 32-bit length, and that
// many bytes of property data. Numbers are little-endian.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file.h"

namespace lattix {

// The properties that a container adds to a control, on their way through the designer. The record of
// QVM_GetSpecialProps and QVM_SetSpecialProps.
struct QV_SPECIAL_PROPS {
    int16_t visible = 0;  // read as -1 or 0; only the lowest bit is taken
    int16_t enabled = 0;
    int16_t borderStyle = 0;  // 0 to 7
    int16_t align = 0;
};

struct QV_DESIGNER_HEADER {
    static QV_DESIGNER_HEADER For(std::string_view path);

    // Safe on a field without a terminating zero.
    std::string Path() const;
    // Both cut what is too long.
    void SetPath(std::string_view path);
    void SetControlName(std::string_view name);
    bool HasSpecialProps() const;

    uint16_t size = sizeof(QV_DESIGNER_HEADER);
    uint16_t reserved = 0;
    char controlName[90]{};
    uint16_t specialProps = 0;  // four bits that say which are known, and then the values
    char filePath[260]{};
};

static_assert(sizeof(QV_SPECIAL_PROPS) == 8 && sizeof(QV_DESIGNER_HEADER) == 356);

// The answers to QVM_LoadFromGlobal.
enum class LoadOutcome {
    Loaded = 0,
    FileNotOpened = 1,
    FileIncomplete = 2,
    NoData = 3,
    EmptyData = 4,
    NoCompoundFile = 6,
    PropertiesNotRead = 7,
};

// The marks on the designer's window: the number of the file that it works on, and that it has saved.
inline constexpr char kFileSuffixMark[] = "QVFileSuffix";
inline constexpr char kUpdatedMark[] = "QVUpdated";

struct TransferFile {
    // Takes any bytes. Nothing when they end before the data does. What a short header lacks is zero, and what a long
    // one adds is passed over; `size` stays as the file has it.
    static std::optional<TransferFile> Parse(std::span<const uint8_t> bytes);
    std::vector<uint8_t> Bytes() const;

    QV_DESIGNER_HEADER header;
    std::vector<uint8_t> data;
};

// Number 0 makes a new empty file; any other only composes the name.
std::optional<TemporaryFile> QVMakeTempFileName(UINT number = 0);
// The number in the name of such a file; 0 for a path without the prefix's last letter.
UINT QVParseTempFileSuffix(std::string_view path);

}  // namespace lattix
