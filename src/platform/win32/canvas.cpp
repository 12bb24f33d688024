/*
 * Draws through GDI device contexts, with scope objects that change a context's selection, clip or
 * mapping and put it back when destroyed. Shapes use the stock DC pen and brush, which are
 * recoloured instead of made anew. Normally a shape selects them and then restores what was there;
 * within an `OwnPenAndBrushScope` they stay selected, and `callersPen_` and `callersBrush_` keep
 * what they replaced. Scopes on one canvas must end in reverse order, as each restores what it
 * found. The canvas classes at the end differ in how they get and give back their context.
 */
#include "platform/canvas.h"

#include <cstdint>
#include <vector>

#include "platform/library.h"

namespace lattix {
namespace {

// One stock handle serves all contexts, since its colour is kept in each context. Stock objects
// need no deletion.
HGDIOBJ OwnPen() {
    static const HGDIOBJ pen = GetStockObject(DC_PEN);
    return pen;
}

HGDIOBJ OwnBrush() {
    static const HGDIOBJ brush = GetStockObject(DC_BRUSH);
    return brush;
}

// The context's own pen is one pixel wide, so only a wider one has to be made. Where the own pen is kept selected, it
// is only coloured.
class PenScope {
public:
    // `previous_` stays null when nothing was selected, which tells the destructor to leave the
    // context alone. A pen of width 0 or 1 takes the last branch, one of width 3 is created.
    PenScope(HDC dc, const Pen& pen, bool ownSelected) : dc_(dc) {
        if (pen.style != Pen::Style::Solid) {
            previous_ = SelectObject(dc, GetStockObject(NULL_PEN));
        } else if (pen.width > 1) {
            made_ = CreatePen(PS_SOLID, pen.width, pen.color);
            previous_ = SelectObject(dc, made_);
        } else {
            SetDCPenColor(dc, pen.color);
            if (!ownSelected) previous_ = SelectObject(dc, OwnPen());
        }
    }
    PenScope(const PenScope&) = delete;
    ~PenScope() {
        // The old pen goes back first, because GDI does not delete a pen properly while it is
        // selected.
        if (previous_) SelectObject(dc_, previous_);
        if (made_) DeleteObject(made_);
    }

private:
    HDC dc_;
    HPEN made_ = nullptr;
    HGDIOBJ previous_ = nullptr;
};

// Sets the colour but selects nothing; that is left to the caller.
HGDIOBJ PrepareBrush(HDC dc, const Brush& brush) {
    if (brush.style != Brush::Style::Solid) return GetStockObject(NULL_BRUSH);
    SetDCBrushColor(dc, brush.color);
    return OwnBrush();
}

// Selects the brush unless the own one is kept selected and serves.
class BrushScope {
public:
    BrushScope(HDC dc, const Brush& brush, bool ownSelected) : dc_(dc) {
        const HGDIOBJ wanted = PrepareBrush(dc, brush);
        // An empty brush has to be selected even when the own one is kept, or the shape would be
        // filled with the last colour. The destructor then brings the own brush back.
        if (!ownSelected || wanted != OwnBrush()) previous_ = SelectObject(dc, wanted);
    }
    BrushScope(const BrushScope&) = delete;
    ~BrushScope() {
        if (previous_) SelectObject(dc_, previous_);
    }

private:
    HDC dc_;
    HGDIOBJ previous_ = nullptr;
};

DWORD RasterCode(RasterOp op) {
    switch (op) {
        case RasterOp::And: return SRCAND;
        case RasterOp::Or: return SRCPAINT;
        case RasterOp::Xor: return SRCINVERT;
        case RasterOp::Copy: break;
    }
    return SRCCOPY;
}

// The system measures an empty text only when it is given as a terminated one.
RECT LayOutText(HDC dc, std::string_view text, RECT rect, UINT format) {
    if (text.empty()) {
        DrawTextA(dc, "", -1, &rect, format);
    } else {
        DrawTextA(dc, text.data(), static_cast<int>(text.size()), &rect, format);
    }
    return rect;
}

}  // namespace

// Made to match a window's context and not a fresh memory context, which holds a monochrome bitmap
// and would give a monochrome one.
Bitmap::Bitmap(SIZE size) : handle_(CreateCompatibleBitmap(WindowCanvas().Handle(), size.cx, size.cy)) {}

Bitmap::~Bitmap() {
    if (handle_) DeleteObject(handle_);
}

Bitmap Bitmap::FromResource(int id) {
    return Adopt(LoadBitmapA(ModuleInstance(), MAKEINTRESOURCEA(id)));
}

SIZE Bitmap::SizeOf(HBITMAP handle) {
    BITMAP record{};
    // Null or a handle of another kind gives 0 by 0, which callers can treat as nothing to draw.
    if (GetObjectType(handle) != OBJ_BITMAP || !GetObjectA(handle, sizeof record, &record)) return {};
    return {record.bmWidth, record.bmHeight};
}

SIZE Canvas::PixelsPerInch() const {
    return {GetDeviceCaps(dc_, LOGPIXELSX), GetDeviceCaps(dc_, LOGPIXELSY)};
}

bool Canvas::IsRasterPrinter() const {
    return GetDeviceCaps(dc_, TECHNOLOGY) == DT_RASPRINTER;
}

void Canvas::Lines(std::initializer_list<POINT> points, const Pen& pen) {
    if (pen.style != Pen::Style::Solid) return;
    const PenScope scope(dc_, pen, callersPen_ != nullptr);
    Polyline(dc_, points.begin(), static_cast<int>(points.size()));
}

void Canvas::Rectangle(const RECT& rect, const Pen& pen, const Brush& brush) {
    const PenScope outline(dc_, pen, callersPen_ != nullptr);
    const BrushScope inside(dc_, brush, callersBrush_ != nullptr);
    ::Rectangle(dc_, rect.left, rect.top, rect.right, rect.bottom);
}

void Canvas::Fill(const RECT& rect, const Brush& brush) {
    if (brush.style != Brush::Style::Solid) return;
    const BrushScope selection(dc_, brush, callersBrush_ != nullptr);
    // Paints without an outline and leaves out the right and bottom edges: from 10 to 30 it covers
    // pixels 10 to 29.
    PatBlt(dc_, rect.left, rect.top, Width(rect), Height(rect), PATCOPY);
}

// The brush is a stock object, so the borrower must not delete it. Its colour holds only until the
// next solid brush is prepared on this canvas.
HBRUSH Canvas::LendBrush(const Brush& brush) {
    return static_cast<HBRUSH>(PrepareBrush(dc_, brush));
}

COLORREF Canvas::PixelAt(POINT point) const {
    return GetPixel(dc_, point.x, point.y);
}

void Canvas::SetPixelAt(POINT point, COLORREF color) {
    SetPixelV(dc_, point.x, point.y, color);
}

void Canvas::Invert(const RECT& rect) {
    InvertRect(dc_, &rect);
}

void Canvas::InvertLine(POINT from, POINT to, int width) {
    // R2_NOT flips what is on the surface and ignores the pen's colour, hence the 0 below. Drawing
    // the same line again restores the picture.
    const int previous = SetROP2(dc_, R2_NOT);
    Line(from, to, Pen::Solid(0, width));
    SetROP2(dc_, previous);
}

void Canvas::FocusRect(const RECT& rect) {
    DrawFocusRect(dc_, &rect);
}

void Canvas::Text(std::string_view text, const RECT& rect, UINT format) {
    if (!text.empty()) LayOutText(dc_, text, rect, format);
}

RECT Canvas::TextBounds(std::string_view text, const RECT& rect, UINT format) const {
    // DT_CALCRECT makes the call adjust the rectangle and draw nothing.
    return LayOutText(dc_, text, rect, format | DT_CALCRECT);
}

SIZE Canvas::TextExtent(std::string_view text) const {
    SIZE size{};
    if (!text.empty()) GetTextExtentPoint32A(dc_, text.data(), static_cast<int>(text.size()), &size);
    return size;
}

TextMetrics Canvas::Metrics() const {
    TEXTMETRICW record{};
    GetTextMetricsW(dc_, &record);
    return {record.tmHeight,          record.tmAscent,       record.tmInternalLeading,
            record.tmExternalLeading, record.tmAveCharWidth, record.tmMaxCharWidth};
}

COLORREF Canvas::TextColor() const {
    return GetTextColor(dc_);
}

COLORREF Canvas::SetTextColor(COLORREF color) {
    return ::SetTextColor(dc_, color);
}

COLORREF Canvas::SetBackColor(COLORREF color) {
    return SetBkColor(dc_, color);
}

bool Canvas::SetOpaqueText(bool opaque) {
    // Answers whether text was opaque before, so the caller can put the mode back.
    return SetBkMode(dc_, opaque ? OPAQUE : TRANSPARENT) == OPAQUE;
}

void Canvas::DrawBitmap(HBITMAP bitmap, POINT source, const RECT& target, RasterOp op) {
    if (!bitmap) return;
    // Selects the bitmap into a context of its own for the copy. GDI allows a bitmap in one
    // context at a time, so it must not be selected elsewhere.
    const BitmapCanvas from(bitmap);
    BitBlt(dc_, target.left, target.top, Width(target), Height(target), from.Handle(), source.x, source.y,
           RasterCode(op));
}

void Canvas::StretchBitmap(HBITMAP bitmap, const RECT& target) {
    const SIZE size = Bitmap::SizeOf(bitmap);
    // Whole 32-bit pixels need neither a colour table nor padded rows.
    std::vector<uint32_t> pixels(static_cast<size_t>(size.cx) * size.cy);
    // 100 by 50 pixels take 5000 elements, and each row of 400 bytes already ends on the four-byte
    // boundary that GDI wants. The positive height means bottom row first, both when reading and
    // when drawing, so the picture stays upright.
    BITMAPINFO format{{sizeof(BITMAPINFOHEADER), size.cx, size.cy, 1, 32, BI_RGB}};
    if (pixels.empty() ||
        !GetDIBits(WindowCanvas().Handle(), bitmap, 0, size.cy, pixels.data(), &format, DIB_RGB_COLORS))
        return;
    StretchDIBits(dc_, target.left, target.top, Width(target), Height(target), 0, 0, size.cx, size.cy, pixels.data(),
                  &format, DIB_RGB_COLORS, SRCCOPY);
}

RECT Canvas::ClipBox() const {
    RECT box{};
    GetClipBox(dc_, &box);
    return box;
}

void Canvas::UseCallersPenAndBrush(bool callers) {
    // Does nothing outside an `OwnPenAndBrushScope`. After a call with true, call again with false
    // before drawing here: the shapes still take the own pen and brush for selected and would only
    // colour them.
    if (!callersPen_) return;
    SelectObject(dc_, callers ? callersPen_ : OwnPen());
    SelectObject(dc_, callers ? callersBrush_ : OwnBrush());
}

// An inner scope leaves the selection to the outer one.
OwnPenAndBrushScope::OwnPenAndBrushScope(Canvas& canvas) : canvas_(canvas), selected_(!canvas.callersPen_) {
    if (!selected_) return;
    // A non-null `callersPen_` is also the sign that the own objects are selected, which the
    // shapes and inner scopes test.
    canvas.callersPen_ = static_cast<HPEN>(SelectObject(canvas.dc_, OwnPen()));
    canvas.callersBrush_ = static_cast<HBRUSH>(SelectObject(canvas.dc_, OwnBrush()));
}

OwnPenAndBrushScope::~OwnPenAndBrushScope() {
    if (!selected_) return;
    SelectObject(canvas_.dc_, canvas_.callersPen_);
    SelectObject(canvas_.dc_, canvas_.callersBrush_);
    // Clearing these makes later shapes select the own pen and brush for themselves again.
    canvas_.callersPen_ = nullptr;
    canvas_.callersBrush_ = nullptr;
}

FontScope::FontScope(Canvas& canvas, HFONT font) : canvas_(canvas) {
    // With no font, or the current one, nothing is selected and `previous_` stays null, so the
    // destructor does nothing.
    if (font && font != GetCurrentObject(canvas.Handle(), OBJ_FONT))
        previous_ = static_cast<HFONT>(SelectObject(canvas.Handle(), font));
}

FontScope::~FontScope() {
    if (previous_) SelectObject(canvas_.Handle(), previous_);
}

struct ClipScope::SavedClip {
    explicit SavedClip(HDC dc) : wasClipped(GetClipRgn(dc, region) == 1) {}
    SavedClip(const SavedClip&) = delete;
    ~SavedClip() { DeleteObject(region); }

