/*
 * Keeps a scroll position and its range in groups or rows, and scales them to the window's thumb
 * and back. The setters store the new number before they send a message or move the thumb, so a
 * handler sees the new state. `Create` applies numbers that were set before the window existed.
 */
#include "engine/grid_scroll_bar.h"

#include <utility>

#include "common/messages.h"
#include "engine/design_scroll_bar.h"
#include "model/row_list.h"
#include "platform/desktop.h"

namespace lattix {
namespace {

// `Place` adds 1 to the inclusive edges, so an area whose right equals its left makes a window 1
// pixel wide, which stays hidden.
constexpr int kSmallestShownSize = 2;

}  // namespace

LRESULT CQVScrollBarWnd::HandleMessage(const Message& message) {
    if (message.id == WM_SIZE) {
        const POINT size = UnpackPoint(message.lParam);
        Show(size.x >= kSmallestShownSize && size.y >= kSmallestShownSize ? SW_SHOWNA : SW_HIDE);
    }
    return Default(message);
}

void CQVScrollBar::Create(WindowRef parent, int id) {
    if (HasWindow() || !window_.Create(horizontal_ ? SBS_HORZ : SBS_VERT, {}, parent, id)) return;
    window_.SetRange(0, kLastThumb);
    window_.SetThumb(Thumb());
    window_.EnableArrows(arrows_);
    const RECT& rect = GetRect();
    Place({rect.left, rect.top, rect.left + desktop::Metric(SM_CXVSCROLL) - 1, rect.bottom});
}

void CQVScrollBar::Place(const RECT& rect) {
    SetRect(rect);
    window_.Move({rect.left, rect.top, rect.right + 1, rect.bottom + 1});
}

void CQVScrollBar::EnableArrows(UINT flags) {
    arrows_ = flags;
    if (HasWindow()) window_.EnableArrows(flags);
}

void CQVScrollBar::SetPageSize(int pageSize) {
    // The sum restores the old maximum: with a maximum of 100 and a page of 10 the range is 90,
    // and a new page of 20 makes it 80.
    const int maximum = range_ + std::exchange(pageSize_, pageSize);
    SetMax(maximum);
}

void CQVScrollBar::SetMax(int maximum, bool redraw) {
    const int oldThumb = Thumb();
    const bool wasEmpty = std::exchange(range_, maximum - pageSize_) < 1;
    const bool isEmpty = range_ < 1;
    // A view that is still scrolled keeps its bar, or there would be no way back.
    if (wasEmpty != isEmpty && (wasEmpty || position_ == 0)) {
        GetParentWnd().Send(QVM_ScrollRangeChanged, horizontal_, !isEmpty);
    }
    if (Thumb() != oldThumb) window_.SetThumb(Thumb(), redraw);
}

void CQVScrollBar::SetPos(int position, bool redraw) {
    if (std::exchange(position_, position) == position) return;
    // `SetMax` holds this message back while an emptied range still has a position other than 0,
    // so it is made up for here.
    if (Thumb() == 0 && range_ < 1) window_.Parent().Send(QVM_ScrollRangeChanged, horizontal_, false);
    window_.SetThumb(Thumb(), redraw);
}

// A position outside the range, and any but 0 in a negative range, puts the thumb at the end.
int CQVScrollBar::Thumb() const {
    if (range_ == 0) return 0;
    // Rounds to the nearest step: position 50 in a range of 200 gives 8192, which `ThumbToPos`
    // turns back into 50.
    const auto thumb = static_cast<int64_t>(position_ * (double{kLastThumb} / range_) + 0.5);
    return thumb < 0 || thumb > kLastThumb ? kLastThumb : static_cast<int>(thumb);
}

int CQVScrollBar::ThumbToPos(int thumb) const {
    // In a range above `kLastThumb` not every position can be reached: with 65534 each thumb step
    // is 2 positions.
    return static_cast<int>(std::clamp(thumb, 0, kLastThumb) * (range_ / double{kLastThumb}) + 0.5);
}

void CQVScrollBar::Paint(Canvas& canvas, const RECT& clip) const {
    if (HasWindow() && !drawWithoutWindow_) return;
    const RECT& rect = GetRect();
    if (!settings_.IsUserMode()) return QVDrawDesignScrollBar(canvas, rect, horizontal_);

    CQVArea blank;
    blank.SetRectCoords(rect.left, rect.top - 1, rect.right, rect.bottom);
    blank.SetDividerPen(QVPenNull);
    blank.SetBackBrush(rows_.GetBackBrush());
    blank.Draw(canvas, clip);
}

}  // namespace lattix
