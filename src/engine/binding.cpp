// Attaching a cursor, and matching columns to its fields.
#include "engine/grid_engine.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "common/messages.h"
#include "common/variants.h"
#include "data/cursor_base.h"
#include "data/cursor_proxy.h"
#include "data/field_index.h"
#include "data/unbound_cursor.h"
#include "engine/edit_window.h"
#include "engine/grid_scroll_bar.h"
#include "engine/sel_bookmarks.h"
#include "model/groups.h"
#include "platform/desktop.h"
#include "platform/scoped_value.h"
#include "platform/text.h"

namespace lattix {
namespace {

constexpr int kShortestTextBindLength = 40;
constexpr char kCurrencyFormat[] = "CURRENCY";
constexpr RECT kInCellComboRect{0, 0, 100, 100};

// A field without a limit reports all ones.
int TextBindLengthOf(const CursorField& field) {
    const int64_t withNul = int64_t{static_cast<uint32_t>(field.maxLength)} + 1;
    return static_cast<int>(std::clamp<int64_t>(withNul, kShortestTextBindLength, kLongTextBindLength));
}

// Binary data can be neither shown nor typed.
void LeaveUnbound(CQVColumn& column) {
    column.SetColumnID({});
    column.SetLocked(true);
}

}  // namespace

bool CQVGridEngine::AttachOwnCursor(ICursor& cursor) {
    source_.own = true;
    return AttachCursor(cursor, false, nullptr);
}

bool CQVGridEngine::AttachSharedCursor(ICursor& cursor, ICursor* previousSource) {
    source_.own = false;
    return AttachCursor(cursor, true, previousSource);
}

bool CQVGridEngine::AttachCursor(ICursor& given, bool share, ICursor* previousSource) {
    HideBalloon();
    source_.changed = false;
    const auto cursor = Query<ICursorScroll>(&given);
    if (!cursor) return false;

    rows_.SetCurrentBookmark(source_.unbound ? Bookmark() : BookmarkOf(cursor));
    rowEdit_.adding = false;
    rows_.SetRowHighWater(0);
    ChooseWayOfFetching(*cursor);

    const Reclone reclone = cursor.Get() == previousSource ? Reclone::Yes : Reclone::No;
    source_.fetch = share ? QVCreateCursorProxy(*cursor, reclone) : CloneCursor(*cursor, CloneSource::KeepsAnnouncing);
    if (!source_.fetch && share && source_.fetchByBookmark) {
        rows_.SetRowCount(0, true);
        return false;
    }
    source_.attached = cursor;
    source_.fieldCount = SourceFieldCount();
    source_.update = Query<ICursorUpdateARow>(cursor);
    settings_.SetCursorUpdatable(static_cast<bool>(source_.update));
    if (!IsGrid()) CloneSourceCursor(share);
    fetch_.first = true;
    NoteBrowserHost();
    return true;
}

void CQVGridEngine::ChooseWayOfFetching(ICursorScroll& cursor) {
    source_.fetchByBookmark = WritesNamesToVariableData(cursor);
    source_.dispatchKind = SourceDispatchKind::Unknown;
    // The rows that the former source deleted number no row of this one.
    navigation_.otherDeletedShown.clear();
    if (!source_.fetchByBookmark) return;
    source_.dispatchKind =
        Query<IDispatch>(&cursor) ? SourceDispatchKind::WithDispatch : SourceDispatchKind::WithoutDispatch;
    navigation_.currentRowDeleted = false;
}

// A list has a current row of its own, so that browsing it does not move the data source.
void CQVGridEngine::CloneSourceCursor(bool share) {
    const ComPtr<ICursorScroll> original = source_.attached;
    const Bookmark current = BookmarkOf(original);
    const ComPtr<ICursorScroll> clone =
        share ? QVCreateCursorProxy(*original) : CloneCursor(*original, CloneSource::IsSuperseded);
    if (!clone || source_.attached != original) return;

    source_.original = original;
    source_.attached = clone;
    // An unbound clone follows moves only once it is given its start, which the first read gives it only while the
    // list has no current row: a host's move before the rows are read would leave it on its row while the list moves.
    if (const auto unbound = AsOwnCursor<CQVUnboundCursor>(clone)) unbound->SetStartBookmark(current);
    // Only an unbound cursor needs the row, and a new one stands on its first.
    if (!current.IsEmpty()) MoveCursorToBookmark(clone, current, 0);
}

void CQVGridEngine::DetachCursor() {
    HideBalloon();
    // They are released together, once the engine no longer names any of them.
    const SourceState detached = source_;
    selBookmarks_->ForgetSource();
    source_.attached = source_.fetch = source_.original = nullptr;
    source_.update = nullptr;
    fetch_.reader = {};
    fetch_.bindings.clear();
    ++fetch_.version;
    // A handler may let the cursor go while the grid moves it, and the row that the move counted to is no row of the
    // next source.
    navigation_.moveTarget.reset();
    if (source_.changed) BlankRows();
    NoteBrowserHost();
}

void CQVGridEngine::BlankRows() {
    ForgetCurrentCell();
    rows_.SetFirstRow(0);
    rows_.SetRowCount(0, false);
    if (verticalBar_->HasWindow()) {
        verticalBar_->SetPos(0);
        verticalBar_->SetMax(0);
    }
    const CQVGroups::ColumnList columns = groups_->ColumnsInStorageOrder();
    for (int slot = 0; slot < rows_.GetSlotCount(); ++slot) {
        for (const auto& column : columns) {
            column->GetSlotCell(slot).SetText({});
            column->GetSlotCell(slot).SetDisplayText({});
        }
        rows_.SetSlotBookmark(slot, {});
        rows_.GetSlotArea(slot)->SetFrameIndex(kNoMarker);
    }
}

void CQVGridEngine::ForgetShownRows() {
    for (int slot = 0; slot < rows_.GetSlotCount(); ++slot) rows_.SetSlotBookmark(slot, {});
}

void CQVGridEngine::NoteBrowserHost() {
    host_.inBrowser = DetectHtmlHost();
}

// An own cursor knows its fields, which its columns cursor would otherwise hand over one fetch at a time.
std::vector<CursorField> CQVGridEngine::SourceFields() const {
    const ComPtr<ICursorScroll> cursor = source_.attached;
    if (const auto own = AsOwnCursor<CQVCursorBase>(cursor)) return own->Fields();
    return cursor ? DescribeFields(*cursor) : std::vector<CursorField>();
}

// An own cursor counts its fields without describing them.
int CQVGridEngine::SourceFieldCount() const {
    if (const auto own = AsOwnCursor<CQVCursorBase>(source_.attached)) return std::max(own->GetColumnCount(), 0);
    return static_cast<int>(SourceFields().size());
}

// What every column takes from its field, whoever designed it.
void CQVGridEngine::ConnectToField(CQVColumn& column, const CursorField& field) {
    column.SetColumnID(field.id);
    column.SetDataFieldString(field.name);
    if (field.name.empty()) column.SetEmptyNameMark(true);
    column.SetTextBindLength(TextBindLengthOf(field));
    column.SetFieldNullable(column.GetNullable() == ColumnNullable::Automatic && field.nullable);

    const std::string& format = column.GetNumberFormatString();
    if (field.dataType == VT_CY) {
        if (format.empty()) column.SetNumberFormatString(kCurrencyFormat);
    } else if (control_.GetDataMode() == DataMode::Bound && format == kCurrencyFormat) {
        column.SetNumberFormatString({});
    }
    if (host_.loadingLayout && field.dataType == kTypeBlob) LeaveUnbound(column);
}

void CQVGridEngine::ApplyFieldMetadata(CQVColumn& column, const CursorField& field) {
    const ComPtr<CQVColumn> held = &column;
    ConnectToField(column, field);
    if (column.GetCaption().empty()) column.SetCaption(field.name);
    if (column.GetNameString().empty()) column.SetNameString(field.name);

    const int type = field.VariantType();
    column.SetCellDataType(type);
    if (type == VT_BSTR) {
        column.SetCellFieldLen(field.dataType == kTypeWideText ? field.maxLength / 2 : field.maxLength);
    } else {
        column.SetCellFieldLen(QVGetTextLengthForType(static_cast<VARTYPE>(type)));
        column.SetAlignment(CaptionAlignment::Right);
    }
}

void CQVGridEngine::BindColumnToField(CQVColumn& column, const FieldIndex& fields) {
    if (const CursorField* field = fields.Find(column.GetDataFieldString())) {
        ConnectToField(column, *field);
    } else {
        column.SetColumnID({});
        column.SetTextBindLength(0);
        column.SetFieldNullable(false);
    }
}

// A file holds the rows by the place of each field, and the columns by their names. A column that names one of the
// fields keeps it; the others, in storage order, take the fields that no column names, in their order, and give them
// their names. A name that an earlier column has given finds that column's field.
std::vector<std::string> CQVGridEngine::NamesOfStoredFields(const std::vector<CursorField>& fields) const {
    const FieldIndex index(fields);
    std::vector<bool> named(fields.size());
    std::vector<std::string> strangers;
    for (const auto& column : groups_->ColumnsInStorageOrder()) {
        const std::string& name = column->GetDataFieldString();
        if (name.empty()) continue;
        if (const std::optional<size_t> field = index.IndexOf(name)) {
            named[*field] = true;
        } else {
            strangers.push_back(name);
        }
    }

    std::vector<std::string> names(fields.size());
    std::ranges::transform(fields, names.begin(), &CursorField::name);
    std::unordered_map<std::string, int> given;  // each name in use, whatever its case, with the fields that bear it
    for (const std::string& name : names) ++given[ToLower(name)];
    size_t free = 0;
    for (const std::string& name : strangers) {
        while (free < named.size() && named[free]) ++free;
        if (free == named.size()) break;
        if (given[ToLower(name)] > 0) continue;
        --given[ToLower(names[free])];
        ++given[ToLower(name)];
        names[free++] = name;
    }
    return names;
}

void CQVGridEngine::BindColumnsToFields() {
    const CQVGroups::ColumnList columns = groups_->ColumnsInStorageOrder();
    const FieldIndex fields(MayFindFields(columns) ? SourceFields() : std::vector<CursorField>());
    for (const auto& column : columns) BindColumnToField(*column, fields);
}

// A column that names no field finds only a field without a name, and an own cursor can tell that it has none without
// describing its fields; so columns made without fields, as many as they are, bind to none at once.
bool CQVGridEngine::MayFindFields(const std::vector<ComPtr<CQVColumn>>& columns) const {
    if (std::ranges::any_of(columns, [](const auto& column) { return !column->GetDataFieldString().empty(); })) {
        return true;
    }
    const auto own = AsOwnCursor<CQVCursorBase>(source_.attached);
    return !own || own->HasNamelessField();
}

void CQVGridEngine::BindColumnToNewField(CQVColumn& column) {
    const std::vector<CursorField> fields = SourceFields();
    if (fields.empty()) return;
    column.SetCaption({});
    ApplyFieldMetadata(column, fields.back());
}

void CQVGridEngine::InitAfterBind() {
    if (groups_->IsLayoutDefined()) {
        BindColumnsToFields();
    } else {
        const std::vector<CursorField> fields = SourceFields();
        const CQVGroups::ColumnList columns = groups_->ColumnsInStorageOrder();
        for (size_t index = 0; index < std::min(fields.size(), columns.size()); ++index) {
            ApplyFieldMetadata(*columns[index], fields[index]);
        }
    }
    BuildBindings();
    if (GridWindow().Exists()) {
        CreateChildWindows();
        InitScrollRanges();
    }
    source_.initialized = true;
    horizontalBar_->GetWindow().Invalidate();
    verticalBar_->GetWindow().Invalidate();
}

void CQVGridEngine::ClearInitialized() {
    source_.initialized = false;
    navigation_ = {};
    ClearSelection(false);
    DropRowEdits();
    rows_.SetCurrentRow(0, true, false);
    BlankRows();
    ScrollFullyLeft();
}

// Those that exist stay.
void CQVGridEngine::CreateChildWindows() {
    if (IsGrid()) {
        if (!inCellCombo_.Exists()) {
            inCellCombo_.Create(WS_VSCROLL, kInCellComboRect, GridWindow(), kInCellComboId);
        }
        CreateScrollBars();
    }
    horizontalBar_->SetOwnerWnd(GridWindow());
    verticalBar_->SetOwnerWnd(GridWindow());
}

void CQVGridEngine::BuildBindings() {
    RowReader reader;
    std::unordered_map<const CQVColumn*, int> bound;
    reader.BindBookmark();
    for (const auto& column : groups_->ColumnsInStorageOrder()) {
        const VARTYPE type = column->GetCellDataType();
        if (type == kTypeBlob || (source_.fetchByBookmark && type == kByteArrayType)) LeaveUnbound(*column);
        if (column->GetColumnID().IsNull()) continue;
        reader.BindText(column->GetColumnID(), column->GetTextBindLength());
        bound.emplace(column.Get(), static_cast<int>(bound.size()) + 1);
    }

    // A cursor that refuses the bindings may keep others, which would not fit our buffers.
    const ComPtr<ICursorScroll> cursor = source_.fetch;
    const bool accepted = cursor && SUCCEEDED(reader.ApplyTo(*cursor));
    fetch_.reader = accepted ? reader : RowReader();
    fetch_.bindings = std::move(bound);
    ++fetch_.version;
}

void CQVGridEngine::RebindColumns(bool clearSelection) {
    if (!source_.fetch) return;
    const ScopedValue readAnew(layout_.keepRows, false);
    const int scrollPosition = groups_->GetHorzScrollPos();
    const int scrollMaximum = groups_->GetHorzScrollMax();
    if (clearSelection && selBookmarks_->IsEmpty()) ClearColumnSelection(false);
    // An edit that is given up gives up its texts too, so the current row is read as the source has it.
    if (rowEdit_.keptAcrossLayout) {
        rows_.SetEditingMarker(false);
        groups_->ClearColumnEdits();
    } else {
        DropRowEdits();
    }
    ForgetCurrentCell();
    UpdateHeadingFiller();
    BuildBindings();
    horizontalBar_->SetPageSize(groups_->CountGroupsInView());
    horizontalBar_->SetPos(scrollPosition);
    horizontalBar_->SetMax(scrollMaximum);
    RecalcLayout({}, true);
}

void CQVGridEngine::OnDataFieldChanged(CQVColumn& column) {
    if (!source_.attached) return;
    const ComPtr<CQVColumn> held = &column;
    if (HasColumnsCursor(*GetCursor())) BindColumnToField(column, FieldIndex(SourceFields()));
    BuildBindings();
    rows_.SetRowModified(false);
    FetchVisibleRows();
    // The editor still holds what the current column showed before, and one that cannot show hands its text to the
    // cell: it takes the row's texts as read now, as it does wherever it stands on a row read anew.
    if (Editor().Exists()) {
        EnsureRowSnapshot();
        RetakeRowSnapshot(rows_.GetCurrentSlot());
    }
    column.InvalidateColumn();
}

void CQVGridEngine::ReBind() {
    if (const ComPtr<ICursorScroll> cursor = source_.attached; cursor && HasColumnsCursor(*cursor)) {
        const ScopedValue rebinding(source_.rebinding, true);
        ChooseWayOfFetching(*cursor);
        ReplaceLayout(SourceFields());
    }
    // Nothing is read from a source that is thought to be empty.
    if (rows_.GetRowCount() == 0 && source_.fetch) rows_.SetRowCount(1, false);
    AnnounceRebinding();
    control_.FireInitColumnProps();
    RepaintRebound();
}

// One column for each field.
void CQVGridEngine::ReplaceLayout(const std::vector<CursorField>& fields) {
    const int levelHeight = rows_.GetRowHeight() / rows_.GetLevels();
    source_.fieldCount = static_cast<int>(fields.size());
    ClearSelection(false);
    rows_.SetRowModified(false);
    ForgetCurrentCell();
    groups_->RemoveAllGroups(false);
    rows_.SetLevels(1);
    settings_.SetUseGroups(false);
    rows_.SetRowHeight(levelHeight);

    for (int position = 0; position < std::ssize(fields); ++position) {
        groups_->AddGroup(position);
        const ComPtr<CQVColumn> column = groups_->GetColumnAt({position, 0});
        if (!column) continue;
        ApplyFieldMetadata(*column, fields[position]);
        if (column->GetCellDataType() != VT_BSTR) {
            groups_->ResizeGroupAt(position, -(Width(column->GetHeadingRect()) / 2 + 1));
        }
    }
}

void CQVGridEngine::OnDataSourceChanged() {
    if (!source_.attached || !HasColumnsCursor(*GetCursor())) return;
    const bool matched = MatchColumnsToSource(SourceFields());
    // They went with the window, if the control has had another one.
    if (GridWindow().Exists()) CreateChildWindows();
    ClearSelection(false);
    rows_.SetCurrentRow(0, true, true);
    rows_.SetRowModified(false);
    ForgetCurrentCell();
    RecountFromStart();
    // A list that is not open reads no rows meanwhile, and its slots would go on naming the rows that it showed last.
    if (fetch_.suspended) ForgetShownRows();
    if (!matched) return ReBind();

    control_.FireInitColumnProps();
    AnnounceRebinding();
    RepaintRebound();
}

// A source knows only the rows that a cursor has passed.
void CQVGridEngine::RecountFromStart() {
    const ScopedValue noReading(fetch_.suspended, true);
    if (options_.useExactRowCount) {
        MoveWorkingCursorToEnd();
    } else {
        MoveCursorRelative(source_.fetch,
                           std::max<int>(desktop::ScreenSize().cy / std::max(rows_.GetRowHeight(), 1), 1));
    }
    rows_.SetRowCount(0, false);
    rows_.SetFirstRow(0, true, true);
    verticalBar_->SetPos(0);
    UpdateRowCount();
    RewindCursor();
}

bool CQVGridEngine::MatchColumnsToSource(const std::vector<CursorField>& described) {
    const FieldIndex fields(described);
    for (const auto& column : groups_->ColumnsInDisplayOrder()) {
        if (column->HasEmptyNameMark()) return false;
        if (column->GetColumnID().IsNull() || column->GetDataFieldString().empty()) continue;
        const CursorField* field = fields.Find(column->GetDataFieldString());
        if (!field) return false;
        column->SetColumnID(field->id);
        column->SetTextBindLength(TextBindLengthOf(*field));
    }
    return groups_->GetGroupCount() != 0;
}

// A list is bound whether or not its control has a window.
void CQVGridEngine::AnnounceRebinding() {
    settings_.SetLayoutDirty(true);
    control_.Deliver({QVM_LayoutChanged, TRUE});
}

void CQVGridEngine::RepaintRebound() {
    control_.Invalidate(false);
    UpdateGridWindow();
}

}  // namespace lattix