    // Must stay declared before `wasClipped`: members are initialised in this order, and
    // GetClipRgn copies the clip into a region that already exists. It returns 1 only when there
    // is a clip.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    bool wasClipped;
};

ClipScope::ClipScope(Canvas& canvas, const RECT& rect)
    : canvas_(canvas), saved_(std::make_unique<SavedClip>(canvas.Handle())) {
    IntersectClipRect(canvas.Handle(), rect.left, rect.top, rect.right, rect.bottom);
}

ClipScope::~ClipScope() {
    // Null removes the clip altogether, as it was before. GDI copies the region given here, so
    // `SavedClip` may delete its own afterwards.
    SelectClipRgn(canvas_.Handle(), saved_->wasClipped ? saved_->region : nullptr);
}

CanvasState::CanvasState(Canvas& canvas) : canvas_(canvas), saved_(SaveDC(canvas.Handle())) {}

CanvasState::~CanvasState() {
    // SaveDC gives 0 on failure. Restoring by this number also drops states that were saved later
    // and not yet restored.
    if (saved_) RestoreDC(canvas_.Handle(), saved_);
}

void CanvasState::ClipTo(const RECT& rect) {
    IntersectClipRect(canvas_.Handle(), rect.left, rect.top, rect.right, rect.bottom);
}

void CanvasState::ClipOut(const RECT& rect) {
    ExcludeClipRect(canvas_.Handle(), rect.left, rect.top, rect.right, rect.bottom);
}

void CanvasState::MapToPixels() {
    // Changing the mode leaves both origins as they were, so each is reset too. The destructor
    // brings the former mapping back.
    SetMapMode(canvas_.Handle(), MM_TEXT);
    SetWindowOrgEx(canvas_.Handle(), 0, 0, nullptr);
    SetViewportOrgEx(canvas_.Handle(), 0, 0, nullptr);
}

WindowCanvas::WindowCanvas(HWND window) : Canvas(GetDC(window)), window_(window) {}

WindowCanvas::~WindowCanvas() {
    ReleaseDC(window_, Handle());
}

// Not an information context: Wine draws on the screen through one.
InformationCanvas::InformationCanvas() : Canvas(CreateCompatibleDC(nullptr)) {}

InformationCanvas::~InformationCanvas() {
    DeleteDC(Handle());
}

struct PaintCanvas::Paint {
    explicit Paint(HWND owner) : window(owner) { BeginPaint(window, &record); }

