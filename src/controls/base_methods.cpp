// The shared methods that have rules of their own.
#include <algorithm>
#include <vector>

#include "common/errors.h"
#include "common/output_file.h"
#include "common/thread_state.h"
#include "common/variants.h"
#include "controls/base.h"
#include "data/row_store_cursor.h"
#include "data/unbound_cursor.h"
#include "engine/grid_scroll_bar.h"
#include "engine/sel_bookmarks.h"
#include "model/groups.h"
#include "model/layout_file.h"
#include "platform/scoped_value.h"

namespace lattix {
namespace {

// An item lists its texts in the order of the grid's columns. This gives the store's field for each, or nothing while
// the two orders are the same.
std::vector<int> FieldMapOf(const CQVRowStoreCursor& cursor) {
    const std::vector<DBCOLUMNBINDING>& bindings = cursor.Bindings().columns;
    if (bindings.empty()) return {};
    const auto data = std::span(bindings).subspan(1);  // without the bookmark
    const auto fieldOf = [](const DBCOLUMNBINDING& binding) { return static_cast<int>(binding.columnId.number); };

    int next = 0;
    if (std::ranges::all_of(data, [&](const DBCOLUMNBINDING& binding) { return fieldOf(binding) == next++; }))
        return {};
    std::vector<int> map(data.size());
    std::ranges::transform(data, map.begin(), fieldOf);
    return map;
}

void RaiseLayoutFileError(HRESULT result, MessageId otherwise) {
    if (result == kInvalidLayoutFile) QVRaiseError(MessageId::LayoutFileInvalid);
    RaiseOnFileError(result, otherwise);
}

}  // namespace

FieldMarks MarksOf(const SharedProperties& properties) {
    FieldMarks marks{properties.fieldDelimiter[0], properties.fieldSeparator[0]};
    if (IsSameName(properties.fieldDelimiter, kNoDelimiter)) marks.delimiter = 0;
    if (IsSameName(properties.fieldSeparator, kTabSeparator)) marks.separator = '\t';
    if (IsSameName(properties.fieldSeparator, kSpaceSeparator)) marks.separator = ' ';
    return marks;
}

ComPtr<CQVRowStoreCursor> CQVDBBase::RowStoreCursor() const {
    if (GetDataMode() != DataMode::AddItem) return nullptr;
    return engine_.AsOwnCursor<CQVRowStoreCursor>(engine_.GetSourceCursor());
}

ComPtr<CQVRowStoreCursor> CQVDBBase::RequireAddItemMode() const {
    if (GetDataMode() != DataMode::AddItem) QVRaiseError(MessageId::MethodNotApplicable);
    return RowStoreCursor();
}

void CQVDBBase::AddItem(std::string_view item, const VARIANT& index) {
    const ComPtr<CQVRowStoreCursor> store = RequireAddItemMode();
    if (!store && !AmbientUserMode()) return;
    const ScopedValue adding(binding_.addingItem, true);

    const bool added = store && StoreItem(*store, item, IntegerOf(index).value_or(CQVRowStoreCursor::kAppend));
    bool showError = !added;
    FireAfterInsert(showError);
    if (!added && showError) QVRaiseError(MessageId::InvalidParameter);
}

bool CQVDBBase::StoreItem(CQVRowStoreCursor& store, std::string_view item, int position) {
    if (!engine_.Options().redraw) store.SetNotifyDeferred(true);
    const auto reading = engine_.AsOwnCursor<CQVRowStoreCursor>(engine_.GetFetchCursor());
    return store.AddItem(item, position, MarksOf(properties_), reading ? FieldMapOf(*reading) : std::vector<int>());
}

void CQVDBBase::RemoveItem(int index) {
    const ComPtr<CQVRowStoreCursor> store = RequireAddItemMode();
    if (!store) QVRaiseError(MessageId::InvalidParameter);
    // The engine finds the rows by their numbers, which rows added meanwhile have changed.
    TakeDeferredRows(*store);
    const std::optional<RemovedOwnRow> removed = engine_.RemoveOwnRow(index);
    if (!removed) QVRaiseError(MessageId::InvalidParameter);

    if (engine_.SelBookmarks().Contains(removed->bookmark)) engine_.SelBookmarks().RemoveBookmark(removed->bookmark);
    AfterRowRemoved(*store, *removed);
    if (index == 0 || !store->Rows().HasRow(index)) AfterRemoveItem();
}

void CQVDBBase::RemoveAll() {
    const auto store = RequireAddItemMode();
    if (!store) return;
    store->RemoveAll();
    AfterAllRowsRemoved();
}

Variant CQVDBBase::AddItemBookmark(int index) const {
    const auto store = RequireAddItemMode();
    return store ? store->GetRowBookmark(index) : Variant();
}

int CQVDBBase::AddItemRowIndex(const VARIANT& bookmark) const {
    const auto store = RequireAddItemMode();
    return store ? store->GetRowIndex(bookmark) : -1;
}

void CQVDBBase::ReBind() {
    if (!engine_.GetCursor()) return;
    if (GetDataMode() == DataMode::Bound) engine_.ReBind();
    if (GetDataMode() == DataMode::Unbound) RereadUnboundRows();
}

void CQVDBBase::RereadUnboundRows() {
    const auto cursor = engine_.AsOwnCursor<CQVUnboundCursor>(engine_.GetCursor());
    const auto clone = engine_.AsOwnCursor<CQVUnboundCursor>(engine_.GetFetchCursor());
    if (!cursor || cursor->IsFiringEvent() || (clone && clone->IsFiringEvent())) return;

    CQVRowList& rows = engine_.Rows();
    if (clone) {
        engine_.VerticalScrollBar().SetPos(0);
        rows.SetFirstRow(0);
        clone->Reset();
    }
    engine_.SelBookmarks().RemoveAll();
    engine_.ForgetRowEdit();
    engine_.ForgetCurrentCell();
    rows.SetCurrentBookmark({});
    rows.SetCurrentRow(0, true, true);
    rows.SetRowCount(0, true);
    cursor->Reset();
    binding_.valueCache.Clear();

    // The count starts again from nothing, so it is taken even while an export or a print job reads the rows.
    const ScopedValue counting(QVGetThreadState().bulkReadActive, false);
    engine_.FetchVisibleRows();
    InvalidateControl(nullptr, false);
}

void CQVDBBase::Reset() {
    if (GetDataMode() == DataMode::Bound) return engine_.Reset();
    if (IsInUnboundEvent()) return;

    engine_.ResetGroups(0);
    RestartOwnCursor();
}

// After the last item comes the add-new row, which the cursor cannot reach.
void CQVDBBase::MoveNext() {
    const int next = engine_.Rows().GetCurrentRow() + 1;
    if (engine_.IsGrid() && GetDataMode() == DataMode::AddItem && next == engine_.Rows().GetRowCount()) {
        engine_.ScrollRowIntoView(next);
        engine_.MoveDown();
    } else {
        engine_.MoveNext();
    }
}

float CQVDBBase::RowTop(int16_t slot) {
    if (!engine_.Rows().HasSlot(slot)) QVRaiseError(MessageId::InvalidParameter);
    return engine_.RowTop(slot);
}

// A web page must not write to the user's files.
void CQVDBBase::SaveLayout(const std::string& path, int flags) {
    if (IsHostedInBrowser()) QVRaiseError(MessageId::NotSupportedInBrowser);
    RaiseLayoutFileError(engine_.SaveLayout(path, flags), MessageId::LayoutSaveFailed);
}

void CQVDBBase::LoadLayout(const std::string& path) {
    RaiseLayoutFileError(engine_.LoadLayout(path), MessageId::LayoutLoadFailed);
}

}  // namespace lattix
