#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "data/cursor_calls.h"
#include "data/row_reader.h"

namespace lattix::test {

using Lines = std::vector<std::string>;

// Notes each completed change as "events/reason", with the bookmark that came with it.
class RecordingSink final : public ComObject<INotifyDBEvents> {
public:
    HRESULT STDMETHODCALLTYPE OKToDo(DWORD, ULONG, DBNOTIFYREASON*) override {
        Phase("OKToDo");
        return answer;
    }
    HRESULT STDMETHODCALLTYPE Cancelled(DWORD, ULONG, DBNOTIFYREASON*) override { return Phase("Cancelled"); }
    HRESULT STDMETHODCALLTYPE SyncBefore(DWORD, ULONG, DBNOTIFYREASON*) override { return Phase("SyncBefore"); }
    HRESULT STDMETHODCALLTYPE AboutToDo(DWORD, ULONG, DBNOTIFYREASON*) override { return Phase("AboutToDo"); }
    HRESULT STDMETHODCALLTYPE FailedToDo(DWORD, ULONG, DBNOTIFYREASON*) override { return Phase("FailedToDo"); }
    HRESULT STDMETHODCALLTYPE SyncAfter(DWORD, ULONG, DBNOTIFYREASON*) override { return Phase("SyncAfter"); }
    HRESULT STDMETHODCALLTYPE DidEvent(DWORD events, ULONG, DBNOTIFYREASON* reasons) override {
        std::string change = std::to_string(events) + "/" + std::to_string(static_cast<int>(reasons->reason));
        if (reasons->arg1.vt != VT_EMPTY) change += " " + std::string(QVBookmarkFromVariant(reasons->arg1).Text());
        changes.push_back(change);
        return Phase("DidEvent");
    }

    Lines TakeChanges() { return std::exchange(changes, {}); }

    HRESULT answer = S_OK;
    std::function<void()> inEveryPhase;
    Lines phases;
    Lines changes;

private:
    HRESULT Phase(const char* name) {
        phases.push_back(name);
        if (inEveryPhase) inEveryPhase();
        return S_OK;
    }
};

inline RowReader BindColumns(ICursor& cursor, int columns, int maxLength = 40) {
    RowReader reader;
    reader.BindBookmark();
    for (int column = 0; column < columns; ++column) reader.BindText(OwnColumnId(column), maxLength);
    reader.ApplyTo(cursor);
    return reader;
}

// Each row as "bookmark:text|text".
inline Lines Describe(const FetchedRows& rows, int columns) {
    Lines lines;
    for (int row = 0; row < rows.Count(); ++row) {
        std::string line(rows.BookmarkAt(row).Text());
        for (int column = 0; column < columns; ++column) (line += column ? '|' : ':') += rows.Text(row, column + 1);
        lines.push_back(line);
    }
    return lines;
}

inline std::string CurrentRow(ICursorMove& cursor) {
    return std::string(CurrentBookmark(cursor).value().Text());
}

inline HRESULT FindText(ICursor& cursor, StandardBookmark from, int column, std::string_view text, SeekFlag match) {
    return RowReader().Find(*Query<ICursorFind>(&cursor), from, OwnColumnId(column), text, match).Result();
}

}  // namespace lattix::test