    HWND window;
    PAINTSTRUCT record{};
};

// BeginPaint must have run before the base class can take its context, so the record is built
// first and handed to the other constructor.
PaintCanvas::PaintCanvas(HWND window) : PaintCanvas(std::make_unique<Paint>(window)) {}

// The base is initialised before `paint_`, so the handle is read before the pointer is moved away.
PaintCanvas::PaintCanvas(std::unique_ptr<Paint> paint) : Canvas(paint->record.hdc), paint_(std::move(paint)) {}

PaintCanvas::~PaintCanvas() {
    // Needs the same window and record as BeginPaint; `paint_` is still alive here, as members are
    // destroyed after this body.
    EndPaint(paint_->window, &paint_->record);
}

RECT PaintCanvas::Invalid() const {
    return paint_->record.rcPaint;
}

BitmapCanvas::BitmapCanvas(HBITMAP bitmap)
    : Canvas(CreateCompatibleDC(nullptr)), previous_(static_cast<HBITMAP>(SelectObject(Handle(), bitmap))) {}

BitmapCanvas::~BitmapCanvas() {
    // Takes the bitmap out before the context goes, so that it can be selected elsewhere or
    // deleted by its owner.
    if (previous_) SelectObject(Handle(), previous_);
    DeleteDC(Handle());
}

}  // namespace lattix
