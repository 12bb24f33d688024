/*
 * Exports the grid to a file, either as delimited text or through an HTML template. Both ways
 * prepare an exporter, let ReadRows feed it the rows and end in Conclude, which settles on one
 * result for reading and writing.
 */
#include "output/export.h"

#include "engine/grid_engine.h"
#include "output/text_exporter.h"

namespace lattix {
namespace {

// `text` picks the getter, so one loop serves captions and field names. The index runs on across
// groups: groups of two and three columns give fields 0 to 4.
void WriteHeadingLine(CQVTextExporter& exporter, const std::vector<ExportedGroup>& groups,
                      const std::string& (CQVColumn::*text)() const) {
    int index = 0;
    for (const ExportedGroup& exported : groups) {
        for (const auto& column : exported.columns) exporter.WriteField(index++, ((*column).*text)());
    }
    exporter.EndRow();
}

HRESULT Conclude(FileSink& exporter, HRESULT reading) {
    // Closed before the error is asked for, so that a failure while closing is reported too. A
    // failed read takes precedence over it.
    exporter.Close();
    return FAILED(reading) ? reading : exporter.GetErrorResult();
}

}  // namespace

HRESULT ExportText(CQVGridEngine& engine, ExportFlags flags, const std::string& path, char delimiter, char separator) {
    CQVTextExporter exporter(delimiter, separator);
    exporter.Open(path, flags);
    const auto groups = ExportedGroups(engine.Groups(), flags);
    if (HasFlag(flags, ExportFlags::ColumnHeaders)) WriteHeadingLine(exporter, groups, &CQVColumn::GetCaption);
    if (HasFlag(flags, ExportFlags::FieldNames)) WriteHeadingLine(exporter, groups, &CQVColumn::GetDataFieldString);
    // If opening or a heading line failed, no rows are read; S_OK then lets Conclude return the
    // exporter's own error.
    return Conclude(exporter, exporter.IsGood() ? ReadRows(engine, flags, exporter, OutputKind::Export) : S_OK);
}

HRESULT ExportHtml(CQVGridEngine& engine, const HtmlExportRequest& request, const std::string& templatePath,
                   const VARIANT& gridTag) {
    const FileContents contents = ReadWholeFile(templatePath);
    if (contents.error != ERROR_SUCCESS) return FileErrorResult(contents.error);

    CQVHtmlExporter exporter(engine, request, gridTag);
    // Passes a view into `contents`, which is declared before the exporter and therefore outlives
    // it.
    exporter.Init({reinterpret_cast<const char*>(contents.bytes.data()), contents.bytes.size()});
    const HRESULT reading = exporter.IsGood() ? ReadRows(engine, request.flags, exporter, OutputKind::Export) : S_OK;
    // Skipped after a failed read, so what follows the rows is not written then.
    if (SUCCEEDED(reading)) exporter.Finish();
    return Conclude(exporter, reading);
}

}  // namespace lattix
