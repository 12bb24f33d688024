// A headless canvas keeps a context's state and measures text at a fixed pitch. It has no pixels: what it draws goes
// to the drawing log.
#include "platform/canvas.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/desktop.h"
#include "platform/headless/device_context.h"
#include "platform/headless/handle_table.h"
#include "platform/headless/update_area.h"
#include "platform/printer_canvas.h"
#include "resources/bitmaps.h"

// An HDC is a pointer to this struct, so the handle is the context itself and deleting the handle
// frees it. Everything that can be saved and restored sits in State, which CanvasState copies as a
// whole.
struct HDC__ {
    struct State {
        RECT clip{};  // only the bounds of the clipping region
        HFONT font = nullptr;
        COLORREF textColor = RGB(0, 0, 0);
        COLORREF backColor = RGB(255, 255, 255);
        bool opaque = true;
        // Set by MapToHimetric and cleared by MapToPixels. While it holds, IsLogged skips the clip
        // test and TextBounds stacks lines towards smaller y.
        bool upwards = false;  // of a printer's page, which has no edges
    };

    HWND window = nullptr;
    State state{};
    // Used as a stack: each CanvasState remembers the index of its own copy.
    std::vector<State> saved{};
};

namespace lattix {
namespace {

using headless::Drawing;
using headless::DrawingLog;
using headless::Record;
using Kind = Drawing::Kind;

constexpr int kTabColumns = 8;

// As on Windows, a null context does no harm.
HDC__& ContextOf(HDC dc) {
    // What is set through a null context lands here and stays for later null calls on the same
    // thread.
    thread_local HDC__ nowhere;
    return dc ? *dc : nowhere;
}

HDC__::State& StateOf(HDC dc) {
    return ContextOf(dc).state;
}

HDC NewContext(HWND window, const RECT& clip) {
    // Only the window and the clip are given; font, colours and flags keep their defaults. The
    // canvas that asked for the context has to delete it.
    return new HDC__{window, {clip}};
}

HDC NewContext(SIZE size) {
    return NewContext(nullptr, {0, 0, size.cx, size.cy});
}

headless::FontRecord FontOf(HDC dc) {
    // With no font selected, or one that the table does not know, text is measured with the
    // default record.
    return headless::FontTable::Instance().Find(StateOf(dc).font).value_or(headless::FontRecord{});
}

// A line has no area, so it is judged by the pixels around it.
bool IsLogged(HDC dc, Kind kind, const RECT& rect) {
    // Record and Text rely on this test before they use the current log without checking it again.
    if (!DrawingLog::Current()) return false;
    if (StateOf(dc).upwards) return true;
    const auto pixel = [](LONG x, LONG y) { return RECT{x, y, x + 1, y + 1}; };
    // A line keeps its end point in right and bottom, so one drawn leftwards has left > right.
    // From (10, 5) to (0, 5) the pixels give {0, 5, 11, 6}, which can be compared with the clip.
    return Intersects(StateOf(dc).clip,
                      kind == Kind::Line ? Union(pixel(rect.left, rect.top), pixel(rect.right, rect.bottom)) : rect);
}

// One character for each column that the text takes.
std::string ExpandText(std::string_view text, UINT format) {
    std::string shown;
    size_t lineStart = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // The mark is skipped and the character after it is taken as it is, so "&File" takes four
        // columns and "&&" one. A single mark at the end takes none.
        if (text[i] == '&' && !(format & DT_NOPREFIX) && ++i == text.size()) break;
        if (text[i] == '\t' && (format & DT_EXPANDTABS)) {
            // Fills up to the next multiple of eight, counted from the start of the line: after
            // two characters a tab adds six blanks, after eight it adds eight.
            shown.append(kTabColumns - (shown.size() - lineStart) % kTabColumns, ' ');
        } else if ((text[i] == '\r' || text[i] == '\n') && !(format & DT_SINGLELINE)) {
            // A pair of carriage return and line feed counts as one break.
            if (text.substr(i, 2) == "\r\n") ++i;
            shown += '\n';
            lineStart = shown.size();
        } else {
            shown += text[i];
        }
    }
    return shown;
}

// In columns and lines. A word that is too long for a line is not broken.
SIZE CountColumnsAndLines(std::string_view text, size_t columns, UINT format) {
    if (format & DT_SINGLELINE) return {static_cast<LONG>(text.size()), 1};
    SIZE count{};
    while (!text.empty()) {
        std::string_view line = text.substr(0, text.find('\n'));
        if ((format & DT_WORDBREAK) && line.size() > columns) {
            // A blank just past the last column still ends a full line. With 7 columns, "one two
            // three" breaks at index 7 into "one two" and "three", giving {7, 2}. Without a blank
            // in reach, the line runs to the next blank or to its end.
            const size_t blank = line.rfind(' ', columns);
            line = line.substr(0, blank != std::string_view::npos ? blank : line.find(' '));
        }
        count = {std::max(count.cx, static_cast<LONG>(line.size())), count.cy + 1};
        // Also removes the blank or break that ended the line, so each round makes progress even
        // on an empty line. The last line has no such character, hence the minimum. A break at the
        // very end of the text adds no line.
        text.remove_prefix(std::min(line.size() + 1, text.size()));
    }
    return count;
}

// The bounds shrink only when a whole side is cut off.
RECT BoundsWithout(RECT bounds, const RECT& hole) {
    // From {0, 0, 100, 50}, the hole {0, 0, 100, 10} leaves {0, 10, 100, 50}, but {20, 0, 100, 10}
    // changes nothing because part of the top row remains. Holes are not remembered, so two that
    // cut off a side only together do not shrink the bounds.
    const RECT cut = Intersection(bounds, hole);
    if (cut == bounds) return {};
    if (Width(cut) == Width(bounds) && cut.top == bounds.top)
        bounds.top = cut.bottom;
    else if (Width(cut) == Width(bounds) && cut.bottom == bounds.bottom)
        bounds.bottom = cut.top;
    else if (Height(cut) == Height(bounds) && cut.left == bounds.left)
        bounds.left = cut.right;
    else if (Height(cut) == Height(bounds) && cut.right == bounds.right)
        bounds.right = cut.left;
    return bounds;
}

}  // namespace

