#include "controls/source_sinks.h"

#include <algorithm>
#include <array>

#include "common/messages.h"
#include "controls/base.h"
#include "model/column.h"
#include "model/groups.h"

namespace lattix {
namespace {

// A notification, of which only the first reason counts.
struct Change {
    bool Is(DWORD event, NotifyReason wanted) const { return (events & event) != 0 && reason == wanted; }
    bool WritesCurrentRow() const {
        return Is(kCurrentRowDataChanged, NotifyReason::Modified) || Is(kCurrentRowDataChanged, NotifyReason::Inserted);
    }
    bool IsSearch() const {
        return Is(kCurrentRowChanged, NotifyReason::Find) || Is(kCurrentRowChanged, NotifyReason::Seek);
    }

    DWORD events;
    NotifyReason reason;
    VARIANT argument;
};

// Any reaction can run host code that releases the control.
template <class Reaction>
HRESULT React(CQVDBBase& control, DWORD events, ULONG count, const DBNOTIFYREASON* reasons, Reaction&& reaction) {
    const ComPtr<Control> keepAlive = &control;
    const DBNOTIFYREASON first = count != 0 && reasons ? *reasons : DBNOTIFYREASON{};
    return CatchAsResult([&] { return reaction(Change{events, first.reason, first.arg1}); });
}

// The host gets bookmarks in the type in which the source names its rows.
void NoteBookmarkType(CQVGridEngine& engine, const VARIANT& bookmark) {
    if (bookmark.vt != VT_EMPTY && bookmark.vt != VT_NULL) engine.Settings().SetBookmarkType(bookmark.vt);
}

Bookmark NamedRow(CQVGridEngine& engine, const Change& change) {
    NoteBookmarkType(engine, change.argument);
    return QVBookmarkFromVariant(change.argument);
}

std::optional<Bookmark> RowOf(const ComPtr<ICursorScroll>& cursor) {
    return cursor ? CurrentBookmark(*cursor) : std::nullopt;
}

Answer AskHost(CQVDBBase& control, const Change& change) {
    if (control.Engine().IsOwnUpdateInProgress()) return Answer::Proceed;
    if (change.Is(kCurrentRowDataChanged, NotifyReason::AddNew)) return control.FireBeforeInsert();
    return change.WritesCurrentRow() ? control.FireBeforeUpdate() : Answer::Proceed;
}

void FollowRows(CQVGridEngine& engine, const Change& change, bool addingItem) {
    if (change.Is(kSetOfRowsChanged, NotifyReason::AddNew)) {
        // The control's AddItem puts its row anywhere among those of its own store.
        addingItem ? engine.FollowOwnRows() : engine.OnRowAdded(false);
    } else if (change.Is(kSetOfRowsChanged, NotifyReason::Inserted)) {
        // Only the row that the grid is adding comes with the news that the current row's data changed: any other is a
        // row from elsewhere, also one that another client of the cursor added through it.
        const bool isNewRow = engine.IsAddingNewRow() && (change.events & kCurrentRowDataChanged) != 0;
        if (!isNewRow) engine.OnRowAdded(true);
    } else if (change.Is(kCurrentRowDataChanged, NotifyReason::Modified)) {
        engine.OnCurrentRowModified();
    } else if (change.Is(kOtherRowDataChanged, NotifyReason::Modified)) {
        engine.OnRowModified(NamedRow(engine, change));
    } else if (change.Is(kCurrentRowDataChanged, NotifyReason::RowRefreshed)) {
        engine.OnCurrentRowRefreshed();
    } else if (change.Is(kSetOfRowsChanged, NotifyReason::Deleted)) {
        engine.OnRowDeleted(QVBookmarkFromVariant(change.argument));
    } else if (change.Is(kSetOfRowsChanged, NotifyReason::AllRowsRemoved)) {
        engine.OnAllRowsRemoved();
    } else if (change.Is(kSetOfRowsChanged, NotifyReason::RowsRenumbered)) {
        engine.OnRowsRenumbered();
    } else if (change.Is(kCurrentRowDataChanged, NotifyReason::CancelUpdate)) {
        engine.OnEditCancelled(true);
    }
}

void FollowCurrentRow(CQVGridEngine& engine, const Change& change) {
    if (change.Is(kCurrentRowChanged, NotifyReason::Move)) {
        NoteBookmarkType(engine, change.argument);
        engine.FollowSourceCursor();
    } else if (change.IsSearch() && !engine.UsesPositionedFetch()) {
        const auto row = RowOf(engine.GetCursor());
        if (!row) return;
        if (change.reason == NotifyReason::Seek) engine.SetSeekPositioned(true);
        engine.SetSourceMove(true);
        engine.MoveToBookmark(*row);
        engine.SetSourceMove(false);
    }
}

}  // namespace

XNotifyDBEvents::XNotifyDBEvents(CQVDBBase& control) : InnerObject(control), control_(control) {}

HRESULT XNotifyDBEvents::OKToDo(DWORD events, ULONG count, DBNOTIFYREASON* reasons) {
    return React(control_, events, count, reasons, [&](const Change& change) {
        CQVGridEngine& engine = control_.Engine();
        if (AskHost(control_, change) == Answer::Cancel) return S_FALSE;
        if (change.WritesCurrentRow() && !engine.CommitPendingEdit()) {
            return engine.GetSourceDispatchKind() == SourceDispatchKind::WithoutDispatch ? E_FAIL : S_FALSE;
        }
        // A grid goes to a row that another client of its cursor begins to add, which takes over the cursor's edit:
        // the edit pending is written first to the row that it was made in. The move to the new row asks the host.
        const bool othersNewRow = change.Is(kSetOfRowsChanged, NotifyReason::AddNew) && engine.IsGrid() &&
                                  !engine.IsOwnUpdateInProgress() && !control_.binding_.addingItem;
        if (othersNewRow && !engine.CommitToLeaveRow(false, false)) return S_FALSE;
        const bool leavesRow =
            change.Is(kCurrentRowChanged, NotifyReason::Move) || (change.IsSearch() && !engine.UsesPositionedFetch());
        const ComPtr<ICursorScroll> asking = engine.GetCursor();
        const bool ownCursor = engine.AsOwnCursor<ICursorScroll>(asking) != nullptr;
        if (leavesRow && !engine.CommitToLeaveRow(true, false)) return S_FALSE;
        // A handler of the write may have bound the control to another source. The control's own cursor, which it has
        // let go, announces to this control alone, which would take the move for one of the new source: it is given up.
        return ownCursor && engine.GetCursor() != asking ? S_FALSE : S_OK;
    });
}

// The columns are no longer to be trusted, so the control passes through another mode and starts without any.
HRESULT XNotifyDBEvents::FailedToDo(DWORD events, ULONG count, DBNOTIFYREASON* reasons) {
    React(control_, events, count, reasons, [&](const Change& change) {
        if (change.events & kMetadataChanged) {
            control_.SetDataMode(DataMode::AddItem);
            control_.Engine().Reset();
            control_.SetDataMode(DataMode::Bound);
        }
        return S_OK;
    });
    return S_OK;
}

HRESULT XNotifyDBEvents::SyncAfter(DWORD events, ULONG count, DBNOTIFYREASON* reasons) {
    React(control_, events, count, reasons, [&](const Change& change) {
        FollowRows(control_.Engine(), change, control_.binding_.addingItem);
        FollowCurrentRow(control_.Engine(), change);
        return S_OK;
    });
    return S_OK;
}

HRESULT XNotifyDBEvents::DidEvent(DWORD events, ULONG count, DBNOTIFYREASON* reasons) {
    React(control_, events, count, reasons, [&](const Change& change) {
        CQVGridEngine& engine = control_.Engine();
        const bool inserted = change.Is(kCurrentRowDataChanged, NotifyReason::Inserted);
        if (inserted) engine.OnCurrentRowInserted(NamedRow(engine, change));
        if (change.WritesCurrentRow() && !engine.IsOwnUpdateInProgress()) {
            bool showError = false;
            control_.FireAfterUpdate(showError);
            if (inserted) control_.FireAfterInsert(showError);
        }
        if (change.Is(kMetadataChanged, NotifyReason::Refresh)) {
            control_.initColumnProps_.stage = InitColumnPropsState::Stage::NotFired;
            control_.BindSource(control_.GetBoundPropertyDispid(), true);
        }
        if (change.reason == NotifyReason::Modified || change.reason == NotifyReason::Deleted ||
            change.reason == NotifyReason::AllRowsRemoved || change.reason == NotifyReason::RowsRenumbered) {
            control_.binding_.valueCache.Clear();
        }
        return S_OK;
    });
    return S_OK;
}

XDataSourceListener::XDataSourceListener(CQVDBBase& control) : InnerObject(control), control_(control) {}

// There is no automation call that an error could fail.
HRESULT XDataSourceListener::dataMemberChanged(BSTR) {
    const ComPtr<Control> keepAlive = &control_;
    CatchAsResult([&] {
        control_.OnSourceChanged(true);
        return S_OK;
    });
    return S_OK;
}

ComPtr<IUnknown> XUnboundOwner::HoldOwner() {
    return ComPtr<Control>(&control_);
}

// The host may move or scroll the grid from any of these events, also from one that supplies the rows on screen.
void XUnboundOwner::FireUnboundEvent(DISPID event, std::span<EventArgument> arguments) {
    control_.Engine().SettleFetchCursor();
    control_.Events().FireWith(event, arguments);
}

std::optional<int> XUnboundOwner::UnboundMoveTarget() {
    return control_.Engine().GetUnboundMoveTarget();
}

void XUnboundOwner::ReportBookmarkType(VARTYPE type) {
    control_.Deliver({QVM_SetBookmarkType, 0, type});
}

// The host numbers a column by the field that it is bound to, which it keeps when it moves; the window counts the
// columns as they are stored. The two agree until a column goes to another group.
std::string XUnboundOwner::AskColumnCaption(int field) {
    const CQVGroups::ColumnList columns = control_.Engine().Groups().ColumnsInStorageOrder();
    const auto bound = std::ranges::find(columns, OwnColumnId(field),
                                         [](const ComPtr<CQVColumn>& column) { return column->GetColumnID(); });
    const auto number = static_cast<WPARAM>(bound == columns.end() ? field : bound - columns.begin());
    std::array<char, kColumnCaptionSize> caption{};
    control_.Deliver({QVM_GetColumnCaption, number, ToLParam(caption.data())});
    return caption.data();
}

}  // namespace lattix
