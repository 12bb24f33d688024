/*
 * Lets one test run against several sources of rows. RowSourceTest::Add builds the control and its
 * table for the current parameter and must come before the other methods, which work on that pair.
 * In AddItem mode the rows live in the control, and in the other modes in the table. An unbound
 * control reaches the table through the event handlers of ServeUnbound, and a cursor through Bind.
 */
#include "support/row_sources.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>

#include "resources/enumerations.h"

namespace lattix::test {
namespace {

std::string Item(const Texts& texts) {
    std::string item;
    // Compares addresses, not texts, to find the first element, so an empty first text still gets
    // its tab after it: "", "b" becomes a tab and b.
    for (const std::string& text : texts) item += (&text == texts.data() ? "" : "\t") + text;
    return item;
}

// 0, which no row has, for a bookmark that is none of the table's.
int IdIn(const Value& bookmark) {
    return ToInt(bookmark.Raw()).value_or(0);
}

// The number in a field name such as "Column 2", which stays with the column wherever it moves.
std::optional<int> FieldOf(const Value& column) {
    const std::string field = column.Get("DataField").Text();
    constexpr std::string_view kPrefix = "Column ";
    if (!field.starts_with(kPrefix)) return std::nullopt;
    // "Column 12" gives 12. A name with the prefix but no number after it makes stoi throw.
    return std::stoi(field.substr(kPrefix.size()));
}

// The buffer has values only for the columns that were changed.
Texts Written(Texts texts, const Value& buffer) {
    // Starts from the texts passed in, so unchanged columns keep what they had; for a new row,
    // which starts from nothing, they are empty.
    texts.resize(buffer.Get("ColumnCount").Int());
    for (int column = 0; column < std::ssize(texts); ++column) {
        const Value value = buffer.Get("Value", 0, column);
        if (value.Type() != VT_NULL && value.Type() != VT_EMPTY) texts[column] = value.Text();
    }
    return texts;
}

}  // namespace

// GoogleTest calls this to print the parameter. The names are indexed by the enumerator's value,
// so they must stay in the order of RowSource.
void PrintTo(RowSource source, std::ostream* stream) {
    constexpr const char* kNames[] = {"AddItem", "Unbound", "CursorInOrder", "CursorByBookmark"};
    *stream << kNames[static_cast<int>(source)];
}

// Fills the buffer with the rows after or before the start location, which is itself left out.
// Started at index 14 of 20 rows and asked for 10, it gives indexes 15 to 19 and sets RowCount to
// 5.
void SupplyUnboundRows(const TableData& table, const FiredEvent& event) {
    const Value buffer = event["RowBuf"];
    const Value start = event["StartLocation"];
    const int step = event["ReadPriorRows"].Bool() ? -1 : 1;
    const int total = static_cast<int>(table.rows.size());
    // A Null start means from the very end of the table: the first row going forwards, the last
    // going back. An empty table gives an index outside the loop's range either way, and so no
    // rows.
    int index = step > 0 ? 0 : total - 1;
    // Going forwards, Has adds 1 to step past a row that is still there; for one that is gone,
    // reading begins at the index that IndexOf gives.
    if (start.Type() != VT_NULL)
        index = step > 0 ? table.IndexOf(IdIn(start)) + table.Has(IdIn(start)) : table.IndexOf(IdIn(start)) - 1;

    const int wanted = buffer.Get("RowCount").Int();
    const int columns = buffer.Get("ColumnCount").Int();
    int row = 0;
    for (; row < wanted && index >= 0 && index < total; ++row, index += step) {
        const Texts& texts = table.rows[index].texts;
        for (int column = 0; column < std::min<int>(columns, texts.size()); ++column) {
            buffer.Put("Value", row, column, texts[column]);
        }
        // The bookmark is the row's id and not its index, so it still names the same row after
        // others are deleted.
        buffer.Put("Bookmark", row, table.rows[index].id);
    }
    // Tells the control how many rows were really filled.
    buffer.Put("RowCount", row);
}

TextRows NumberedRows(int rows, int columns) {
    TextRows numbered(rows);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            numbered[row].push_back("r" + std::to_string(row) + "c" + std::to_string(column));
        }
    }
    return numbered;
}

