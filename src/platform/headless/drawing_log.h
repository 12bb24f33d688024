// What was drawn, for tests. Nothing is kept while no log exists.
#pragma once

#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/font.h"

namespace lattix::headless {

struct Drawing {
    enum class Kind { Text, Fill, Line, Invert, FocusRect, Bitmap, Picture };

    Kind kind = Kind::Fill;
    RECT rect{};  // a line runs from (left, top) to (right, bottom)
    COLORREF color = 0;
    std::string text{};
    UINT format = 0;
    FontDescription font{};
    HWND window = nullptr;  // null on a bitmap or the screen
    RECT clip{};
};

// Collects, in order, what any canvas of this thread draws inside its clip box.
class DrawingLog {
public:
    DrawingLog();
    DrawingLog(const DrawingLog&) = delete;
    DrawingLog& operator=(const DrawingLog&) = delete;
    ~DrawingLog();

    // The innermost log, or null.
    static DrawingLog* Current();

    void Add(Drawing drawing) { drawings_.push_back(std::move(drawing)); }
    void Clear() { drawings_.clear(); }

    const std::vector<Drawing>& All() const { return drawings_; }
    std::vector<std::string> Texts() const;
    // The latest drawing of this text, or null.
    const Drawing* FindText(std::string_view text) const;
    // The colour of the latest fill over the point, or CLR_INVALID.
    COLORREF FillAt(POINT point) const;

private:
    std::vector<Drawing> drawings_;
    DrawingLog* outer_;
};

}  // namespace lattix::headless
