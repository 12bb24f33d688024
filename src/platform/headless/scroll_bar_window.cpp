/*
 * Keeps a scroll bar as three numbers that are set and read by messages, with the position held
 * inside the range after each change.
 */
#include <algorithm>
#include <utility>

#include "platform/headless/window_table.h"
#include "platform/scroll_bar.h"

namespace lattix {
namespace {

class ScrollBarWindow final : public headless::WindowRecord {
public:
    LRESULT Process(const Message& message) override {
        switch (message.id) {
            case SBM_GETPOS: return position_;
            case SBM_SETPOS: return MoveTo(static_cast<int>(message.wParam));
            case SBM_SETRANGE:
            case SBM_SETRANGEREDRAW:
                minimum_ = static_cast<int>(message.wParam);
                // The maximum is raised to the minimum if it is below it, because std::clamp needs
                // its bounds in order.
                maximum_ = std::max(minimum_, static_cast<int>(message.lParam));
                // A new range may leave the old position outside, so it is clamped again.
                return MoveTo(position_);
            default: return WindowRecord::Process(message);
        }
    }

private:
    // Returns the old position: in a range of 0 to 10 and at 4, moving to 15 stores 10 and returns
    // 4.
    int MoveTo(int position) { return std::exchange(position_, std::clamp(position, minimum_, maximum_)); }

    int minimum_ = 0;
    int maximum_ = 0;
    int position_ = 0;
};

}  // namespace

headless::RecordPtr headless::MakeScrollBarWindow() {
    return std::make_shared<ScrollBarWindow>();
}

// A headless bar has no pixels to spare.
void ScrollBar::SetThumb(int position, bool redraw) const {
    Send(SBM_SETPOS, position, redraw);
}

void ScrollBar::EnableArrows(UINT flags) const {
    Enable(flags != ESB_DISABLE_BOTH);
}

}  // namespace lattix
