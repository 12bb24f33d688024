#include "engine/bulk_reader.h"

#include "common/thread_state.h"
#include "data/cursor_calls.h"
#include "data/cursor_proxy.h"
#include "data/row_reader.h"
#include "data/row_store_cursor.h"
#include "data/unbound_cursor.h"
#include "engine/grid_engine.h"
#include "engine/loading_row.h"
#include "engine/sel_bookmarks.h"
#include "model/groups.h"
#include "platform/scoped_value.h"

namespace lattix {
namespace {

constexpr int kRowsPerBatch = 50;

// A handler may start a read of its own, after which the row that the handler was called for is still to be output.
class OutputRowKeeper {
public:
    explicit OutputRowKeeper(CQVGridEngine& engine)
        : settings_(engine.Settings()), even_(settings_.IsOutputRowEven()), current_(settings_.IsOutputRowCurrent()) {
        for (const auto& column : engine.Groups().ColumnsInStorageOrder()) {
            texts_.emplace_back(column, column->GetOutputText());
        }
    }
    OutputRowKeeper(const OutputRowKeeper&) = delete;
    ~OutputRowKeeper() {
        settings_.SetOutputRowEven(even_);
        settings_.SetOutputRowCurrent(current_);
        for (auto& [column, text] : texts_) column->SetOutputText(std::move(text));
    }

private:
    CQVGridSettings& settings_;
    const bool even_;
    const bool current_;
    std::vector<std::pair<ComPtr<CQVColumn>, std::string>> texts_;
};

// One read. It holds its own cursors and columns, so the host may change the grid in any event on the way.
class BulkReader {
public:
    BulkReader(CQVGridEngine& engine, ExportFlags flags, CQVRowSink& sink, OutputKind kind)
        : engine_(engine),
          settings_(engine.Settings()),
          sink_(sink),
          kind_(kind),
          flags_(flags),
          columns_(engine.Groups().ColumnsInStorageOrder()),
          outputOrder_(Wants(ExportFlags::InLayoutOrder) ? engine.Groups().ColumnsInDisplayOrder() : columns_) {}

    HRESULT Read() {
        if (!Wants(ExportFlags::AllRows)) return S_OK;
        if (Wants(ExportFlags::CurrentRow) && !WantsEveryRow()) {
            if (const auto cursor = engine_.GetCursor()) current_ = CurrentBookmark(*cursor).value_or(Bookmark());
        }
        const bool scans = Wants(ExportFlags::SelectedRows) || Wants(ExportFlags::NonSelectedRows);
        return scans ? ReadAllRows() : ReadCurrentRow();
    }

private:
    bool Wants(ExportFlags flag) const { return HasFlag(flags_, flag); }
    bool WantsEveryRow() const { return Wants(ExportFlags::SelectedRows) && Wants(ExportFlags::NonSelectedRows); }
    bool WantsOnlySelected() const { return Wants(ExportFlags::SelectedRows) && !WantsEveryRow(); }
    bool IsUnbound() const { return engine_.GetControl().GetDataMode() == DataMode::Unbound; }

    bool IsChosen(const Bookmark& row) const {
        if (WantsEveryRow() || (Wants(ExportFlags::CurrentRow) && row == current_)) return true;
        return engine_.SelBookmarks().Contains(row) == Wants(ExportFlags::SelectedRows);
    }

    // As it is shown, pending edits included.
    HRESULT ReadCurrentRow() {
        for (const auto& column : columns_) column->SetOutputText(column->GetText());
        return OutputRow(current_) ? S_OK : sink_.GetErrorResult();
    }

    HRESULT ReadAllRows() {
        if (!OpenCursors()) return E_FAIL;
        if (engine_.Groups().GetGroupCount() == 0 || (!IsUnbound() && engine_.Rows().GetRowCount() == 0)) return S_OK;
        if (const HRESULT result = Rewind(); FAILED(result)) return result;

        selectedLeft_ = engine_.SelBookmarks().GetSize();
        // Also while the handlers run: the rows that they have the grid fetch are not counted ahead either.
        const ScopedValue active(QVGetThreadState().bulkReadActive, true);
        for (int rowsRead = 0;;) {
            const FetchedRows batch = FetchBatch(rowsRead == 0);
            if (rowsRead == 0 && batch.Count() > 0) NoteUnboundStart();
            if (!IsUnbound()) RaiseRowHighWater(rowsRead, batch.Count());
            rowsRead += batch.Count();
            const Bookmark nextStored = StoredRowAfter(batch);

            for (int row = 0; row < batch.Count(); ++row) {
                if (const auto end = TakeRow(batch, row)) return *end;
            }
            if (FAILED(batch.Result())) return batch.Result();
            if (batch.Count() < kRowsPerBatch) return S_OK;
            ResumeAtStoredRow(nextStored);
        }
    }

