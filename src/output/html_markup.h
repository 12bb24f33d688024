// The markup that the HTML export makes of values, styles and attributes.
#pragma once

#include "model/cell_style.h"
#include "output/html_nodes.h"

namespace lattix {

std::string EscapeHtml(std::string_view text);
// Such as ` WIDTH="80"`.
std::string Attribute(std::string_view name, std::string_view value);

// The tags for as much of the style as the directive asks for.
TagPair FormattingTags(const QV_HTML_NODE& directive, const QV_CELL_STYLE& style);

// Leaves out a colour or alignment that the tag inherits from its row or table.
std::string TagAttributes(const QV_HTML_NODE& tag);

// Gives the row the colour and the alignment that most of its cells have, so that those cells can leave them out.
void PromoteRowAttributes(QV_HTML_NODE& row, const std::vector<const QV_HTML_NODE*>& cells);

}  // namespace lattix
