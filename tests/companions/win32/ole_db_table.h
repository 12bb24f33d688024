// A table as an OLE DB rowset and data source. It converts values with the system's conversion object, and its data
// source offers the system's row position.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "converter/ole_db_types.h"
#include "data/data_source.h"
#include "framework/connection_point.h"
#include "platform/variant.h"

namespace lattix::test {

// How far the rowset helps to find a row.
enum class RowsetKind { Scroll, Locate, Sequential };

// Wine's row position, unlike that of Windows, announces a row before it has taken it and counts no reference on the
// handles that it gives out. The strict one does both by the book.
enum class PositionKind { System, Strict, None };

struct RowsetOptions {
    RowsetKind kind = RowsetKind::Scroll;
    bool updatable = true;
    bool deferred = false;  // changes wait for `IRowsetUpdate::Update`
    PositionKind position = PositionKind::System;
};

class SinkList final : public ConnectionPoint {
public:
    SinkList(IUnknown& owner, const IID& sinkId) : ConnectionPoint(owner, sinkId, sinkId) {}

    using ConnectionPoint::ForEachSink;
    HRESULT Find(REFIID iid, IConnectionPoint** point) {
        return FindConnectionPointIn(std::array<ConnectionPoint*, 1>{this}, iid, point);
    }
};

// The columns are Name, Count, Shipped, Paid, Price and Note. Row n starts as "Item n", n, day n of 1998, whether n is
// even, n and a half, and null. A row's id, which counts from 1, is both its handle and its bookmark.
class OleDbTable final
    : public ComObject<IRowsetScroll, IAccessor, IColumnsInfo, IRowsetUpdate, IConnectionPointContainer> {
public:
    enum Field { kName, kCount, kShipped, kPaid, kPrice, kNote, kFieldCount };
    using Record = std::vector<Variant>;

    OleDbTable(int rows, const RowsetOptions& options);

    // Holds the table. Every data member of one source has the same row position.
    ComPtr<IDataSource> MakeSource();

    int RowCount() const { return static_cast<int>(ids_.size()); }
    HROW HandleAt(int row) const { return ids_.at(row); }
    Variant ValueAt(int row, Field field) const { return RecordOf(HandleAt(row))[field]; }
    int HeldRows() const { return static_cast<int>(references_.size()); }
    bool IsHeld(int row) const { return references_.contains(HandleAt(row)); }
    int Accessors() const { return static_cast<int>(accessors_.size()); }
    bool HasListeners() const { return point_.HasSinks(); }

    // The changes of another consumer.
    HRESULT Change(int row, Field field, const Variant& value);
    void Insert(int row, const std::string& name);
    void Delete(int row);
    void Requery(int rows);

    int rowsRead = 0;
    // Rows, by handle, whose every read fails as a broken record's would.
    std::set<HROW> unreadable;
    // Where a row that a consumer inserts goes: by default at the end.
    std::optional<int> insertAt;
    // While this is not empty the data store refuses every change, with this description.
    std::string refusal;

    HRESULT STDMETHODCALLTYPE AddRefRows(DBCOUNTITEM count, const HROW* rows, DBREFCOUNT* counts,
                                         DBROWSTATUS*) override;
    HRESULT STDMETHODCALLTYPE GetData(HROW row, HACCESSOR accessor, void* data) override;
    HRESULT STDMETHODCALLTYPE GetNextRows(HCHAPTER, DBROWOFFSET offset, DBROWCOUNT count, DBCOUNTITEM* fetched,
                                          HROW** rows) override;
    HRESULT STDMETHODCALLTYPE ReleaseRows(DBCOUNTITEM count, const HROW* rows, DBROWOPTIONS*, DBREFCOUNT*,
                                          DBROWSTATUS*) override;
    HRESULT STDMETHODCALLTYPE RestartPosition(HCHAPTER) override;
    HRESULT STDMETHODCALLTYPE GetRowsAt(HWATCHREGION, HCHAPTER, DBBKMARK length, const BYTE* bookmark,
                                        DBROWOFFSET offset, DBROWCOUNT count, DBCOUNTITEM* fetched,
                                        HROW** rows) override;
    HRESULT STDMETHODCALLTYPE GetApproximatePosition(HCHAPTER, DBBKMARK length, const BYTE* bookmark,
                                                     DBCOUNTITEM* position, DBCOUNTITEM* count) override;
    HRESULT STDMETHODCALLTYPE CreateAccessor(DBACCESSORFLAGS, DBCOUNTITEM count, const DBBINDING* bindings, DBLENGTH,
                                             HACCESSOR* accessor, DBBINDSTATUS*) override;
    HRESULT STDMETHODCALLTYPE ReleaseAccessor(HACCESSOR accessor, DBREFCOUNT*) override;
    HRESULT STDMETHODCALLTYPE GetColumnInfo(DBORDINAL* count, DBCOLUMNINFO** columns, OLECHAR** names) override;
    HRESULT STDMETHODCALLTYPE DeleteRows(HCHAPTER, DBCOUNTITEM, const HROW* rows, DBROWSTATUS*) override;
    HRESULT STDMETHODCALLTYPE SetData(HROW row, HACCESSOR accessor, void* data) override;
    HRESULT STDMETHODCALLTYPE InsertRow(HCHAPTER, HACCESSOR accessor, void* data, HROW* row) override;
    HRESULT STDMETHODCALLTYPE Undo(HCHAPTER, DBCOUNTITEM, const HROW* rows, DBCOUNTITEM*, HROW**,
                                   DBROWSTATUS**) override;
    HRESULT STDMETHODCALLTYPE Update(HCHAPTER, DBCOUNTITEM, const HROW* rows, DBCOUNTITEM*, HROW**,
                                     DBROWSTATUS**) override;
    HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID iid, IConnectionPoint** point) override;

