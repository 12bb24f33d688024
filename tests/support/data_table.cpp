#include "support/data_table.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "data/binding_set.h"
#include "data/fetch_writer.h"
#include "framework/connection_point.h"
#include "platform/task_memory.h"
#include "platform/text.h"
#include "resources/enumerations.h"

namespace lattix::test {
namespace {

constexpr int kFieldLength = 255;
// The two ends, in place of a row's id.
constexpr int kBeforeFirst = 0;
constexpr int kAfterLast = INT32_MAX;

Bookmark BookmarkOf(int id) {
    if (id == kBeforeFirst) return AsBookmark(StandardBookmark::Beginning);
    return id == kAfterLast ? AsBookmark(StandardBookmark::End) : QVCopyBookmark(sizeof id, &id);
}

// S_OK when the call is to go ahead.
HRESULT Enter(TableData& data, const std::string& name) {
    ++data.calls[name];
    if (const auto onCall = data.onCall) onCall(name);
    const auto failure = data.failures.find(name);
    if (failure == data.failures.end()) return S_OK;
    if (ComPtr<ICreateErrorInfo> error; !data.errorDescription.empty() && SUCCEEDED(CreateErrorInfo(error.Put()))) {
        error->SetDescription(Bstr(data.errorDescription).Get());
        SetErrorInfo(0, Query<IErrorInfo>(error).Get());
    }
    return failure->second;
}

class ColumnsCursor final : public ComObject<ICursor> {
public:
    explicit ColumnsCursor(std::shared_ptr<TableData> data) : data_(std::move(data)), fields_(data_->fields) {
        fields_.insert(fields_.begin(), {kBookmarkColumn, "", kTypeBlob, sizeof(int)});
    }

    ULONG Count() const { return static_cast<ULONG>(fields_.size()); }

