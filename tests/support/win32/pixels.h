// What is really drawn.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/window.h"

namespace lattix::test {

class Pixels {
public:
    // What `draw` leaves on a black bitmap of this size.
    Pixels(SIZE size, const std::function<void(HDC)>& draw);
    // The client area as it is on the screen, children included, once all that is due has been painted.
    explicit Pixels(WindowRef window);

    SIZE Size() const { return size_; }
    // CLR_INVALID outside.
    COLORREF At(int x, int y) const;
    int Count(COLORREF color, const RECT& area) const;
    int Count(COLORREF color) const { return Count(color, {0, 0, size_.cx, size_.cy}); }
    bool operator==(const Pixels&) const = default;

private:
    SIZE size_;
    std::vector<uint32_t> rows_;  // from the top, as 0x00RRGGBB
};

}  // namespace lattix::test
