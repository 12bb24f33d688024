/*
 * Keeps a small table in memory and serves it to consumers through accessor bindings, with test
 * expectations that fail when row references are miscounted. A vector of ids holds the order of
 * the rows; their contents are computed from the id until a change stores a record. Handles leave
 * through HandOut with one reference each, GetData reads them, and ReleaseRows takes the
 * references back. Edits, inserts, deletes and requeries run through Announce, which asks the
 * listeners first and alters the list of rows only if they agree. The data source pairs the rowset
 * with an optional row position.
 */
#include "companions/win32/ole_db_table.h"

#include <gtest/gtest.h>
#include <msdadc.h>

#include <algorithm>
#include <numeric>

#include "common/errors.h"
#include "platform/task_memory.h"

namespace lattix::test {
namespace {

constexpr CLSID kConversionClass = {0xC8B522D1, 0x5CF3, 0x11CE, {0xAD, 0xE5, 0x00, 0xAA, 0x00, 0x44, 0x77, 0x3D}};
constexpr CLSID kRowPositionClass = {0x2048EEE6, 0x7FA2, 0x11D0, {0x9E, 0x6A, 0x00, 0xA0, 0xC9, 0x13, 0x8C, 0x29}};
constexpr IID kIidDataConvert = OleDbGuid(0x0C733A8D);
// January 1, 1998 as an automation date, which counts days, so adding n gives the date n days
// later.
constexpr double kNewYear1998 = 35796;

// `type` is what GetColumnInfo reports to consumers, while `stored` is the variant type that
// Merged converts an incoming value to. The index in kColumns is the column's ordinal; a Record
// has no bookmark, so its fields sit one lower.
struct Column {
    const OLECHAR* name;
    DBTYPE type;
    DBLENGTH size;
    VARTYPE stored;
};

// The first is the bookmark.
constexpr Column kColumns[] = {{nullptr, DBTYPE_I4, 4, VT_I4},
                               {L"Name", DBTYPE_WSTR, 20, VT_BSTR},
                               {L"Count", DBTYPE_I4, 4, VT_I4},
                               {L"Shipped", DBTYPE_DBTIMESTAMP, 16, VT_DATE},
                               {L"Paid", DBTYPE_BOOL, 2, VT_BOOL},
                               {L"Price", DBTYPE_CY, 8, VT_CY},
                               {L"Note", DBTYPE_STR, ~DBLENGTH{0}, VT_BSTR}};

// Binding offsets count bytes, so the pointer moves as `char*` before it becomes a T.
template <class T>
T& At(void* data, DBBYTEOFFSET offset) {
    return *reinterpret_cast<T*>(static_cast<char*>(data) + offset);
}

// The downcast holds only because the constructor asks for conversion_ by the interface id of
// IDataConvert. `room` is the size of the target buffer and matters for types of variable length,
// such as strings.
HRESULT Convert(IUnknown& conversion, DBTYPE fromType, void* from, DBTYPE toType, void* to, DBLENGTH room) {
    DBLENGTH length = 0;
    DBSTATUS status = DBSTATUS_S_OK;
    return static_cast<IDataConvert&>(conversion)
        .DataConvert(fromType, toType, 0, &length, from, to, room, DBSTATUS_S_OK, &status, 0, 0, 0);
}

void Require(HRESULT result) {
    EXPECT_EQ(result, S_OK);
}

// Holds one reference on its current row and gives another to each caller of GetRowPosition.
// Initialize must come first, since the other methods use rowset_. A move takes two calls:
// ClearRowPosition, which listeners can refuse, then SetRowPosition.
class StrictPosition final : public ComObject<IRowPosition, IConnectionPointContainer> {
public:
    HRESULT STDMETHODCALLTYPE Initialize(IUnknown* rowset) override {
        return rowset->QueryInterface(IID_IRowset, rowset_.PutVoid());
    }
    HRESULT STDMETHODCALLTYPE GetRowset(REFIID iid, IUnknown** rowset) override {
        return rowset_->QueryInterface(iid, reinterpret_cast<void**>(rowset));
    }

    HRESULT STDMETHODCALLTYPE GetRowPosition(HCHAPTER* chapter, HROW* row, DBPOSITIONFLAGS* flags) override {
        *chapter = DB_NULL_HCHAPTER;
        *row = row_;
        *flags = flags_;
        // The caller owns this reference and has to release it. With no current row the handle is
        // DB_NULL_HROW, which the table's AddRefRows skips.
        return rowset_->AddRefRows(1, row, nullptr, nullptr);
    }

