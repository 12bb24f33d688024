// A scroll bar of the grid: an area of the layout that may own a scroll-bar window.
#pragma once

#include "common/area.h"
#include "platform/scroll_bar.h"

namespace lattix {

class CQVGridSettings;
class CQVRowList;

// Shows itself while it has room, and hides otherwise.
class CQVScrollBarWnd final : public ScrollBar {
    LRESULT HandleMessage(const Message& message) override;
};

// Works in groups or rows, which it maps onto the window's fixed range. When its range becomes empty or ceases to be,
// it sends `QVM_ScrollRangeChanged`, so every setter can lay the grid out anew and run host code.
class CQVScrollBar final : public CQVArea {
public:
    static constexpr int kLastThumb = 32767;
    enum class Orientation { Horizontal, Vertical };

    CQVScrollBar(CQVRowList& rows, CQVGridSettings& settings, Orientation orientation)
        : rows_(rows), settings_(settings), horizontal_(orientation == Orientation::Horizontal) {}

    // Does nothing when the window exists.
    void Create(WindowRef parent, int id);
    void DestroyWindow() { window_.Destroy(); }
    bool HasWindow() const { return window_.Exists(); }
    WindowRef GetWindow() const { return window_.Handle(); }
    // Hears of the range while there is no window.
    void SetOwnerWnd(WindowRef owner) { owner_ = owner; }
    WindowRef GetParentWnd() const { return HasWindow() ? window_.Parent() : owner_; }

    // Right and bottom are inclusive. Moves the window too.
    void Place(const RECT& rect);
    // `flags` is an ESB_ value, which is kept for a window that comes later.
    void EnableArrows(UINT flags);

    // The largest position is the maximum less the page size.
    int GetPageSize() const { return pageSize_; }
    void SetPageSize(int pageSize);
    void SetMax(int maximum, bool redraw = true);
    void SetPos(int position, bool redraw = true);
    int ThumbToPos(int thumb) const;

    // For a picture of the control: `Paint` then draws although the window exists.
    void SetDrawWithoutWindow(bool draw) { drawWithoutWindow_ = draw; }
    void Paint(Canvas& canvas, const RECT& clip) const;

private:
    int Thumb() const;

    CQVRowList& rows_;
    CQVGridSettings& settings_;
    bool horizontal_;
    CQVScrollBarWnd window_;
    WindowRef owner_;
    UINT arrows_ = ESB_ENABLE_BOTH;
    bool drawWithoutWindow_ = false;

    int pageSize_ = 0;
    int position_ = 0;
    int range_ = 0;
};

}  // namespace lattix
