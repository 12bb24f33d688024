/*
 * Connects sinks to an object's outgoing interfaces and calls them back. Advise appends each sink
 * under a rising cookie, and a notification walks the list by asking for the next cookie rather
 * than holding an iterator, so sinks may come and go during a callback. Enumerators work on copies
 * of the lists and are unaffected by later changes.
 */
#include "framework/connection_point.h"

#include <algorithm>
#include <utility>

#include "framework/automation_error.h"

namespace lattix {
namespace {

// Enumerates a list that was copied when the enumerator was made. `HandOut` gives the caller its own copy of an item.
template <class Interface, class Item, class Handed, Handed (*HandOut)(const Item&)>
class ListEnumerator final : public ComObject<Interface> {
public:
    ListEnumerator(std::vector<Item> items, size_t position) : items_(std::move(items)), position_(position) {}

    // Clears the result before allocating, so a failure leaves null. Clone passes its current
    // position on, and the copy continues from there.
    static HRESULT Create(const std::vector<Item>& items, size_t position, Interface** enumerator) {
        if (!enumerator) return E_POINTER;
        *enumerator = nullptr;
        return CatchAsResult([&] {
            *enumerator = MakeCom<ListEnumerator>(items, position).Detach();
            return S_OK;
        });
    }

    HRESULT STDMETHODCALLTYPE Next(ULONG count, Handed* items, ULONG* fetched) override {
        // Without `fetched` the caller could not tell how many items it got, so null is accepted
        // only when at most one is asked for.
        if (!items || (!fetched && count > 1)) return E_POINTER;
        // With three items and position 2, a request for five hands out one, reports 1 and answers
        // S_FALSE.
        ULONG given = 0;
        while (given < count && position_ < items_.size()) items[given++] = HandOut(items_[position_++]);
        if (fetched) *fetched = given;
        return given == count ? S_OK : S_FALSE;
    }

    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
        // position_ never passes the end, so the subtraction cannot wrap; skipping too far stops
        // at the end.
        const size_t skipped = std::min<size_t>(count, items_.size() - position_);
        position_ += skipped;
        return skipped == count ? S_OK : S_FALSE;
    }

    HRESULT STDMETHODCALLTYPE Reset() override {
        position_ = 0;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE Clone(Interface** copy) override { return Create(items_, position_, copy); }

private:
    std::vector<Item> items_;
    size_t position_;
};

IConnectionPoint* HandOutPoint(const ComPtr<IConnectionPoint>& point) {
    return ComPtr(point).Detach();
}

// A template because Connection is private to ConnectionPoint and cannot be named here. The caller
// must release the sink it receives.
template <class Connection>
CONNECTDATA HandOutConnection(const Connection& connection) {
    return {ComPtr(connection.sink).Detach(), connection.cookie};
}

}  // namespace

ConnectionPoint::ConnectionPoint(IUnknown& owner, const IID& sinkId, const IID& fallbackId)
    : owner_(owner), sinkId_(sinkId), fallbackId_(fallbackId) {}

HRESULT ConnectionPoint::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    // The point has an identity of its own: it does not pass other interfaces on to the owner,
    // although it shares the owner's count.
    if (iid != IID_IUnknown && iid != IID_IConnectionPoint) return E_NOINTERFACE;
    *object = ComPtr<IConnectionPoint>(this).Detach();
    return S_OK;
}

HRESULT ConnectionPoint::GetConnectionInterface(IID* iid) {
    if (!iid) return E_POINTER;
    *iid = sinkId_;
    return S_OK;
}

HRESULT ConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** container) {
    if (!container) return E_POINTER;
    *container = Query<IConnectionPointContainer>(&owner_).Detach();
    return *container ? S_OK : E_UNEXPECTED;
}