    HRESULT STDMETHODCALLTYPE ClearRowPosition() override {
        // Listeners are asked while the old row is still current and held, so a refusal leaves the
        // position as it was.
        if (!Tell(DBREASON_ROWPOSITION_CLEARED, DBEVENTPHASE_OKTODO)) return DB_E_CANCELED;
        rowset_->ReleaseRows(1, &row_, nullptr, nullptr, nullptr);
        row_ = DB_NULL_HROW;
        flags_ = DBPOSITION_NOROW;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE SetRowPosition(HCHAPTER, HROW row, DBPOSITIONFLAGS flags) override {
        // Setting a row over another one would lose the reference on the old row, so the position
        // must have been cleared before.
        EXPECT_EQ(std::exchange(flags_, flags), DBPOSITIONFLAGS{DBPOSITION_NOROW});
        // The reference is taken before listeners hear of the row, so they can fetch it from the
        // position at once.
        rowset_->AddRefRows(1, &(row_ = row), nullptr, nullptr);
        Tell(DBREASON_ROWPOSITION_CHANGED, DBEVENTPHASE_DIDEVENT);
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID iid, IConnectionPoint** point) override {
        return point_.Find(iid, point);
    }

private:
    // Returns the answer of the last sink asked, or true when there is none. The third argument
    // tells the sink that it cannot deny the phase, which holds for all but DBEVENTPHASE_OKTODO.
    bool Tell(DBREASON reason, DBEVENTPHASE phase) {
        bool agreed = true;
        point_.ForEachSink<IRowPositionChange>([&](IRowPositionChange& sink) {
            return agreed = sink.OnRowPositionChange(reason, phase, phase != DBEVENTPHASE_OKTODO) == S_OK;
        });
        return agreed;
    }

    ComPtr<IRowset> rowset_;
    HROW row_ = DB_NULL_HROW;
    DBPOSITIONFLAGS flags_ = DBPOSITION_NOROW;
    SinkList point_{*static_cast<IRowPosition*>(this), IID_IRowPositionChange};
};

// Ignores the name of the data member, so each one leads to the same rowset and the same position.
// With PositionKind::None, position_ stays null and a request for IRowPosition goes to the rowset
// like any other.
class Source final : public ComObject<IDataSource> {
public:
    Source(IRowset& rowset, PositionKind kind) : rowset_(&rowset) {
        if (kind == PositionKind::Strict) position_ = MakeCom<StrictPosition>();
        if (kind == PositionKind::System)
            Require(CreateComObject(kRowPositionClass, IID_IRowPosition, position_.PutVoid()));
        if (position_) Require(position_->Initialize(&rowset));
    }

    // Wine's position would take its row with it.
    ~Source() override {
        // Gives back the position's reference on its row, which would otherwise still count in the
        // table's HeldRows.
        if (position_) position_->ClearRowPosition();
    }

