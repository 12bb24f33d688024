/*
 * Takes a change through its phases for the connected sinks. Perform asks first, tells the phases
 * before the change, has it made, and ends with either SyncAfter and DidEvent or FailedToDo.
 * Report tells the same phases without asking, since the change can no longer be refused.
 */
#include "converter/notification_point.h"

namespace lattix {

NotificationPoint::NotificationPoint(IUnknown& owner)
    : ConnectionPoint(owner, INotifyDBEvents::kIid, INotifyDBEvents::kIid), container_(owner, *this) {}

bool NotificationPoint::Ask(const CursorChange& change) {
    const Variant row = Variant::Bytes(change.row.Bytes());
    DBNOTIFYREASON record{change.reason, row, {}};
    bool agreed = true;
    ForEachSink<INotifyDBEvents>(
        [&](INotifyDBEvents& sink) { return agreed = sink.OKToDo(change.events, 1, &record) == S_OK; });
    if (!agreed) Tell(change, {&INotifyDBEvents::Cancelled});
    return agreed;
}

void NotificationPoint::Report(const CursorChange& change) {
    Tell(change, {&INotifyDBEvents::SyncBefore, &INotifyDBEvents::AboutToDo, &INotifyDBEvents::SyncAfter,
                  &INotifyDBEvents::DidEvent});
}

bool NotificationPoint::Perform(CursorChange change, const std::function<bool(Bookmark& row)>& make) {
    if (!Ask(change)) return false;
    Tell(change, {&INotifyDBEvents::SyncBefore, &INotifyDBEvents::AboutToDo});
    try {
        // `change` is a copy, so `make` can fill in the row and the phases that follow carry the
        // new bookmark.
        if (make(change.row)) {
            Tell(change, {&INotifyDBEvents::SyncAfter, &INotifyDBEvents::DidEvent});
            return true;
        }
    } catch (...) {
        // The sinks have heard AboutToDo, so they must hear of the failure before the exception
        // goes on.
        Tell(change, {&INotifyDBEvents::FailedToDo});
        throw;
    }
    Tell(change, {&INotifyDBEvents::FailedToDo});
    return false;
}

void NotificationPoint::Tell(const CursorChange& change, std::initializer_list<Phase> phases) {
    const Variant row = Variant::Bytes(change.row.Bytes());
    DBNOTIFYREASON record{change.reason, row, {}};
    // Every sink hears one phase before any hears the next.
    for (const Phase phase : phases) {
        ForEachSink<INotifyDBEvents>([&](INotifyDBEvents& sink) {
            (sink.*phase)(change.events, 1, &record);
            return true;
        });
    }
}

}  // namespace lattix