HRESULT ConnectionPoint::Advise(IUnknown* sink, DWORD* cookie) {
    // Zero never names a connection, since the first cookie is 1, so a failed query leaves a
    // cookie that Unadvise rejects.
    if (cookie) *cookie = 0;
    if (!sink || !cookie) return E_POINTER;
    ComPtr<IUnknown> outgoing;
    // ForEachSink casts the stored pointer without asking again, so the queried interface is kept
    // and not `sink` itself.
    if (FAILED(sink->QueryInterface(sinkId_, outgoing.PutVoid())) &&
        FAILED(sink->QueryInterface(fallbackId_, outgoing.PutVoid()))) {
        return CONNECT_E_CANNOTCONNECT;
    }
    return CatchAsResult([&] {
        connections_.push_back({++lastCookie_, outgoing});
        *cookie = lastCookie_;
        // The handler may drop the last outside reference to the owner, which contains this point.
        const ComPtr<IUnknown> keepAlive = &owner_;
        if (onAdvise_) onAdvise_();
        return S_OK;
    });
}

HRESULT ConnectionPoint::Unadvise(DWORD cookie) {
    const auto found = std::ranges::find(connections_, cookie, &Connection::cookie);
    if (found == connections_.end()) return CONNECT_E_NOCONNECTION;
    // The sink goes last, because its destructor may call back.
    const ComPtr<IUnknown> sink = std::move(found->sink);
    connections_.erase(found);
    return S_OK;
}

HRESULT ConnectionPoint::EnumConnections(IEnumConnections** connections) {
    using Enumerator = ListEnumerator<IEnumConnections, Connection, CONNECTDATA, HandOutConnection<Connection>>;
    return Enumerator::Create(connections_, 0, connections);
}

ConnectionPoint::Connection ConnectionPoint::After(DWORD cookie) const {
    // The binary search relies on rising cookies. With 1, 2 and 4 connected, After(2) gives 4, and
    // After(4) gives an empty connection that ends the walk. The returned copy holds a reference,
    // so a sink can disconnect itself while it is being called.
    const auto next = std::ranges::upper_bound(connections_, cookie, {}, &Connection::cookie);
    return next == connections_.end() ? Connection() : *next;
}

PropertyNotifier::PropertyNotifier(IUnknown& owner)
    : ConnectionPoint(owner, IID_IPropertyNotifySink, IID_IPropertyNotifySink) {}

void PropertyNotifier::Changed(DISPID property) {
    ForEachSink<IPropertyNotifySink>([&](IPropertyNotifySink& sink) {
        sink.OnChanged(property);
        return true;
    });
}

bool PropertyNotifier::RequestEdit(DISPID property) {
    bool allowed = true;
    ForEachSink<IPropertyNotifySink>([&](IPropertyNotifySink& sink) {
        // Only S_FALSE refuses; a sink that fails with an error counts as consenting. The first
        // refusal ends the walk, and with no sinks the edit is allowed.
        allowed = sink.OnRequestEdit(property) != S_FALSE;
        return allowed;
    });
    return allowed;
}

HRESULT FindConnectionPointIn(std::span<ConnectionPoint* const> points, REFIID sinkId, IConnectionPoint** point) {
    if (!point) return E_POINTER;
    const auto found = std::ranges::find_if(points, [&](const ConnectionPoint* p) { return p->SinkId() == sinkId; });
    *point = found == points.end() ? nullptr : ComPtr<IConnectionPoint>(*found).Detach();
    return *point ? S_OK : CONNECT_E_NOCONNECTION;
}

HRESULT EnumConnectionPointsIn(std::span<ConnectionPoint* const> points, IEnumConnectionPoints** enumerator) {
    using Enumerator = ListEnumerator<IEnumConnectionPoints, ComPtr<IConnectionPoint>, IConnectionPoint*, HandOutPoint>;
    // The braces build a vector before Create is entered, so its own guard would not cover a
    // failed allocation there.
    return CatchAsResult([&] { return Enumerator::Create({points.begin(), points.end()}, 0, enumerator); });
}

}  // namespace lattix