void headless::Record(HDC dc, Drawing::Kind kind, const RECT& rect, COLORREF color) {
    if (!IsLogged(dc, kind, rect)) return;
    // The clip is copied as it is now, since a scope may change it before the log is read.
    DrawingLog::Current()->Add(
        {.kind = kind, .rect = rect, .color = color, .window = ContextOf(dc).window, .clip = StateOf(dc).clip});
}

Bitmap::Bitmap(SIZE size) {
    // A size without area gets no handle, and StretchBitmap ignores a null one.
    if (size.cx > 0 && size.cy > 0) handle_ = headless::BitmapTable::Instance().Add(size);
}

Bitmap::~Bitmap() {
    if (handle_) headless::BitmapTable::Instance().Remove(handle_);
}

Bitmap Bitmap::FromResource(int id) {
    const auto* found = std::ranges::find(kBitmapResources, id, &BitmapResource::id);
    // An unknown id gives a bitmap without a handle.
    return found == std::end(kBitmapResources) ? Bitmap() : Bitmap({found->width, found->height});
}

SIZE Bitmap::SizeOf(HBITMAP handle) {
    return headless::BitmapTable::Instance().Find(handle).value_or(SIZE{});
}

SIZE Canvas::PixelsPerInch() const {
    return desktop::PixelsPerInch();
}

bool Canvas::IsRasterPrinter() const {
    return false;
}

void Canvas::Lines(std::initializer_list<POINT> points, const Pen& pen) {
    if (pen.style != Pen::Style::Solid) return;
    // Each point after the first closes one segment, so five points log four lines and a single
    // point logs none.
    const POINT* from = nullptr;
    for (const POINT& to : points) {
        if (from) Record(dc_, Kind::Line, {from->x, from->y, to.x, to.y}, pen.color);
        from = &to;
    }
}

void Canvas::Rectangle(const RECT& rect, const Pen& pen, const Brush& brush) {
    // The right and bottom edges are exclusive, so the outline runs along the last pixels inside.
    // {0, 0, 10, 5} gets lines up to x = 9 and y = 4 and the fill {0, 0, 9, 4}, which stops there
    // even if the pen draws nothing.
    const LONG right = rect.right - 1;
    const LONG bottom = rect.bottom - 1;
    Fill({rect.left, rect.top, right, bottom}, brush);
    Lines({{rect.left, rect.top}, {right, rect.top}, {right, bottom}, {rect.left, bottom}, {rect.left, rect.top}}, pen);
}

