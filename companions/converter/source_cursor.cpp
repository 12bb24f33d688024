#include "converter/source_cursor.h"

#include <utility>

#include "framework/automation_error.h"
#include "platform/scoped_value.h"

namespace lattix {
namespace {

constexpr UINT kReminderMessage = WM_APP;

CursorChange MoveTo(const Bookmark& place) {
    return {kCurrentRowChanged, NotifyReason::Move, place};
}

// What the provider will not tell at this moment is not worth failing for.
void Attempt(const std::function<void()>& step) {
    CatchAsResult([&] {
        step();
        return S_OK;
    });
}

}  // namespace

// An object of its own, because the rowset and the position hold it and the cursor holds them.
class SourceCursor::Listener final : public ComObject<IRowsetNotify, IRowPositionChange> {
public:
    explicit Listener(SourceCursor& cursor) : cursor_(&cursor) {}

    void Disconnect() { cursor_ = nullptr; }

    HRESULT STDMETHODCALLTYPE OnFieldChange(IRowset* rowset, HROW row, DBORDINAL, DBORDINAL*, DBREASON reason,
                                            DBEVENTPHASE phase, BOOL cannotDeny) override {
        return OnRowChange(rowset, 1, &row, reason, phase, cannotDeny);
    }

    HRESULT STDMETHODCALLTYPE OnRowChange(IRowset*, DBCOUNTITEM count, const HROW* rows, DBREASON reason,
                                          DBEVENTPHASE phase, BOOL cannotDeny) override {
        return Pass(cannotDeny, [&](SourceCursor& cursor) { return cursor.OnRowChange({rows, count}, reason, phase); });
    }

    HRESULT STDMETHODCALLTYPE OnRowsetChange(IRowset*, DBREASON reason, DBEVENTPHASE phase, BOOL) override {
        if (reason != DBREASON_ROWSET_CHANGED || phase != DBEVENTPHASE_DIDEVENT) return S_OK;
        return Pass(true, [](SourceCursor& cursor) {
            cursor.Reload();
            return true;
        });
    }

    HRESULT STDMETHODCALLTYPE OnRowPositionChange(DBREASON reason, DBEVENTPHASE phase, BOOL cannotDeny) override {
        return Pass(cannotDeny, [&](SourceCursor& cursor) { return cursor.OnPositionChange(reason, phase); });
    }

private:
    // A failure of ours is no reason to hold up somebody else's change.
    HRESULT Pass(bool cannotDeny, const std::function<bool(SourceCursor&)>& react) {
        const ComPtr<Listener> self = this;
        const ComPtr<SourceCursor> cursor = cursor_;
        bool agreed = true;
        if (cursor) Attempt([&] { agreed = react(*cursor); });
        return agreed || cannotDeny ? S_OK : S_FALSE;
    }

