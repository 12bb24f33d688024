/*
 * Keeps pairs of text and number as rows of a RowStore, where both are text. Loading adopts the
 * stored rows as they are, and the constructor then makes sure that both columns exist. Indexes go
 * to the store without a check here, so callers ask Has or Count first.
 */
#include "model/value_list.h"

#include <cstdlib>
#include <utility>
#include <vector>

#include "data/row_store_cursor.h"
#include "framework/property_exchange.h"

namespace lattix {
namespace {

constexpr int kTextColumn = 0;
constexpr int kDataColumn = 1;
constexpr int kColumnCount = 2;
// Applies to reading only: of a text of 5000 characters the store keeps everything, and Text
// returns the first 4095.
constexpr size_t kMaxTextLength = 4095;

// In a stream these stand where the loader reads its two counts. Stored property bags have them under these names,
// which the loader never asks for.
void SaveAbsence(const std::string& prefix, PropertyExchange& exchange) {
    int rowCount = 0;
    int columnCount = 1;
    exchange.Long(prefix + "RowCount", rowCount, 0);
    exchange.Short(prefix + "ColCount", columnCount, 1);
}

}  // namespace

// A given store is shared, not copied. Rows saved with a single column gain the second one here,
// which SetField relies on when it writes the number.
ValueList::ValueList(std::shared_ptr<RowStore> loadedRows)
    : rows_(loadedRows ? std::move(loadedRows) : std::make_shared<RowStore>(kColumnCount)) {
    while (rows_->ColumnCount() < kColumnCount) rows_->AddColumn();
}

void ValueList::DoPropExchange(std::unique_ptr<ValueList>& list, const std::string& prefix,
                               PropertyExchange& exchange) {
    if (exchange.IsLoading()) {
        std::shared_ptr<RowStore> rows = CQVRowStoreCursor::LoadRows(prefix, exchange);
        // Replaces whatever list was there, also when nothing was loaded.
        list = rows ? std::make_unique<ValueList>(std::move(rows)) : nullptr;
    } else if (list) {
        CQVRowStoreCursor::Create(nullptr, kColumnCount, list->rows_)->SaveRows(prefix, exchange);
    } else {
        SaveAbsence(prefix, exchange);
    }
}

int ValueList::Count() const {
    return rows_->RowCount();
}

bool ValueList::Has(int index) const {
    return rows_->HasRow(index);
}

void ValueList::Insert(int index, std::string_view text) {
    // The text is split into fields here, whereas SetText puts it whole into the text column.
    rows_->Insert(index, SplitFields(text, {}, kColumnCount));
}

void ValueList::Remove(int index) {
    rows_->Remove(index);
}

void ValueList::Clear() {
    rows_->Clear();
}

std::string ValueList::Text(int index) const {
    return std::string(rows_->Text(index, kTextColumn).substr(0, kMaxTextLength));
}

void ValueList::SetText(int index, std::string_view text) {
    SetField(index, kTextColumn, text);
}

int ValueList::Data(int index) const {
    // Copied because strtoll needs a terminated string, which a view does not promise. An empty
    // field gives 0, "12ab" gives 12, and "4294967295" is cut to 32 bits and gives -1.
    const std::string digits(rows_->Text(index, kDataColumn));
    return static_cast<int>(std::strtoll(digits.c_str(), nullptr, 10));
}

void ValueList::SetData(int index, int data) {
    SetField(index, kDataColumn, std::to_string(data));
}

void ValueList::SetField(int index, int column, std::string_view text) {
    // A row is stored packed, so changing one field means rebuilding it all. Unpacking every
    // column of the store, not just two, preserves the others.
    std::vector<std::string> fields = UnpackRow(rows_->PackedRow(index), rows_->ColumnCount());
    fields[column] = text;
    rows_->Replace(index, PackRow(fields));
}

}  // namespace lattix
