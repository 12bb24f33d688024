#include "data/column_metadata.h"

#include <algorithm>
#include <cstring>

#include "data/cursor_calls.h"
#include "platform/stream.h"
#include "platform/text.h"

namespace lattix {
namespace {

struct StoredColumn {
    char name[QV_META_COLUMN::kNameSize]{};
    int32_t dataType = 0;
    int32_t maxLength = 0;
};
static_assert(sizeof(StoredColumn) == 264);

}  // namespace

ColumnMetadata ColumnMetadata::Of(std::vector<CursorField> fields) {
    std::vector<QV_META_COLUMN> columns;
    columns.reserve(fields.size());
    for (CursorField& field : fields) {
        columns.push_back({field.id, std::move(field.name), field.VariantType(), field.maxLength});
    }
    return ColumnMetadata(std::move(columns));
}

ColumnMetadata ColumnMetadata::Read(IStream& stream) {
    int16_t count = 0;
    if (FAILED(ReadExactly(stream, &count, sizeof count))) return {};

    std::vector<QV_META_COLUMN> columns;
    for (StoredColumn stored; std::ssize(columns) < count && SUCCEEDED(ReadExactly(stream, &stored, sizeof stored));) {
        std::string name(stored.name, strnlen(stored.name, sizeof stored.name - 1));
        columns.push_back({{}, std::move(name), stored.dataType, stored.maxLength});
    }
    return ColumnMetadata(std::move(columns));
}

HRESULT ColumnMetadata::Write(IStream& stream) const {
    const auto count = static_cast<int16_t>(std::min<size_t>(columns_.size(), INT16_MAX));
    HRESULT result = WriteExactly(stream, &count, sizeof count);
    for (int index = 0; index < count && SUCCEEDED(result); ++index) {
        const QV_META_COLUMN& column = columns_[index];
        StoredColumn stored{.dataType = column.dataType, .maxLength = column.maxLength};
        column.name.copy(stored.name, sizeof stored.name - 1);
        result = WriteExactly(stream, &stored, sizeof stored);
    }
    return result;
}

QV_META_COLUMN ColumnMetadata::At(int index) const {
    return index >= 0 && index < std::ssize(columns_) ? columns_[index] : QV_META_COLUMN();
}

const QV_META_COLUMN* ColumnMetadata::Find(std::string_view name) const {
    const auto found =
        std::ranges::find_if(columns_, [&](const auto& column) { return EqualsIgnoringCase(column.name, name); });
    return found == columns_.end() ? nullptr : &*found;
}

}  // namespace lattix