    HRESULT STDMETHODCALLTYPE GetColumnsCursor(REFIID, void**, ULONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetBindings(ULONG*, DBCOLUMNBINDING**, ULONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Requery() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetBindings(ULONG count, const DBCOLUMNBINDING* bindings, ULONG length,
                                          DWORD flags) override {
        bindings_ = CQVBindingSet::Create(count, bindings, length, flags);
        return S_OK;
    }

    // A row that fails is passed all the same, so the next fetch describes the next field.
    HRESULT STDMETHODCALLTYPE GetNextRows(int64_t, DBFETCHROWS* fetch) override {
        if (next_ == fields_.size()) return S_FALSE;
        if (const HRESULT failure = Enter(*data_, "Columns.GetNextRows")) {
            ++next_;
            return failure;
        }
        FetchWriter writer(*fetch, bindings_.rowLength);
        for (const DBCOLUMNBINDING& binding : bindings_.columns) Describe(fields_[next_], binding, writer);
        writer.Finish(1);
        ++next_;
        return S_OK;
    }

private:
    void Describe(const CursorField& field, const DBCOLUMNBINDING& binding, FetchWriter& writer) const {
        const auto putBoolean = [&](bool value) { writer.PutValue<int16_t>(0, binding, value ? -1 : 0); };
        switch (static_cast<MetaColumn>(binding.columnId.number)) {
            case MetaColumn::ColumnId: return writer.PutValue(0, binding, field.id);
            case MetaColumn::DataType: return writer.PutValue(0, binding, field.dataType);
            case MetaColumn::MaxLength: return writer.PutValue(0, binding, field.maxLength);
            case MetaColumn::IsData: return putBoolean(field.id != kBookmarkColumn);
            case MetaColumn::Nullable: return putBoolean(field.nullable);
            case MetaColumn::Name:
                if (binding.dwDataType == kTypeChars && !data_->options.byBookmark) {
                    return writer.PutChars(0, binding, field.name);
                }
                return writer.PutText(0, binding, field.name, field.name.size() + 1);
        }
    }

    std::shared_ptr<TableData> data_;
    std::vector<CursorField> fields_;
    CQVBindingSet bindings_;
    size_t next_ = 0;
};

// It counts no references, because the control keeps one for good on some kinds of cursor.
class NotificationPoint final : public ConnectionPoint {
public:
    NotificationPoint(IUnknown& owner, TableData& data)
        : ConnectionPoint(owner, INotifyDBEvents::kIid, INotifyDBEvents::kIid), data_(data) {}

    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE Advise(IUnknown* sink, DWORD* cookie) override {
        if (const HRESULT failure = Enter(data_, "Advise")) return failure;
        ++data_.connections;
        return ConnectionPoint::Advise(sink, cookie);
    }
    HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override {
        --data_.connections;
        return ConnectionPoint::Unadvise(cookie);
    }

    // Makes the change unless a sink refuses it, which gives S_FALSE.
    HRESULT Announce(DWORD events, NotifyReason reason, int row, const std::function<void()>& change) {
        const Variant bookmark = Variant::Bytes(BookmarkOf(row).Bytes());
        DBNOTIFYREASON record{reason, bookmark, {}};
        const auto tell = [&](auto phase, bool heedRefusal = false) {
            bool agreed = true;
            ForEachSink<INotifyDBEvents>([&](INotifyDBEvents& sink) {
                return agreed = (sink.*phase)(events, 1, &record) == S_OK || !heedRefusal;
            });
            return agreed;
        };
        if (!tell(&INotifyDBEvents::OKToDo, true)) {
            tell(&INotifyDBEvents::Cancelled);
            return S_FALSE;
        }
        tell(&INotifyDBEvents::SyncBefore);
        tell(&INotifyDBEvents::AboutToDo);
        change();
        tell(&INotifyDBEvents::SyncAfter);
        tell(&INotifyDBEvents::DidEvent);
        return S_OK;
    }

private:
    TableData& data_;
};

class CursorSite final : public ComObject<IBoundObjectSite> {
public:
    CursorSite(std::shared_ptr<TableData> data, ComPtr<ICursor> cursor)
        : data_(std::move(data)), cursor_(std::move(cursor)) {}

    HRESULT STDMETHODCALLTYPE GetCursor(DISPID, ICursor** cursor, void*) override {
        if (const HRESULT failure = Enter(*data_, "GetCursor")) return failure;
        *cursor = ComPtr(cursor_).Detach();
        return S_OK;
    }

private:
    std::shared_ptr<TableData> data_;
    ComPtr<ICursor> cursor_;
};

}  // namespace

// It stands on an id, and so stays between the neighbours of a row that is deleted. Nobody listens to a clone.
class TableCursor final
    : public ComObject<ICursorScroll, ICursorUpdateARow, ICursorFind, IConnectionPointContainer, ISupportErrorInfo> {
public:
    TableCursor(std::shared_ptr<TableData> data, int place, std::string prefix)
        : data_(std::move(data)), place_(place), prefix_(std::move(prefix)) {}

    int Place() const { return place_; }
    NotificationPoint& Point() { return point_; }

    HRESULT GoTo(int id, NotifyReason reason = NotifyReason::Move) {
        return point_.Announce(kCurrentRowChanged, reason, id, [&] { place_ = id; });
    }

    HRESULT STDMETHODCALLTYPE GetColumnsCursor(REFIID, void** columns, ULONG* rowCount) override {
        if (const HRESULT failure = Enter("GetColumnsCursor")) return failure;
        auto cursor = MakeCom<ColumnsCursor>(data_);
        *rowCount = cursor->Count();
        *columns = static_cast<ICursor*>(cursor.Detach());
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE SetBindings(ULONG count, const DBCOLUMNBINDING* bindings, ULONG length,
                                          DWORD flags) override {
        if (const HRESULT failure = Enter("SetBindings")) return failure;
        bindings_ = CQVBindingSet::Create(count, bindings, length, flags);
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE GetBindings(ULONG* count, DBCOLUMNBINDING** bindings, ULONG* length) override {
        return bindings_.GetBindings(count, bindings, length);
    }

    HRESULT STDMETHODCALLTYPE GetNextRows(int64_t rowsToSkip, DBFETCHROWS* fetch) override {
        if (const HRESULT failure = Enter("GetNextRows")) return failure;
        return Arrive(Offset(place_, rowsToSkip + 1), fetch);
    }

    HRESULT STDMETHODCALLTYPE Requery() override { return E_NOTIMPL; }

    HRESULT STDMETHODCALLTYPE Move(ULONG length, const void* bookmark, int64_t offset, DBFETCHROWS* fetch) override {
        if (const HRESULT failure = Enter("Move")) return failure;
        const std::optional<int> from = IdOf(length, bookmark);
        return from ? Arrive(Offset(*from, offset), fetch) : E_INVALIDARG;
    }

    HRESULT STDMETHODCALLTYPE GetBookmark(const DBCOLUMNID*, ULONG, ULONG* length, void* bookmark) override {
        if (const HRESULT failure = Enter("GetBookmark")) return failure;
        return HandOutBookmark(BookmarkOf(place_), length, bookmark);
    }

    HRESULT STDMETHODCALLTYPE Clone(DWORD, REFIID, void** clone) override {
        if (const HRESULT failure = Enter("Clone")) return failure;
        *clone = static_cast<ICursorScroll*>(MakeCom<TableCursor>(data_, place_, "Clone.").Detach());
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE Scroll(ULONG numerator, ULONG denominator, DBFETCHROWS* fetch) override {
        if (const HRESULT failure = Enter("Scroll")) return failure;
        if (denominator == 0 || numerator > denominator) return E_INVALIDARG;
        return Arrive(IdAt(Count() * numerator / denominator), fetch);
    }

    HRESULT STDMETHODCALLTYPE GetApproximatePosition(ULONG length, const void* bookmark, ULONG* numerator,
                                                     ULONG* denominator) override {
        if (const HRESULT failure = Enter("GetApproximatePosition")) return failure;
        const std::optional<int> id = IdOf(length, bookmark);
        if (!id) return E_INVALIDARG;
        *numerator = std::max(data_->IndexOf(*id) + data_->options.positionError, 0);
        *denominator = static_cast<ULONG>(Count());
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE GetApproximateCount(int64_t* count, DWORD* fullyPopulated) override {
        if (const HRESULT failure = Enter("GetApproximateCount")) return failure;
        *count = Count();
        *fullyPopulated = TRUE;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE FindByValues(ULONG length, const void* bookmark, DWORD, ULONG, const DBCOLUMNID* columns,
                                           const VARIANT* values, const SeekFlag* seekFlags,
                                           DBFETCHROWS* fetch) override {
        if (const HRESULT failure = Enter("FindByValues")) return failure;
        const std::optional<int> from = IdOf(length, bookmark);
        if (!from || FieldOf(columns[0]) >= data_->fields.size()) return E_INVALIDARG;
        const std::string wanted = ToText(values[0]).value_or("");
        const auto matches = seekFlags[0] == SeekFlag::Equal ? EqualsIgnoringCase : StartsWithIgnoringCase;
        for (const TableData::Row& row : data_->rows) {
            if (row.id > *from && matches(row.TextOf(FieldOf(columns[0])), wanted)) return Arrive(row.id, fetch);
        }
        return E_FAIL;
    }

    HRESULT STDMETHODCALLTYPE BeginUpdate(RowAction action) override {
        if (const HRESULT failure = Enter("BeginUpdate")) return failure;
        const bool adding = action == RowAction::Add;
        if (!adding && !data_->Has(place_)) return E_FAIL;
        const DWORD events = kCurrentRowDataChanged | (adding ? kSetOfRowsChanged : 0);
        return Change(events, adding ? NotifyReason::AddNew : NotifyReason::Edit, place_, [&] {
            mode_ = adding ? EditMode::Adding : EditMode::Editing;
            edited_ = adding ? data_->defaults : data_->rows[data_->IndexOf(place_)].texts;
            edited_.resize(data_->fields.size());
        });
    }

    HRESULT STDMETHODCALLTYPE SetColumn(const DBCOLUMNID* column, DBBINDPARAMS* value) override {
        if (const HRESULT failure = Enter("SetColumn")) return failure;
        if (mode_ == EditMode::None || FieldOf(*column) >= edited_.size()) return E_FAIL;
        data_->lastWrittenType = static_cast<const VARIANT*>(value->pData)->vt;
        edited_[FieldOf(*column)] = ToText(*static_cast<const VARIANT*>(value->pData)).value_or("");
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE GetColumn(const DBCOLUMNID* column, DBBINDPARAMS* value, DWORD*) override {
        if (mode_ == EditMode::None || FieldOf(*column) >= edited_.size()) return E_FAIL;
        char* const text = static_cast<char*>(value->pData);
        text[edited_[FieldOf(*column)].copy(text, value->cbMaxLen)] = 0;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE GetEditMode(EditMode* mode) override {
        *mode = mode_;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE Update(const DBCOLUMNID*, ULONG*, void**) override {
        if (const HRESULT failure = Enter("Update")) return failure;
        if (mode_ == EditMode::None) return S_OK;
        const bool adding = mode_ == EditMode::Adding;
        const DWORD events = kCurrentRowDataChanged | (adding ? kSetOfRowsChanged : 0);
        const NotifyReason reason = adding ? NotifyReason::Inserted : NotifyReason::Modified;
        return Change(events, reason, adding ? data_->lastId + 1 : place_, [&] {
            // A sink may have written the row itself meanwhile.
            const EditMode mode = std::exchange(mode_, EditMode::None);
            if (mode == EditMode::Adding) {
                const int added = data_->Append(edited_);
                if (data_->options.standsOnNewRow) place_ = added;
            }
            if (mode == EditMode::Editing && data_->Has(place_)) data_->rows[data_->IndexOf(place_)].texts = edited_;
        });
    }

    HRESULT STDMETHODCALLTYPE Cancel() override {
        if (const HRESULT failure = Enter("Cancel")) return failure;
        if (mode_ == EditMode::None) return S_OK;
        return Change(kCurrentRowDataChanged, NotifyReason::CancelUpdate, place_, [&] { mode_ = EditMode::None; });
    }

    HRESULT STDMETHODCALLTYPE Delete() override {
        if (const HRESULT failure = Enter("Delete")) return failure;
        if (!data_->Has(place_)) return E_FAIL;
        return Change(kSetOfRowsChanged | kCurrentRowDataChanged, NotifyReason::Deleted, place_, [&] {
            std::erase_if(data_->rows, [&](const TableData::Row& row) { return row.id == place_; });
            mode_ = EditMode::None;
        });
    }

    HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID) override { return S_OK; }

    HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID iid, IConnectionPoint** point) override {
        *point = iid == INotifyDBEvents::kIid ? &point_ : nullptr;
        return *point ? S_OK : E_NOINTERFACE;
    }

private:
    // The control only asks whether there is an IDispatch, and calls nothing of it.
    IUnknown* FindInterface(REFIID iid) override {
        const TableOptions& options = data_->options;
        if ((iid == ICursorScroll::kIid && !options.scrollable) ||
            (iid == ICursorUpdateARow::kIid && !options.updatable) ||
            (iid == IID_ISupportErrorInfo && data_->errorDescription.empty())) {
            return nullptr;
        }
        const bool isBase = iid == ICursor::kIid || iid == ICursorMove::kIid;
        return ComObject::FindInterface(isBase || (iid == IID_IDispatch && options.dispatch) ? IID_IUnknown : iid);
    }

    HRESULT Enter(const std::string& name) const { return test::Enter(*data_, prefix_ + name); }
    int64_t Count() const { return std::ssize(data_->rows); }
    int IdAt(int64_t index) const {
        return index < 0 ? kBeforeFirst : index < Count() ? data_->rows[index].id : kAfterLast;
    }

    size_t FieldOf(const DBCOLUMNID& column) const {
        return std::ranges::find(data_->fields, column, &CursorField::id) - data_->fields.begin();
    }

    std::optional<int> IdOf(ULONG length, const void* bytes) const {
        const Bookmark bookmark = QVCopyBookmark(length, bytes);
        if (bookmark == AsBookmark(StandardBookmark::Current)) return place_;
        if (bookmark == BookmarkOf(kBeforeFirst)) return kBeforeFirst;
        if (bookmark == BookmarkOf(kAfterLast)) return kAfterLast;
        int id = 0;
        std::memcpy(&id, bookmark.Data(), sizeof id);
        return length == sizeof id && id > 0 && id <= data_->lastId ? std::optional(id) : std::nullopt;
    }

    int Offset(int id, int64_t rows) const {
        if (rows == 0) return id;
        return IdAt(data_->IndexOf(id) + rows - (rows > 0 && !data_->Has(id) ? 1 : 0));
    }

    // A refused change of data is a failure.
    HRESULT Change(DWORD events, NotifyReason reason, int row, const std::function<void()>& change) {
        const ComPtr<TableCursor> self = this;
        return point_.Announce(events, reason, row, change) == S_OK ? S_OK : E_FAIL;
    }

    HRESULT Arrive(int id, DBFETCHROWS* fetch) {
        const ComPtr<TableCursor> self = this;
        if (!fetch) return GoTo(id);
        const int first = data_->IndexOf(id);
        const int count = static_cast<int>(std::min<int64_t>(fetch->cRowsRequested, Count() - first));
        Fill(first, count, *fetch);
        place_ = count > 0 ? IdAt(first + count - 1) : id;
        return count == static_cast<int>(fetch->cRowsRequested) ? S_OK : S_FALSE;
    }

    // Knows nothing of a buffer that can grow, and cuts a text to its bound length.
    void Fill(int first, int count, DBFETCHROWS& fetch) const {
        if (fetch.dwFlags & kFetchCursorAllocates) {
            size_t bytes = 1;
            for (int row = 0; row < count; ++row) {
                for (const std::string& text : data_->rows[first + row].texts)
                    bytes += text.size() + Bookmark::kMaxBytes;
            }
            fetch.pData = AllocateTaskMemory(bindings_.rowLength * (count + 1)).release();
            fetch.pVarData = AllocateTaskMemory(bytes).release();
        }
        QV_FETCH_ROWS plain{fetch};
        FetchWriter writer(plain, bindings_.rowLength);
        for (int row = 0; row < count; ++row) {
            for (const DBCOLUMNBINDING& binding : bindings_.columns)
                Put(data_->rows[first + row], binding, row, writer);
        }
        writer.Finish(count);
        fetch.cRowsReturned = count;
        data_->rowsFetched += count;
    }

    void Put(const TableData::Row& stored, const DBCOLUMNBINDING& binding, int row, FetchWriter& writer) const {
        if (binding.columnId == kBookmarkColumn) return writer.PutBookmark(row, binding, BookmarkOf(stored.id));
        const size_t field = FieldOf(binding.columnId);
        const std::string text = stored.TextOf(field);
        const bool cut = binding.cbMaxLen != 0 && text.size() >= binding.cbMaxLen;
        writer.PutText(row, binding, text, cut ? binding.cbMaxLen : text.size() + 1);
        if (binding.obInfo != kNoValue)
            writer.PutValue(row, {.columnId = {}, .obData = binding.obInfo}, cut ? kValueCut : 0);
    }

    std::shared_ptr<TableData> data_;
    int place_;
    std::string prefix_;
    CQVBindingSet bindings_;
    EditMode mode_ = EditMode::None;
    Texts edited_;
    NotificationPoint point_{*static_cast<ICursorScroll*>(this), *data_};
};

int TableData::IndexOf(int id) const {
    return static_cast<int>(std::ranges::lower_bound(rows, id, {}, &Row::id) - rows.begin());
}

bool TableData::Has(int id) const {
    return std::ranges::binary_search(rows, id, {}, &Row::id);
}

int TableData::Append(Texts texts) {
    rows.push_back({++lastId, std::move(texts)});
    return lastId;
}

CursorField TableField(int number, const std::string& name, DWORD type, int maxLength) {
    return {{CursorFamilyGuid(0x7AB1E000), ColumnIdKind::GuidAndNumber, static_cast<uintptr_t>(number)},
            name,
            type,
            maxLength,
            true};
}

DataTable::DataTable(const TextRows& rows, int columns, const TableOptions& options)
    : data_(std::make_shared<TableData>()) {
    data_->options = options;
    for (int column = 0; column < columns; ++column) {
        data_->fields.push_back(TableField(column, "Column " + std::to_string(column), kTypeText, kFieldLength));
    }
    for (const Texts& row : rows) data_->Append(row);
    cursor_ = MakeCom<TableCursor>(data_, rows.empty() ? kBeforeFirst : data_->rows.front().id, "");
}

DataTable::~DataTable() = default;

ComPtr<ICursor> DataTable::Cursor() const {
    return cursor_;
}

TextRows DataTable::Rows() const {
    TextRows rows;
    for (const TableData::Row& row : data_->rows) rows.push_back(row.texts);
    return rows;
}

int DataTable::CurrentRow() const {
    return cursor_->Place() == kBeforeFirst ? -1 : data_->IndexOf(cursor_->Place());
}

void DataTable::OfferTo(Site& site) const {
    site.Offer(IBoundObjectSite::kIid, MakeCom<CursorSite>(data_, Cursor()));
}

void DataTable::Bind(HostedControl& control) const {
    OfferTo(control.Host());
    control.Put("DataMode", DataMode::AddItem);
    control.Put("DataMode", DataMode::Bound);
}

bool DataTable::MoveTo(int row, NotifyReason reason) const {
    return cursor_->GoTo(data_->rows.at(row).id, reason) == S_OK;
}

bool DataTable::Change(int row, int column, const std::string& text) const {
    const int id = data_->rows.at(row).id;
    const DWORD events = id == cursor_->Place() ? kCurrentRowDataChanged : kOtherRowDataChanged;
    // The handlers that hear of the change first may delete the row.
    const auto change = [&] {
        if (!data_->Has(id)) return;
        Texts& texts = data_->rows[data_->IndexOf(id)].texts;
        texts.resize(std::max(texts.size(), static_cast<size_t>(column) + 1));
        texts[column] = text;
    };
    return cursor_->Point().Announce(events, NotifyReason::Modified, id, change) == S_OK;
}

bool DataTable::Append(const Texts& texts) const {
    const auto append = [&] { data_->Append(texts); };
    return cursor_->Point().Announce(kSetOfRowsChanged, NotifyReason::Inserted, data_->lastId + 1, append) == S_OK;
}

bool DataTable::Delete(int row) const {
    return MoveTo(row) && SUCCEEDED(cursor_->Delete());
}

bool DataTable::DeleteElsewhere(int row) const {
    const int id = data_->rows.at(row).id;
    const auto erase = [&] { std::erase_if(data_->rows, [&](const TableData::Row& each) { return each.id == id; }); };
    return cursor_->Point().Announce(kSetOfRowsChanged, NotifyReason::Deleted, id, erase) == S_OK;
}

void DataTable::Requery() const {
    cursor_->Point().Announce(kMetadataChanged, NotifyReason::Refresh, cursor_->Place(), [] {});
}

}  // namespace lattix::test
