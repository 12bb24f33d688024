/*
 * Drags a text from one window to another with simulated mouse input and checks what both ends
 * learn. A button press on left_ starts DragText, whose result is kept in effect_ when the drag is
 * over. Meanwhile basket_, registered on right_, proposes an effect and records what arrives.
 */
#include "platform/drag_drop.h"

#include "probe_window.h"

namespace lattix::test {
namespace {

class Basket : public TextDropTarget {
public:
    DWORD OnDragOver(DWORD keys, POINT) override { return (keys & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE; }
    void OnDragLeave() override { ++departures; }
    // Records the text even when it is refused; takes is only the answer to the source.
    bool OnDrop(const std::string& text, DWORD, POINT point) override {
        dropped = text;
        droppedAt = point;
        return takes;
    }

    bool takes = true;
    int departures = 0;
    std::string dropped;
    POINT droppedAt{};
};

class DragDropTest : public ProbeForm {
protected:
    DragDropTest() {
        EXPECT_TRUE(basket_.Register(right_));
        left_.onMessage = [this](const Message& message) {
            if (message.id == WM_LBUTTONDOWN) effect_ = DragText(left_, "parcel", allowed_);
        };
    }
    // The handler uses members of this class, which are destroyed before the windows of the base.
    ~DragDropTest() override { left_.onMessage = nullptr; }

    const Spot source_{left_, {10, 10}};
    const Spot target_{right_, {30, 40}};
    Basket basket_;
    DWORD allowed_ = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    std::optional<DWORD> effect_;
};

TEST_F(DragDropTest, SourceLearnsWhatTheTargetDid) {
    user::Drag(source_, target_);
    EXPECT_EQ(effect_, DWORD{DROPEFFECT_MOVE});
    EXPECT_EQ(basket_.dropped, "parcel");
    EXPECT_EQ(basket_.droppedAt, target_.point);

    user::Drag(source_, target_, kCtrl);
    EXPECT_EQ(effect_, DWORD{DROPEFFECT_COPY});

    // The target still proposes a move while hovering, but a refused drop must reach the source as
    // no effect.
    basket_.takes = false;
    user::Drag(source_, target_);
    EXPECT_EQ(effect_, DWORD{DROPEFFECT_NONE});

    basket_.takes = true;
    // The target proposes a move that the source does not allow, and the drop becomes a copy.
    allowed_ = DROPEFFECT_COPY;
    user::Drag(source_, target_);
    EXPECT_EQ(effect_, DWORD{DROPEFFECT_COPY});
}

TEST_F(DragDropTest, ClickOrDropElsewhereHasNoEffect) {
    user::Click(source_);
    // Emptying effect_ keeps the next check from passing on the old value.
    EXPECT_EQ(std::exchange(effect_, std::nullopt), DWORD{DROPEFFECT_NONE});

    // Crosses the target and lets go over the form, so the basket sees one departure and no drop.
    user::DragAlong({source_, target_, {form_, {300, 200}}}, 150);
    EXPECT_EQ(effect_, DWORD{DROPEFFECT_NONE});
    EXPECT_EQ(basket_.departures, 1);
    EXPECT_EQ(basket_.dropped, "");
}

}  // namespace
}  // namespace lattix::test
