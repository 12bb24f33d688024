// Arithmetic on rectangles and points. Right and bottom edges are exclusive, as the system takes them.
#pragma once

#include <algorithm>

#include "platform/types.h"

constexpr bool operator==(const POINT& a, const POINT& b) {
    return a.x == b.x && a.y == b.y;
}
constexpr bool operator==(const SIZE& a, const SIZE& b) {
    return a.cx == b.cx && a.cy == b.cy;
}
constexpr bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

namespace lattix {

// Unlike `std::clamp` it takes limits that have crossed, and then gives the lower one.
constexpr int Limit(int value, int lowest, int highest) {
    return std::max(std::min(value, highest), lowest);
}

constexpr int Width(const RECT& rect) {
    return rect.right - rect.left;
}
constexpr int Height(const RECT& rect) {
    return rect.bottom - rect.top;
}
constexpr bool IsEmpty(const RECT& rect) {
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

constexpr bool Contains(const RECT& rect, POINT point) {
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

constexpr RECT Offset(const RECT& rect, int dx, int dy) {
    return {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

constexpr RECT Inflate(const RECT& rect, int dx, int dy) {
    return {rect.left - dx, rect.top - dy, rect.right + dx, rect.bottom + dy};
}

// All zero when the two have nothing in common.
constexpr RECT Intersection(const RECT& a, const RECT& b) {
    const RECT common{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                      std::min(a.bottom, b.bottom)};
    return IsEmpty(common) ? RECT{} : common;
}

constexpr bool Intersects(const RECT& a, const RECT& b) {
    return !IsEmpty(Intersection(a, b));
}

// An empty rectangle adds nothing.
constexpr RECT Union(const RECT& a, const RECT& b) {
    if (IsEmpty(a)) return IsEmpty(b) ? RECT{} : b;
    if (IsEmpty(b)) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// A point as mouse messages carry it: two signed 16-bit halves.
constexpr LPARAM PackPoint(POINT point) {
    return static_cast<LPARAM>((static_cast<uint32_t>(point.y) << 16) | (static_cast<uint32_t>(point.x) & 0xFFFF));
}
constexpr POINT UnpackPoint(LPARAM packed) {
    return {static_cast<int16_t>(packed), static_cast<int16_t>(packed >> 16)};
}

}  // namespace lattix
