#include "common/units.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "platform/desktop.h"
#include "support/bare_control.h"

namespace lattix::test {
namespace {

class Units : public testing::Test, public ControlSite {
protected:
    void SetUp() override {
        if (desktop::PixelsPerInch() != SIZE{96, 96}) GTEST_SKIP() << "The figures are for 96 pixels per inch";
        control_->SetSite(this);
    }
    void TearDown() override { control_->SetSite(nullptr); }

    const Control* ControlIn(std::string units, double unitsPerInch) {
        units_ = std::move(units);
        unitsPerHimetric_ = unitsPerInch / 2540;
        return control_.Get();
    }

private:
    IUnknown* ClientSite() override { return nullptr; }
    ComPtr<IDispatch> ExtendedControl() override { return nullptr; }
    HWND ContainerWindow() override { return nullptr; }
    void ActivateUi() override {}
    void OnFocus(bool) override {}
    HRESULT TranslateKey(MSG&, DWORD) override { return S_FALSE; }
    void OnControlInfoChanged() override {}
    void EnableModeless(bool) override {}

    std::optional<Variant> Ambient(DISPID id) override {
        return id == DISPID_AMBIENT_SCALEUNITS ? std::optional<Variant>(units_) : std::nullopt;
    }
    bool TransformCoords(POINTL& himetric, POINTF& container, DWORD flags) override {
        const auto toUnits = [&](LONG value) { return static_cast<float>(value * unitsPerHimetric_); };
        const auto toHimetric = [&](float value) { return static_cast<LONG>(std::lround(value / unitsPerHimetric_)); };
        if (flags & XFORMCOORDS_HIMETRICTOCONTAINER) {
            container = {toUnits(himetric.x), toUnits(himetric.y)};
        } else {
            himetric = {toHimetric(container.x), toHimetric(container.y)};
        }
        return true;
    }

    ComPtr<BareControl> control_ = MakeCom<BareControl>();
    std::string units_;
    double unitsPerHimetric_ = 1;
};

TEST_F(Units, PixelsAndHimetricRoundToTheNearest) {
    EXPECT_EQ(QVHimetricToPixelsX(2540), 96);
    EXPECT_EQ(QVPixelsToHimetric({100, -1}), (SIZE{2646, -26}));
}

TEST_F(Units, OnlyTwipsAndPixelsAreRoundedAndNegativesAreCut) {
    EXPECT_EQ(QVHimetricToContainerX(ControlIn("Twip", 1440), 1000, Measure::Size), 567);
    EXPECT_EQ(QVHimetricToContainerY(ControlIn("Twip", 1440), -1000, Measure::Size), -566);
    EXPECT_EQ(QVHimetricToContainerX(ControlIn("PIXEL", 96), 1000, Measure::Size), 38);
    EXPECT_NEAR(QVHimetricToContainerX(ControlIn("Point", 72), 1000, Measure::Size), 28.35, 0.01);
    EXPECT_NEAR(QVPixelToContainerSize(ControlIn("Twip", 1440), {1, 1}).x, 14.74, 0.01);
}

TEST_F(Units, APointIsTakenAsPixelsWhenNothingConvertsIt) {
    EXPECT_EQ(QVContainerToPixelPoint(ControlIn("Twip", 1440), {150, 300}, false), (POINT{10, 20}));
    EXPECT_EQ(QVContainerToPixelPoint(nullptr, {10, 20}, false), (POINT{10, 20}));
    EXPECT_EQ(QVContainerToPixelPoint(nullptr, {10, 20}, true), (POINT{0, 1}));
    EXPECT_EQ(QVContainerToPixelPoint(nullptr, {10.7F, 20.2F}, false), (POINT{0, 1}));
    EXPECT_EQ(QVContainerToHimetricX(nullptr, 1e30F, Measure::Size), INT_MAX);
    EXPECT_EQ(QVHimetricToPixelsX(INT_MAX), 0xFFFF);
}

}  // namespace
}  // namespace lattix::test
