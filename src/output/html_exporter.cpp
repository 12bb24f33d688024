/*
 * Turns a parsed template and the grid's rows into HTML, as one document or as a file for each
 * row. Init parses the template, fills in the headings and settles which nodes repeat; for a
 * document it also opens the file and writes what precedes them. EndRow then puts the current
 * values and styles into the same nodes and writes them again, and Finish writes what follows but
 * leaves the file open. Styles are stored in the enclosing tags before writing, because a tag is
 * written ahead of the directive that determines its attributes.
 */
#include "output/html_exporter.h"

#include "common/errors.h"
#include "common/units.h"
#include "engine/grid_engine.h"
#include "output/html_markup.h"
#include "output/template_parser.h"
#include "platform/text.h"

namespace lattix {
namespace {

using Kind = QV_HTML_NODE::Kind;
using namespace keyword;

constexpr const char* kEmptyValue = "&nbsp;";

std::string OrEmptyValue(std::string text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos ? kEmptyValue : text;
}

// The second byte of a double-byte character can look like a backslash.
bool HasPathSeparator(std::string_view name) {
    for (size_t position = 0; position < name.size(); position = NextCharacter(name, position)) {
        if (name[position] == '\\' || name[position] == '/' || name[position] == ':') return true;
    }
    return false;
}

}  // namespace

// Adding 10000 and dropping the first digit pads with zeros: row 7 gives 10007 and so "0007". Row
// 10000 gives "0000", which no earlier row has, and row 10001 is the first with five digits.
std::string RowFileNumber(int row) {
    constexpr int kFourDigits = 10000;
    return row <= kFourDigits ? std::to_string(kFourDigits + row).substr(1) : std::to_string(row);
}

CQVHtmlExporter::CQVHtmlExporter(CQVGridEngine& engine, HtmlExportRequest request, const VARIANT& gridTag)
    : engine_(engine),
      request_(std::move(request)),
      gridTag_(gridTag),
      layout_{ExportedGroups(engine.Groups(), request_.flags), engine.Rows().GetLevels(),
              engine.Settings().GetUseGroups(), Control::TranslateColor(engine.Rows().GetBackColor())} {}

void CQVHtmlExporter::Init(std::string_view templateText) {
    ParseTemplate(templateText, layout_, engine_.Groups(), engine_.Columns(), nodes_);
    for (Node& node : nodes_) {
        if (node.kind == Kind::Directive) FillHeading(node);
    }

    const Section all{0, nodes_.Size()};
    if (!IsDocument()) {
        perRow_ = all;
        // Without a path or a column to name the files there is nothing to open. The failure is
        // kept, so later writes do nothing and EndRow answers false.
        if (request_.path.empty() && !request_.fileNameColumn) Note(ErrorResult(MessageId::BadFileName));
        return;
    }
    perRow_ = FindDataSection();
    // Rows outside the repeated section get their attributes only here, and this has to come
    // before the first write, since a row's tag precedes its cells.
    PromoteRows(all);
    Open(request_.path, request_.flags);
    WriteNodes({0, perRow_.begin});
}

// The table rows with DATA up to the end of their table, and the text right after the last of them.
CQVHtmlExporter::Section CQVHtmlExporter::FindDataSection() {
    // A template without DATA keeps this empty section at its end, so Init writes the whole
    // template and EndRow only counts.
    Section section{nodes_.Size(), nodes_.Size()};
    const Node* openRow = nullptr;
    for (const Node& node : nodes_) {
        // Only a table that closes after a row with DATA ends the search; tables before the first
        // such row are passed over.
        if (!openRow && node.Closes(Kind::Table) && section.begin < node.index) break;
        if (!openRow && node.Asks(kData) && node.context.row) {
            openRow = node.context.row;
            section = {std::min(section.begin, openRow->index), nodes_.Size()};
        } else if (openRow && node.Closes(Kind::Row) && node.before.table == openRow->context.table) {
            openRow = nullptr;
            section.end = node.index + 1;
            if (section.end < nodes_.Size() && nodes_[section.end].kind == Kind::Text) ++section.end;
        }
    }
    return section;
}

bool CQVHtmlExporter::EndRow() {
    ++rowCount_;
    if (perRow_.begin == perRow_.end) return true;
    for (size_t index = perRow_.begin; index < perRow_.end; ++index) {
        if (nodes_[index].Asks(kData) && nodes_[index].column) FillData(nodes_[index]);
    }

    // Values and styles may differ from row to row, so a document works out the common attributes
    // of its repeated rows again each time.
    IsDocument() ? PromoteRows(perRow_) : OpenRowFile();
    WriteNodes(perRow_);
    IsDocument() ? Write(kEndOfRow) : Close();
    return IsGood();
}

// A cell may name a file in the chosen folder, but no other folder, unless the host has left the whole path to it.
void CQVHtmlExporter::OpenRowFile() {
    const std::string name = request_.fileNameColumn ? request_.fileNameColumn->GetOutputText() : std::string();
    if (!request_.path.empty() && HasPathSeparator(name)) {
        return Note(ErrorResult(MessageId::BadFileName));
    }
    const auto [stem, extension] = SplitExtension(request_.path);
    // With the path "out/rows.htm" and no name from a cell, row 7 goes to "out/rows0007.htm". With
    // an empty path the name alone is the whole path.
    Open(stem + (name.empty() ? RowFileNumber(rowCount_) : name) + extension, request_.flags);
}

void CQVHtmlExporter::Finish() {
    WriteNodes({perRow_.end, nodes_.Size()});
}

// A cell that only fills a level keeps no value: the document writes a blank for it, a row file nothing.
void CQVHtmlExporter::FillHeading(Node& directive) {
    // DATA has no value until a row ends and is left to FillData, except for a cell that fills a
    // level, which needs only its style.
    const bool fillsLevel = directive.emptyCell && directive.group;
    if (directive.Asks(kData) && !fillsLevel) return;
    ApplyCellStyle(directive, kHeadingRow);
    if (directive.Asks(kData) || directive.emptyCell) return;

    std::string_view value;
    // A later match replaces an earlier one, so COLHEAD wins over FLDNAME. A directive with none
    // of them gets a blank, which FillTagValue may replace.
    if (directive.Asks(kCaption)) value = engine_.Groups().CaptionBar().GetText();
    if (directive.column && directive.Asks(kFldName)) value = directive.column->GetDataFieldString();
    if (directive.column && directive.Asks(kColHead)) value = directive.column->GetCaption();
    if (directive.group && directive.Asks(kGrpHead)) value = directive.group->GetCaption();
    directive.text = OrEmptyValue(EscapeHtml(value));
}

void CQVHtmlExporter::FillData(Node& directive) {
    directive.text = EscapeHtml(directive.column->GetOutputText());
    ApplyCellStyle(directive, kOutputRow);
    if (const auto& link = directive.link) {
        const std::string address = link->mask.stem + EscapeHtml(link->column->GetOutputText()) + link->mask.extension;
        const std::string target = link->target.empty() ? "" : Attribute("TARGET", link->target);
        // This must follow ApplyCellStyle, which replaces the formatting for each row and would
        // drop the link. The link ends up inside the font tags, right around the value.
        directive.formatting.Nest("A", Attribute("HREF", address) + target);
    }
}

// A tag is the host's own markup, and is not escaped.
void CQVHtmlExporter::FillTagValue(Node& directive) const {
    std::optional<std::string> text;
    if (directive.Asks(kTagVar)) {
        text = ToText(gridTag_);
    } else if (directive.Asks(kColTagVar) && directive.column) {
        text = ToText(directive.column->GetTagVariant());
    } else if (directive.Asks(kGrpTagVar) && directive.group) {
        text = ToText(directive.group->GetTagVariant());
    }
    // Without a matching tag keyword the heading or data stays as it was filled in.
    if (text) directive.text = OrEmptyValue(std::move(*text));
}

QV_CELL_STYLE CQVHtmlExporter::StyleOf(const Node& directive, int row) const {
    if (directive.emptyCell) return {.foreColor = engine_.Rows().GetForeColor(), .backColor = layout_.backColor};
    // A directive can have both a group and a column, and one that asks for a group's value takes
    // the group's style.
    if (directive.group && directive.Asks(kOfGroup)) return directive.group->GetHeadStyle();
    return directive.column ? directive.column->GetCellStyle(row) : engine_.Groups().GetCaptionDrawInfo();
}

// The font goes around the value, and the rest to the cell.
void CQVHtmlExporter::ApplyCellStyle(Node& directive, int row) {
    const QV_CELL_STYLE style = directive.Asks(kFormatting) ? StyleOf(directive, row) : QV_CELL_STYLE();
    Node* target = directive.context.cell;
    if (!directive.emptyCell) {
        directive.formatting = FormattingTags(directive, style);
    } else if (!target) {
        // A filler outside a cell styles its row, or else its table.
        target = directive.context.row ? directive.context.row : directive.context.table;
    }
    if (!target || target->kind == Kind::Caption) return;

    if (directive.Asks(kAlign) && !directive.emptyCell) target->output.alignment = style.alignment;
    // A paragraph takes only the alignment; colour, width and span are for table tags.
    if (target->kind == Kind::Paragraph) return;
    if (directive.Asks(kBgColor)) target->output.backColor = Control::TranslateColor(style.backColor);
    if (directive.Asks(kWidth) && directive.column && !directive.generated) ApplyWidth(directive, *target);
    if (directive.Asks(kColSpan)) target->output.span = SpanOf(directive);
}

// Once is enough for a browser.
void CQVHtmlExporter::ApplyWidth(Node& directive, Node& cell) {
    const bool ofGroup = directive.group && directive.Asks(kOfGroup);
    const int width = QVHimetricToPixelsX(ofGroup ? directive.group->GetWidth() : directive.column->GetWidthHimetric());
    // A width of 0 is not stated, and the keyword stays, so a later row can still state one.
    if (width == 0) return;
    cell.output.width = width;
    directive.keywords &= ~kWidth;
}

int CQVHtmlExporter::SpanOf(const Node& directive) {
    const int levels = directive.Asks(kLevels) ? layout_.levels : 1;
    // A map does not move its entries when others are added, so the pointer stays valid. It also
    // tells WriteWidthRow which segments to use.
    lastSpanLayout_ = &spanLayouts_.try_emplace(levels, layout_.groups, levels).first->second;
    if (directive.Asks(kOfGrid)) return lastSpanLayout_->GetTotalSpan();
    if (directive.group && (directive.Asks(kOfGroup) || directive.emptyCell)) {
        return lastSpanLayout_->GetCellSpan(*directive.group);
    }
    const bool spans = directive.column && directive.Asks(kOfColumn) && levels > 1;
    // 0 leaves the cell without a COLSPAN. With a single level a column needs none, as it is one
    // segment wide.
    return spans ? lastSpanLayout_->GetCellSpan(*directive.column) : 0;
}

void CQVHtmlExporter::PromoteRows(Section section) {
    std::map<Node*, std::vector<const Node*>> cellsOfRow;
    for (size_t index = section.begin; index < section.end; ++index) {
        const Node& node = nodes_[index];
        // Cells are gathered under the row they lie in, so those of a nested table do not count
        // for the outer row.
        if (node.OpensTableCell() && node.context.row) cellsOfRow[node.context.row].push_back(&node);
    }
    for (auto& [row, cells] : cellsOfRow) PromoteRowAttributes(*row, cells);
}

void CQVHtmlExporter::WriteNodes(Section section) {
    for (size_t index = section.begin; index < section.end && IsGood(); ++index) {
        Node& node = nodes_[index];
        if (node.kind == Kind::Text) {
            Write(node.text);
        } else {
            node.kind == Kind::Directive ? WriteDirective(node) : WriteTag(node);
        }
    }
}

void CQVHtmlExporter::WriteTag(Node& tag) {
    // The exchange clears the request, so the widths are written once, just before the first table
    // end that follows it.
    if (tag.Closes(Kind::Table) && std::exchange(widthRowPending_, false)) WriteWidthRow();
    Write(tag.closing ? "</" : "<", TagName(tag.kind), tag.closing ? "" : TagAttributes(tag), tag.text);
    // In a document the first output of a cell sets the width for the rows below. Each row file is
    // a page of its own and has to state it again.
    if (IsDocument()) tag.output.width.reset();
}

void CQVHtmlExporter::WriteDirective(Node& directive) {
    const auto [table, row, cell] = directive.context;
    if (directive.generated && directive.Asks(kColSpan) && directive.Asks(kWidth) && table && row && cell) {
        widthRowPending_ = true;
        if (!cellsBeforeWidths_) {
            const auto isInRow = [row = row](const Node& node) {
                return node.OpensTableCell() && node.context.row == row;
            };
            const auto first = nodes_.begin();
            // Counts the cells of the row that open before this one. The width row starts with as
            // many empty cells, so one leading cell in the template shifts the widths by one
            // place. The count is taken once and kept.
            cellsBeforeWidths_ =
                static_cast<int>(std::count_if(first, first + static_cast<ptrdiff_t>(cell->index), isInRow));
        }
    }

    if (!directive.emptyCell) FillTagValue(directive);
    const bool unbound = directive.emptyCell && !directive.group;
    // An empty value becomes a blank in a document and stays empty in a row file. A value made of
    // spaces is not empty here and is written as it is.
    const bool needsFiller = directive.text.empty() && IsDocument() && !unbound;
    Write(directive.formatting.opening, needsFiller ? kEmptyValue : directive.text, directive.formatting.closing);
}

void CQVHtmlExporter::WriteWidthRow() {
    if (!lastSpanLayout_ || lastSpanLayout_->SegmentWidths().empty()) return;
    Write("<TR>\n");
    for (int cell = 0; cell < cellsBeforeWidths_; ++cell) Write("<TD></TD>\n");
    // Each segment gets one cell, so segments of 20, 20 and 40 pixels give three cells, and a
    // column that spans the last two comes out 60 wide.
    for (const int width : lastSpanLayout_->SegmentWidths())
        Write("<TD", Attribute("WIDTH", std::to_string(width)), "></TD>\n");
    Write("</TR>\n");
}

}  // namespace lattix