    // Where only selected rows are wanted from a data source, a second cursor walks over the bookmarks alone.
    bool OpenCursors() {
        source_ = engine_.GetSourceCursor();
        if (!source_ || !engine_.GetFetchCursor()) return false;
        store_ = engine_.AsOwnCursor<CQVRowStoreCursor>(source_);
        byBookmark_ = engine_.UsesPositionedFetch();
        reader_.BindBookmark();
        for (const auto& column : columns_) {
            const DBCOLUMNID& id = column->GetColumnID();
            bindings_.push_back(id.IsNull() ? -1 : reader_.BindText(id, column->GetTextBindLength()));
        }
        cursor_ = CloneReadCursor(reader_);
        if (!WantsOnlySelected() || byBookmark_ || engine_.AsOwnCursor<CQVCursorBase>(source_)) return bool(cursor_);

        scanReader_.BindBookmark();
        scanCursor_ = CloneReadCursor(scanReader_);
        return cursor_ && scanCursor_;
    }

    ComPtr<ICursorScroll> CloneReadCursor(const RowReader& reader) const {
        ComPtr<ICursorScroll> clone = QVCreateCursorProxy(*source_);
        return clone && SUCCEEDED(reader.ApplyTo(*clone)) ? clone : nullptr;
    }

    ICursorScroll& WalkingCursor() const { return scanCursor_ ? *scanCursor_ : *cursor_; }

    // To before the first row.
    HRESULT Rewind() const {
        const HRESULT result = MoveCursor(WalkingCursor(), StandardBookmark::Beginning, byBookmark_ ? 1 : 0);
        return byBookmark_ && SUCCEEDED(result) ? MoveCursor(WalkingCursor(), StandardBookmark::Current, -1) : result;
    }

    // A mark below the rows that were read before has been reset: some of those rows may be gone.
    void RaiseRowHighWater(int rowsBefore, int rowsInBatch) {
        CQVRowList& rows = engine_.Rows();
        const int mark = rows.GetRowHighWater();
        if (mark >= rowsBefore) rows.SetRowHighWater(std::max(mark, rowsBefore + rowsInBatch));
    }

    FetchedRows FetchBatch(bool first) {
        ICursorScroll& cursor = WalkingCursor();
        const RowReader& reader = scanCursor_ ? scanReader_ : reader_;
        // Asking an unbound cursor for its bookmark can make the host read a row, and its fetches are never repeated.
        const Bookmark before = IsUnbound() ? Bookmark() : CurrentBookmark(cursor).value_or(Bookmark());
        const auto fetch = [&] {
            return byBookmark_ ? reader.MoveAndFetch(cursor, before, 1, kRowsPerBatch)
                               : reader.Next(cursor, kRowsPerBatch);
        };

        const ScopedValue fromFirstRow(QVGetThreadState().bulkFirstFetch, first && IsUnbound());
        FetchedRows batch = fetch();
        if (batch.Result() != kCursorFetchAgain) return batch;
        MoveCursor(cursor, before);
        return fetch();
    }

    // Empty unless the rows are those of AddItem mode.
    Bookmark StoredRowAfter(const FetchedRows& batch) const {
        if (!store_ || batch.Count() == 0) return {};
        return store_->GetRowBookmarkBytes(store_->Rows().PositionOf(batch.BookmarkAt(batch.Count() - 1)) + 1);
    }

    // A cursor over stored rows keeps its place by number, which a handler shifts by adding or removing rows before it.
    void ResumeAtStoredRow(const Bookmark& row) const {
        if (row.IsEmpty() || store_->GetRowBookmarkBytes(store_->Rows().PositionOf(row)) != row) return;
        MoveCursor(*cursor_, row, -1);
    }

    void NoteUnboundStart() {
        CQVRowList& rows = engine_.Rows();
        const auto cursor = engine_.AsOwnCursor<CQVUnboundCursor>(engine_.GetCursor());
        if (!cursor || rows.GetFirstRow() != 0 || !rows.GetCurrentBookmark().IsEmpty()) return;
        rows.SetCurrentBookmark(rows.GetSlotBookmark(0));
        cursor->SetStartBookmark(rows.GetSlotBookmark(0));
    }