void Canvas::Fill(const RECT& rect, const Brush& brush) {
    if (brush.style == Brush::Style::Solid) Record(dc_, Kind::Fill, rect, brush.color);
}

HBRUSH Canvas::LendBrush(const Brush&) {
    // No brush is made: the context's own address serves as the handle, so there is nothing to
    // free.
    return reinterpret_cast<HBRUSH>(dc_);
}

COLORREF Canvas::PixelAt(POINT) const {
    return CLR_INVALID;
}

void Canvas::SetPixelAt(POINT point, COLORREF color) {
    Fill({point.x, point.y, point.x + 1, point.y + 1}, Brush::Solid(color));
}

void Canvas::Invert(const RECT& rect) {
    Record(dc_, Kind::Invert, rect);
}

void Canvas::InvertLine(POINT from, POINT to, int width) {
    // Logs the box around the whole line: from (0, 0) to (10, 0) with width 2 it is {0, 0, 12, 2}.
    // A slanting line therefore logs its full bounding box.
    const RECT start{from.x, from.y, from.x + width, from.y + width};
    Invert(Union(start, Offset(start, to.x - from.x, to.y - from.y)));
}

void Canvas::FocusRect(const RECT& rect) {
    Record(dc_, Kind::FocusRect, rect);
}

void Canvas::Text(std::string_view text, const RECT& rect, UINT format) {
    // Tested here as well as in Record because a text entry carries more fields, and its string is
    // copied only if it will be logged.
    if (text.empty() || !IsLogged(dc_, Kind::Text, rect)) return;
    DrawingLog::Current()->Add({Kind::Text, rect, TextColor(), std::string(text), format, FontOf(dc_).description,
                                ContextOf(dc_).window, ClipBox()});
}

RECT Canvas::TextBounds(std::string_view text, const RECT& rect, UINT format) const {
    const headless::FontRecord font = FontOf(dc_);
    // A negative width counts as no columns; with DT_WORDBREAK each word then gets a line of its
    // own.
    const SIZE count =
        CountColumnsAndLines(ExpandText(text, format), std::max(0, Width(rect)) / font.characterWidth, format);
    // On an upward axis the next line has a smaller y, so the result's bottom lies below its top
    // in value.
    const int lineStep = StateOf(dc_).upwards ? -font.lineHeight : font.lineHeight;
    return {rect.left, rect.top, rect.left + count.cx * font.characterWidth, rect.top + count.cy * lineStep};
}

SIZE Canvas::TextExtent(std::string_view text) const {
    if (text.empty()) return {};
    const headless::FontRecord font = FontOf(dc_);
    // Unlike TextBounds, this counts every character, including '&', tabs and line breaks.
    return {static_cast<LONG>(text.size()) * font.characterWidth, font.lineHeight};
}

TextMetrics Canvas::Metrics() const {
    const headless::FontRecord font = FontOf(dc_);
    // For a line height of 20 this is 3, and the next field gets 17, so the two always add up to
    // the full height.
    const int leading = font.lineHeight / 6;
    return {font.lineHeight, font.lineHeight - leading, leading, 0, font.characterWidth, font.characterWidth};
}

COLORREF Canvas::TextColor() const {
    return StateOf(dc_).textColor;
}

COLORREF Canvas::SetTextColor(COLORREF color) {
    return std::exchange(StateOf(dc_).textColor, color);
}

COLORREF Canvas::SetBackColor(COLORREF color) {
    return std::exchange(StateOf(dc_).backColor, color);
}

bool Canvas::SetOpaqueText(bool opaque) {
    return std::exchange(StateOf(dc_).opaque, opaque);
}

void Canvas::DrawBitmap(HBITMAP bitmap, POINT, const RECT& target, RasterOp) {
    // The source point and the raster operation do not reach the log.
    StretchBitmap(bitmap, target);
}

void Canvas::StretchBitmap(HBITMAP bitmap, const RECT& target) {
    if (bitmap) Record(dc_, Kind::Bitmap, target);
}

RECT Canvas::ClipBox() const {
    return StateOf(dc_).clip;
}

// A headless context has no pen or brush to select: each drawing is logged with its colour.
void Canvas::UseCallersPenAndBrush(bool) {}

