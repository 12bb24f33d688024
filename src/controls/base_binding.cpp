// Obtaining the cursor and letting go of it.
#include "controls/base.h"

#include <algorithm>
#include <utility>

#include "common/bookmark.h"
#include "data/row_store_cursor.h"
#include "model/groups.h"

namespace lattix {
namespace {

constexpr DISPID kGridBoundProperty = 1;
constexpr DISPID kComboBoundProperty = 43;
constexpr DISPID kDropDownBoundProperty = 10;

UnboundEventIds UnboundEventsOf(const EventTable& events) {
    const auto idOf = [&](std::string_view name) {
        const Member* event = events.FindByName(name);
        return event ? event->id : 0;
    };
    return {idOf("UnboundReadData"), idOf("UnboundAddData"), idOf("UnboundWriteData"), idOf("UnboundDeleteRow"),
            idOf("UnboundPositionData")};
}

ComPtr<IConnectionPoint> NotificationPointOf(const ComPtr<ICursorScroll>& cursor) {
    const auto points = Query<IConnectionPointContainer>(cursor);
    IConnectionPoint* point = nullptr;
    if (!points || FAILED(points->FindConnectionPoint(INotifyDBEvents::kIid, &point))) return nullptr;
    return ComPtr<IConnectionPoint>::Adopt(point);
}

}  // namespace

DISPID CQVDBBase::GetBoundPropertyDispid() const {
    switch (engine_.GetControlKind()) {
        case ControlKind::Combo: return kComboBoundProperty;
        case ControlKind::DropDown: return kDropDownBoundProperty;
        default: return kGridBoundProperty;
    }
}

bool CQVDBBase::IsInUnboundEvent() const {
    const auto attached = engine_.AsOwnCursor<CQVUnboundCursor>(engine_.GetCursor());
    const auto fetch = engine_.AsOwnCursor<CQVUnboundCursor>(engine_.GetFetchCursor());
    return attached && fetch && (attached->IsFiringEvent() || fetch->IsFiringEvent());
}

void CQVDBBase::BindSource(DISPID id, bool bind) {
    // The container has no say while there is an OLE DB data source.
    if (GetDataMode() == DataMode::Bound && binding_.dataSource && id == GetBoundPropertyDispid()) return;

    const ComPtr<Control> keepAlive = this;
    const ComPtr<ICursor> previousSource = engine_.GetSourceCursor();
    UnbindCursor();
    if (bind) {
        engine_.SetSeekPositioned(false);
        binding_.valueCache.Clear();
        if (!engine_.IsGrid() || Exists()) BindCursor(id, previousSource.Get());
        if (engine_.GetCursor()) AdoptBoundCursor();
    } else {
        InvalidateControl();
    }
}

void CQVDBBase::AdoptBoundCursor() {
    OnDataSourceBound();
    const bool hidden = !layout_.listShown;
    if (hidden) engine_.SetFetchSuspended(true);
    if (layout_.columnsSetUp && !binding_.metadataRestored) {
        engine_.OnDataSourceChanged();
        if (!engine_.IsGrid()) engine_.Groups().SetHorzScrollNeeded(false);
    } else {
        if (engine_.IsGrid() && GetDataMode() == DataMode::Bound && layout_.painted) Invalidate(false);
        SetUpColumnsAfterBind();
    }
    if (hidden) engine_.SetFetchSuspended(false);

    if (engine_.IsGrid() || GetDataMode() != DataMode::Unbound) PrimeLayout();
    if (AmbientUserMode()) engine_.CatchUpWithSource();
}

void CQVDBBase::BindCursor(DISPID id, ICursor* previousSource) {
    if (engine_.GetCursor()) return;
    // Bookmarks go out in the type of the new cursor's rows: an unbound cursor learns it anew from its host's first
    // bookmark, and one of another host's type names none of another source's rows.
    engine_.Settings().SetBookmarkType(kByteArrayType);
    engine_.SetUnboundMode(GetDataMode() == DataMode::Unbound);
    if (GetDataMode() != DataMode::Bound) {
        engine_.AttachOwnCursor(*CreateOwnCursor());
        return;
    }

    const bool fromDataSource = binding_.dataSource || id == kDataSourceBinding;
    const ComPtr<ICursor> cursor = fromDataSource ? GetOleDbCursor() : GetContainerCursor(id);
    // Asking for the cursor can have bound the control already, through the listener.
    if (!cursor || engine_.GetCursor()) return;
    if (!engine_.AttachSharedCursor(*cursor, previousSource)) return engine_.DetachCursor();
    if (AmbientUserMode()) AdviseNotifySink();
}

// Both kinds call the sink directly, without a connection.
ComPtr<ICursor> CQVDBBase::CreateOwnCursor() {
    const bool unbound = GetDataMode() == DataMode::Unbound;
    const bool designed = engine_.Groups().IsLayoutDefined();
    if (designed && (unbound || (!binding_.metadataRestored && !binding_.loadedRows))) SetDefaultDataFields();
    const int columns = designed ? engine_.Groups().GetColumnCount() : std::max(properties_.designCols, 0);
    if (!unbound) {
        auto cursor = CQVRowStoreCursor::Create(&notifySink_, columns, binding_.loadedRows);
        const std::shared_ptr<RowStore>& loaded = binding_.loadedRows;
        if (loaded && !loaded->AreFieldsNamed()) loaded->NameFields(engine_.NamesOfStoredFields(cursor->Fields()));
        return cursor;
    }

    const auto cursor =
        CQVUnboundCursor::Create(&notifySink_, columns, std::max(properties_.designRows, 0), unboundOwner_);
    cursor->SetEventIds(UnboundEventsOf(GetEventMap()));
    return cursor;
}

ComPtr<ICursor> CQVDBBase::GetContainerCursor(DISPID id) {
    const auto site = Query<IBoundObjectSite>(GetClientSite());
    ICursor* cursor = nullptr;
    if (!site || FAILED(site->GetCursor(id, &cursor, nullptr))) return nullptr;
    return ComPtr<ICursor>::Adopt(cursor);
}

void CQVDBBase::UnbindCursor() {
    if (!engine_.GetCursor()) return;
    const ComPtr<Control> keepAlive = this;
    UnadviseNotifySink();
    engine_.DetachCursor();
}

void CQVDBBase::AdviseNotifySink() {
    const ComPtr<IConnectionPoint> point = NotificationPointOf(engine_.GetSourceCursor());
    DWORD cookie = 0;
    if (point && SUCCEEDED(point->Advise(&notifySink_, &cookie))) binding_.notificationCookie = cookie;
}

void CQVDBBase::UnadviseNotifySink() {
    const std::optional<DWORD> cookie = std::exchange(binding_.notificationCookie, std::nullopt);
    ComPtr<IConnectionPoint> point = cookie ? NotificationPointOf(engine_.GetSourceCursor()) : nullptr;
    if (!point) return;
    point->Unadvise(*cookie);
    // Such a source, in such a container, relies on this reference never being given back.
    if (!engine_.Settings().GetVBFormat() && engine_.GetSourceDispatchKind() == SourceDispatchKind::WithoutDispatch) {
        static_cast<void>(point.Detach());
    }
}

// No container can tell the control that it has a cursor for it, so the control asks.
void CQVDBBase::BindWithWindow() {
    if (GetDataMode() != DataMode::Bound) return BindSource(kOwnCursorBinding, true);
    if (!AmbientUserMode()) return;
    // There is no automation call that an error could fail.
    CatchAsResult([this] {
        BindSource(binding_.dataSource ? kDataSourceBinding : GetBoundPropertyDispid(), true);
        return S_OK;
    });
}

void CQVDBBase::UnbindWithWindow() {
    if (GetDataMode() != DataMode::Bound) {
        BindSource(kOwnCursorBinding, false);
    } else if (binding_.dataSource) {
        BindSource(kDataSourceBinding, false);
    }
}

void CQVDBBase::ReleaseSource() {
    UnbindCursor();
    SetDataSource(nullptr);
    binding_.converter.Reset();
}

}  // namespace lattix
