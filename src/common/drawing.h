// Frames, edges, bevels, 3-D text and glyphs.
#pragma once

#include <functional>
#include <string_view>

#include "common/gdi_cache.h"
#include "resources/enumerations.h"

namespace lattix {

// A colour with the high bit set names a system colour.
inline constexpr OLE_COLOR kSystemColorFlag = 0x80000000;
COLORREF QVGetSysColorIfSystem(OLE_COLOR color);

// Moves the chosen sides inwards, or outwards for a negative amount.
RECT QVDeflateRectSides(RECT rect, int amount, bool left, bool top, bool right, bool bottom);
// Unlike `Intersection`, this keeps the position of a rectangle that ends up empty.
RECT QVIntersectClip(const RECT& rect, const RECT& bounds);

// `lines` nested frames inside the rectangle, whose right and bottom are exclusive. The first takes system colours.
void QVDrawBevelFrame(Canvas& canvas, const RECT& rect, int lines, bool inset, OLE_COLOR light, OLE_COLOR dark);
void QVDrawBevelFrameRaw(Canvas& canvas, const RECT& rect, int lines, bool inset, COLORREF light, COLORREF dark);

// In these three the right and bottom edges belong to the rectangle.
void QVDrawFrameRect(Canvas& canvas, const RECT& rect, const Pen& pen);
// An edge with an unset or null pen is left out. The bottom edge reaches one pixel left of the rectangle.
void QVDrawEdges(Canvas& canvas, const RECT& rect, const Pen& left, const Pen& top, const Pen& right,
                 const Pen& bottom);
// Moves both ends inside the rectangle's edges.
void QVDrawClippedLine(Canvas& canvas, POINT from, POINT to, const RECT& rect, const Pen& pen);

UINT QVAlignmentToDrawText(CaptionAlignment alignment);

// In every style the text itself lies one pixel right of and below `rect`. Leaves the canvas's text colour changed.
void QVDrawText3D(Canvas& canvas, std::string_view text, const RECT& rect, UINT format, COLORREF textColor,
                  COLORREF highlight, COLORREF shadow, Font3D style);

// Twice as high as the source: above, its black pixels in `color` on white; below, the source itself as the mask.
Bitmap QVMakeGlyphBitmap(HBITMAP source, COLORREF color);

// For a metafile: `draw` paints the control into a bitmap of `size` pixels, which is then stretched over `bounds`.
void QVRenderControlToDib(Canvas& target, const RECT& bounds, SIZE size,
                          const std::function<void(Canvas& canvas, const RECT& rect)>& draw);

}  // namespace lattix
