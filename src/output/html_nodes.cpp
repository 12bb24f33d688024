/*
 * Builds the list of template nodes and records for each which table, row and cell are open around
 * it. AppendNode takes the context that the previous node left behind, so nodes must be added in
 * template order.
 */
#include "output/html_nodes.h"

namespace lattix {

using Kind = QV_HTML_NODE::Kind;

QV_HTML_NODE& HtmlNodeList::AppendNode(QV_HTML_NODE node) {
    node.index = nodes_.size();
    node.before = node.context = OpenTags();
    QV_HTML_NODE& added = nodes_.emplace_back(std::move(node));
    QV_HTML_NODE* const open = added.closing ? nullptr : &added;
    switch (added.kind) {
        case Kind::Table:
            added.context = {open};
            // The end of a table brings back what was open before it began, so an outer row and
            // cell are current again after a nested table.
            if (!open && added.before.table) added.context = added.before.table->before;
            break;
        case Kind::Row: added.context = {added.before.table, open}; break;
        case Kind::Cell:
        case Kind::HeadCell:
        case Kind::Caption:
        case Kind::Paragraph: added.context.cell = open; break;
        case Kind::Directive:
        case Kind::Text: break;
    }
    return added;
}

void HtmlNodeList::AppendText(std::string_view text) {
    if (text.empty()) return;
    if (nodes_.back().kind != Kind::Text) AppendNode({});
    nodes_.back().text += text;
}

std::string_view TagName(Kind kind) {
    // In the order of Kind; Directive and Text have no name and must not be passed.
    constexpr std::string_view kNames[] = {"TABLE", "TR", "TD", "TH", "CAPTION", "P"};
    return kNames[static_cast<int>(kind)];
}

StemAndExtension SplitExtension(std::string_view path) {
    const size_t last = path.find_last_of(".\\/");
    // A dot in a folder's name does not count: "a.b/c" has no extension.
    const size_t dot = last != std::string_view::npos && path[last] == '.' && path.size() > 1 ? last : path.size();
    return {std::string(path.substr(0, dot)), std::string(path.substr(dot))};
}

}  // namespace lattix
