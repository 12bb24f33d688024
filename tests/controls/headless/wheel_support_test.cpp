// A wheel whose support comes from a program of its own rather than from the system.
#include "platform/desktop.h"
#include "platform/headless/input.h"
#include "support/grid_fixture.h"

namespace lattix::test {
namespace {

// Answers the two questions that the controls ask, and notes them.
class SupportProgram final : public Window {
public:
    // The class and title are the ones that the Windows header zmouse.h gives for the wheel
    // program's window.
    explicit SupportProgram(LRESULT wheel) : wheel_(wheel) {
        RegisterWindowClass("MouseZ", 0);
        Create({.className = "MouseZ", .title = "Magellan MSWHEEL", .style = WS_POPUP});
    }

    // Each question adds its word and a space, so the text shows both the order and the number of
    // the questions.
    std::string asked;

private:
    LRESULT HandleMessage(const Message& message) override {
        if (message.id == desktop::RegisterMessage("MSH_WHEELSUPPORT_MSG")) {
            asked += "wheel ";
            return wheel_;
        }
        if (message.id == desktop::RegisterMessage("MSH_SCROLL_LINES_MSG")) {
            asked += "lines ";
            return 3;
        }
        return Default();
    }

    LRESULT wheel_;
};

class WheelSupport : public GridTest {
protected:
    // The setting belongs to the platform and not to the form, so it would otherwise carry over
    // into later tests.
    ~WheelSupport() override { headless::SetWheelMouse(true); }
};

TEST_F(WheelSupport, TheProgramIsAskedAgainWhenTheSystemKnowsOfNoWheel) {
    // Each pass has its own program, so `asked` starts empty; without a system wheel the first
    // question comes a second time, after the lines.
    for (const bool system : {true, false}) {
        headless::SetWheelMouse(system);
        SupportProgram program(1);
        form_.Create(ControlType::Grid);
        EXPECT_EQ(program.asked, system ? "wheel lines " : "wheel lines wheel ");
    }
}

TEST_F(WheelSupport, WithoutAWheelTheMiddleButtonDoesNotPan) {
    headless::SetWheelMouse(false);
    // The program's window exists in both passes; only its answer differs, and with 0 the press
    // must still raise MouseDown but no Scroll.
    for (const LRESULT wheel : {0, 1}) {
        SupportProgram program(wheel);
        MakeGrid(50).Focus();
        // Drops what making and focusing the grid raised, so that the counts cover the mouse
        // alone.
        Grid().Events().Clear();
        user::MouseDown(Cell(1, 1), Button::Middle);
        user::MoveTo(Cell(8, 1));
        user::Wait(100);
        EXPECT_EQ(Grid().Events().Count("MouseDown"), 1);
        EXPECT_EQ(Grid().Events().Count("Scroll") > 0, wheel != 0) << wheel;
        user::MouseUp(Cell(8, 1), Button::Middle);
    }
}

}  // namespace
}  // namespace lattix::test
