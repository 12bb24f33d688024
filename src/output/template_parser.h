// Reading an HTML template: ordinary HTML in which directives such as {QVREPLACE DATA FIELD=City} stand for the grid.
#pragma once

#include <string_view>

#include "model/columns.h"
#include "output/template_expansion.h"

namespace lattix {

// Nothing in a template is an error: what is not recognised or not closed stays text, and a directive that names no
// column stays unbound.
void ParseTemplate(std::string_view text, const TemplateLayout& layout, const CQVGroups& groups, CQVColumns& columns,
                   HtmlNodeList& nodes);

}  // namespace lattix
