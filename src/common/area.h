// Drawable areas: everything that the grid shows is a rectangle that paints itself.
#pragma once

#include "common/gdi_cache.h"
#include "resources/enumerations.h"

namespace lattix {

// Background, divider lines, button bevel and selection inversion. The four edges of the rectangle are the divider
// lines, so neighbours share an edge. Pens and brush start unset, which means black dividers, a white highlight, a dark
// grey shadow and a light grey background.
class CQVArea {
public:
    CQVArea() = default;
    CQVArea(const CQVArea&) = default;
    CQVArea& operator=(const CQVArea&) = default;
    virtual ~CQVArea() = default;

    const RECT& GetRect() const { return rect_; }
    void SetRect(const RECT& rect) { rect_ = rect; }
    void SetRectCoords(int left, int top, int right, int bottom) { rect_ = {left, top, right, bottom}; }

    // `QVPenNull` draws no plain divider.
    const Pen& GetDividerPen() const { return dividerPen_; }
    void SetDividerPen(const Pen& pen) { dividerPen_ = pen; }
    const Pen& GetHighlightPen() const { return highlightPen_; }
    void SetHighlightPen(const Pen& pen) { highlightPen_ = pen; }
    const Pen& GetShadowPen() const { return shadowPen_; }
    void SetShadowPen(const Pen& pen) { shadowPen_ = pen; }
    // `QVBrushHollow` leaves the background as it is.
    const Brush& GetBackBrush() const { return backBrush_; }
    void SetBackBrush(const Brush& brush) { backBrush_ = brush; }

    void SetDividerType(DividerType type) { dividerType_ = type; }
    // Only raised and inset are drawn differently; for the other styles the owner chooses the divider pen.
    void SetDividerStyle(DividerStyle style) { dividerStyle_ = style; }

    bool IsButton() const { return button_; }
    void SetButton(bool button) { button_ = button; }
    void SetPressed(bool pressed) { pressed_ = pressed; }
    bool IsInverted() const { return inverted_; }
    void SetInverted(bool inverted) { inverted_ = inverted; }

    // Background and dividers and, with `decorate`, bevel and inversion. False, with nothing drawn, when the area lies
    // outside `clip`. The same holds for the `Paint` of each kind of area.
    bool Draw(Canvas& canvas, const RECT& clip, bool decorate = true) const;

protected:
    // The bevel of a button, then the inversion of a selection.
    void Decorate(Canvas& canvas) const;
    // A pressed button shows its content this far to the right and down.
    int PressedShift() const { return pressed_ ? 1 : 0; }

private:
    bool HasVerticalDividers() const;
    bool HasHorizontalDividers() const;
    bool Has3DDividers() const;

    void FillBackground(Canvas& canvas) const;
    void DrawDividers(Canvas& canvas) const;
    void DrawBevel(Canvas& canvas) const;
    void InvertInterior(Canvas& canvas) const;

    RECT rect_{};
    Pen dividerPen_;
    Pen highlightPen_;
    Pen shadowPen_;
    Brush backBrush_;
    DividerType dividerType_ = DividerType::Both;
    DividerStyle dividerStyle_ = DividerStyle::DarkGrayLine;
    bool button_ = false;
    bool pressed_ = false;
    bool inverted_ = false;
};

// Shows one frame of a strip of equal glyphs. Unless it is opaque, the strip has its mask below it, as
// `QVMakeGlyphBitmap` makes it.
class CQVPictureArea : public CQVArea {
public:
    static constexpr int kNoFrame = -1;

    // Not owned: it must exist whenever the area paints.
    void SetBitmap(HBITMAP bitmap) { bitmap_ = bitmap; }
    void SetFrameSize(SIZE size) { frameSize_ = size; }
    int GetFrameIndex() const { return frameIndex_; }
    void SetFrameIndex(int index) { frameIndex_ = index; }
    void SetAlignBottom(bool alignBottom) { alignBottom_ = alignBottom; }
    void SetOpaque(bool opaque) { opaque_ = opaque; }

    bool Paint(Canvas& canvas, const RECT& clip) const;

private:
    RECT FrameRect() const;
    void DrawFrame(Canvas& canvas) const;

    HBITMAP bitmap_ = nullptr;
    SIZE frameSize_{};
    int frameIndex_ = kNoFrame;
    bool alignBottom_ = false;
    bool opaque_ = false;
};

}  // namespace lattix
