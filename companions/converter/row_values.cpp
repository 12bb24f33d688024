/*
 * Moves column values between a rowset and automation variants. The constructor reads the columns
 * once and gives each one except the bookmark a field number, which indexes fields_ and columns_
 * alike. Text reads a single value, and Converted tests a new one before it is gathered for a
 * change. Write, Insert and Delete make their change and let Transmit judge it, send it to the
 * data store and undo it if it is refused.
 */
#include "converter/row_values.h"

#include <algorithm>
#include <climits>

#include "common/errors.h"
#include "framework/automation_error.h"
#include "platform/task_memory.h"

namespace lattix {
namespace {

constexpr int kUnlimitedLength = -1;

// One value in a provider's buffer.
struct Cell {
    VARIANT value{};
    DBSTATUS status = DBSTATUS_S_OK;
};

// The automation types have the same numbers in OLE DB. A decimal takes up the whole of its VARIANT.
DBBINDING CellBinding(DBORDINAL ordinal, VARTYPE type, size_t cell) {
    // Cells lie one after another, so cell 2 starts at twice the size of a Cell. Except for a
    // decimal, the value goes behind the vt of the VARIANT, which the provider leaves alone.
    const size_t start = cell * sizeof(Cell);
    return {.iOrdinal = ordinal,
            .obValue = start + (type == VT_DECIMAL ? 0 : offsetof(VARIANT, lVal)),
            .obStatus = start + offsetof(Cell, status),
            .dwPart = DBPART_VALUE | DBPART_STATUS,
            .wType = type};
}

// Picks the type in which the provider is asked for a column. Types that automation lacks are
// widened: a DBTYPE_UI2 of 65535 does not fit VT_I2 and goes to VT_I4. VT_EMPTY marks a column
// whose values are neither read nor written, and a type not listed comes as text.
VARTYPE AutomationTypeOf(DBTYPE type) {
    if (type & (DBTYPE_ARRAY | DBTYPE_VECTOR)) return VT_EMPTY;
    switch (type &= ~DBTYPE_BYREF) {
        case DBTYPE_UI1:
        case DBTYPE_I2:
        case DBTYPE_I4:
        case DBTYPE_R4:
        case DBTYPE_R8:
        case DBTYPE_CY:
        case DBTYPE_BOOL: return type;
        case DBTYPE_I1: return VT_I2;
        case DBTYPE_UI2: return VT_I4;
        case DBTYPE_UI4:
        case DBTYPE_I8:
        case DBTYPE_UI8:
        case DBTYPE_DECIMAL:
        case DBTYPE_NUMERIC:
        case DBTYPE_VARNUMERIC: return VT_DECIMAL;
        case DBTYPE_DATE:
        case DBTYPE_DBDATE:
        case DBTYPE_DBTIME:
        case DBTYPE_DBTIMESTAMP:
        case DBTYPE_FILETIME: return VT_DATE;
        case DBTYPE_BYTES:
        case DBTYPE_IUNKNOWN:
        case DBTYPE_IDISPATCH:
        case DBTYPE_HCHAPTER:
        case DBTYPE_UDT: return VT_EMPTY;
        default: return VT_BSTR;
    }
}

// A cursor measures wide text in bytes, which also leaves room for characters of two bytes. The size of a column that
// is only shown as text says nothing of that text.
CursorField FieldOf(const DBCOLUMNINFO& column, VARTYPE type, int index) {
    CursorField field{OwnColumnId(index), ToNarrow(column.pwszName), type == VT_EMPTY ? kTypeBlob : type,
                      kUnlimitedLength, (column.dwFlags & DBCOLUMNFLAGS_ISNULLABLE) != 0};
    const DBTYPE stored = column.wType & ~DBTYPE_BYREF;
    const bool wide = stored == DBTYPE_WSTR || stored == DBTYPE_BSTR;
    // The limit keeps the product below within an int. Columns of unbounded text usually report a
    // size beyond it, and stay unlimited.
    if (column.ulColumnSize > INT_MAX / sizeof(OLECHAR) || (type == VT_BSTR && !wide && stored != DBTYPE_STR)) {
        return field;
    }
    // A wide column of 50 characters gets a length of 100.
    field.maxLength = static_cast<int>(column.ulColumnSize * (wide ? sizeof(OLECHAR) : 1));
    if (wide) field.dataType = kTypeWideText;
    return field;
}

// A change of which only a part was made is a failure.
HRESULT Whole(HRESULT result) {
    // DB_S_ERRORSOCCURRED is a success code, which Check alone would let through.
    return result == DB_S_ERRORSOCCURRED ? DB_E_ERRORSOCCURRED : result;
}

}  // namespace

// Values laid out for the provider. It borrows their texts.
class RowValues::Record {
public:
    // The cells are plain copies that are not cleared, so the values must outlive the record. Each
    // binding is made before its cell is added, when the size of cells_ is still that cell's
    // index.
    Record(const RowValues& owner, const FieldValues& values) {
        std::vector<DBBINDING> bindings;
        for (const auto& [field, value] : values) {
            bindings.push_back(CellBinding(owner.columns_[field].ordinal, owner.columns_[field].type, cells_.size()));
            cells_.push_back({value, value.vt == VT_NULL ? DBSTATUS_S_ISNULL : DBSTATUS_S_OK});
        }
        accessor_.emplace(*owner.rowset_, bindings);
    }

