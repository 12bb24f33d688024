#include "converter/rowset_cursor.h"

#include <algorithm>
#include <climits>

#include "data/columns_cursor.h"
#include "data/fetch_writer.h"
#include "framework/automation_error.h"
#include "platform/task_memory.h"

namespace lattix {
namespace {

// A row as it is to be delivered, with a text for each binding.
struct RowTexts {
    Bookmark bookmark;
    std::vector<std::string> texts;
};

// The bytes that a text takes in the variable data, with its NUL.
size_t RoomFor(const std::string& text, const DBCOLUMNBINDING& binding) {
    return binding.cbMaxLen == 0 ? text.size() + 1 : std::min<size_t>(text.size() + 1, binding.cbMaxLen);
}

size_t RoomFor(const RowTexts& row, const CQVBindingSet& bindings) {
    size_t room = 0;
    for (size_t index = 0; const DBCOLUMNBINDING& binding : bindings.columns) {
        const std::string& text = row.texts[index++];
        room += binding.columnId == kBookmarkColumn ? row.bookmark.Size() : RoomFor(text, binding);
    }
    return room;
}

void Put(const RowTexts& texts, int row, const CQVBindingSet& bindings, FetchWriter& writer) {
    for (size_t index = 0; const DBCOLUMNBINDING& binding : bindings.columns) {
        const std::string& text = texts.texts[index++];
        if (binding.columnId == kBookmarkColumn) {
            writer.PutBookmark(row, binding, texts.bookmark);
        } else {
            writer.PutText(row, binding, text, RoomFor(text, binding));
        }
        const int32_t status = RoomFor(text, binding) <= text.size() ? kValueCut : 0;
        if (binding.obInfo != kNoValue) writer.PutValue(row, {.columnId = {}, .obData = binding.obInfo}, status);
    }
}

}  // namespace

IUnknown* RowsetCursor::FindInterface(REFIID iid) {
    return ComObject::FindInterface(iid == ICursor::kIid || iid == ICursorMove::kIid ? ICursorScroll::kIid : iid);
}

HRESULT RowsetCursor::GetColumnsCursor(REFIID iid, void** columns, ULONG* rowCount) {
    *columns = nullptr;
    return CatchAsResult([&] {
        const auto cursor = MakeCom<CQVColumnsCursor>(Values().Fields());
        if (rowCount) *rowCount = cursor->RowCount();
        return cursor->QueryInterface(iid, columns);
    });
}

HRESULT RowsetCursor::SetBindings(ULONG count, const DBCOLUMNBINDING* bindings, ULONG rowLength, DWORD flags) {
    return CatchAsResult([&] {
        for (const DBCOLUMNBINDING& binding : std::span(bindings, count)) {
            if (binding.dwDataType != (binding.columnId == kBookmarkColumn ? kTypeBlob : kTypeText)) {
                return DB_E_BADBINDINFO;
            }
        }
        bindings_ = CQVBindingSet::Create(count, bindings, rowLength, flags);
        return S_OK;
    });
}

HRESULT RowsetCursor::GetBindings(ULONG* count, DBCOLUMNBINDING** bindings, ULONG* rowLength) {
    return bindings_.GetBindings(count, bindings, rowLength);
}

HRESULT RowsetCursor::GetNextRows(int64_t rowsToSkip, DBFETCHROWS* fetch) {
    return Travel(place_, rowsToSkip + 1, fetch);
}

HRESULT RowsetCursor::Move(ULONG length, const void* bookmark, int64_t offset, DBFETCHROWS* fetch) {
    return Travel(PlaceOf(length, bookmark), offset, fetch);
}

HRESULT RowsetCursor::GetBookmark(const DBCOLUMNID*, ULONG maxLength, ULONG* length, void* bookmark) {
    return maxLength < static_cast<ULONG>(place_.Size()) ? E_INVALIDARG : HandOutBookmark(place_, length, bookmark);
}

HRESULT RowsetCursor::Clone(DWORD, REFIID iid, void** clone) {
    *clone = nullptr;
    return CatchAsResult([&] { return MakeCom<RowsetCursor>(table_, place_)->QueryInterface(iid, clone); });
}

HRESULT RowsetCursor::Scroll(ULONG numerator, ULONG denominator, DBFETCHROWS* fetch) {
    if (denominator == 0 || numerator > denominator) return DB_E_BADRATIO;
    return CatchAsResult(
        [&] { return Travel(kBeginning, int64_t{Rows().Count()} * numerator / denominator + 1, fetch); });
}

HRESULT RowsetCursor::GetApproximatePosition(ULONG length, const void* bookmark, ULONG* numerator, ULONG* denominator) {
    return CatchAsResult([&] {
        *numerator = Rows().IndexOf(PlaceOf(length, bookmark));
        *denominator = Rows().Count();
        return S_OK;
    });
}

HRESULT RowsetCursor::GetApproximateCount(int64_t* count, DWORD* fullyPopulated) {
    return CatchAsResult([&] {
        *count = Rows().Count();
        if (fullyPopulated) *fullyPopulated = TRUE;
        return S_OK;
    });
}

HRESULT RowsetCursor::GoTo(Bookmark place) {
    place_ = place;
    return S_OK;
}

Bookmark RowsetCursor::PlaceOf(ULONG length, const void* bookmark) const {
    const Bookmark place = QVCopyBookmark(length, bookmark);
    return place == AsBookmark(StandardBookmark::Current) ? place_ : place;
}

HRESULT RowsetCursor::Travel(Bookmark from, int64_t offset, DBFETCHROWS* fetch) {
    const ComPtr<RowsetCursor> self = this;
    if (fetch) fetch->cRowsReturned = 0;
    return CatchAsResult([&] {
        const Bookmark target = Rows().Step(from, offset);
        const HRESULT moved = GoTo(fetch ? Deliver(target, *fetch) : target);
        return moved == S_OK && fetch && fetch->cRowsReturned < fetch->cRowsRequested ? DB_S_ENDOFROWSET : moved;
    });
}

// Only the standard part of the caller's record is used, so its variable data cannot grow: rows that do not fit stay
// out.
Bookmark RowsetCursor::Deliver(const Bookmark& first, DBFETCHROWS& fetch) {
    const CQVBindingSet bindings = bindings_;
    const bool allocates = (fetch.dwFlags & kFetchCursorAllocates) != 0;
    const int requested = static_cast<int>(std::min<ULONG>(fetch.cRowsRequested, INT_MAX));
    std::vector<RowTexts> rows;
    size_t room = 0;
    for (const LocatedRow& located : Rows().RowsFrom(first, requested)) {
        RowTexts row{located.bookmark, {}};
        for (const DBCOLUMNBINDING& binding : bindings.columns) {
            const bool isData = binding.columnId != kBookmarkColumn;
            row.texts.push_back(isData ? Values().Text(located.row.Handle(), Values().IndexOf(binding.columnId)) : "");
        }
        room += RoomFor(row, bindings);
        if (!allocates && room > fetch.cbVarData) break;
        rows.push_back(std::move(row));
    }
    if (rows.empty()) return first;

    if (allocates) {
        TaskMemory<void> fixedData = AllocateTaskMemory(rows.size() * bindings.rowLength);
        fetch.pVarData = AllocateTaskMemory(room).release();
        fetch.pData = fixedData.release();
    }
    QV_FETCH_ROWS standard{fetch};
    FetchWriter writer(standard, bindings.rowLength);
    const int count = static_cast<int>(rows.size());
    for (int row = 0; row < count; ++row) Put(rows[row], row, bindings, writer);
    writer.Finish(count);
    fetch.cRowsReturned = count;
    return rows.back().bookmark;
}

}  // namespace lattix
