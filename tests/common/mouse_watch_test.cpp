#include "common/mouse_watch.h"

#include <gtest/gtest.h>

#include <thread>

#include "common/messages.h"
#include "common/thread_state.h"
#include "support/user.h"

namespace lattix::test {
namespace {

class WatchedWindow : public Window {
public:
    WatchedWindow() {
        RegisterWindowClass("LattixWatched", 0);
        Create({.className = "LattixWatched", .style = WS_POPUP | WS_VISIBLE, .rect = {100, 100, 200, 200}});
        TakeFocus();
    }

    int ticks = 0;
    std::vector<POINT> closings;

private:
    LRESULT HandleMessage(const Message& message) override {
        if (message.id == QVM_HoverTick) ++ticks;
        if (message.id == QVM_CloseInCellCombo) closings.push_back(UnpackPoint(message.lParam));
        return Default();
    }
};

TEST(MouseWatch, EachWindowGetsHoverTicksUntilItIsUnregistered) {
    WatchedWindow first;
    WatchedWindow second;
    QVRegisterHoverWindow(first);
    QVRegisterHoverWindow(second);
    user::Wait(400);
    QVUnregisterHoverWindow(first);
    user::Wait(400);
    QVUnregisterHoverWindow(second);
    user::Wait(400);
    EXPECT_EQ(first.ticks, 1);
    EXPECT_EQ(second.ticks, 2);
}

TEST(MouseWatch, OneOwnerHearsOfLeftClicksWhileItHoldsTheHook) {
    WatchedWindow rival;
    WatchedWindow owner;
    ASSERT_TRUE(QVHookInCellCombo(owner));
    EXPECT_FALSE(QVHookInCellCombo(rival));
    EXPECT_EQ(QVInCellComboOwner(), owner);

    user::Click({owner, {5, 6}}, Button::Right);
    user::Click({owner, {7, 8}});
    EXPECT_TRUE(QVUnhookInCellCombo());
    EXPECT_FALSE(QVUnhookInCellCombo());
    user::Click({owner, {9, 9}});

    EXPECT_EQ(owner.closings, (std::vector<POINT>{{107, 108}}));
    EXPECT_TRUE(rival.closings.empty());
}

TEST(ThreadState, BelongsToOneThread) {
    struct Piece {
        int value = 0;
    };
    QVGetThreadState().Get<Piece>().value = 1;
    std::thread([] {
        EXPECT_EQ(QVGetThreadState().Get<Piece>().value, 0);
        QVGetThreadState().bulkFirstFetch = true;
    }).join();
    EXPECT_EQ(QVGetThreadState().Get<Piece>().value, 1);
    EXPECT_FALSE(QVGetThreadState().bulkFirstFetch);
}

}  // namespace
}  // namespace lattix::test
