#pragma once

#include <functional>

#include "common/bookmark.h"
#include "data/cursor.h"
#include "framework/connection_point.h"
#include "framework/inner_object.h"

namespace lattix {

struct CursorChange {
    DWORD events;
    NotifyReason reason;
    Bookmark row;
};

// Takes the changes of a cursor through their phases, for every connected sink. A sink can run any host code.
class NotificationPoint final : public ConnectionPoint {
public:
    explicit NotificationPoint(IUnknown& owner);

    IUnknown* Offer(REFIID iid) { return container_.Offer(iid); }

    // False when a sink refuses the change, which all are then told.
    bool Ask(const CursorChange& change);
    // For a change that somebody else has made.
    void Report(const CursorChange& change);
    // Asks, and has `make` make the change; it may name the row that it has made. False when a sink or `make` refuses.
    bool Perform(CursorChange change, const std::function<bool(Bookmark& row)>& make);

private:
    class Container final : public InnerObject<IConnectionPointContainer> {
    public:
        Container(IUnknown& owner, ConnectionPoint& point) : InnerObject(owner), points_{&point} {}

        HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints** points) override {
            return EnumConnectionPointsIn(points_, points);
        }
        HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID iid, IConnectionPoint** point) override {
            return FindConnectionPointIn(points_, iid, point);
        }

    private:
        ConnectionPoint* points_[1];
    };

    using Phase = decltype(&INotifyDBEvents::OKToDo);

    void Tell(const CursorChange& change, std::initializer_list<Phase> phases);

    Container container_;
};

}  // namespace lattix
