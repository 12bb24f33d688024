#include <gtest/gtest.h>

#include "resources/enumerations.h"
#include "support/form.h"

namespace lattix::test {
namespace {

// A grid that has never been bound ignores the left button.
HostedControl& AddEmptyGrid(Form& form) {
    return form.Add(ControlType::Grid, {{"DataMode", DataMode::AddItem}});
}

class StockEvents : public testing::Test {
protected:
    StockEvents() {
        grid.Focus();
        grid.Events().Ignore({"MouseMove"});
        grid.Events().Clear();
    }

    Form form;
    HostedControl& grid = AddEmptyGrid(form);
};

TEST_F(StockEvents, ADoubleClickIsOneClickAndOneDblClick) {
    user::DoubleClick(grid.At(390, 190), Button::Left, kCtrl);
    EXPECT_EQ(grid.Events().Take(), (Texts{"MouseDown(1, 2, 390, 190)", "MouseUp(1, 2, 390, 190)", "Click", "DblClick",
                                           "MouseUp(1, 2, 390, 190)"}));
}

TEST_F(StockEvents, AReleaseOutsideOrOfAnotherButtonIsNoClick) {
    user::Drag(grid.At(390, 190), grid.At(450, 190));
    user::Click(grid.At(390, 190), Button::Right);
    EXPECT_EQ(grid.Events().TakeNames(), (Texts{"MouseDown", "MouseUp", "MouseDown", "MouseUp"}));
    EXPECT_FALSE(WindowRef::Capturing().Exists());
}

TEST_F(StockEvents, KeysReachTheHostUnlessTheContainerTakesThem) {
    user::Press('A', kShift);
    EXPECT_EQ(grid.Events().Take(), (Texts{"KeyDown(65, 1)", "KeyPress(65)", "KeyUp(65, 1)"}));

    grid.Host().onKey = [](MSG&) { return true; };
    user::Press('A');
    EXPECT_EQ(grid.Events().Take(), Texts{});
}

TEST_F(StockEvents, AnyHandlerMayReleaseTheControl) {
    grid.Release();
    for (const char* event :
         {"MouseDown", "MouseMove", "MouseUp", "Click", "DblClick", "KeyDown", "KeyPress", "KeyUp"}) {
        SCOPED_TRACE(event);
        Form other;
        HostedControl& victim = AddEmptyGrid(other);
        const Spot spot = victim.At(390, 190);
        victim.Focus();
        victim.On(event, [&](const FiredEvent&) { victim.Release(); });
        user::Press('A');
        user::MoveTo(spot);
        user::DoubleClick(spot);
        EXPECT_FALSE(spot.window.Exists());
    }
}

}  // namespace
}  // namespace lattix::test
