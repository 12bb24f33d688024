#include "engine/bulk_reader.h"

#include "common/thread_state.h"
#include "data/cursor_calls.h"
#include "data/cursor_proxy.h"
#include "data/row_reader.h"
#include "data/unbound_cursor.h"
#include "engine/grid_engine.h"
#include "engine/loading_row.h"
#include "engine/sel_bookmarks.h"
#include "model/groups.h"
#include "platform/scoped_value.h"

namespace lattix {
namespace {

constexpr int kRowsPerBatch = 50;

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

        const ScopedValue active(QVGetThreadState().bulkReadActive, true);
        selectedLeft_ = engine_.SelBookmarks().GetSize();
        for (int rowsRead = 0;;) {
            const FetchedRows batch = FetchBatch(rowsRead == 0);
            if (rowsRead == 0 && batch.Count() > 0) NoteUnboundStart();
            rowsRead += batch.Count();
            if (!IsUnbound()) engine_.Rows().SetRowHighWater(std::max(engine_.Rows().GetRowHighWater(), rowsRead));

            for (int row = 0; row < batch.Count(); ++row) {
                if (const auto end = TakeRow(batch, row)) return *end;
            }
            if (FAILED(batch.Result())) return batch.Result();
            if (batch.Count() < kRowsPerBatch) return S_OK;
        }
    }

    // Where only selected rows are wanted from a data source, a second cursor walks over the bookmarks alone.
    bool OpenCursors() {
        source_ = engine_.GetSourceCursor();
        if (!source_ || !engine_.GetFetchCursor()) return false;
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

    // It stands before the first row.
    ComPtr<ICursorScroll> CloneReadCursor(const RowReader& reader) const {
        ComPtr<ICursorScroll> clone = QVCreateCursorProxy(*source_);
        if (!clone || FAILED(reader.ApplyTo(*clone))) return nullptr;
        MoveCursor(*clone, StandardBookmark::Beginning, byBookmark_ ? 1 : 0);
        if (byBookmark_) MoveCursor(*clone, StandardBookmark::Current, -1);
        return clone;
    }

    FetchedRows FetchBatch(bool first) {
        ICursorScroll& cursor = scanCursor_ ? *scanCursor_ : *cursor_;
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
            if (scanCursor_) {
                const FetchedRows whole = reader_.MoveAndFetch(*cursor_, bookmark, 0, 1);
                if (whole.Count() == 0) return FAILED(whole.Result()) ? whole.Result() : E_FAIL;
                LoadReadRow(whole, 0);
            } else {
                LoadReadRow(batch, row);
            }
            if (!OutputRow(bookmark)) return sink_.GetErrorResult();
            --selectedLeft_;
        } else if (!WantsOnlySelected()) {
            even_ = !even_;  // the other rows keep the colours that they have on screen
        }
        const bool allFound = WantsOnlySelected() && !Wants(ExportFlags::CurrentRow) && selectedLeft_ <= 0;
        return allFound ? std::optional(S_OK) : std::nullopt;
    }

    void LoadReadRow(const FetchedRows& rows, int row) {
        for (size_t number = 0; number < columns_.size(); ++number) {
            CQVColumn& column = *columns_[number];
            const int binding = bindings_[number];
            std::string text(rows.Text(row, binding));
            if (rows.IsCut(row, binding)) {
                text = ReadWholeText(*source_, rows.BookmarkAt(row), column.GetColumnID()).value_or(text);
            }
            if (binding >= 0 && column.IsDisplayFieldMapped()) text = column.ValueToDisplayText(text).value_or("");
            column.SetOutputText(std::move(text));
        }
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
        const Variant row = control.HasEventSinks() ? QVBookmarkToVariant(bookmark, settings_.GetBookmarkType()) : Variant();
        for (const auto& column : columns_) column->SetOutputRowStyleSet({});

        const LoadingRowScope loading(settings_, kOutputRow, bookmark);
        control.FireRowLoaded(row);
        for (const auto& column : columns_) column->FormatCellText(kWorkingCell);
        return kind_ == OutputKind::Print ? control.FireRowPrint(row, sink_.GetPageNumber()) : control.FireRowExport(row);
    }

    CQVGridEngine& engine_;
    CQVGridSettings& settings_;
    CQVRowSink& sink_;
    const OutputKind kind_;
    const ExportFlags flags_;
    const CQVGroups::ColumnList columns_;
    const CQVGroups::ColumnList outputOrder_;

    ComPtr<ICursorScroll> source_;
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
    return BulkReader(engine, flags, sink, kind).Read();
}

}  // namespace lattix
