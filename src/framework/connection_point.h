// The outgoing interfaces of an object, and the sinks connected to them.
#pragma once

#include <functional>
#include <span>
#include <vector>

#include "platform/com.h"

namespace lattix {

// A member of its owner, whose reference count it shares. The owner must answer IConnectionPointContainer.
class ConnectionPoint : public IConnectionPoint {
public:
    // A sink must have `sinkId` or, failing that, `fallbackId`.
    ConnectionPoint(IUnknown& owner, const IID& sinkId, const IID& fallbackId);
    ConnectionPoint(const ConnectionPoint&) = delete;
    ConnectionPoint& operator=(const ConnectionPoint&) = delete;

    const IID& SinkId() const { return sinkId_; }
    bool HasSinks() const { return !connections_.empty(); }
    // Runs after each sink has been connected.
    void OnAdvise(std::function<void()> handler) { onAdvise_ = std::move(handler); }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return owner_.AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return owner_.Release(); }
    HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID* iid) override;
    HRESULT STDMETHODCALLTYPE GetConnectionPointContainer(IConnectionPointContainer** container) override;
    HRESULT STDMETHODCALLTYPE Advise(IUnknown* sink, DWORD* cookie) override;
    HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override;
    HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections** connections) override;

protected:
    ~ConnectionPoint() = default;

    // Calls the sinks that are connected now, oldest first, until `call` answers false. A sink that is disconnected
    // meanwhile is not called, and the owner lives until the last one has returned.
    template <class Sink, class Call>
    void ForEachSink(Call call) {
        if (!HasSinks()) return;
        const ComPtr<IUnknown> keepAlive = &owner_;
        const DWORD newest = lastCookie_;
        for (Connection next = After(0); next.sink && next.cookie <= newest; next = After(next.cookie)) {
            if (!call(*static_cast<Sink*>(next.sink.Get()))) break;
        }
    }

private:
    struct Connection {
        DWORD cookie = 0;
        ComPtr<IUnknown> sink;
    };

    Connection After(DWORD cookie) const;

    IUnknown& owner_;
    IID sinkId_;
    IID fallbackId_;
    std::vector<Connection> connections_;  // by rising cookie
    DWORD lastCookie_ = 0;
    std::function<void()> onAdvise_;
};

// The connection point for IPropertyNotifySink.
class PropertyNotifier final : public ConnectionPoint {
public:
    explicit PropertyNotifier(IUnknown& owner);

    void Changed(DISPID property);
    // False when a sink refuses the change.
    bool RequestEdit(DISPID property);
};

// The two methods of IConnectionPointContainer, for an object with these points.
HRESULT FindConnectionPointIn(std::span<ConnectionPoint* const> points, REFIID sinkId, IConnectionPoint** point);
HRESULT EnumConnectionPointsIn(std::span<ConnectionPoint* const> points, IEnumConnectionPoints** enumerator);

}  // namespace lattix
