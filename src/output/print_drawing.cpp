/*
 * Draws the lines of a printed page and measures how tall auto-sized rows must be. Heights count
 * upwards, so moving down the page means subtracting from `settings_.currentY`, which the three
 * public drawing methods share and leave at the foot of what they drew. Each works out the
 * rectangles of its cells and hands them to DrawCell, which lays down frame, background and text
 * in that order. Measuring uses the same font cache and text format as drawing.
 */
#include "output/print_drawing.h"

#include <algorithm>

#include "output/print_text.h"
#include "platform/desktop.h"

namespace lattix {
namespace {

// Keeps a cell's colour off its frame.
constexpr int kFrameClearance = 10;

UINT FormatFor(CaptionAlignment alignment) {
    constexpr UINT kWrapped = DT_WORDBREAK | DT_NOPREFIX;
    switch (alignment) {
        case CaptionAlignment::Right: return kWrapped | DT_RIGHT;
        case CaptionAlignment::Center: return kWrapped | DT_CENTER;
        default: return kWrapped | DT_LEFT;
    }
}

// The top of a rectangle on the page is above its bottom.
constexpr RECT Inset(const RECT& rect, int distance) {
    // Heights fall down the page, so the vertical distance takes the opposite sign; with equal
    // signs the rectangle would grow in height.
    return Inflate(rect, -distance, distance);
}

}  // namespace

void PagePainter::DrawGroupHeadings(const PageAcross& page) {
    const int top = settings_.currentY;
    // Moved before the loop, because the new value is the bottom edge of each heading.
    settings_.currentY -= layout_.groupHeadingHeight;
    for (const PrintedGroup& placed : page.groups) {
        DrawCell({placed.group->GetCaption(), placed.group->GetHeadStyle()},
                 {placed.left, top, placed.right, settings_.currentY}, HasFrames(PrintGridLines::ColGrpHeadsOnly));
    }
}

void PagePainter::DrawColumnHeadings(const PageAcross& page) {
    for (const PrintedColumn& column : page.columns) {
        DrawCell(HeadingOf(*layout_.columns[column.index]), CellRect(column, layout_.columnHeadings),
                 HasFrames(PrintGridLines::ColGrpHeadsOnly));
    }
    // CellRect reads `currentY`, so it must not move until the last heading is drawn.
    settings_.currentY -= layout_.columnHeadings.back();
}

void PagePainter::DrawRow(const PageAcross& page, const PrintedRow& row) {
    for (const PrintedColumn& column : page.columns) {
        DrawCell(row.cells[column.index], CellRect(column, row.edges), HasFrames(PrintGridLines::RowsOnly));
    }
    settings_.currentY -= row.Height();
}

HFONT PagePainter::HandleFor(IFont* font) {
    // A font is made once for each IFont pointer. The map holds the bare pointer without a
    // reference, so an entry is good only while that object lives.
    const auto [entry, isNew] = fonts_.try_emplace(font);
    if (isNew) entry->second = QVPrinterFont(canvas_, font);
    return entry->second.Handle();
}

bool PagePainter::HasFrames(PrintGridLines kind) const {
    return settings_.printGridLines == kind || settings_.printGridLines == PrintGridLines::All;
}

// With `currentY` at -1000 and edges 0, 300 and 600, a cell on level 1 runs from -1300 down to
// -1600.
RECT PagePainter::CellRect(const PrintedColumn& column, const LevelEdges& edges) const {
    const int top = settings_.currentY;
    return {column.left, top - edges[column.level], column.right, top - edges[column.level + 1]};
}

PrintedCell PagePainter::HeadingOf(const CQVColumn& column) const {
    const bool byField = settings_.printColumnHeaders == PrintColHeaders::UseFieldName;
    PrintedCell heading{byField ? column.GetDataFieldString() : column.GetCaption(), column.GetCellStyle(kHeadingRow)};
    if (static_cast<ColumnCaptionAlignment>(heading.style.alignment) == ColumnCaptionAlignment::UseColumnAlignment) {
        // FormatFor has no case for this value, so the alignment of the data rows is put in its
        // place.
        heading.style.alignment = column.GetCellStyle(kOutputRow).alignment;
    }
    return heading;
}

// Headings that are switched off on screen have no height.
void PagePainter::DrawCell(const PrintedCell& cell, const RECT& rect, bool framed) {
    if (rect.top <= rect.bottom) return;
    if (framed) canvas_.Rectangle(rect, Pen::Solid(RGB(0, 0, 0)), Brush::Hollow());
    const bool coloured = settings_.Has(PrintOption::PrintColors);
    // Read even when nothing is coloured, so that the restoring call at the end suits both cases.
    const COLORREF previous = coloured ? FillCellBackground(cell.style, rect, framed) : canvas_.TextColor();

    RECT inside = Inset(rect, kPrintedTextInset);
    // MeasureCell adds the inset once, for the top, so an auto-sized row has no room for a second
    // one below.
    if (settings_.Has(PrintOption::RowAutoSize)) inside.bottom = rect.bottom;
    const FontScope font(canvas_, HandleFor(cell.style.font.Get()));
    canvas_.SetOpaqueText(false);
    DrawClippedText(cell.text, inside, FormatFor(cell.style.alignment));
    canvas_.SetTextColor(previous);
}

// Also sets the text colour, and answers the one before.
COLORREF PagePainter::FillCellBackground(const QV_CELL_STYLE& style, const RECT& rect, bool framed) {
    if (const auto back = desktop::TranslateColor(style.backColor)) {
        canvas_.Fill(Inset(rect, framed ? kFrameClearance : 0), Brush::Solid(*back));
    }
    return canvas_.SetTextColor(desktop::TranslateColor(style.foreColor).value_or(RGB(0, 0, 0)));
}

void PagePainter::DrawClippedText(const std::string& text, const RECT& rect, UINT format) {
    if (settings_.clippingOverride == ClippingOverride::Yes)
        return canvas_.Text(ClipText(canvas_, text, rect), rect, format);
    canvas_.Text(text, rect, format);
}

int PagePainter::MeasureLine(IFont* font) {
    const FontScope selected(canvas_, HandleFor(font));
    return kPrintedTextInset + canvas_.TextExtent("This is a test").cy;
}

// A word that is wider than the cell makes it taller in proportion.
int PagePainter::MeasureCell(const PrintedCell& cell, int cellWidth) {
    if (cell.text.empty()) return 0;
    const FontScope font(canvas_, HandleFor(cell.style.font.Get()));
    const RECT room{kPrintedTextInset, -kPrintedTextInset, cellWidth - kPrintedTextInset, -2 * kPrintedTextInset};
    const RECT needed = canvas_.TextBounds(cell.text, room, FormatFor(cell.style.alignment));

    int64_t height = needed.top - needed.bottom;
    // If the room is 1000 wide, the text needs 1500 and is 400 tall, the result is 400 + 400 * 500
    // / 1000 = 600. A cell no wider than its two insets would make the divisor 0 or negative, and
    // keeps the plain height.
    if (needed.right > room.right && Width(room) > 0) height += height * (needed.right - room.right) / Width(room);
    // Brings the 64-bit height back into the range of an int before the cast.
    constexpr int64_t kBeyondAnyPaper = 1 << 24;
    return kPrintedTextInset + static_cast<int>(std::min(height, kBeyondAnyPaper));
}

void PagePainter::AutoSizeRow(PrintedRow& row, int tallest) {
    std::vector<int> heights(layout_.Levels(), layout_.row.back() / layout_.Levels());
    // The columns of all sheets across are measured, so that the row is equally tall on each
    // sheet.
    for (const PageAcross& page : layout_.across) {
        for (const PrintedColumn& column : page.columns) {
            int& height = heights[column.level];
            height = std::max(height, MeasureCell(row.cells[column.index], column.right - column.left));
        }
    }
    row.edges = {0};
    // The limit is applied last, so it wins over the usual height too. Heights 300 and 500 under a
    // limit of 400 give the edges 0, 300 and 700.
    for (const int height : heights) row.edges.push_back(row.edges.back() + std::min(height, tallest));
}

}  // namespace lattix
