/*
 * Lays out the bound columns as one fixed-length record per row, has a cursor fill such records
 * and reads them back as bookmarks and texts. Bind appends a column to the record, Fetch sizes the
 * buffers from the running totals and wraps the cursor call, and FetchedRows finds a value at row
 * times record length plus column offset. The cursor must have been given the same bindings, since
 * both sides rely on these offsets. ReadWholeText works apart from this, with its own binding and
 * memory that the cursor allocates.
 */
#include "data/row_reader.h"

#include <algorithm>
#include <cstring>

#include "data/cursor_calls.h"
#include "data/cursor_proxy.h"

namespace lattix {

template <class T>
T FetchedRows::ValueAt(int row, ULONG offset) const {
    T value;
    // The bytes need not be aligned for T, so the value is copied out instead of being read in
    // place.
    std::memcpy(&value, &fixedData_[static_cast<size_t>(row) * bindings_.rowLength + offset], sizeof value);
    return value;
}

const DBCOLUMNBINDING* FetchedRows::FindBinding(int row, int binding) const {
    const bool isThere = row >= 0 && row < count_ && binding >= 0 && binding < std::ssize(bindings_.columns);
    return isThere ? &bindings_.columns[binding] : nullptr;
}

const char* FetchedRows::TextPointer(int row, int binding) const {
    const DBCOLUMNBINDING* column = FindBinding(row, binding);
    // The type check keeps a bookmark's blob from being taken for a text pointer.
    return column && column->dwDataType == kTypeText ? ValueAt<const char*>(row, column->obData) : nullptr;
}

Bookmark FetchedRows::BookmarkAt(int row) const {
    const DBCOLUMNBINDING* column = FindBinding(row, 0);
    if (!column || column->dwDataType != kTypeBlob) return {};
    const auto blob = ValueAt<CursorBlob>(row, column->obData);
    return blob.size <= Bookmark::kMaxBytes ? QVCopyBookmark(blob.size, blob.bytes) : Bookmark();
}

std::string_view FetchedRows::Text(int row, int binding) const {
    const char* text = TextPointer(row, binding);
    return text ? text : "";
}

bool FetchedRows::HasText(int row, int binding) const {
    return TextPointer(row, binding) != nullptr;
}

bool FetchedRows::IsCut(int row, int binding) const {
    const DBCOLUMNBINDING* column = FindBinding(row, binding);
    return column && column->obInfo != kNoValue && ValueAt<int32_t>(row, column->obInfo) == kValueCut;
}

void RowReader::BindBookmark() {
    Bind({.columnId = kBookmarkColumn, .cbMaxLen = Bookmark::kMaxBytes, .dwDataType = kTypeBlob}, sizeof(CursorBlob));
}

int RowReader::BindText(const DBCOLUMNID& column, int maxLength) {
    // The status takes the room of a pointer, which keeps the next pointer aligned.
    constexpr ULONG kWord = sizeof(const char*);
    const bool hasStatus = maxLength >= kLongTextBindLength;
    // The status follows the pointer. With 8-byte pointers, a text of 512 bound at offset 0 has
    // its pointer at 0 and its status at 8, and the next column starts at 16; a text of 40 takes 8
    // bytes and has no status.
    const ULONG status = hasStatus ? bindings_.rowLength + kWord : kNoValue;
    return Bind({.columnId = column, .cbMaxLen = static_cast<ULONG>(maxLength), .obInfo = status},
                hasStatus ? 2 * kWord : kWord);
}

int RowReader::Bind(DBCOLUMNBINDING binding, ULONG fixedSize) {
    // The offset is the record length so far, so it is taken before the record grows. Columns
    // bound earlier keep their offsets.
    binding.obData = bindings_.rowLength;
    bindings_.columns.push_back(binding);
    bindings_.rowLength += fixedSize;
    variableBytesPerRow_ += binding.cbMaxLen;
    return static_cast<int>(bindings_.columns.size()) - 1;
}

int RowReader::BindingOf(const DBCOLUMNID& column) const {
    const auto found = std::ranges::find(bindings_.columns, column, &DBCOLUMNBINDING::columnId);
    return found == bindings_.columns.end() ? -1 : static_cast<int>(found - bindings_.columns.begin());
}

// The call can run host code that changes or destroys this reader, so nothing of it is used afterwards.
template <class Call>
FetchedRows RowReader::Fetch(int rows, Call&& call) const {
    const ULONG requested = std::max(rows, 0);
    // A request for no rows still gets room for one, so the fixed buffer is never empty.
    const ULONG capacity = std::max(rows, 1);
    ULONG bytesPerRow = variableBytesPerRow_;

    FetchedRows fetched;
    // The rows are decoded with this copy, so they do not depend on the reader later.
    fetched.bindings_ = bindings_;
    fetched.fixedData_.resize(capacity * std::max<size_t>(bindings_.rowLength, sizeof(CursorBlob)));
    void* variableData = AllocateTaskMemory(static_cast<size_t>(capacity) * bytesPerRow).release();

    QV_FETCH_ROWS fetch;
    fetch.cRowsRequested = requested;
    fetch.pData = fetched.fixedData_.data();
    fetch.pVarData = variableData;
    fetch.cbVarData = capacity * bytesPerRow;
    fetch.grow = TRUE;
    fetch.unitSize = capacity;
    fetch.unitCount = &bytesPerRow;
    // The call may put another block in the local pointer. Ownership is therefore released before
    // the call, and whatever the pointer holds afterwards is taken over.
    fetch.varDataStart = &variableData;
    fetched.result_ = call(fetch);
    fetched.variableData_.reset(variableData);

    // Rows reported with neither buffer set cannot be read: the fetch counts as failed and the
    // count stays 0.
    if (fetch.cRowsReturned != 0 && !fetch.pData && !fetch.pVarData) {
        fetched.result_ = E_FAIL;
    } else {
        fetched.count_ = static_cast<int>(std::min(fetch.cRowsReturned, requested));
    }
    return fetched;
}

FetchedRows RowReader::Next(ICursor& cursor, int rows, LookAhead lookAhead) const {
    // Holds a reference in case an event handler lets go of the cursor during the call.
    const ComPtr<ICursor> held = &cursor;
    return Fetch(rows, [&](QV_FETCH_ROWS& fetch) {
        // This field carries the wish to look ahead in and the number of rows out.
        fetch.cRowsReturned = lookAhead == LookAhead::Yes ? 1 : 0;
        return cursor.GetNextRows(0, &fetch);
    });
}

FetchedRows RowReader::MoveAndFetch(ICursorMove& cursor, Bookmark from, int offset, int rows) const {
    const ComPtr<ICursorMove> held = &cursor;
    return Fetch(rows, [&](QV_FETCH_ROWS& fetch) { return cursor.Move(from.Size(), from.Data(), offset, &fetch); });
}

FetchedRows RowReader::Find(ICursorFind& cursor, StandardBookmark from, DBCOLUMNID column, std::string_view text,
                            SeekFlag match) const {
    const ComPtr<ICursorFind> held = &cursor;
    const Variant value(text);
    return Fetch(1, [&](QV_FETCH_ROWS& fetch) {
        return cursor.FindByValues(sizeof from, &from, kFindForward, 1, &column, &value, &match, &fetch);
    });
}

std::optional<std::string> ReadWholeText(ICursorMove& source, Bookmark row, const DBCOLUMNID& column) {
    const CQVBindingSet unlimitedText{{{.columnId = column}}, sizeof(const char*)};
    const ComPtr<ICursorScroll> proxy = QVCreateCursorProxy(source);
    if (!proxy || FAILED(unlimitedText.ApplyTo(*proxy))) return std::nullopt;

    QV_FETCH_ROWS fetch;
    fetch.cRowsRequested = 1;
    fetch.dwFlags = kFetchCursorAllocates;
    // The result is not looked at; the number of rows returned decides.
    proxy->Move(row.Size(), row.Data(), 0, &fetch);
    if (fetch.cRowsReturned == 0) return std::nullopt;

    const TaskMemory<void> fixedData(fetch.pData);
    const TaskMemory<char> text(static_cast<char*>(fetch.pVarData));
    // A row that came without text gives an empty string, as opposed to no value when no row came.
    return text ? text.get() : "";
}

}  // namespace lattix
