/*
 * Turns a named member of a data source into a cursor, or into a description of its columns. Both
 * paths get the member's object through `MemberObject` and then query it for the interface that
 * they need. Failure codes stop here: the caller sees just a null cursor or empty metadata.
 */
#include "data/data_source.h"

#include <span>
#include <utility>
#include <vector>

#include "platform/task_memory.h"
#include "platform/variant.h"

namespace lattix {
namespace {

constexpr uint16_t kOleDbTypeEmpty = 0;
constexpr uint16_t kOleDbTypeText = 129;

// The object need not have the interface that it was asked for.
ComPtr<IUnknown> MemberObject(IDataSource& source, const std::string& member, REFIID iid) {
    IUnknown* object = nullptr;
    if (FAILED(source.getDataMember(Bstr(member).Get(), iid, &object))) return nullptr;
    // Takes over the reference that `getDataMember` handed out, so it is released exactly once.
    return ComPtr<IUnknown>::Adopt(object);
}

}  // namespace

ComPtr<ICursor> ConvertDataMember(IDataSource& source, const std::string& member, IRowsetConverter& converter) {
    ICursor* cursor = nullptr;
    // Stands when no converter call is made, so a missing interface ends in a null cursor.
    HRESULT result = E_NOINTERFACE;
    if (const ComPtr<IUnknown> object = MemberObject(source, member, IOleDbRowPosition::kIid)) {
        const auto position = Query<IOleDbRowPosition>(object);
        const auto positionConverter = Query<IRowPositionConverter>(&converter);
        if (position && positionConverter)
            result = positionConverter->CursorFromRowPosition(position.Get(), &cursor, 0);
    } else if (const auto rowset = Query<IOleDbRowset>(MemberObject(source, member, IOleDbRowset::kIid))) {
        result = converter.CursorFromRowset(rowset.Get(), &cursor, 0);
    }
    return ComPtr<ICursor>::Adopt(SUCCEEDED(result) ? cursor : nullptr);
}

ColumnMetadata DescribeDataMember(IDataSource& source, const std::string& member) {
    const auto info = Query<IOleDbColumnsInfo>(MemberObject(source, member, IOleDbColumnsInfo::kIid));
    uintptr_t count = 0;
    OleDbColumnInfo* described = nullptr;
    OLECHAR* names = nullptr;
    if (!info || FAILED(info->GetColumnInfo(&count, &described, &names))) return {};
    // Both blocks are owned before the loop, so an exception there frees them too. The column
    // names point into the second block, which has to outlive the loop.
    const TaskMemory<OleDbColumnInfo> ownedColumns(described);
    const TaskMemory<OLECHAR> ownedNames(names);

    std::vector<QV_META_COLUMN> columns;
    for (const OleDbColumnInfo& column : std::span(described, described ? count : 0)) {
        std::string name = ToNarrow(column.name);
        // A name of exactly `kNameSize` bytes is already too long; the longest one kept is a byte
        // shorter.
        if (column.type == kOleDbTypeEmpty || !column.name || name.size() >= QV_META_COLUMN::kNameSize) continue;
        // Text, 129, becomes `VT_BSTR`, which is 8; other codes pass unchanged, so 3 stays 3.
        const int type = column.type == kOleDbTypeText ? int{VT_BSTR} : int{column.type};
        columns.push_back({{}, std::move(name), type, static_cast<int>(column.size)});
    }
    return ColumnMetadata(std::move(columns));
}

}  // namespace lattix
