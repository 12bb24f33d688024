#include "controls/transfer_file.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/text.h"

namespace lattix {
namespace {

constexpr char kFilePrefix[] = "~QV";
constexpr size_t kMostDigits = 5;
constexpr int kHighestNumber = 0xFFFF;

void Store(std::span<char> field, std::string_view text) {
    std::ranges::fill(field, '\0');
    text.copy(field.data(), field.size() - 1);
}

void Append(std::vector<uint8_t>& bytes, const void* first, size_t count) {
    bytes.insert(bytes.end(), static_cast<const uint8_t*>(first), static_cast<const uint8_t*>(first) + count);
}

template <class Number>
std::optional<Number> NumberAt(std::span<const uint8_t> bytes, size_t offset) {
    Number number;
    if (bytes.size() < offset + sizeof number) return std::nullopt;
    std::memcpy(&number, bytes.data() + offset, sizeof number);
    return number;
}

}  // namespace

QV_DESIGNER_HEADER QV_DESIGNER_HEADER::For(std::string_view path) {
    QV_DESIGNER_HEADER header;
    header.SetPath(path);
    return header;
}

std::string QV_DESIGNER_HEADER::Path() const {
    return {filePath, std::ranges::find(filePath, '\0')};
}

void QV_DESIGNER_HEADER::SetPath(std::string_view path) {
    Store(filePath, path);
}

void QV_DESIGNER_HEADER::SetControlName(std::string_view name) {
    Store(controlName, name);
}

bool QV_DESIGNER_HEADER::HasSpecialProps() const {
    return size > offsetof(QV_DESIGNER_HEADER, specialProps);
}

std::optional<TransferFile> TransferFile::Parse(std::span<const uint8_t> bytes) {
    const auto headerSize = NumberAt<uint16_t>(bytes, 0);
    if (!headerSize || *headerSize < sizeof *headerSize) return std::nullopt;
    const auto length = NumberAt<uint32_t>(bytes, *headerSize);
    if (!length) return std::nullopt;
    const std::span<const uint8_t> rest = bytes.subspan(*headerSize + sizeof *length);
    if (rest.size() < *length) return std::nullopt;

    TransferFile file{.data{rest.begin(), rest.begin() + *length}};
    std::memcpy(static_cast<void*>(&file.header), bytes.data(), std::min<size_t>(*headerSize, sizeof file.header));
    return file;
}

std::vector<uint8_t> TransferFile::Bytes() const {
    const auto length = static_cast<uint32_t>(data.size());
    std::vector<uint8_t> bytes;
    Append(bytes, &header, sizeof header);
    Append(bytes, &length, sizeof length);
    Append(bytes, data.data(), length);
    return bytes;
}

std::optional<TemporaryFile> QVMakeTempFileName(UINT number) {
    return MakeTemporaryFile(kFilePrefix, number);
}

// Both ends of a transfer read the number from the same path, so it only has to be read the same way each time: from
// the last "V" (or else "v") of the whole path without its extension, whatever the folders are called. The last five
// characters after it, or as many as there are, each count as a digit, so a name that is not one of ours gives some
// number all the same.
UINT QVParseTempFileSuffix(std::string_view path) {
    const std::string_view stem = path.substr(0, std::min(path.rfind('.'), path.size()));
    size_t letter = stem.rfind('V');
    if (letter == stem.npos) letter = stem.rfind('v');
    if (letter == stem.npos) return 0;

    const std::string_view after = stem.substr(letter + 1);
    int number = 0;
    for (const char digit : ToUpper(after.substr(after.size() - std::min(after.size(), kMostDigits)))) {
        const int value = static_cast<unsigned char>(digit);
        number = number * 16 + (value < 'A' ? value - '0' : value - 'A' + 10);
    }
    while (number > kHighestNumber) number -= kHighestNumber;
    return static_cast<UINT>(number);
}

}  // namespace lattix