    // clang-format off
    HRESULT STDMETHODCALLTYPE Compare(HCHAPTER, DBBKMARK, const BYTE*, DBBKMARK, const BYTE*, DBCOMPARE*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetRowsByBookmark(HCHAPTER, DBCOUNTITEM, const DBBKMARK*, const BYTE**, HROW*, DBROWSTATUS*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Hash(HCHAPTER, DBBKMARK, const DBBKMARK*, const BYTE**, DBHASHVALUE*, DBROWSTATUS*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetRowsAtRatio(HWATCHREGION, HCHAPTER, DBCOUNTITEM, DBCOUNTITEM, DBROWCOUNT, DBCOUNTITEM*, HROW**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE AddRefAccessor(HACCESSOR, DBREFCOUNT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetBindings(HACCESSOR, DBACCESSORFLAGS*, DBCOUNTITEM*, DBBINDING**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE MapColumnIDs(DBORDINAL, const DBID*, DBORDINAL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetOriginalData(HROW, HACCESSOR, void*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetPendingRows(HCHAPTER, DBPENDINGSTATUS, DBCOUNTITEM*, HROW**, DBPENDINGSTATUS**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetRowStatus(HCHAPTER, DBCOUNTITEM, const HROW*, DBPENDINGSTATUS*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints**) override { return E_NOTIMPL; }
    // clang-format on

private:
    IUnknown* FindInterface(REFIID iid) override;
    Record RecordOf(HROW row) const;
    Record Merged(Record record, HACCESSOR accessor, void* data) const;
    // Nothing for a row that is not in the table.
    std::optional<int> IndexOf(HROW row) const;
    std::optional<int> IndexOf(DBBKMARK length, const BYTE* bookmark) const;
    HRESULT HandOut(int64_t first, DBROWCOUNT count, DBCOUNTITEM* fetched, HROW** rows);
    HRESULT Refuse() const;
    HRESULT Store(HROW row, const Record& record);
    HROW Add(int index, const Record& record);
    HRESULT Announce(DBREASON reason, HROW row, const std::function<void()>& change);

    RowsetOptions options_;
    std::vector<int> ids_;
    int lastId_ = 0;
    std::map<HROW, Record> changed_;
    std::map<HROW, Record> originals_;  // of the changes that wait
    std::map<HROW, DBREFCOUNT> references_;
    std::map<HACCESSOR, std::vector<DBBINDING>> accessors_;
    HACCESSOR lastAccessor_ = 0;
    int64_t nextRow_ = 0;
    ComPtr<IUnknown> conversion_;
    SinkList point_{*static_cast<IAccessor*>(this), IID_IRowsetNotify};
};

}  // namespace lattix::test
