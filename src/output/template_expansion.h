// Directives that stand for many cells become nodes as soon as they are read.
#pragma once

#include "output/exported_layout.h"
#include "output/html_nodes.h"

namespace lattix {

// What a template is filled from.
struct TemplateLayout {
    std::vector<ExportedGroup> groups;
    int levels = 1;
    bool usesGroups = false;
    COLORREF backColor = 0;
};

// A directive with FIELD=*. `openTag` is the template's innermost open tag, or null; new cells are modelled on it, and
// the template's own tags close the last of them.
void ExpandAllColumns(HtmlNodeList& nodes, const TemplateLayout& layout, const QV_HTML_NODE& directive,
                      QV_HTML_NODE* openTag);

void ExpandTableDirective(HtmlNodeList& nodes, const TemplateLayout& layout, const QV_HTML_NODE& directive);

}  // namespace lattix
