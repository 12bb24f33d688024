/*
 * Makes the markup for values, fonts and tag attributes, and decides what a row can state on
 * behalf of its cells. PromoteRowAttributes stores the commonest colour and alignment of the cells
 * in the row, and TagAttributes later leaves out of each cell what its row or table already
 * states. The promotion must therefore come before the row's tag is written.
 */
#include "output/html_markup.h"

#include <algorithm>
#include <cstdio>

#include "framework/control.h"
#include "platform/font.h"

namespace lattix {
namespace {

using Node = QV_HTML_NODE;
using namespace keyword;

// The lowest weight that counts as bold: a medium font of 500 stays plain, a semibold one of 600
// is bold.
constexpr int kLightestBold = 551;
// Further colours in a row are not counted, though cells with one of the first ten still are.
constexpr size_t kMaxCountedColors = 10;

std::string ColorText(COLORREF color) {
    // The pattern has the length of the result, and its size includes the terminator. Red 255,
    // green 128 and blue 0 give "#ff8000".
    char text[sizeof "#rrggbb"];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", GetRValue(color), GetGValue(color), GetBValue(color));
    return text;
}

std::string_view AlignmentText(CaptionAlignment alignment) {
    if (alignment == CaptionAlignment::Right) return "RIGHT";
    return alignment == CaptionAlignment::Center ? "CENTER" : "LEFT";
}

// HTML knows seven sizes.
std::string SizeDigit(int64_t size) {
    constexpr int64_t kLargestOfEachSize[] = {85000, 100000, 120000, 140000, 180000, 240000};
    // A size equal to a limit still belongs to the smaller step: 100000 exceeds only the first
    // limit and gives 2, while anything above 240000 exceeds all six and gives 7.
    return std::to_string(1 +
                          std::ranges::count_if(kLargestOfEachSize, [size](int64_t limit) { return size > limit; }));
}

// On a tie left comes before right, and both before centre.
std::optional<CaptionAlignment> CommonAlignment(const std::vector<const Node*>& cells) {
    const auto count = [&](CaptionAlignment alignment) {
        return std::ranges::count_if(cells, [=](const Node* cell) { return cell->output.alignment == alignment; });
    };
    return std::ranges::max({CaptionAlignment::Left, CaptionAlignment::Right, CaptionAlignment::Center}, {}, count);
}

// On a tie the later colour wins, unless the earlier one is the table's.
std::optional<COLORREF> CommonColor(const std::vector<const Node*>& cells, std::optional<COLORREF> tableColor) {
    // A list in order of appearance rather than a map, since the rule for ties depends on which
    // colour came first.
    std::vector<std::pair<std::optional<COLORREF>, int>> counts;
    for (const Node* cell : cells) {
        const auto found = std::ranges::find(counts, cell->output.backColor, [](auto& entry) { return entry.first; });
        if (found != counts.end()) {
            ++found->second;
        } else if (counts.size() < kMaxCountedColors) {
            counts.emplace_back(cell->output.backColor, 1);
        }
    }
    std::pair<std::optional<COLORREF>, int> best;
    for (const auto& entry : counts) {
        // With two cells each of red and then blue, blue wins. If the table is red, red stays, so
        // the row need not state a colour and only the blue cells do.
        if (entry.second > best.second || (entry.second == best.second && best.first != tableColor)) best = entry;
    }
    return best.first;
}

}  // namespace

std::string EscapeHtml(std::string_view text) {
    std::string escaped;
    // One pass over the source text, so the ampersands that the replacements bring in are not
    // escaped again.
    for (const char character : text) {
        switch (character) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            default: escaped += character;
        }
    }
    return escaped;
}

// The value goes in as it stands; FormattingTags, for one, escapes a font's name before passing
// it.
std::string Attribute(std::string_view name, std::string_view value) {
    return " " + std::string(name) + "=\"" + std::string(value) + "\"";
}

