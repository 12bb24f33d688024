/*
 * Wraps raw cursor calls so that callers deal in bookmarks, strings and vectors rather than in
 * binding records and out pointers. The plain helpers make one cursor call each and turn its
 * failure into an empty result or pass it on. DescribeFields opens the columns cursor, binds
 * FieldRecord to it and fetches row by row, names going to a buffer of their own.
 * WritesNamesToVariableData takes the same path with a single binding to tell kinds of cursors
 * apart.
 */
#include "data/cursor_calls.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "data/binding_set.h"

namespace lattix {
namespace {

constexpr ULONG kShortTextSize = 256;
using ShortText = std::array<char, kShortTextSize>;

// A row of a columns cursor. A Boolean has four bytes, since a cursor may write two or four.
struct FieldRecord {
    DBCOLUMNID id;
    const char* name = nullptr;
    ULONG nameLength = 0;
    DWORD dataType = 0;
    int32_t maxLength = 0;
    // Not -1: a cursor that writes two bytes of false turns 0x0000FFFF into 0, but would turn -1
    // into 0xFFFF0000, which reads as true.
    int32_t isData = 0xFFFF;  // a cursor that does not say has only data columns
    int32_t nullable = 0;
};

DBCOLUMNBINDING MetaBinding(MetaColumn column, ULONG offset, ULONG size, DWORD type) {
    return {.columnId = MetaColumnId(column), .obData = offset, .cbMaxLen = size, .dwDataType = type};
}

bool BindFieldRecord(ICursor& columns) {
    DBCOLUMNBINDING name = MetaBinding(MetaColumn::Name, offsetof(FieldRecord, name), kShortTextSize, kTypeText);
    name.obVarDataLen = offsetof(FieldRecord, nameLength);
    // Nullable has to stay last, since the second attempt drops it with `pop_back`; the field then
    // keeps its 0 and reads as not nullable.
    CQVBindingSet bindings{
        {
            MetaBinding(MetaColumn::ColumnId, offsetof(FieldRecord, id), sizeof(DBCOLUMNID), kTypeColumnId),
            MetaBinding(MetaColumn::DataType, offsetof(FieldRecord, dataType), sizeof(DWORD), VT_I4),
            name,
            MetaBinding(MetaColumn::MaxLength, offsetof(FieldRecord, maxLength), sizeof(int32_t), VT_I4),
            MetaBinding(MetaColumn::IsData, offsetof(FieldRecord, isData), sizeof(int32_t), VT_BOOL),
            MetaBinding(MetaColumn::Nullable, offsetof(FieldRecord, nullable), sizeof(int32_t), VT_BOOL),
        },
        sizeof(FieldRecord)};
    if (SUCCEEDED(bindings.ApplyTo(columns))) return true;

    // A cursor need not know which of its columns take nulls.
    bindings.columns.pop_back();
    return SUCCEEDED(bindings.ApplyTo(columns));
}

bool FetchOneRow(ICursor& cursor, void* fixedData, ShortText& variableData) {
    // Our own cursors read the longer record. Its `grow` stays 0, as the buffer is not a block of
    // the task allocator and cannot be replaced.
    QV_FETCH_ROWS fetch;
    fetch.cRowsRequested = 1;
    fetch.pData = fixedData;
    fetch.pVarData = variableData.data();
    fetch.cbVarData = kShortTextSize;
    return SUCCEEDED(cursor.GetNextRows(0, &fetch)) && fetch.cRowsReturned != 0;
}

ComPtr<ICursor> OpenColumnsCursor(ICursor& cursor, ULONG& rowCount) {
    void* columns = nullptr;
    if (FAILED(cursor.GetColumnsCursor(ICursor::kIid, &columns, &rowCount))) return nullptr;
    return ComPtr<ICursor>::Adopt(static_cast<ICursor*>(columns));
}

std::string ShortString(const char* text) {
    return {text, strnlen(text, kShortTextSize - 1)};
}

}  // namespace

Bookmark AsBookmark(StandardBookmark standard) {
    return QVCopyBookmark(sizeof standard, &standard);
}

std::optional<Bookmark> CurrentBookmark(ICursorMove& cursor) {
    const DBCOLUMNID type = kBookmarkColumn;
    std::array<uint8_t, Bookmark::kMaxBytes> bytes{};
    ULONG length = 0;
    if (FAILED(cursor.GetBookmark(&type, Bookmark::kMaxBytes, &length, bytes.data()))) return std::nullopt;
    // The length is the cursor's word, so it is checked before that many bytes are read from the
    // array.
    return length <= bytes.size() ? QVCopyBookmark(length, bytes.data()) : Bookmark();
}

HRESULT HandOutBookmark(const Bookmark& bookmark, ULONG* length, void* bytes) {
    *length = bookmark.Size();
    std::memcpy(bytes, bookmark.Data(), bookmark.Size());
    return S_OK;
}

HRESULT MoveCursor(ICursorMove& cursor, Bookmark from, int offset) {
    return cursor.Move(from.Size(), from.Data(), offset, nullptr);
}

HRESULT MoveCursor(ICursorMove& cursor, StandardBookmark from, int offset) {
    return MoveCursor(cursor, AsBookmark(from), offset);
}

std::optional<int> ApproximateCount(ICursorScroll& cursor) {
    int64_t count = 0;
    DWORD fullyPopulated = 0;
    if (FAILED(cursor.GetApproximateCount(&count, &fullyPopulated))) return std::nullopt;
    return std::max(static_cast<int>(count), 0);
}

RowFraction ApproximatePosition(ICursorScroll& cursor, const Bookmark& bookmark) {
    ULONG numerator = 0;
    ULONG denominator = 0;
    if (FAILED(cursor.GetApproximatePosition(bookmark.Size(), bookmark.Data(), &numerator, &denominator))) return {};
    return {static_cast<int>(numerator), static_cast<int>(denominator)};
}

ComPtr<ICursorScroll> CloneCursor(ICursorMove& source, CloneSource afterwards) {
    void* const preset = afterwards == CloneSource::KeepsAnnouncing ? kKeepSourceAnnouncing : nullptr;
    void* clone = preset;
    // A cursor can report success and leave the variable alone; the preset is then no reference to
    // adopt, whether it is null or the marker.
    if (FAILED(source.Clone(0, ICursorScroll::kIid, &clone)) || clone == preset) return nullptr;
    return ComPtr<ICursorScroll>::Adopt(static_cast<ICursorScroll*>(clone));
}

HRESULT SetCursorColumn(ICursorUpdateARow& cursor, DBCOLUMNID column, Variant value) {
    DBBINDPARAMS parameters{.dwBinding = kBindingVariant, .dwDataType = kTypeAnyVariant, .pData = &value};
    return cursor.SetColumn(&column, &parameters);
}

std::string CursorColumnText(ICursorUpdateARow& cursor, DBCOLUMNID column) {
    ShortText text{};
    // One byte less than the zeroed buffer, so a text of 255 characters still ends in 0.
    DBBINDPARAMS parameters{.cbMaxLen = kShortTextSize - 1, .dwDataType = kTypeChars, .pData = text.data()};
    DWORD flags = 0;
    if (FAILED(cursor.GetColumn(&column, &parameters, &flags))) return {};
    return ShortString(text.data());
}

bool HasColumnsCursor(ICursor& cursor) {
    ULONG rowCount = 0;
    return static_cast<bool>(OpenColumnsCursor(cursor, rowCount));
}

std::vector<CursorField> DescribeFields(ICursor& cursor) {
    ULONG rowCount = 0;
    const ComPtr<ICursor> columns = OpenColumnsCursor(cursor, rowCount);
    if (!columns || !BindFieldRecord(*columns)) return {};

    // A field that the cursor fails to describe is left out, and the fields after it are still read.
    std::vector<CursorField> fields;
    for (ULONG row = 0; row < rowCount; ++row) {
        // Made anew for each row, so that a value the cursor does not write has its default and
        // not that of the row before.
        FieldRecord record;
        ShortText name{};
        if (!FetchOneRow(*columns, &record, name) || !record.isData) continue;
        // When the cursor leaves the pointer null, the text is looked for at the start of the
        // buffer, which is zeroed and so gives an empty name if nothing came.
        fields.push_back({record.id, ShortString(record.name ? record.name : name.data()), record.dataType,
                          record.maxLength, record.nullable != 0});
    }
    return fields;
}

bool WritesNamesToVariableData(ICursor& cursor) {
    constexpr char kUntouched = '\xFF';

    ULONG rowCount = 0;
    const ComPtr<ICursor> columns = OpenColumnsCursor(cursor, rowCount);
    // Binds the name into the fixed data, so a cursor that follows the binding has no reason to
    // touch the variable data.
    const CQVBindingSet nameInPlace{{MetaBinding(MetaColumn::Name, 0, kShortTextSize, kTypeChars)}, kShortTextSize};
    if (!columns || FAILED(nameInPlace.ApplyTo(*columns))) return false;

    ShortText fixedData{};
    ShortText variableData{kUntouched};
    // The result does not matter, only whether the first byte of the variable data has changed;
    // even an empty text would turn it into 0.
    FetchOneRow(*columns, fixedData.data(), variableData);
    return variableData[0] != kUntouched;
}

}  // namespace lattix
