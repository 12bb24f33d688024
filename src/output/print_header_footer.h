// The line at the top or at the foot of every printed page.
#pragma once

#include <string>

#include "platform/canvas.h"
#include "platform/com.h"

namespace lattix {

// Tabs divide the text into a left, a centred and a right part. "<time>", "<date>" and "<page number>" are replaced,
// in any letter case. Without a text it takes no room and draws nothing.
class CQVPageHeaderFooter {
public:
    CQVPageHeaderFooter(std::string text, ComPtr<IFont> font) : text_(std::move(text)), font_(std::move(font)) {}

    // Each takes its room off the print rectangle, and notes the date and time. A header lies above a rectangle whose
    // top is not 0, and takes none.
    void LayoutAsHeader(Canvas& canvas, RECT& printRect);
    void LayoutAsFooter(Canvas& canvas, RECT& printRect);

    void Draw(Canvas& canvas, int pageNumber) const;

private:
    bool HasText() const { return !text_.empty(); }
    void Layout(Canvas& canvas, const RECT& printRect, int edge);
    std::string ExpandMacros(int pageNumber) const;

    std::string text_;
    ComPtr<IFont> font_;
    std::string date_;
    std::string time_;
    RECT area_{};
};

}  // namespace lattix
