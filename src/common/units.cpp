/*
 * Converts lengths and points between pixels, HIMETRIC and the units of a control's container.
 * HIMETRIC is the hub: pixels reach it by the screen's resolution, container units through the
 * control's TransformCoords, and a conversion between pixels and container units takes both steps.
 * ToContainer and ToHimetric make the coordinate calls to the container and fall back to the
 * numbers they were given.
 */
#include "common/units.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "framework/control.h"
#include "platform/desktop.h"
#include "platform/text.h"

namespace lattix {
namespace {

constexpr int kHimetricPerInch = 2540;
// Stored data can hold any size. With this limit the widths of as many columns as there can be still add up in an int.
constexpr int kMostPixels = 0xFFFF;

SIZE ScreenResolution() {
    static const SIZE pixelsPerInch = desktop::PixelsPerInch();
    return pixelsPerInch;
}

// A host can pass any number, and one that no integer holds must not be cast.
LONG Truncate(float value) {
    // The clamp works in double because INT_MAX has no exact float: it would round up to
    // 2147483648, which a LONG cannot hold. NaN is tested first, since a clamp lets it through.
    // Thus 3e9 gives 2147483647 and -2.7 gives -2.
    return std::isnan(value) ? 0 : static_cast<LONG>(std::clamp<double>(value, INT_MIN, INT_MAX));
}

DWORD FlagFor(Measure measure) {
    return measure == Measure::Size ? XFORMCOORDS_SIZE : XFORMCOORDS_POSITION;
}

POINTF ToContainer(const Control* control, POINTL himetric, Measure measure) {
    // Filled before the call, so that the HIMETRIC numbers come back when there is no control or
    // the call leaves them alone.
    POINTF container{static_cast<float>(himetric.x), static_cast<float>(himetric.y)};
    if (control) control->TransformCoords(himetric, container, FlagFor(measure) | XFORMCOORDS_HIMETRICTOCONTAINER);
    return container;
}

POINTL ToHimetric(const Control* control, POINTF container, Measure measure) {
    POINTL himetric{Truncate(container.x), Truncate(container.y)};
    if (control) control->TransformCoords(himetric, container, FlagFor(measure) | XFORMCOORDS_CONTAINERTOHIMETRIC);
    return himetric;
}

bool WorksInWholeUnits(const Control* control) {
    const std::string units = control ? control->AmbientScaleUnits() : "";
    return EqualsIgnoringCase(units, "Twip") || EqualsIgnoringCase(units, "Pixel");
}

// Either the container converted nothing, or it converted pixels as the HIMETRIC mapping mode does, where y points up.
bool SeemsToBePixels(POINTF point, POINTL himetric) {
    if (static_cast<float>(himetric.x) == point.x && static_cast<float>(himetric.y) == point.y) return true;
    // At 96 pixels per inch, a point (96, 48) that came back as (2540, -1270) counts as pixels.
    return himetric.x == QVPixelsToHimetricX(Truncate(point.x)) &&
           himetric.y == -QVPixelsToHimetricY(Truncate(point.y));
}

}  // namespace

int QVHimetricToPixelsX(int himetric) {
    // At 96 pixels per inch, 100 HIMETRIC are 3.78 pixels and give 4; sizes beyond about 1.73
    // million HIMETRIC stop at 65535.
    return std::clamp<int>(MulDiv(ScreenResolution().cx, himetric, kHimetricPerInch), -kMostPixels, kMostPixels);
}

int QVHimetricToPixelsY(int himetric) {
    return std::clamp<int>(MulDiv(ScreenResolution().cy, himetric, kHimetricPerInch), -kMostPixels, kMostPixels);
}

int QVPixelsToHimetricX(int pixels) {
    // Not an exact inverse: at 96 pixels per inch, 100 HIMETRIC become 4 pixels, and those become
    // 106 HIMETRIC.
    return MulDiv(kHimetricPerInch, pixels, ScreenResolution().cx);
}

int QVPixelsToHimetricY(int pixels) {
    return MulDiv(kHimetricPerInch, pixels, ScreenResolution().cy);
}

SIZE QVHimetricToPixels(SIZE himetric) {
    return {QVHimetricToPixelsX(himetric.cx), QVHimetricToPixelsY(himetric.cy)};
}

SIZE QVPixelsToHimetric(SIZE pixels) {
    return {QVPixelsToHimetricX(pixels.cx), QVPixelsToHimetricY(pixels.cy)};
}

POINTF QVHimetricToContainer(const Control* control, POINTL himetric, Measure measure) {
    const POINTF exact = ToContainer(control, himetric, measure);
    if (!WorksInWholeUnits(control)) return exact;
    return {static_cast<float>(QVRoundHalfUp(exact.x)), static_cast<float>(QVRoundHalfUp(exact.y))};
}

float QVHimetricToContainerX(const Control* control, int himetric, Measure measure) {
    return QVHimetricToContainer(control, {himetric, 0}, measure).x;
}

float QVHimetricToContainerY(const Control* control, int himetric, Measure measure) {
    return QVHimetricToContainer(control, {0, himetric}, measure).y;
}

float QVHimetricToContainerWidth(const Control* control, int himetric) {
    return ToContainer(control, {himetric, 0}, Measure::Size).x;
}

int QVContainerToHimetricX(const Control* control, float value, Measure measure) {
    return ToHimetric(control, {value, 0}, measure).x;
}

int QVContainerToHimetricY(const Control* control, float value, Measure measure) {
    return ToHimetric(control, {0, value}, measure).y;
}

POINT QVContainerToPixelPoint(const Control* control, POINTF point, bool skipPixelTest) {
    // The pixel test compares the point with the container's answer, so the conversion has to run
    // first.
    const POINTL himetric = ToHimetric(control, point, Measure::Position);
    if (!skipPixelTest && SeemsToBePixels(point, himetric)) return {Truncate(point.x), Truncate(point.y)};
    return {QVHimetricToPixelsX(himetric.x), QVHimetricToPixelsY(himetric.y)};
}

// Sizes get no pixel test: they are always taken as container units.
SIZE QVContainerToPixelSize(const Control* control, POINTF size) {
    const POINTL himetric = ToHimetric(control, size, Measure::Size);
    return QVHimetricToPixels({himetric.x, himetric.y});
}

POINTF QVPixelToContainerPoint(const Control* control, POINT pixels) {
    // Each coordinate is rounded to whole HIMETRIC before the container sees it: one pixel at 96
    // per inch is 26.46 and goes in as 26.
    return ToContainer(control, {QVPixelsToHimetricX(pixels.x), QVPixelsToHimetricY(pixels.y)}, Measure::Position);
}

POINTF QVPixelToContainerSize(const Control* control, SIZE pixels) {
    const SIZE himetric = QVPixelsToHimetric(pixels);
    return ToContainer(control, {himetric.cx, himetric.cy}, Measure::Size);
}

// Looks at what truncation leaves over: 2.5 gives 3 and 2.4 gives 2, while -2.7 gives -2, because
// its remainder of -0.7 does not reach 0.5.
double QVRoundHalfUp(double value) {
    const double whole = std::trunc(value);
    return value - whole >= 0.5 ? whole + 1 : whole;
}

}  // namespace lattix
