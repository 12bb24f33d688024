#include "platform/canvas.h"

#include <utility>

#include "platform/picture.h"

namespace lattix {

Bitmap::Bitmap(Bitmap&& other) noexcept : handle_(other.Detach()) {}

Bitmap& Bitmap::operator=(Bitmap&& other) noexcept {
    std::swap(handle_, other.handle_);
    return *this;
}

Bitmap Bitmap::Adopt(HBITMAP handle) {
    Bitmap result;
    result.handle_ = handle;
    return result;
}

HBITMAP Bitmap::Detach() {
    return std::exchange(handle_, nullptr);
}

void Canvas::Line(POINT from, POINT to, const Pen& pen) {
    Lines({from, to}, pen);
}

void Canvas::DrawPicture(IPicture& picture, const RECT& target) {
    const SIZE size = PictureSize(&picture);
    if (size.cx == 0 || size.cy == 0) return;
    // A picture's own vertical axis points upwards.
    UseCallersPenAndBrush(true);
    picture.Render(dc_, target.left, target.top, Width(target), Height(target), 0, size.cy, size.cx, -size.cy, &target);
    UseCallersPenAndBrush(false);
}

}  // namespace lattix