    SourceCursor* cursor_;
};

void SourceCursor::Reminder::Set() {
    if (Exists() || Create({.className = "STATIC", .parent = WindowRef(HWND_MESSAGE)})) Post(kReminderMessage);
}

LRESULT SourceCursor::Reminder::HandleMessage(const Message& message) {
    if (message.id != kReminderMessage) return Window::HandleMessage(message);
    Attempt(std::function(handler_));
    return 0;
}

ComPtr<ICursor> SourceCursor::Open(IRowset& rowset, std::optional<SharedPosition> position) {
    const auto cursor = MakeCom<SourceCursor>(rowset, std::move(position));
    cursor->Start();
    if (cursor->position_ && cursor->PlaceOf(cursor->position_->Read()) != cursor->place_) {
        cursor->TakePositionTo(cursor->place_);
    }
    return cursor;
}

SourceCursor::SourceCursor(IRowset& rowset, std::optional<SharedPosition> position)
    : RowsetCursor(std::make_shared<RowsetTable>(rowset), kBeginning),
      position_(std::move(position)),
      reminder_([this] { ComPtr(this)->FollowPosition(); }),
      listener_(MakeCom<Listener>(*this)),
      toRowset_(&rowset, IID_IRowsetNotify, static_cast<IRowsetNotify&>(*listener_)),
      toPosition_(position_ ? &position_->Object() : nullptr, IID_IRowPositionChange,
                  static_cast<IRowPositionChange&>(*listener_)) {}

SourceCursor::~SourceCursor() {
    listener_->Disconnect();
}

IUnknown* SourceCursor::FindInterface(REFIID iid) {
    if (IUnknown* found = notifications_.Offer(iid)) return found;
    if (IUnknown* found = editor_.Offer(iid)) return Values().IsUpdatable() ? found : nullptr;
    return RowsetCursor::FindInterface(iid);
}

void SourceCursor::Start() {
    const SharedPosition::Reading reading = position_ ? position_->Read() : SharedPosition::Reading();
    Rows().Reset(reading.chapter);
    const Bookmark shared = PlaceOf(reading);
    const Bookmark place = !shared.IsEmpty() && Rows().IsRow(shared) ? shared : Rows().Step(kBeginning, 1);
    editor_.OnRowLeft();
    place_ = place == kEnd ? kBeginning : place;
}

// Empty when the position is nowhere, or on a deleted row.
Bookmark SourceCursor::PlaceOf(const SharedPosition::Reading& reading) const {
    if (reading.flags == DBPOSITION_BOF) return kBeginning;
    if (reading.flags == DBPOSITION_EOF) return kEnd;
    return reading.row == DB_NULL_HROW ? Bookmark() : Rows().BookmarkOf(reading.row);
}

// Our own sinks are asked first, and so have written their edits before the position's other listeners hear of the
// move.
HRESULT SourceCursor::GoTo(Bookmark place) {
    return notifications_.Perform(MoveTo(place), [&](Bookmark&) { return TakePositionTo(place); }) ? S_OK : S_FALSE;
}

bool SourceCursor::TakePositionTo(const Bookmark& place) {
    if (!position_) {
        StandOn(place);
        return true;
    }
    const HeldRow row = Rows().IsRow(place) ? Rows().RowAt(place) : HeldRow(position_->Rowset(), DB_NULL_HROW);
    if (const ScopedValue leaving(leaving_, true); !position_->Leave()) return false;
    StandOn(place);
    position_->Arrive(Rows().Chapter(), place, row.Handle());
    return true;
}

void SourceCursor::StandOn(const Bookmark& place) {
    if (std::exchange(place_, place) != place) editor_.OnRowLeft();
}

Bookmark SourceCursor::NoteInsertion(HROW row) {
    Bookmark bookmark;
    Attempt([&] { bookmark = Rows().BookmarkOf(row); });
    Rows().NoteInsertion(bookmark);
    return bookmark;
}

// A control takes a new row to be the last, and goes back to the row that it was on: so there has to be one.
void SourceCursor::SettleAfterInsertion(const Bookmark& row) {
    Attempt([&] {
        if (!Rows().IsRow(place_)) TakePositionTo(Rows().Step(place_, place_ == kEnd ? -1 : 1));
        if (row.IsEmpty() || Rows().Step(row, 1) != kEnd) ReportRenumbering();
    });
}

// Wine's row position takes its new row only after it has announced it.
bool SourceCursor::OnPositionChange(DBREASON reason, DBEVENTPHASE phase) {
    if (phase == DBEVENTPHASE_OKTODO && reason == DBREASON_ROWPOSITION_CLEARED) {
        return leaving_ || notifications_.Ask(MoveTo(place_));
    }
    if (phase == DBEVENTPHASE_DIDEVENT && !FollowPosition()) reminder_.Set();
    return true;
}

// False when the position is nowhere.
bool SourceCursor::FollowPosition() {
    const SharedPosition::Reading reading = position_->Read();
    if (reading.row == DB_NULL_HROW && reading.flags != DBPOSITION_BOF && reading.flags != DBPOSITION_EOF) return false;
    if (reading.chapter != Rows().Chapter()) {
        Reload();
    } else if (const Bookmark place = PlaceOf(reading); !place.IsEmpty() && place != place_) {
        StandOn(place);
        notifications_.Report(MoveTo(place));
    }
    return true;
}

// Only in the last phase is a provider bound to take calls, so that is when the sinks hear of a change.
bool SourceCursor::OnRowChange(std::span<const HROW> rows, DBREASON reason, DBEVENTPHASE phase) {
    if (editor_.IsWriting()) return true;
    switch (reason) {
        case DBREASON_ROW_DELETE:
        case DBREASON_ROW_UNDOINSERT: OnDeletion(rows, phase); return true;
        case DBREASON_ROW_INSERT:
        case DBREASON_ROW_ASYNCHINSERT:
        case DBREASON_ROW_UNDODELETE:
            if (phase == DBEVENTPHASE_DIDEVENT) OnInsertion(rows);
            return true;
        case DBREASON_COLUMN_SET:
        case DBREASON_COLUMN_RECALCULATED:
        case DBREASON_ROW_RESYNCH:
        case DBREASON_ROW_UNDOCHANGE:
        case DBREASON_ROW_UPDATE:
            return std::ranges::all_of(rows, [&](HROW row) { return OnValuesChange(row, reason, phase); });
        default: return true;
    }
}

// A row that is being edited here is announced as any other row, which leaves the edit in place.
bool SourceCursor::OnValuesChange(HROW handle, DBREASON reason, DBEVENTPHASE phase) {
    const bool asks = phase == DBEVENTPHASE_OKTODO && reason == DBREASON_COLUMN_SET;
    const Bookmark row = asks || phase == DBEVENTPHASE_DIDEVENT ? Rows().BookmarkOf(handle) : Bookmark();
    if (row.IsEmpty()) return true;

    CursorChange change{kOtherRowDataChanged, NotifyReason::Modified, row};
    if (row == place_ && editor_.IsIdle() && reason != DBREASON_ROW_UPDATE) {
        change.events = kCurrentRowDataChanged;
        if (reason != DBREASON_COLUMN_SET) change.reason = NotifyReason::RowRefreshed;
    }
    if (asks) return notifications_.Ask(change);
    notifications_.Report(change);
    return true;
}

void SourceCursor::OnDeletion(std::span<const HROW> rows, DBEVENTPHASE phase) {
    if (phase == DBEVENTPHASE_SYNCHAFTER) return;
    bool current = false;
    for (const HROW handle : rows) {
        if (phase == DBEVENTPHASE_OKTODO || phase == DBEVENTPHASE_ABOUTTODO) {
            const Bookmark row = departures_.contains(handle) ? Bookmark() : Rows().BookmarkOf(handle);
            if (row.IsEmpty()) continue;
            departures_[handle] = {row, kBeginning};
            Attempt([&] { departures_[handle] = Rows().PrepareDeletion(row); });
        } else if (const auto known = departures_.extract(handle); known && phase == DBEVENTPHASE_DIDEVENT) {
            Rows().NoteDeletion(known.mapped());
            current = current || known.mapped().row == place_;
        }
    }
    if (phase != DBEVENTPHASE_DIDEVENT) return;
    if (current) {
        editor_.OnRowLeft();
        notifications_.Report({kSetOfRowsChanged | kCurrentRowDataChanged, NotifyReason::Deleted, place_});
    }
    if (!current || rows.size() > 1) ReportRenumbering();
}

void SourceCursor::OnInsertion(std::span<const HROW> rows) {
    for (const HROW row : rows) NoteInsertion(row);
    if (place_ == kBeginning && Rows().Count() == std::ssize(rows)) StandOn(Rows().Step(kBeginning, 1));
    ReportRenumbering();
}

void SourceCursor::Reload() {
    Start();
    notifications_.Report({kSetOfRowsChanged, NotifyReason::AllRowsRemoved, place_});
    if (Rows().IsRow(place_)) notifications_.Report(MoveTo(place_));
}

void SourceCursor::ReportRenumbering() {
    notifications_.Report({kSetOfRowsChanged, NotifyReason::RowsRenumbered, place_});
}

}  // namespace lattix
