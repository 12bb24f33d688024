// Rows as HTML: one document in which a section of the template is repeated, or a whole copy of it for each row.
#pragma once

#include <map>

#include "output/file_sink.h"
#include "output/template_expansion.h"

namespace lattix {

struct HtmlExportRequest {
    ExportType type = ExportType::HTMLTable;
    ExportFlags flags = ExportFlags::AllRows;
    std::string path;                  // for row files, the pattern of their names
    ComPtr<CQVColumn> fileNameColumn;  // may be null
};

// Names a row's file when no cell does. Four digits, as long as those tell the rows apart.
std::string RowFileNumber(int row);

class CQVHtmlExporter final : public FileSink {
public:
    // `gridTag` is the control's TagVariant, which is read whenever it is written.
    CQVHtmlExporter(CQVGridEngine& engine, HtmlExportRequest request, const VARIANT& gridTag);

    // For a document, these write what comes before and after the rows.
    void Init(std::string_view templateText);
    void Finish();

    // The template takes its values from the columns at the end of the row.
    bool SetColumnValue(int /*index*/, CQVColumn& /*column*/) override { return true; }
    bool EndRow() override;

private:
    using Node = QV_HTML_NODE;

    // Indexes of nodes; `end` is left out.
    struct Section {
        size_t begin = 0;
        size_t end = 0;
    };

    bool IsDocument() const { return request_.type == ExportType::HTMLTable; }
    Section FindDataSection();
    void OpenRowFile();

    void FillHeading(Node& directive);
    void FillData(Node& directive);
    void FillTagValue(Node& directive) const;
    QV_CELL_STYLE StyleOf(const Node& directive, int row) const;
    void ApplyCellStyle(Node& directive, int row);
    void ApplyWidth(Node& directive, Node& cell);
    int SpanOf(const Node& directive);
    void PromoteRows(Section section);

    void WriteNodes(Section section);
    void WriteTag(Node& tag);
    void WriteDirective(Node& directive);
    void WriteWidthRow();

    CQVGridEngine& engine_;
    const HtmlExportRequest request_;
    const VARIANT& gridTag_;
    const TemplateLayout layout_;
    HtmlNodeList nodes_;
    Section perRow_;
    int rowCount_ = 0;

    std::map<int, SpanLayout> spanLayouts_;  // by the number of levels
    const SpanLayout* lastSpanLayout_ = nullptr;
    // Spanning cells cannot state the widths, so a row of empty cells at the end of the table does.
    bool widthRowPending_ = false;
    std::optional<int> cellsBeforeWidths_;
};

}  // namespace lattix