OwnPenAndBrushScope::OwnPenAndBrushScope(Canvas& canvas) : canvas_(canvas) {}

OwnPenAndBrushScope::~OwnPenAndBrushScope() = default;

// The old font is read before the body replaces it. A null font keeps the current one, and the
// destructor then restores the same value.
FontScope::FontScope(Canvas& canvas, HFONT font) : canvas_(canvas), previous_(StateOf(canvas.Handle()).font) {
    if (font) StateOf(canvas.Handle()).font = font;
}

FontScope::~FontScope() {
    StateOf(canvas_.Handle()).font = previous_;
}

struct ClipScope::SavedClip {
    RECT bounds;
};

ClipScope::ClipScope(Canvas& canvas, const RECT& rect)
    : canvas_(canvas), saved_(std::make_unique<SavedClip>(SavedClip{canvas.ClipBox()})) {
    // Intersecting with the old clip means that a nested scope can only narrow the area.
    StateOf(canvas.Handle()).clip = Intersection(saved_->bounds, rect);
}

ClipScope::~ClipScope() {
    StateOf(canvas_.Handle()).clip = saved_->bounds;
}

// The depth is taken before the push, so it is the index of the copy that the body adds.
CanvasState::CanvasState(Canvas& canvas)
    : canvas_(canvas), saved_(static_cast<int>(ContextOf(canvas.Handle()).saved.size())) {
    ContextOf(canvas.Handle()).saved.push_back(StateOf(canvas.Handle()));
}

CanvasState::~CanvasState() {
    HDC__& context = ContextOf(canvas_.Handle());
    // Restoring an outer state also drops the inner ones. If the state at index 0 ends first, the
    // one at index 1 finds an empty stack and must not touch the context.
    if (saved_ >= std::ssize(context.saved)) return;
    context.state = context.saved[saved_];
    context.saved.resize(saved_);
}

void CanvasState::ClipTo(const RECT& rect) {
    StateOf(canvas_.Handle()).clip = Intersection(canvas_.ClipBox(), rect);
}

void CanvasState::ClipOut(const RECT& rect) {
    StateOf(canvas_.Handle()).clip = BoundsWithout(canvas_.ClipBox(), rect);
}

void CanvasState::MapToPixels() {
    // The flag is part of the saved state, so the end of this CanvasState brings the old direction
    // back.
    StateOf(canvas_.Handle()).upwards = false;
}

void MapToHimetric(Canvas& canvas, POINT) {
    // Only the direction of the y axis is kept; coordinates are logged as given, without scaling.
    StateOf(canvas.Handle()).upwards = true;
}

void EndDocument(Canvas&) {}

// A null window stands for the whole screen, and its drawings are logged without a window.
WindowCanvas::WindowCanvas(HWND window)
    : Canvas(window ? NewContext(window, WindowRef(window).ClientRect()) : NewContext(desktop::ScreenSize())),
      window_(window) {}

WindowCanvas::~WindowCanvas() {
    delete Handle();
}

// The clip is empty, but fonts can still be selected and text measured, since neither looks at the
// clip.
InformationCanvas::InformationCanvas() : Canvas(NewContext({})) {}

InformationCanvas::~InformationCanvas() {
    delete Handle();
}

struct PaintCanvas::Paint {
    HWND window;
    RECT invalid;
};

// The update rectangle is needed by both the base class and the member, so it is taken once here
// and handed to the other constructor.
PaintCanvas::PaintCanvas(HWND window)
    : PaintCanvas(std::make_unique<Paint>(Paint{window, headless::TakeUpdateRect(window)})) {}

// The base is built before the member, so the context reads the rectangle while the parameter
// still holds it.
PaintCanvas::PaintCanvas(std::unique_ptr<Paint> paint)
    : Canvas(NewContext(paint->window, paint->invalid)), paint_(std::move(paint)) {}

PaintCanvas::~PaintCanvas() {
    delete Handle();
}

RECT PaintCanvas::Invalid() const {
    return paint_->invalid;
}

BitmapCanvas::BitmapCanvas(HBITMAP bitmap) : Canvas(NewContext(Bitmap::SizeOf(bitmap))) {}

BitmapCanvas::~BitmapCanvas() {
    delete Handle();
}

}  // namespace lattix