    HACCESSOR Layout() const { return accessor_->Handle(); }
    void* Data() { return cells_.data(); }

private:
    std::vector<Cell> cells_;
    std::optional<Accessor> accessor_;
};

RowValues::RowValues(IRowset& rowset)
    : rowset_(&rowset), change_(Query<IRowsetChange>(&rowset)), update_(Query<IRowsetUpdate>(&rowset)) {
    DBORDINAL count = 0;
    DBCOLUMNINFO* described = nullptr;
    OLECHAR* names = nullptr;
    Check(Require<IColumnsInfo>(&rowset)->GetColumnInfo(&count, &described, &names));
    const TaskMemory<DBCOLUMNINFO> ownedColumns(described);
    const TaskMemory<OLECHAR> ownedNames(names);

    for (const DBCOLUMNINFO& column : std::span(described, count)) {
        // Ordinal 0 is the row's bookmark and not a field. If it is too long for a Bookmark, its
        // type stays unset.
        if (column.iOrdinal == 0) {
            if (column.ulColumnSize <= Bookmark::kMaxBytes) bookmarkType_ = column.wType & ~DBTYPE_BYREF;
            continue;
        }
        const VARTYPE type = AutomationTypeOf(column.wType);
        // A column that may or may not be writable is offered as writable, and the provider
        // decides when the value arrives.
        const bool writable = (column.dwFlags & (DBCOLUMNFLAGS_WRITE | DBCOLUMNFLAGS_WRITEUNKNOWN)) != 0;
        fields_.push_back(FieldOf(column, type, static_cast<int>(fields_.size())));
        columns_.push_back({column.iOrdinal, type, writable && type != VT_EMPTY});
    }
}

int RowValues::IndexOf(const DBCOLUMNID& id) const {
    // The number is tested first, as it indexes fields_. The whole id is then compared, since a
    // foreign one may carry a number in range.
    if (id.number >= fields_.size() || id != fields_[id.number].id) throw AutomationError(DB_E_BADCOLUMNID);
    return static_cast<int>(id.number);
}

bool RowValues::IsUpdatable() const {
    return change_ && std::ranges::any_of(columns_, &Column::writable);
}

std::string RowValues::Text(HROW row, int field) {
    const Column& column = columns_[field];
    if (column.type == VT_EMPTY) return {};
    const DBBINDING binding = CellBinding(column.ordinal, column.type, 0);
    // The accessor is made at the first reading of a field and used again for the later ones.
    const Accessor& reader = readers_.try_emplace(field, *rowset_, std::span(&binding, 1)).first->second;

    Cell cell;
    if (FAILED(rowset_->GetData(row, reader.Handle(), &cell))) return {};
    // A number or a time that has lost digits of its fraction is still worth showing.
    if (cell.status != DBSTATUS_S_OK && cell.status != DBSTATUS_S_TRUNCATED) return {};
    // The provider has filled in only the value, and a decimal has even written over this member,
    // so the type is set after the read.
    cell.value.vt = column.type;
    return ToText(Variant::Adopt(cell.value)).value_or(std::string());
}

Variant RowValues::Converted(int field, const VARIANT& value) const {
    const Column& column = columns_[field];
    if (!column.writable) throw AutomationError(DB_SEC_E_PERMISSIONDENIED);
    // An empty text cannot become a number or a date, and clears such a column to null. In a text
    // column it stays an empty text.
    const bool blank = value.vt == VT_BSTR && SysStringLen(value.bstrVal) == 0;
    if (value.vt == VT_NULL || (blank && column.type != VT_BSTR)) return Variant::Null();
    if (std::optional<Variant> converted = ChangeType(value, column.type)) return *converted;
    throw AutomationError(DB_E_CANTCONVERTVALUE, QVLoadString(MessageId::TypeConversionError));
}

void RowValues::Write(HROW row, const FieldValues& values) {
    // An edit in which no column was set succeeds without a call to the provider.
    if (values.empty()) return;
    Record record(*this, values);
    Transmit(DB_NULL_HCHAPTER, row, change_->SetData(row, record.Layout(), record.Data()));
}

HeldRow RowValues::Insert(HCHAPTER chapter, const FieldValues& values) {
    Record record(*this, values);
    HROW handle = DB_NULL_HROW;
    const HRESULT result = change_->InsertRow(chapter, record.Layout(), record.Data(), &handle);
    Check(result);
    // Held from here on, so the handle is given back even if Transmit throws.
    HeldRow row(*rowset_, handle);
    // Half a row would be there twice after the next attempt.
    if (result == DB_S_ERRORSOCCURRED && !update_) change_->DeleteRows(chapter, 1, &handle, nullptr);
    Transmit(chapter, handle, result);
    return row;
}

void RowValues::Delete(HCHAPTER chapter, HROW row) {
    Transmit(chapter, row, change_->DeleteRows(chapter, 1, &row, nullptr));
}

// What the data store has refused does not stay behind in the rowset.
void RowValues::Transmit(HCHAPTER chapter, HROW row, HRESULT change) {
    // Stands outside the try, because a change that failed outright has left nothing to undo.
    Check(change);
    try {
        Check(Whole(change));
        // With IRowsetUpdate a change may wait in the rowset until it is sent, so it is sent at
        // once and a refusal by the data store shows up here.
        if (update_) Check(Whole(update_->Update(chapter, 1, &row, nullptr, nullptr, nullptr)));
    } catch (const AutomationError&) {
        // The result of the undoing is ignored, so that the caller gets the error that caused it.
        if (update_) update_->Undo(chapter, 1, &row, nullptr, nullptr, nullptr);
        throw;
    }
}

}  // namespace lattix