TagPair FormattingTags(const Node& directive, const QV_CELL_STYLE& style) {
    constexpr uint32_t kOfFont = kFace | kSize | kItalic | kEm | kStrike | kStrong | kBold | kUnderline;
    const bool hasFont = style.font && directive.Asks(kOfFont);
    // Without a font, or a request for any part of it, the description keeps its defaults. The
    // colour does not depend on the font and is handled apart from it.
    const FontDescription font = hasFont ? Describe(*style.font) : FontDescription();

    TagPair tags;
    if (font.underline && directive.Asks(kUnderline)) tags.Nest("U");
    if (font.strikethrough && directive.Asks(kStrike)) tags.Nest("STRIKE");
    if (font.italic && directive.Asks(kItalic | kEm)) tags.Nest(directive.Asks(kItalic) ? "I" : "EM");
    if (font.weight >= kLightestBold && directive.Asks(kBold | kStrong))
        tags.Nest(directive.Asks(kBold) ? "B" : "STRONG");

    std::string attributes;
    if (hasFont && directive.Asks(kFace)) attributes += Attribute("FACE", EscapeHtml(font.name));
    if (directive.Asks(kColor)) attributes += Attribute("COLOR", ColorText(Control::TranslateColor(style.foreColor)));
    if (hasFont && directive.Asks(kSize)) attributes += Attribute("SIZE", SizeDigit(font.size));
    // Nested last, FONT lies closest to the value: a bold, underlined one in colour opens with U,
    // B and FONT and closes in reverse.
    if (!attributes.empty()) tags.Nest("FONT", attributes);
    return tags;
}

std::string TagAttributes(const Node& tag) {
    std::optional<COLORREF> inheritedColor;
    CaptionAlignment inheritedAlignment = CaptionAlignment::Left;
    // The row comes second, so what it states replaces what the table states. An open table or row
    // is part of its own context and is skipped, or it would seem to inherit its own attributes
    // and lose them.
    for (const Node* outer : {tag.context.table, tag.context.row}) {
        if (!outer || outer == &tag) continue;
        if (outer->output.backColor) inheritedColor = outer->output.backColor;
        inheritedAlignment = outer->output.alignment.value_or(inheritedAlignment);
    }

    const QV_HTML_ATTRS& own = tag.output;
    std::string attributes;
    if (own.backColor && own.backColor != inheritedColor) attributes += Attribute("BGCOLOR", ColorText(*own.backColor));
    if (own.alignment && own.alignment != inheritedAlignment)
        attributes += Attribute("ALIGN", AlignmentText(*own.alignment));
    if (own.width && !tag.generated) attributes += Attribute("WIDTH", std::to_string(*own.width));
    // A missing span compares as less than any number, so it is left out just as 0 and 1 are.
    if (own.span > 1) attributes += Attribute("COLSPAN", std::to_string(*own.span));
    return attributes;
}

// A cell that states nothing would take on what its neighbours state, so one such cell leaves the row as it is.
void PromoteRowAttributes(Node& row, const std::vector<const Node*>& cells) {
    static const QV_HTML_ATTRS kNone;
    const QV_HTML_ATTRS& table = row.context.table ? row.context.table->written : kNone;
    const auto allState = [&](auto attribute) {
        return !cells.empty() &&
               std::ranges::all_of(cells, [&](const Node* cell) { return bool(cell->output.*attribute); });
    };
    // An attribute that the template itself gives the row is kept.
    if (!row.written.alignment && allState(&QV_HTML_ATTRS::alignment)) {
        row.output.alignment = CommonAlignment(cells);
        // What the table already gives is not repeated, and a table without an alignment counts as
        // left.
        if (row.output.alignment == table.alignment.value_or(CaptionAlignment::Left)) row.output.alignment.reset();
    }
    if (!row.written.backColor && allState(&QV_HTML_ATTRS::backColor)) {
        row.output.backColor = CommonColor(cells, table.backColor);
        if (row.output.backColor == table.backColor) row.output.backColor.reset();
    }
}

}  // namespace lattix
