// A table of the test container's own, offered to a control as the container's cursor. Unlike the control's own cursors
// it fetches in `Move`, scrolls by fraction, announces through a connection point, and can refuse or fail.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/cursor_calls.h"
#include "support/form.h"

namespace lattix::test {

using TextRows = std::vector<Texts>;

struct TableOptions {
    // Its columns cursor then shows the trait by which the control chooses to fetch by bookmark.
    bool byBookmark = false;
    bool updatable = true;
    bool scrollable = true;
    bool dispatch = true;         // the cursor answers IDispatch
    int positionError = 0;        // the rows by which an approximate position is off
    bool standsOnNewRow = false;  // a row that the cursor adds becomes its current row
};

CursorField TableField(int number, const std::string& name, DWORD type, int maxLength);

// What all cursors over a table share. Ids grow with each row and are its bookmarks, of four bytes.
struct TableData {
    struct Row {
        int id = 0;
        // A row appended before a field was added is shorter, and empty in that field.
        Texts texts;

        std::string TextOf(size_t field) const { return field < texts.size() ? texts[field] : std::string(); }
    };

    // Where the row is or, once deleted, would be.
    int IndexOf(int id) const;
    bool Has(int id) const;
    int Append(Texts texts);

    TableOptions options;
    std::vector<CursorField> fields;
    std::vector<Row> rows;
    int lastId = 0;
    Texts defaults;  // of a row that is being added

    // A call of that name, such as "Move" or "Update", answers this and does nothing. The calls of clones are named
    // "Clone.Move" and so on, and those of the columns cursor "Columns.GetNextRows".
    std::map<std::string, HRESULT> failures;
    std::string errorDescription;  // what such a failure leaves in the thread's error object, unless empty
    VARTYPE lastWrittenType = VT_EMPTY;
    // Runs before each call.
    std::function<void(const std::string& name)> onCall;
    std::map<std::string, int> calls;
    int rowsFetched = 0;
    int connections = 0;
};

class TableCursor;

// Its own operations are those of another control on the form: they are announced, and answer false when refused.
class DataTable {
public:
    // The fields are texts of up to 255 characters, named "Column 0" and so on.
    DataTable(const TextRows& rows, int columns, const TableOptions& options = {});
    DataTable(const DataTable&) = delete;
    ~DataTable();

    TableData& Data() const { return *data_; }
    ComPtr<ICursor> Cursor() const;
    TextRows Rows() const;
    // -1 before the first row.
    int CurrentRow() const;

    // Has the site hand out the cursor to a control that asks.
    void OfferTo(Site& site) const;
    // For a control that has its window already: takes it through another mode, so that it asks again. The columns are
    // then the table's.
    void Bind(HostedControl& control) const;

    bool MoveTo(int row, NotifyReason reason = NotifyReason::Move) const;
    bool Change(int row, int column, const std::string& text) const;
    bool Append(const Texts& texts) const;
    // Moves there first.
    bool Delete(int row) const;
    // As another client of the data would, with the cursor left where it stands.
    bool DeleteElsewhere(int row) const;
    // Announces that the fields and the rows are other ones now.
    void Requery() const;

private:
    std::shared_ptr<TableData> data_;
    ComPtr<TableCursor> cursor_;
};

}  // namespace lattix::test
