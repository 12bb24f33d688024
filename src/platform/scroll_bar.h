#pragma once

#include "platform/window.h"

namespace lattix {

// The system's scroll bar. It reports to its parent with WM_HSCROLL or WM_VSCROLL and never moves by itself.
class ScrollBar : public Window {
public:
    // `style` holds SBS_HORZ or SBS_VERT.
    bool Create(DWORD style, const RECT& rect, WindowRef parent, int id) {
        return Window::Create(
            {.className = "SCROLLBAR", .style = style | WS_CHILD, .rect = rect, .parent = parent, .id = id});
    }

    void SetRange(int minimum, int maximum, bool redraw = true) const {
        Send(redraw ? SBM_SETRANGEREDRAW : SBM_SETRANGE, minimum, maximum);
    }
    int Position() const { return static_cast<int>(Send(SBM_GETPOS)); }
    // The bar is redrawn only where the thumb moves: in many rows a page often leaves it on the same pixels, and
    // redrawing the bar takes about as long as painting the cells.
    void SetThumb(int position, bool redraw = true) const;
    // `flags` is an ESB_ value. With both arrows off the window is disabled.
    void EnableArrows(UINT flags) const;
};

}  // namespace lattix
