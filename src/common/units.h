// Sizes are pixels in memory, HIMETRIC in persisted data, and the container's scale units at the automation boundary.
#pragma once

#include "platform/geometry.h"

namespace lattix {

class Control;

// By the screen's resolution, which is read once; halves round away from zero.
int QVHimetricToPixelsX(int himetric);
int QVHimetricToPixelsY(int himetric);
int QVPixelsToHimetricX(int pixels);
int QVPixelsToHimetricY(int pixels);
SIZE QVHimetricToPixels(SIZE himetric);
SIZE QVPixelsToHimetric(SIZE pixels);

// A container may move the origin of positions, but not that of sizes.
enum class Measure { Position, Size };

// The rest ask the control's container. With no control, or a container that cannot convert, HIMETRIC and container
// numbers are the same.

// Rounded by `QVRoundHalfUp` when the container works in twips or pixels.
POINTF QVHimetricToContainer(const Control* control, POINTL himetric, Measure measure);
float QVHimetricToContainerX(const Control* control, int himetric, Measure measure);
float QVHimetricToContainerY(const Control* control, int himetric, Measure measure);
int QVContainerToHimetricX(const Control* control, float value, Measure measure);
int QVContainerToHimetricY(const Control* control, float value, Measure measure);
// The width of a column or group, which is not rounded.
float QVHimetricToContainerWidth(const Control* control, int himetric);

// Unless `skipPixelTest` is set, a point is taken as it stands where the container seems to work in pixels.
POINT QVContainerToPixelPoint(const Control* control, POINTF point, bool skipPixelTest);
SIZE QVContainerToPixelSize(const Control* control, POINTF size);
// Not rounded.
POINTF QVPixelToContainerPoint(const Control* control, POINT pixels);
POINTF QVPixelToContainerSize(const Control* control, SIZE pixels);

// Negative values are cut toward zero.
double QVRoundHalfUp(double value);

}  // namespace lattix