// The handlers keep a reference to the table, so it must outlive every event the control can fire.
void ServeUnbound(HostedControl& control, TableData& table) {
    control.On("UnboundReadData", [&table](const FiredEvent& event) { SupplyUnboundRows(table, event); });
    // A control without this property only reads, and needs no handlers for changes.
    if (!control.IdOf("AllowAddNew")) return;

    control.On("UnboundAddData", [&table](const FiredEvent& event) {
        // The id of the appended row goes back to the control as the bookmark of its new row.
        event.Set("NewRowBookmark", table.Append(Written({}, event["RowBuf"])));
    });
    control.On("UnboundWriteData", [&table](const FiredEvent& event) {
        const int id = IdIn(event["WriteLocation"]);
        // A row that the table no longer has is reported as zero rows written, and nothing is
        // stored.
        if (!table.Has(id)) return event["RowBuf"].Put("RowCount", 0);
        Texts& texts = table.rows[table.IndexOf(id)].texts;
        texts = Written(texts, event["RowBuf"]);
    });
    control.On("UnboundDeleteRow", [&table](const FiredEvent& event) {
        std::erase_if(table.rows, [&](const TableData::Row& row) { return event["Bookmark"] == row.id; });
    });
}

// `columns` counts only when `rows` is empty; otherwise the first row sets the width.
HostedControl& RowSourceTest::Add(ControlType type, const TextRows& rows, const Properties& properties, int columns) {
    if (!rows.empty()) columns = static_cast<int>(rows.front().size());
    const bool byBookmark = GetParam() == RowSource::CursorByBookmark;
    table_.emplace(rows, columns, TableOptions{.byBookmark = byBookmark, .dispatch = !byBookmark});

    // The cursor sources also start in AddItem mode, and get their rows from Bind further down.
    const DataMode mode = GetParam() == RowSource::Unbound ? DataMode::Unbound : DataMode::AddItem;
    control_ = &form.Create(type);
    HostedControl& control = *control_;
    control.Host().Load(Design(type, [&](HostedControl& designed) {
        designed.Put("DataMode", mode);
        if (!IsOutsideCursor()) designed.Put("Cols", columns);
        for (const auto& [name, value] : properties) designed.Put(name, value);
    }));
    // The handlers must be in place before the control is connected and shown, or its first
    // requests for rows would go unanswered.
    if (mode == DataMode::Unbound) ServeUnbound(control, table_->Data());
    control.Connect();
    control.Show();

    if (IsOutsideCursor()) {
        table_->Bind(control);
    } else if (mode == DataMode::AddItem) {
        for (const Texts& row : rows) control.Call("AddItem", Item(row));
    }
    user::Pump();
    control.Events().Clear();
    return control;
}

TextRows RowSourceTest::SourceRows() const {
    if (GetParam() != RowSource::AddItem) return table_->Rows();
    const Value columns = control_->Get("Columns");
    TextRows rows;
    // The number of rows collected so far is the index of the next one, and the loop ends at the
    // first index for which the control returns an Empty bookmark.
    for (Value bookmark;
         (bookmark = control_->Call("AddItemBookmark", static_cast<int>(rows.size()))).Type() != VT_EMPTY;) {
        Texts& texts = rows.emplace_back(columns.Get("Count").Int());
        for (int index = 0; index < std::ssize(texts); ++index) {
            const Value column = columns.Item(index);
            // Texts are put back in source order: a column bound to "Column 2" fills position 2
            // even when it was moved to the front. A column without such a field uses its present
            // index.
            texts.at(FieldOf(column).value_or(index)) = column.Call("CellText", bookmark).Text();
        }
    }
    return rows;
}

void RowSourceTest::AppendRow(const Texts& texts) {
    if (GetParam() == RowSource::AddItem) {
        control_->Call("AddItem", Item(texts));
    } else {
        table_->Append(texts);
        // An unbound control is told to read again, since the table was changed without it; for a
        // cursor there is no such call.
        if (!IsOutsideCursor()) control_->Call("ReBind");
    }
    user::Pump();
}

// `row` is the index in the source and not a slot on the screen.
void RowSourceTest::DeleteRow(int row) {
    if (GetParam() == RowSource::AddItem) {
        control_->Call("RemoveItem", row);
    } else {
        table_->Delete(row);
        if (!IsOutsideCursor()) control_->Call("ReBind");
    }
    user::Pump();
}

}  // namespace lattix::test
