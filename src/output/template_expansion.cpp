#include "output/template_expansion.h"

namespace lattix {
namespace {

using Node = QV_HTML_NODE;
using Kind = Node::Kind;
using namespace keyword;

constexpr const char* kEndOfLineTag = ">\n";

class Expansion {
public:
    Expansion(HtmlNodeList& nodes, const TemplateLayout& layout, const Node& directive)
        : nodes_(nodes), layout_(layout), directive_(directive), levels_(directive.Asks(kLevels) ? layout.levels : 1) {}

    void ExpandInline(Node* openTag) {
        if (openTag) openTag->generated = true;
        for (int level = 0; level < LevelsOf(directive_.keywords); ++level) {
            if (level > 0) CloseRow();
            const size_t first = openTag ? openTag->index : nodes_.Size();
            OpenRow(openTag);
            AppendCells(directive_.keywords, level, openTag);
            AttachLinks(first);
        }
    }

    void ExpandTable() {
        const bool ownTable = !nodes_.OpenTags().table || nodes_.OpenTags().cell;
        if (ownTable) nodes_.AppendNode({.kind = Kind::Table, .text = " border=3 cellpadding=3 cellspacing=0>\n"});
        Node& table = *nodes_.OpenTags().table;
        if (directive_.Asks(kBgColor) && !table.written.backColor) {
            table.written.backColor = table.output.backColor = layout_.backColor;
        }

        if (directive_.Asks(kCaption)) AppendGridRow(kCaption);
        for (const uint32_t content : {kGrpHead, kColHead, kFldName, kData, kColTagVar, kGrpTagVar}) {
            if (directive_.Asks(content) && (layout_.usesGroups || !(content & kOfGroup))) ExpandTableRows(content);
        }
        if (directive_.Asks(kTagVar)) AppendGridRow(kTagVar);
        if (ownTable) Close(Kind::Table);
    }

private:
    int LevelsOf(uint32_t keywords) const { return keywords & kOfGroup ? 1 : levels_; }

    // One row is enough to state the widths.
    void ExpandTableRows(uint32_t content) {
        uint32_t keywords = (directive_.keywords & kFormatting) | content;
        if (content != (directive_.Asks(kData) ? kData : kColHead)) keywords &= ~kWidth;
        for (int level = 0; level < LevelsOf(content); ++level) {
            const size_t first = nodes_.Size();
            OpenRow(nullptr);
            AppendCells(keywords, level, nodes_.OpenTags().cell);
            AttachLinks(first);
            CloseRow();
        }
    }

    void AppendGridRow(uint32_t content) {
        OpenRow(nullptr);
        nodes_.AppendNode({.kind = Kind::Directive, .keywords = (directive_.keywords & kFormatting) | content});
        CloseRow();
    }

    void OpenRow(const Node* model) {
        const Node::Context open = nodes_.OpenTags();
        if (!open.row) nodes_.AppendNode({.kind = Kind::Row, .text = kEndOfLineTag});
        if (!open.cell) OpenCell(model);
    }

    void OpenCell(const Node* model) {
        Node cell{.kind = model && model->Opens(Kind::HeadCell) ? Kind::HeadCell : Kind::Cell,
                  .text = ">",
                  .generated = true};
        if (model) {
            cell.text = model->text;
            cell.written = cell.output = model->written;
        }
        nodes_.AppendNode(std::move(cell));
    }

    void Close(Kind kind) { nodes_.AppendNode({.kind = kind, .text = kEndOfLineTag, .closing = true}); }

    void CloseRow() {
        if (const Node* cell = nodes_.OpenTags().cell) Close(cell->kind);
        if (nodes_.OpenTags().row) Close(Kind::Row);
    }

    // Each copy of the directive gets a cell of its own when the model is one.
    void AppendCells(uint32_t keywords, int level, const Node* model) {
        bool first = true;
        const auto append = [&](const ExportedGroup& exported, CQVColumn* column) {
            if (!std::exchange(first, false) && model && model->OpensTableCell()) {
                Close(model->kind);
                OpenCell(model);
            }
            nodes_.AppendNode({.kind = Kind::Directive,
                               .generated = true,
                               .keywords = keywords,
                               .column = column,
                               .group = exported.group,
                               .emptyCell = !column});
        };
        for (const ExportedGroup& exported : layout_.groups) {
            const size_t before = nodes_.Size();
            for (const auto& column : exported.columns) {
                if (LevelsOf(keywords) == 1 || column->GetLevel() == level) append(exported, column.Get());
                if (keywords & kOfGroup) break;
            }
            if (nodes_.Size() == before) append(exported, nullptr);
        }
    }

    void AttachLinks(size_t first) {
        const auto& link = directive_.link;
        if (!link || !link->anchor) return;
        for (size_t index = first; index < nodes_.Size(); ++index) {
            if (nodes_[index].Asks(kData) && nodes_[index].column == link->anchor) nodes_[index].link = link;
        }
    }

    HtmlNodeList& nodes_;
    const TemplateLayout& layout_;
    const Node& directive_;
    const int levels_;
};

}  // namespace

void ExpandAllColumns(HtmlNodeList& nodes, const TemplateLayout& layout, const Node& directive, Node* openTag) {
    Expansion(nodes, layout, directive).ExpandInline(openTag);
}

void ExpandTableDirective(HtmlNodeList& nodes, const TemplateLayout& layout, const Node& directive) {
    Expansion(nodes, layout, directive).ExpandTable();
}

}  // namespace lattix
