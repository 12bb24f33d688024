// The pens, brushes, glyphs and metrics that all controls share.
#pragma once

#include "platform/canvas.h"

namespace lattix {

inline constexpr COLORREF kBlack = 0x000000;
inline constexpr COLORREF kDarkGray = 0x808080;
inline constexpr COLORREF kLightGray = 0xC0C0C0;
inline constexpr COLORREF kWhite = 0xFFFFFF;

inline constexpr Pen QVPenNull = Pen::Null();
inline constexpr Pen QVPenBlack = Pen::Solid(kBlack);
inline constexpr Pen QVPenDarkGray = Pen::Solid(kDarkGray);
inline constexpr Pen QVPenWhite = Pen::Solid(kWhite);

inline constexpr Brush QVBrushHollow = Brush::Hollow();
inline constexpr Brush QVBrushBlack = Brush::Solid(kBlack);
inline constexpr Brush QVBrushLightGray = Brush::Solid(kLightGray);
inline constexpr Brush QVBrushWhite = Brush::Solid(kWhite);

// These two always have the system's present colour.
Brush QVBrushHighlight();
Brush QVBrushScrollBar();

// The first reference loads the glyphs and reads the metrics; the last one frees them.
class GdiCacheReference {
public:
    GdiCacheReference();
    GdiCacheReference(const GdiCacheReference&) = delete;
    GdiCacheReference& operator=(const GdiCacheReference&) = delete;
    ~GdiCacheReference();
};

// The rest are valid while a `GdiCacheReference` exists.

// The width and height of a cell's button.
int QVVScrollWidth();
int QVHScrollHeight();

// Black on white. The record selector is a strip of three frames: current row, editing, add-new.
HBITMAP QVBmpRecordSelector();
HBITMAP QVBmpButton();
HBITMAP QVBmpComboButton();

}  // namespace lattix
