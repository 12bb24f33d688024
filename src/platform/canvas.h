// Drawing, measuring and clipping on a device context.
#pragma once

#include <initializer_list>
#include <memory>
#include <string_view>

#include "platform/geometry.h"

namespace lattix {

// Pens and brushes are plain values: the canvas colours the device context's own pen and brush with them, so painting
// creates no system object and nothing can dangle. A default-made one is unset, and its user falls back to a default.
struct Pen {
    enum class Style : uint8_t { Unset, Null, Solid };

    static constexpr Pen Null() { return {Style::Null}; }
    static constexpr Pen Solid(COLORREF color, int width = 1) { return {Style::Solid, color, width}; }

    constexpr Pen Or(const Pen& fallback) const { return style == Style::Unset ? fallback : *this; }
    bool operator==(const Pen&) const = default;

    Style style = Style::Unset;
    COLORREF color = 0;
    int width = 1;
};

struct Brush {
    enum class Style : uint8_t { Unset, Hollow, Solid };

    static constexpr Brush Hollow() { return {Style::Hollow}; }
    static constexpr Brush Solid(COLORREF color) { return {Style::Solid, color}; }

    constexpr Brush Or(const Brush& fallback) const { return style == Style::Unset ? fallback : *this; }
    bool operator==(const Brush&) const = default;

    Style style = Style::Unset;
    COLORREF color = 0;
};

// How a copied pixel combines with the one that is there.
enum class RasterOp { Copy, And, Or, Xor };

struct TextMetrics {
    int height = 0;
    int ascent = 0;
    int internalLeading = 0;
    int externalLeading = 0;
    int averageCharWidth = 0;
    int maxCharWidth = 0;
};

// An owned bitmap. A default-made one is empty.
class Bitmap {
public:
    Bitmap() = default;
    explicit Bitmap(SIZE size);  // in the screen's format
    Bitmap(Bitmap&& other) noexcept;
    Bitmap& operator=(Bitmap&& other) noexcept;
    ~Bitmap();

    static Bitmap FromResource(int id);
    static Bitmap Adopt(HBITMAP handle);
    static SIZE SizeOf(HBITMAP handle);  // 0 x 0 for anything that is no bitmap

    explicit operator bool() const { return handle_ != nullptr; }
    HBITMAP Handle() const { return handle_; }
    [[nodiscard]] HBITMAP Detach();
    SIZE Size() const { return SizeOf(handle_); }

private:
    HBITMAP handle_ = nullptr;
};

// Borrows its device context. Lines and fills name their pen or brush and leave the context's selection as it was.
class Canvas {
public:
    explicit Canvas(HDC dc) : dc_(dc) {}
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC Handle() const { return dc_; }
    SIZE PixelsPerInch() const;
    bool IsRasterPrinter() const;

    // A line leaves out its last point. A null or unset pen and a hollow or unset brush draw nothing.
    void Line(POINT from, POINT to, const Pen& pen);
    void Lines(std::initializer_list<POINT> points, const Pen& pen);
    void Rectangle(const RECT& rect, const Pen& pen, const Brush& brush);
    void Fill(const RECT& rect, const Brush& brush);
    // For the answer to a WM_CTLCOLOR message: it has this colour on this canvas only, and is not to be deleted.
    HBRUSH LendBrush(const Brush& brush);
    COLORREF PixelAt(POINT point) const;
    void SetPixelAt(POINT point, COLORREF color);

    // Drawing any of these twice erases it.
    void Invert(const RECT& rect);
    void InvertLine(POINT from, POINT to, int width = 1);
    void FocusRect(const RECT& rect);

    // Text is drawn and measured in the selected font; `format` holds DT_ flags.
    void Text(std::string_view text, const RECT& rect, UINT format);
    RECT TextBounds(std::string_view text, const RECT& rect, UINT format) const;
    SIZE TextExtent(std::string_view text) const;
    TextMetrics Metrics() const;
    COLORREF TextColor() const;
    // Each answers what it replaced.
    COLORREF SetTextColor(COLORREF color);
    COLORREF SetBackColor(COLORREF color);
    bool SetOpaqueText(bool opaque);

    void DrawBitmap(HBITMAP bitmap, POINT source, const RECT& target, RasterOp op = RasterOp::Copy);
    // Goes through a device-independent bitmap, so that printers and metafiles take it.
    void StretchBitmap(HBITMAP bitmap, const RECT& target);
    void DrawPicture(IPicture& picture, const RECT& target);

    // Bounds of what can still be drawn on.
    RECT ClipBox() const;

private:
    friend class OwnPenAndBrushScope;

    // Puts back the pen and brush that an `OwnPenAndBrushScope` took out, or its own ones again.
    void UseCallersPenAndBrush(bool callers);

    HDC dc_;
    // What an `OwnPenAndBrushScope` took out of the context, while it exists.
    HPEN callersPen_ = nullptr;
    HBRUSH callersBrush_ = nullptr;
};

// Keeps the context's own pen and brush selected while it exists, so that lines and fills only colour them: selecting
// them for each one is what made painting many cells slow. Pictures are still drawn with what the context had before.
class OwnPenAndBrushScope {
public:
    explicit OwnPenAndBrushScope(Canvas& canvas);
    OwnPenAndBrushScope(const OwnPenAndBrushScope&) = delete;
    ~OwnPenAndBrushScope();

private:
    Canvas& canvas_;
    bool selected_ = false;
};

// A null font selects nothing. Changing the font is slow, while naming the one already selected costs nothing.
class FontScope {
public:
    FontScope(Canvas& canvas, HFONT font);
    FontScope(const FontScope&) = delete;
    ~FontScope();

private:
    Canvas& canvas_;
    HFONT previous_ = nullptr;
};

// Narrows the clip while it exists. Far cheaper than a `CanvasState`, so it is the one to use for each cell.
class ClipScope {
public:
    ClipScope(Canvas& canvas, const RECT& rect);
    ClipScope(const ClipScope&) = delete;
    ~ClipScope();

private:
    struct SavedClip;

    Canvas& canvas_;
    std::unique_ptr<SavedClip> saved_;
};

// Puts back everything about the context (clip, mapping, font, colours) when it ends.
class CanvasState {
public:
    explicit CanvasState(Canvas& canvas);
    CanvasState(const CanvasState&) = delete;
    ~CanvasState();

    void ClipTo(const RECT& rect);
    void ClipOut(const RECT& rect);
    void MapToPixels();

private:
    Canvas& canvas_;
    int saved_;
};

// The client area of a window outside its WM_PAINT; the whole screen, which also serves for measuring, for none.
class WindowCanvas : public Canvas {
public:
    explicit WindowCanvas(HWND window = nullptr);
    ~WindowCanvas();

private:
    HWND window_;
};

// Measures like the screen and draws nowhere.
class InformationCanvas : public Canvas {
public:
    InformationCanvas();
    ~InformationCanvas();
};

// Answers one WM_PAINT.
class PaintCanvas : public Canvas {
public:
    explicit PaintCanvas(HWND window);
    ~PaintCanvas();

    RECT Invalid() const;

private:
    struct Paint;
    explicit PaintCanvas(std::unique_ptr<Paint> paint);

    std::unique_ptr<Paint> paint_;
};

// Draws into a bitmap, which nothing else may use meanwhile.
class BitmapCanvas : public Canvas {
public:
    explicit BitmapCanvas(HBITMAP bitmap);
    ~BitmapCanvas();

private:
    HBITMAP previous_ = nullptr;
};

}  // namespace lattix
