/*
 * Copies what GDI draws into memory, so that tests can compare colours. Both constructors draw on
 * a 32-bit bitmap and keep its rows; the one for a window delegates to the other, with a copy of
 * the client area as the drawing.
 */
#include "support/win32/pixels.h"

#include "platform/canvas.h"

namespace lattix::test {
namespace {

SIZE ClientSize(WindowRef window) {
    return {Width(window.ClientRect()), Height(window.ClientRect())};
}

}  // namespace

Pixels::Pixels(SIZE size, const std::function<void(HDC)>& draw) : size_(size) {
    // The negative height puts the top row first, which is the order that At relies on.
    const BITMAPINFO format{{sizeof(BITMAPINFOHEADER), size.cx, -size.cy, 1, 32, BI_RGB}};
    void* bits = nullptr;
    const Bitmap bitmap = Bitmap::Adopt(CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap) {
        size_ = {};
        return;
    }
    draw(BitmapCanvas(bitmap.Handle()).Handle());
    // GDI may batch its calls, so they have to be finished before the bits are read directly.
    GdiFlush();
    const auto* first = static_cast<const uint32_t*>(bits);
    rows_.assign(first, first + static_cast<size_t>(size.cx) * size.cy);
    // The top byte is no part of the colour, and GDI may leave anything there; cleared, it cannot
    // spoil a comparison.
    for (uint32_t& pixel : rows_) pixel &= 0xFFFFFF;
}

Pixels::Pixels(WindowRef window)
    : Pixels(ClientSize(window), [window](HDC target) {
          RedrawWindow(window.Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
          // Unlike the window's usual context, this one does not clip the children out.
          const HDC source = GetDCEx(window.Handle(), nullptr, DCX_CACHE);
          const SIZE size = ClientSize(window);
          BitBlt(target, 0, 0, size.cx, size.cy, source, 0, 0, SRCCOPY);
          ReleaseDC(window.Handle(), source);
      }) {}

COLORREF Pixels::At(int x, int y) const {
    if (!Contains({0, 0, size_.cx, size_.cy}, {x, y})) return CLR_INVALID;
    const uint32_t pixel = rows_[static_cast<size_t>(y) * size_.cx + x];
    // Bitmap pixels hold red and blue the other way round than COLORREF: 0x112233 becomes
    // RGB(0x11, 0x22, 0x33), which is 0x332211.
    return RGB(GetBValue(pixel), GetGValue(pixel), GetRValue(pixel));
}

int Pixels::Count(COLORREF color, const RECT& area) const {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        // Points outside the bitmap give CLR_INVALID, so they do not count for a real colour.
        for (int x = area.left; x < area.right; ++x) count += At(x, y) == color;
    }
    return count;
}

}  // namespace lattix::test
