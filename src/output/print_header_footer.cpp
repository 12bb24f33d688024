/*
 * Places a header or footer line on the page, shrinks the print rectangle by its room, and later
 * draws the line in three aligned parts. A layout call must come before Draw, because it sets the
 * area and the date and time texts that Draw uses. The macros are expanded in a copy for each
 * drawing, so the stored text serves the next page number as well.
 */
#include "output/print_header_footer.h"

#include <algorithm>

#include "output/print_text.h"
#include "platform/locale.h"
#include "platform/text.h"

namespace lattix {
namespace {

constexpr int kGapToRows = 75;

void ReplaceMacro(std::string& text, std::string_view macro, const std::string& value) {
    // The macro must be given in lower case. Positions found in the lowered copy are used in the
    // text itself, so both must have the same length. The search goes on behind the inserted
    // value, which is therefore not expanded again.
    for (size_t at = 0; (at = ToLower(text).find(macro, at)) != std::string::npos; at += value.size()) {
        text.replace(at, macro.size(), value);
    }
}

}  // namespace

void CQVPageHeaderFooter::LayoutAsHeader(Canvas& canvas, RECT& printRect) {
    if (!HasText()) return;
    Layout(canvas, printRect, printRect.top);
    printRect.top = area_.bottom;
}

void CQVPageHeaderFooter::LayoutAsFooter(Canvas& canvas, RECT& printRect) {
    if (!HasText()) return;
    Layout(canvas, printRect, printRect.bottom);
    if (area_.top != 0) printRect.bottom = area_.top + kGapToRows;
}

// The line hangs from an edge at 0, and stands on any other.
void CQVPageHeaderFooter::Layout(Canvas& canvas, const RECT& printRect, int edge) {
    const Font font = QVPrinterFont(canvas, font_.Get());
    const FontScope selected(canvas, font.Handle());
    // The text is measured downwards from 0, so its bottom is negative and the sign is turned.
    const int height = -canvas.TextBounds(text_, {printRect.left, 0, printRect.right, 0}, DT_SINGLELINE).bottom;
    area_ = edge == 0 ? RECT{printRect.left, 0, printRect.right, -height - kGapToRows}
                      : RECT{printRect.left, edge + height, printRect.right, edge};

    const SYSTEMTIME now = LocalTime();
    date_ = ShortDateText(now);
    time_ = ShortTimeText(now);
}

std::string CQVPageHeaderFooter::ExpandMacros(int pageNumber) const {
    std::string text = text_;
    ReplaceMacro(text, "<time>", time_);
    ReplaceMacro(text, "<date>", date_);
    ReplaceMacro(text, "<page number>", std::to_string(pageNumber));
    return text;
}

void CQVPageHeaderFooter::Draw(Canvas& canvas, int pageNumber) const {
    if (!HasText()) return;
    const Font font = QVPrinterFont(canvas, font_.Get());
    const FontScope selected(canvas, font.Handle());
    canvas.SetOpaqueText(false);
    const COLORREF previous = canvas.SetTextColor(RGB(0, 0, 0));

    const std::string expanded = ExpandMacros(pageNumber);
    std::string_view rest = expanded;
    for (const UINT alignment : {DT_LEFT, DT_CENTER, DT_RIGHT}) {
        const std::string_view part = rest.substr(0, rest.find('\t'));
        canvas.Text(part, area_, alignment);
        // Skips the part and its tab, or just the part when no tab is left. "A\tB" gives A on the
        // left, B in the centre and an empty right part; text behind a third tab is not drawn.
        rest.remove_prefix(std::min(part.size() + 1, rest.size()));
    }
    canvas.SetTextColor(previous);
}

}  // namespace lattix