    // Answers the result of the whole read when it ends at this row.
    std::optional<HRESULT> TakeRow(const FetchedRows& batch, int row) {
        const Bookmark bookmark = batch.BookmarkAt(row);
        if (IsChosen(bookmark)) {
            const HRESULT loaded = scanCursor_ ? LoadScannedRow(bookmark) : LoadReadRow(batch, row);
            if (FAILED(loaded)) return loaded;
            if (!OutputRow(bookmark)) return sink_.GetErrorResult();
            --selectedLeft_;
        } else if (!WantsOnlySelected()) {
            even_ = !even_;  // the other rows keep the colours that they have on screen
        }
        const bool allFound = WantsOnlySelected() && !Wants(ExportFlags::CurrentRow) && selectedLeft_ <= 0;
        return allFound ? std::optional(S_OK) : std::nullopt;
    }

    HRESULT LoadScannedRow(const Bookmark& bookmark) {
        const FetchedRows whole = reader_.MoveAndFetch(*cursor_, bookmark, 0, 1);
        if (whole.Count() > 0) return LoadReadRow(whole, 0);
        return FAILED(whole.Result()) ? whole.Result() : E_FAIL;
    }

    HRESULT LoadReadRow(const FetchedRows& rows, int row) {
        for (size_t number = 0; number < columns_.size(); ++number) {
            CQVColumn& column = *columns_[number];
            const int binding = bindings_[number];
            std::string text(rows.Text(row, binding));
            if (rows.IsCut(row, binding)) {
                auto whole = ReadWholeText(*source_, rows.BookmarkAt(row), column.GetColumnID());
                if (!whole) return E_FAIL;
                text = std::move(*whole);
            }
            if (binding >= 0 && column.IsDisplayFieldMapped()) text = column.ValueToDisplayText(text).value_or("");
            column.SetOutputText(std::move(text));
        }
        return S_OK;
    }

    bool OutputRow(const Bookmark& bookmark) {
        settings_.SetOutputRowEven(std::exchange(even_, !even_));
        settings_.SetOutputRowCurrent(!bookmark.IsEmpty() && bookmark == engine_.Rows().GetCurrentBookmark());
        if (FireOutputRowEvents(bookmark) == Answer::Cancel) return false;

        int index = 0;
        for (const auto& column : outputOrder_) {
            const bool wanted = column->GetVisible() || Wants(ExportFlags::HiddenColumns);
            if (wanted && !sink_.SetColumnValue(index++, *column)) return false;
        }
        return sink_.EndRow();
    }

    // RowLoaded sees the values, and the second event what formatting has made of them.
    Answer FireOutputRowEvents(const Bookmark& bookmark) {
        EngineHost& control = engine_.GetControl();
        const Variant row =
            control.HasEventSinks() ? QVBookmarkToVariant(bookmark, settings_.GetBookmarkType()) : Variant();
        for (const auto& column : columns_) column->SetOutputRowStyleSet({});

        const LoadingRowScope loading(settings_, kOutputRow, bookmark);
        control.FireRowLoaded(row);
        for (const auto& column : columns_) column->FormatCellText(kWorkingCell);
        return kind_ == OutputKind::Print ? control.FireRowPrint(row, sink_.GetPageNumber())
                                          : control.FireRowExport(row);
    }

    CQVGridEngine& engine_;
    CQVGridSettings& settings_;
    CQVRowSink& sink_;
    const OutputKind kind_;
    const ExportFlags flags_;
    const CQVGroups::ColumnList columns_;
    const CQVGroups::ColumnList outputOrder_;

    ComPtr<ICursorScroll> source_;
    ComPtr<CQVRowStoreCursor> store_;  // the source, in AddItem mode
    bool byBookmark_ = false;
    ComPtr<ICursorScroll> cursor_;
    RowReader reader_;
    std::vector<int> bindings_;  // of `columns_`; -1 for an unbound one
    ComPtr<ICursorScroll> scanCursor_;
    RowReader scanReader_;

    Bookmark current_;
    int selectedLeft_ = 0;
    bool even_ = true;
};

}  // namespace

HRESULT ReadRows(CQVGridEngine& engine, ExportFlags flags, CQVRowSink& sink, OutputKind kind) {
    const OutputRowKeeper outerRow(engine);
    return BulkReader(engine, flags, sink, kind).Read();
}

}  // namespace lattix
