// Drawing and measuring the lines of a printed page.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "output/print_layout.h"
#include "platform/canvas.h"
#include "platform/font.h"

namespace lattix {

struct PrintedCell {
    std::string text;
    QV_CELL_STYLE style;
};

struct PrintedRow {
    int Height() const { return edges.back(); }

    std::vector<PrintedCell> cells;  // one for each of `PrintLayout::columns`
    LevelEdges edges;
};

// It keeps the fonts that it makes, so no host code may run while it exists. Each line is drawn at the settings'
// `currentY`, which then moves below it.
class PagePainter {
public:
    PagePainter(Canvas& canvas, const PrintLayout& layout, QV_PRINT_SETTINGS& settings)
        : canvas_(canvas), layout_(layout), settings_(settings) {}

    void DrawGroupHeadings(const PageAcross& page);
    void DrawColumnHeadings(const PageAcross& page);
    void DrawRow(const PageAcross& page, const PrintedRow& row);

    // The height of a cell that holds one line in this font.
    int MeasureLine(IFont* font);
    // Gives each level the height of its tallest text: at least the usual one, and at most `tallest`.
    void AutoSizeRow(PrintedRow& row, int tallest);

private:
    HFONT HandleFor(IFont* font);
    bool HasFrames(PrintGridLines kind) const;
    RECT CellRect(const PrintedColumn& column, const LevelEdges& edges) const;
    PrintedCell HeadingOf(const CQVColumn& column) const;
    void DrawCell(const PrintedCell& cell, const RECT& rect, bool framed);
    COLORREF FillCellBackground(const QV_CELL_STYLE& style, const RECT& rect, bool framed);
    void DrawClippedText(const std::string& text, const RECT& rect, UINT format);
    int MeasureCell(const PrintedCell& cell, int cellWidth);

    Canvas& canvas_;
    const PrintLayout& layout_;
    QV_PRINT_SETTINGS& settings_;
    std::map<IFont*, Font> fonts_;
};

}  // namespace lattix