    HRESULT STDMETHODCALLTYPE getDataMember(BSTR, REFIID iid, IUnknown** object) override {
        IUnknown* member =
            iid == IID_IRowPosition && position_ ? position_.Get() : static_cast<IUnknown*>(rowset_.Get());
        return member->QueryInterface(iid, reinterpret_cast<void**>(object));
    }
    HRESULT STDMETHODCALLTYPE getDataMemberName(LONG, BSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE getDataMemberCount(LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE addDataSourceListener(IDataSourceListener*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE removeDataSourceListener(IDataSourceListener*) override { return S_OK; }

private:
    ComPtr<IRowset> rowset_;
    ComPtr<IRowPosition> position_;
};

}  // namespace

OleDbTable::OleDbTable(int rows, const RowsetOptions& options) : options_(options) {
    EXPECT_EQ(CreateComObject(kConversionClass, kIidDataConvert, conversion_.PutVoid()), S_OK);
    Requery(rows);
}

ComPtr<IDataSource> OleDbTable::MakeSource() {
    return MakeCom<Source>(*this, options_.position);
}

// Decides by the options which interfaces a consumer can see. IRowsetScroll derives from
// IRowsetLocate and that from IRowset, and IRowsetUpdate derives from IRowsetChange, so a base is
// served by the pointer to its derived interface. A table of kind Locate thus answers for
// IRowsetLocate but not for IRowsetScroll, and one that is not deferred offers IRowsetChange
// without IRowsetUpdate.
IUnknown* OleDbTable::FindInterface(REFIID iid) {
    if (iid == IID_IRowset || (iid == IID_IRowsetLocate && options_.kind != RowsetKind::Sequential)) {
        return ComObject::FindInterface(IID_IRowsetScroll);
    }
    if (iid == IID_IRowsetChange && options_.updatable) return ComObject::FindInterface(IID_IRowsetUpdate);
    if (iid == IID_IRowsetScroll && options_.kind != RowsetKind::Scroll) return nullptr;
    return iid == IID_IRowsetUpdate && !options_.deferred ? nullptr : ComObject::FindInterface(iid);
}

HRESULT OleDbTable::FindConnectionPoint(REFIID iid, IConnectionPoint** point) {
    return point_.Find(iid, point);
}

// A stored record wins; otherwise the values follow from the handle. Handle 3 gives n = 2: "Item
// 2", 2, January 3, 1998, true, 2.5 and null. The order must match the enum Field.
OleDbTable::Record OleDbTable::RecordOf(HROW row) const {
    if (changed_.contains(row)) return changed_.at(row);
    const int n = static_cast<int>(row) - 1;
    return {"Item " + std::to_string(n),
            n,
            *ChangeType(Variant(kNewYear1998 + n), VT_DATE),
            n % 2 == 0,
            *ChangeType(Variant(n + 0.5), VT_CY),
            Variant::Null()};
}

// Inserts and deletes move rows, so the index has to be searched for and cannot be derived from
// the id.
std::optional<int> OleDbTable::IndexOf(HROW row) const {
    const auto found = std::ranges::find(ids_, static_cast<int>(row));
    return found == ids_.end() ? std::nullopt : std::optional(static_cast<int>(found - ids_.begin()));
}

std::optional<int> OleDbTable::IndexOf(DBBKMARK length, const BYTE* bookmark) const {
    // A bookmark of one byte is a standard one: DBBMK_FIRST means the first row, and others count
    // as the last. In an empty table the last is -1, for which HandOut fetches nothing.
    if (length == 1) return *bookmark == DBBMK_FIRST ? 0 : RowCount() - 1;
    int id = 0;
    // The bytes may be unaligned, hence the copy. A bookmark of another length leaves id at 0,
    // which no row has because ids start at 1, so the search finds nothing.
    if (length == sizeof id) std::memcpy(&id, bookmark, sizeof id);
    return IndexOf(id);
}

// Hands out up to `count` handles from index `first`, and fewer at the end of the table. With 10
// rows, first = 8 and count = 5, it fetches 2 and returns DB_S_ENDOFROWSET. A start before the
// first row or past the last fetches none.
HRESULT OleDbTable::HandOut(int64_t first, DBROWCOUNT count, DBCOUNTITEM* fetched, HROW** rows) {
    *fetched = first < 0 ? 0 : static_cast<DBCOUNTITEM>(std::clamp<int64_t>(RowCount() - first, 0, count));
    // A caller may bring its own array; only a null pointer makes the table allocate one, which
    // the caller then has to free. When nothing is fetched the pointer stays as it was.
    if (*fetched != 0 && !*rows) *rows = static_cast<HROW*>(AllocateTaskMemory(*fetched * sizeof(HROW)).release());
    for (DBCOUNTITEM index = 0; index < *fetched; ++index) ++references_[(*rows)[index] = ids_[first + index]];
    rowsRead += static_cast<int>(*fetched);
    return *fetched == static_cast<DBCOUNTITEM>(count) ? S_OK : DB_S_ENDOFROWSET;
}

HRESULT OleDbTable::GetNextRows(HCHAPTER, DBROWOFFSET offset, DBROWCOUNT count, DBCOUNTITEM* fetched, HROW** rows) {
    if (offset < 0) return DB_E_CANTSCROLLBACKWARDS;
    // The skip moves nextRow_ for good, and the rows fetched move it further: from 4, an offset of
    // 2 and three rows fetched leave it at 9.
    const HRESULT result = HandOut(nextRow_ += offset, count, fetched, rows);
    nextRow_ += *fetched;
    return result;
}

HRESULT OleDbTable::RestartPosition(HCHAPTER) {
    nextRow_ = 0;
    return S_OK;
}

HRESULT OleDbTable::GetRowsAt(HWATCHREGION, HCHAPTER, DBBKMARK length, const BYTE* bookmark, DBROWOFFSET offset,
                              DBROWCOUNT count, DBCOUNTITEM* fetched, HROW** rows) {
    const std::optional<int> start = IndexOf(length, bookmark);
    // The offset may be negative, and nextRow_ plays no part, so these reads do not disturb
    // GetNextRows.
    return start ? HandOut(int64_t{*start} + offset, count, fetched, rows) : DB_E_BADBOOKMARK;
}

HRESULT OleDbTable::GetApproximatePosition(HCHAPTER, DBBKMARK length, const BYTE* bookmark, DBCOUNTITEM* position,
                                           DBCOUNTITEM* count) {
    if (count) *count = RowCount();
    // Without a bookmark the caller wants only the count, and `position` is left alone.
    if (length == 0) return S_OK;
    const std::optional<int> index = IndexOf(length, bookmark);
    // Positions count from 1, so the row at index 0 is reported as 1.
    if (index) *position = *index + 1;
    return index ? S_OK : DB_E_BADBOOKMARK;
}

// A handle can gain a reference only while someone already holds one; otherwise the expectation
// fails. Null handles are skipped because a position without a row passes one.
HRESULT OleDbTable::AddRefRows(DBCOUNTITEM count, const HROW* rows, DBREFCOUNT* counts, DBROWSTATUS*) {
    for (DBCOUNTITEM index = 0; index < count; ++index) {
        if (rows[index] == DB_NULL_HROW) continue;
        EXPECT_TRUE(references_.contains(rows[index]));
        ++references_[rows[index]];
        if (counts) counts[index] = references_[rows[index]];
    }
    return S_OK;
}

HRESULT OleDbTable::ReleaseRows(DBCOUNTITEM count, const HROW* rows, DBROWOPTIONS*, DBREFCOUNT*, DBROWSTATUS*) {
    for (const HROW row : std::span(rows, count)) {
        const auto held = references_.find(row);
        EXPECT_TRUE(held != references_.end() || row == DB_NULL_HROW) << "row " << row << " is released too often";
        // The entry goes with the last reference, so presence in references_ means that a row is
        // held, which HeldRows and IsHeld rely on.
        if (held != references_.end() && --held->second == 0) references_.erase(held);
    }
    return S_OK;
}

HRESULT OleDbTable::CreateAccessor(DBACCESSORFLAGS, DBCOUNTITEM count, const DBBINDING* bindings, DBLENGTH,
                                   HACCESSOR* accessor, DBBINDSTATUS*) {
    // The bindings are copied, so the caller's array need not outlive the call. Handles count up
    // from 1 and are not used again after a release.
    accessors_[*accessor = ++lastAccessor_].assign(bindings, bindings + count);
    return S_OK;
}

HRESULT OleDbTable::ReleaseAccessor(HACCESSOR accessor, DBREFCOUNT*) {
    return accessors_.erase(accessor) != 0 ? S_OK : DB_E_BADACCESSORHANDLE;
}

HRESULT OleDbTable::GetColumnInfo(DBORDINAL* count, DBCOLUMNINFO** columns, OLECHAR** names) {
    *count = 0;
    *columns = static_cast<DBCOLUMNINFO*>(AllocateTaskMemory(std::size(kColumns) * sizeof(DBCOLUMNINFO)).release());
    *names = nullptr;
    // A sequential rowset has no bookmark column, so its list starts at ordinal 1 and has 6
    // entries instead of 7. The names point to string literals, which is why `names` stays null:
    // there is no buffer to free.
    for (DBORDINAL ordinal = options_.kind == RowsetKind::Sequential ? 1 : 0; ordinal < std::size(kColumns);
         ++ordinal) {
        const Column& column = kColumns[ordinal];
        const DBCOLUMNFLAGS flags =
            ordinal == 0 ? DBCOLUMNFLAGS_ISBOOKMARK : DBCOLUMNFLAGS_WRITE | DBCOLUMNFLAGS_ISNULLABLE;
        (*columns)[(*count)++] = {const_cast<OLECHAR*>(column.name), nullptr, ordinal, flags, column.size, column.type};
    }
    return S_OK;
}

// A deleted row can still be held, so the two checks are separate: the reference must exist, and
// the row must still be in the table. The accessor must be one that CreateAccessor gave out and
// that is not yet released, or `at` throws.
HRESULT OleDbTable::GetData(HROW row, HACCESSOR accessor, void* data) {
    EXPECT_TRUE(references_.contains(row));
    if (!IndexOf(row)) return DB_E_DELETEDROW;
    if (unreadable.contains(row)) return E_FAIL;
    for (const DBBINDING& binding : accessors_.at(accessor)) {
        Variant value = binding.iOrdinal == 0 ? Variant(static_cast<int>(row)) : RecordOf(row)[binding.iOrdinal - 1];
        // The status is written for every binding, even for null, where the value part of the
        // buffer stays untouched.
        At<DBSTATUS>(data, binding.obStatus) = value.vt == VT_NULL ? DBSTATUS_S_ISNULL : DBSTATUS_S_OK;
        if (binding.dwPart & DBPART_LENGTH) At<DBLENGTH>(data, binding.obLength) = kColumns[binding.iOrdinal].size;
        if (value.vt == VT_NULL) continue;
        // For the types used here VARTYPE and DBTYPE have the same numbers, so the variant's tag
        // serves as the source type. The members of its union share one address, so `&value.lVal`
        // points to the data whatever the type.
        EXPECT_EQ(Convert(*conversion_, value.vt, &value.lVal, binding.wType, &At<char>(data, binding.obValue),
                          binding.cbMaxLen),
                  S_OK)
            << value.vt;
    }
    return S_OK;
}

// Overwrites only the columns that the accessor binds; the rest of `record` passes through. The
// accessor must not bind the bookmark, since ordinal 0 has no field in a record.
OleDbTable::Record OleDbTable::Merged(Record record, HACCESSOR accessor, void* data) const {
    for (const DBBINDING& binding : accessors_.at(accessor)) {
        Variant& value = record[binding.iOrdinal - 1] = Variant::Null();
        if (At<DBSTATUS>(data, binding.obStatus) == DBSTATUS_S_ISNULL) continue;
        const VARTYPE type = kColumns[binding.iOrdinal].stored;
        EXPECT_EQ(Convert(*conversion_, binding.wType, &At<char>(data, binding.obValue), type, &value.lVal, 0), S_OK);
        // The conversion fills only the data, so the tag is set afterwards; until then the variant
        // is null and its contents do not count.
        value.vt = type;
    }
    return record;
}

HRESULT OleDbTable::Refuse() const {
    LeaveErrorInfo(IID_IRowsetChange, refusal);
    return DB_E_INTEGRITYVIOLATION;
}

HRESULT OleDbTable::SetData(HROW row, HACCESSOR accessor, void* data) {
    // A deferred table accepts the edit and refuses only later, in Update.
    if (!options_.deferred && !refusal.empty()) return Refuse();
    // Keeps the record from before the first pending edit, as `try_emplace` leaves an existing
    // entry alone. If Count goes from 3 to 7 and then to 9, Undo brings back 3.
    originals_.try_emplace(row, RecordOf(row));
    return Store(row, Merged(RecordOf(row), accessor, data));
}

HRESULT OleDbTable::InsertRow(HCHAPTER, HACCESSOR accessor, void* data, HROW* row) {
    if (!refusal.empty()) return Refuse();
    // Add takes and drops a reference of its own while it announces the row, so the caller's is
    // counted after it returns. Columns that the accessor does not bind stay null.
    ++references_[*row =
                      Add(insertAt.value_or(RowCount()), Merged(Record(kFieldCount, Variant::Null()), accessor, data))];
    return S_OK;
}

// Looks only at the first handle. The row leaves ids_ but its references stay, so holders can and
// must still release it, while GetData reports it as deleted.
HRESULT OleDbTable::DeleteRows(HCHAPTER, DBCOUNTITEM, const HROW* rows, DBROWSTATUS*) {
    if (!refusal.empty()) return Refuse();
    return Announce(DBREASON_ROW_DELETE, *rows, [&] { std::erase(ids_, static_cast<int>(*rows)); });
}

// The edited values are already in changed_, so accepting them means forgetting the original. A
// refusal or a veto keeps it, and Undo still works.
HRESULT OleDbTable::Update(HCHAPTER, DBCOUNTITEM, const HROW* rows, DBCOUNTITEM*, HROW**, DBROWSTATUS**) {
    if (!refusal.empty()) return Refuse();
    return Announce(DBREASON_ROW_UPDATE, *rows, [&] { originals_.erase(*rows); });
}

HRESULT OleDbTable::Undo(HCHAPTER, DBCOUNTITEM, const HROW* rows, DBCOUNTITEM*, HROW**, DBROWSTATUS**) {
    // The row must have an original, that is, a pending edit from SetData. Extraction happens
    // inside the change, so a veto leaves the original in place.
    return Announce(DBREASON_ROW_UNDOCHANGE, *rows, [&] { changed_[*rows] = originals_.extract(*rows).mapped(); });
}

HRESULT OleDbTable::Store(HROW row, const Record& record) {
    return Announce(DBREASON_COLUMN_SET, row, [&] { changed_[row] = record; });
}

// `index` may run from 0 to RowCount(). With ids 1, 2, 3, an insert at 1 gives 1, 4, 2, 3. Ids of
// deleted rows are not used again until Requery restarts the count.
HROW OleDbTable::Add(int index, const Record& record) {
    const int id = ++lastId_;
    // Stored before the row appears in ids_, so a listener that reads it during the later phases
    // finds this record and not computed values.
    changed_[id] = record;
    Announce(DBREASON_ROW_INSERT, id, [&] { ids_.insert(ids_.begin() + index, id); });
    return id;
}

// Goes straight to Store, so neither `refusal` nor the originals for Undo are involved.
HRESULT OleDbTable::Change(int row, Field field, const Variant& value) {
    Record record = RecordOf(HandleAt(row));
    record[field] = value;
    return Store(HandleAt(row), record);
}

void OleDbTable::Insert(int row, const std::string& name) {
    Record record(kFieldCount, Variant::Null());
    record[kName] = name;
    Add(row, record);
}

void OleDbTable::Delete(int row) {
    const HROW handle = HandleAt(row);
    DeleteRows(DB_NULL_HCHAPTER, 1, &handle, nullptr);
}

// Numbers the rows from 1 again and drops stored records, so they return to their computed values.
// References and accessors survive, and a handle held from before then means the new row with the
// same id.
void OleDbTable::Requery(int rows) {
    Announce(DBREASON_ROWSET_CHANGED, DB_NULL_HROW, [&] {
        ids_.resize(lastId_ = rows);
        std::iota(ids_.begin(), ids_.end(), 1);
        changed_.clear();
    });
}

// Runs `change` between the phases of a notification. The order is OKTODO, ABOUTTODO, the change,
// SYNCHAFTER, DIDEVENT; a veto in either of the first two skips the change and ends with
// FAILEDTODO and DB_E_CANCELED. A null row stands for the whole rowset.
HRESULT OleDbTable::Announce(DBREASON reason, HROW row, const std::function<void()>& change) {
    const auto tell = [&](DBEVENTPHASE phase) {
        const bool cannotDeny = phase == DBEVENTPHASE_FAILEDTODO || phase == DBEVENTPHASE_DIDEVENT;
        HRESULT answer = S_OK;
        point_.ForEachSink<IRowsetNotify>([&](IRowsetNotify& sink) {
            answer = row == DB_NULL_HROW ? sink.OnRowsetChange(this, reason, phase, cannotDeny)
                     : reason == DBREASON_COLUMN_SET
                         ? sink.OnFieldChange(this, row, 0, nullptr, reason, phase, cannotDeny)
                         : sink.OnRowChange(this, 1, &row, reason, phase, cannotDeny);
            // Only S_FALSE is a veto; other codes, failures included, count as consent.
            return answer != S_FALSE;
        });
        return answer != S_FALSE;
    };
    // Listeners may read the row or add references to it, which the table expects only for held
    // rows. The matching release below ignores a null handle.
    if (row != DB_NULL_HROW) ++references_[row];
    const bool agreed = tell(DBEVENTPHASE_OKTODO) && tell(DBEVENTPHASE_ABOUTTODO);
    if (agreed) {
        change();
        tell(DBEVENTPHASE_SYNCHAFTER);
    }
    tell(agreed ? DBEVENTPHASE_DIDEVENT : DBEVENTPHASE_FAILEDTODO);
    ReleaseRows(1, &row, nullptr, nullptr, nullptr);
    return agreed ? S_OK : DB_E_CANCELED;
}

}  // namespace lattix::test
