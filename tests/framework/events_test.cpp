/*
 * Fires an event from a source object and checks which connected sinks it reaches and what becomes
 * of the values passed by reference. The source offers two connection points, and the tests reach
 * them both directly and through the COM interfaces. Each sink called adds the step of 5 to the
 * same number, so the final number tells how many were called.
 */
#include "framework/events.h"

#include <gtest/gtest.h>

#include "framework/automation.h"

namespace lattix::test {
namespace {

constexpr DISPID kAsk = 1;

class Source final : public ComObject<IConnectionPointContainer> {
public:
    HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints** all) override {
        return EnumConnectionPointsIn(points_, all);
    }
    HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID iid, IConnectionPoint** point) override {
        return FindConnectionPointIn(points_, iid, point);
    }

    EventSource events{*this, kIidGridEvents};
    PropertyNotifier notifier{*this};

private:
    // The order matters: the enumeration test takes the first point and expects its event
    // connection there.
    ConnectionPoint* const points_[2] = {&events, &notifier};
};

// Adds its number to everything that it is given by reference.
class Sink final : public AutomationObject {
public:
    const DispatchTable& Table() const override {
        static const DispatchTable table(kIidGridEvents,
                                         {Method(kAsk, "Ask", &Sink::Ask, {"Step", "Number", "Text", "Value"}, "")});
        return table;
    }

    void Ask(int16_t step, int16_t* number, std::string* text, Variant* value) {
        // Runs before the values change, so a sink that disconnects itself in its action still
        // adds its step.
        if (action) action();
        *number = static_cast<int16_t>(*number + step);
        *text += "!";
        *value = *text;
    }

    std::function<void()> action;
};

class EventsTest : public testing::Test {
protected:
    // The local reference to the sink ends here, so afterwards the connection has to keep it
    // alive.
    DWORD Connect(std::function<void()> action = {}) {
        const auto sink = MakeCom<Sink>();
        sink->action = std::move(action);
        DWORD cookie = 0;
        EXPECT_EQ(source_->events.Advise(sink.Get(), &cookie), S_OK);
        return cookie;
    }
    void Fire() { source_->events.Fire(kAsk, int16_t{5}, &number_, &text_, &value_); }

    ComPtr<Source> source_ = MakeCom<Source>();
    int16_t number_ = 0;
    std::string text_ = "a";
    Variant value_;
};

TEST_F(EventsTest, EverySinkSeesWhatTheOneBeforeLeft) {
    Connect();
    Connect();
    Fire();
    // The first sink takes the number from 0 to 5, the second from 5 to 10.
    EXPECT_EQ(number_, 10);
    EXPECT_EQ(text_, "a!!");
    EXPECT_EQ(ToText(value_), "a!!");
}

TEST_F(EventsTest, AHandlerMayDisconnectConnectAndReleaseTheSource) {
    DWORD first = 0;
    DWORD second = 0;
    // The handler captures `first` and `second` by reference, since neither cookie is known yet.
    // Both are set by the time Fire runs it.
    first = Connect([&] {
        source_->events.Unadvise(first);
        source_->events.Unadvise(second);
        Connect([] { ADD_FAILURE() << "connected too late for this event"; });
        source_.Reset();
    });
    second = Connect([] { ADD_FAILURE() << "disconnected"; });
    Connect();
    Fire();
    // 10 stands for two sinks: the first, which finishes its call, and the third, which is reached
    // even though the source was released meanwhile.
    EXPECT_EQ(number_, 10);
}

TEST_F(EventsTest, PointsAndConnectionsCanBeFoundAndEnumerated) {
    const DWORD cookie = Connect();
    ComPtr<IConnectionPoint> point;
    EXPECT_EQ(source_->FindConnectionPoint(kIidGrid, point.Put()), CONNECT_E_NOCONNECTION);

    ComPtr<IEnumConnectionPoints> points;
    ASSERT_EQ(source_->EnumConnectionPoints(points.Put()), S_OK);
    ASSERT_EQ(points->Next(1, point.Put(), nullptr), S_OK);
    // One of the two points is already taken, so only one is left to skip.
    EXPECT_EQ(points->Skip(2), S_FALSE);

    ComPtr<IEnumConnections> connections;
    ASSERT_EQ(point->EnumConnections(connections.Put()), S_OK);
    // The enumerator was made before this and must still give the connection with its old cookie.
    EXPECT_EQ(point->Unadvise(cookie), S_OK);
    EXPECT_EQ(point->Unadvise(cookie), CONNECT_E_NOCONNECTION);
    CONNECTDATA found[2] = {};
    ULONG count = 0;
    EXPECT_EQ(connections->Next(2, found, &count), S_FALSE);
    ASSERT_EQ(count, 1U);
    EXPECT_EQ(found[0].dwCookie, cookie);

    DWORD refused = 1;
    // Next hands over a reference to the sink, which Adopt takes so that it is released. The
    // notifier refuses this sink and must also clear the cookie.
    EXPECT_EQ(source_->notifier.Advise(ComPtr<IUnknown>::Adopt(found[0].pUnk).Get(), &refused),
              CONNECT_E_CANNOTCONNECT);
    EXPECT_EQ(refused, 0U);
}

}  // namespace
}  // namespace lattix::test
