/*
 * Reads the grid's rows and prints them page by page through the print library. Print fixes the
 * page measures and runs PrintCopy for each collated copy; there ReadRows delivers cells to
 * SetColumnValue and closes each row with EndRow. Rows wait in `rows_` until FinishPage has them
 * drawn on every sheet across and drops them. A false from these methods stops the read, while
 * `failed_` and the host's cancel state carry the reason. The settings record is shared with the
 * library and the painter, so its fields must be up to date before each call to them.
 */
#include "output/print_renderer.h"

#include <algorithm>

#include "engine/grid_engine.h"
#include "framework/font_holder.h"

namespace lattix {
namespace {

// The layout leaves out the hidden columns itself.
ExportFlags ReadFlagsFor(PrintFlags flags) {
    // Takes the bits that choose rows over unchanged, so both enumerations must use the same
    // values for them. Hidden columns are asked for and the order follows the same flag as the
    // layout, because SetColumnValue compares the two column by column.
    const int rows = static_cast<int>(flags) & static_cast<int>(PrintFlags::AllRows);
    const int order = HasFlag(flags, PrintFlags::FieldOrder) ? 0 : static_cast<int>(ExportFlags::InLayoutOrder);
    return static_cast<ExportFlags>(rows | order | static_cast<int>(ExportFlags::HiddenColumns));
}

}  // namespace

// The layout reads the member `subject_`, because the parameter has already been moved from;
// `subject_` must therefore be initialised first.
CQVPrintRenderer::CQVPrintRenderer(PrintHost& host, PrintSubject subject, IQVPrintJob& job, QV_PRINT_SETTINGS& settings)
    : host_(host),
      subject_(std::move(subject)),
      job_(job),
      settings_(settings),
      layout_(subject_.engine.Groups(), subject_.engine.Rows(), subject_.engine.Settings().GetUseGroups(),
              subject_.headLines, settings) {}

HRESULT CQVPrintRenderer::Print(HDC reference) {
    Setup(reference);
    if (host_.IsPrintCancelled()) return E_FAIL;
    settings_.Set(PrintOption::JobContinues, true);

    // Collated copies are repeated by the loop below, and PrintPage sees a count of 1. Three
    // copies of two pages come out as 1 2 1 2 1 2; otherwise PrintPage repeats each sheet, and
    // they come out as 1 1 1 2 2 2.
    const int copies = settings_.Has(PrintOption::Collate) ? std::exchange(settings_.copies, 1) : 1;
    // Taken after Setup, so each copy starts with the measured page. PrintPage can switch the
    // headings off and change the number of rows, which the next copy must not inherit.
    const QV_PRINT_SETTINGS atStart = settings_;
    for (int copy = 0; copy < copies; ++copy) {
        settings_.printColumnHeaders = atStart.printColumnHeaders;
        settings_.Set(PrintOption::PrintGroupHeaders, atStart.Has(PrintOption::PrintGroupHeaders));
        settings_.rowsPerPage = atStart.rowsPerPage;
        settings_.printRect = atStart.printRect;
        moreCopies_ = copy + 1 < copies;
        if (const HRESULT result = PrintCopy(); FAILED(result) || host_.IsPrintCancelled()) return result;
    }
    // No sheet has ended the job when the last page was full before the data ended, or when it lay
    // outside the page range.
    if (!jobEnded_) EndSheet(true);
    return GetErrorResult();
}

void CQVPrintRenderer::Setup(HDC reference) {
    // Must come first, because the header and footer shrink the rectangle that the following
    // measures use.
    LayoutHeaderFooter(reference);
    ComputeRowsPerPage();

    bodyHeight_ = settings_.printRect.top - settings_.printRect.bottom;
    if (settings_.Has(PrintOption::GroupHeadingsCounted)) bodyHeight_ -= layout_.groupHeadingHeight;
    if (settings_.Has(PrintOption::ColumnHeadingsCounted)) bodyHeight_ -= layout_.columnHeadings.back();

    if (settings_.maxLinesPerRow <= 0) return;
    const FontHolder* font = subject_.engine.Settings().GetFontHolder();
    Canvas canvas(reference);
    const int64_t line = PagePainter(canvas, layout_, settings_).MeasureLine(font ? font->Font() : nullptr);
    // The product is formed in 64 bits, as the host chooses the number of lines. The limit is the
    // depth of the print rectangle's bottom below 0.
    tallestLevel_ = static_cast<int>(std::min<int64_t>(settings_.maxLinesPerRow * line, -settings_.printRect.bottom));
}

void CQVPrintRenderer::LayoutHeaderFooter(HDC dc) {
    Canvas canvas(dc);
    subject_.header.LayoutAsHeader(canvas, settings_.printRect);
    subject_.footer.LayoutAsFooter(canvas, settings_.printRect);
}

// A line of headings counts as a row, unless the headings are so tall that they cover more rows than that.
void CQVPrintRenderer::ComputeRowsPerPage() {
    int lines = 0;
    int height = 0;
    if (PrintsGroupHeadings()) {
        lines += subject_.groupHeadLines;
        height += layout_.groupHeadingHeight;
    }
    if (PrintsColumnHeadings()) {
        lines += subject_.headLines;
        height += layout_.columnHeadings.back();
    }
    const int rowHeight = layout_.row.back();
    const int rows = (settings_.printRect.top - settings_.printRect.bottom) / rowHeight;
    settings_.rowsPerPage = std::max(rows - std::max(lines, height / rowHeight), 1);
}

bool CQVPrintRenderer::PrintsGroupHeadings() const {
    return layout_.usesGroups && settings_.Has(PrintOption::PrintGroupHeaders);
}

bool CQVPrintRenderer::PrintsColumnHeadings() const {
    return settings_.printColumnHeaders != PrintColHeaders::NoColumnHeaders;
}

// A Cancel in RowPrint ends the read like the end of the data.
HRESULT CQVPrintRenderer::PrintCopy() {
    pageNumber_ = 1;
    const HRESULT result = ReadRows(subject_.engine, ReadFlagsFor(settings_.printFlags), *this, OutputKind::Print);
    if (FAILED(result) || host_.IsPrintCancelled()) return result;
    // Prints the last, partly filled page. After a page that was exactly full nothing is waiting,
    // and no empty page follows.
    if (!rows_.empty()) FinishPage(true);
    settings_.rowOnPage = 0;
    return GetErrorResult();
}

bool CQVPrintRenderer::SetColumnValue(int index, CQVColumn& column) {
    const int columnCount = static_cast<int>(layout_.columns.size());
    // Checked at the first cell of a row, since a column added at the end would not show up in the
    // comparison of the others. The comparison by address finds columns that were moved or
    // replaced.
    const bool hasGrown = index == 0 && subject_.engine.Groups().GetColumnCount() > columnCount;
    if (hasGrown || index >= columnCount || layout_.columns[index] != &column) {
        host_.RaisePrintError(MessageId::LayoutChangeWhilePrinting);
        return false;
    }
    cells_.push_back({column.GetOutputText(), column.GetCellStyle(kOutputRow)});
    return !host_.IsPrintCancelled();
}

bool CQVPrintRenderer::EndRow() {
    // Emptying `cells_` here prepares it for the next row, whatever happens to this one.
    PrintedRow row{std::exchange(cells_, {}), layout_.row};
    // DrawRow finds cells by their index in the layout, so a short row is filled up with empty
    // ones.
    row.cells.resize(layout_.columns.size());
    if (HasPageRange() && pageNumber_ > settings_.pageEnd) return false;

    const bool autoSized = settings_.Has(PrintOption::RowAutoSize);
    return (autoSized ? HoldAutoSizedRow(std::move(row)) : HoldRow(std::move(row))) && !host_.IsPrintCancelled();
}

bool CQVPrintRenderer::HoldRow(PrintedRow row) {
    rows_.push_back(std::move(row));
    return std::ssize(rows_) < settings_.rowsPerPage || FinishPage(false);
}

// A row that does not fit begins the next page, however tall it is.
bool CQVPrintRenderer::HoldAutoSizedRow(PrintedRow row) {
    Canvas canvas(GetPrinterDC());
    if (!canvas.Handle()) return false;
    // The painter is a temporary and is gone before FinishPage runs, because ending a sheet can
    // run host code.
    PagePainter(canvas, layout_, settings_).AutoSizeRow(row, tallestLevel_);

    // With room for 10000 and 9500 used, a row of 700 first finishes the page and then starts the
    // next with 700 used. On an empty page the test is skipped, or a row taller than the page
    // would never be placed.
    if (!rows_.empty() && usedHeight_ + row.Height() > bodyHeight_ && !FinishPage(false)) return false;
    usedHeight_ += row.Height();
    rows_.push_back(std::move(row));
    return true;
}

// A page before the range is only counted.
bool CQVPrintRenderer::FinishPage(bool endOfData) {
    // For a range of 2 to 3, page 1 is counted without printing, page 2 is printed, and page 3 is
    // printed and ends the read.
    const bool endsCopy = endOfData || (HasPageRange() && pageNumber_ >= settings_.pageEnd);
    const bool wanted = !HasPageRange() || pageNumber_ >= settings_.pageStart;
    const bool goesOn = !wanted || PrintPage(endsCopy && !moreCopies_);

    // Cleared after printing, because DrawSheet reads both the rows and the page number.
    rows_.clear();
    usedHeight_ = 0;
    ++pageNumber_;
    return goesOn && !endsCopy;
}

bool CQVPrintRenderer::PrintPage(bool endsJob) {
    for (const PageAcross& page : layout_.across) {
        for (int copy = 0; copy < settings_.copies; ++copy) {
            // The job may end only with the last copy of the last sheet across.
            const bool isLastSheet = &page == &layout_.across.back() && copy + 1 == settings_.copies;
            if (!DrawSheet(page) || !EndSheet(endsJob && isLastSheet)) return false;
        }
    }
    settings_.pageStartGroup = settings_.pageStartColumn = settings_.currentY = 0;

    // The headings go after the first page that is printed, not the first that is counted. The
    // rows per page are then worked out again, as the freed room holds more rows.
    if (settings_.printHeaders == PrintHeaders::TopOfReport) {
        settings_.Set(PrintOption::PrintGroupHeaders, false);
        settings_.printColumnHeaders = PrintColHeaders::NoColumnHeaders;
    }
    ComputeRowsPerPage();
    return true;
}

bool CQVPrintRenderer::DrawSheet(const PageAcross& page) {
    Canvas canvas(GetPrinterDC());
    if (!canvas.Handle()) return false;
    // Sets `currentY` to the top of the print rectangle, from where the painter moves it down, so
    // it must come before the drawing.
    NotePosition(page);
    subject_.header.Draw(canvas, pageNumber_);
    subject_.footer.Draw(canvas, pageNumber_);

    PagePainter painter(canvas, layout_, settings_);
    if (PrintsGroupHeadings()) painter.DrawGroupHeadings(page);
    if (PrintsColumnHeadings()) painter.DrawColumnHeadings(page);
    for (const PrintedRow& row : rows_) {
        painter.DrawRow(page, row);
        ++settings_.rowOnPage;
    }
    return true;
}

void CQVPrintRenderer::NotePosition(const PageAcross& page) {
    settings_.pageStartGroup = layout_.usesGroups ? page.first.group : 0;
    settings_.pageStartColumn = layout_.usesGroups ? page.first.column : page.first.group;
    settings_.lastGroup = page.last.group;
    settings_.lastColumn = page.last.column;
    // Compares addresses, so `page` must be an element of `layout_.across` and not a copy.
    settings_.Set(PrintOption::PageNarrower, &page == &layout_.across.back());
    settings_.rowOnPage = 0;
    settings_.currentY = settings_.printRect.top;
}

bool CQVPrintRenderer::EndSheet(bool endsJob) {
    jobEnded_ = endsJob;
    // Set before EndPage, which ends the document when the option is off.
    settings_.Set(PrintOption::JobContinues, !endsJob);
    if (FAILED(job_.EndPage(&settings_))) failed_ = true;

    if (!failed_ && !endsJob && settings_.Has(PrintOption::NextPageAtOnce)) {
        // The next page is already open, so the header and footer are laid out on its device
        // context, with a fresh date and time.
        if (const HDC next = GetPrinterDC()) LayoutHeaderFooter(next);
    }
    return !failed_ && !host_.IsPrintCancelled();
}

// Null when the job has failed.
HDC CQVPrintRenderer::GetPrinterDC() {
    HDC dc = nullptr;
    // A call that succeeds without a context counts as a failure too. The flag is not cleared
    // here, so after one failure later calls also answer null.
    if (FAILED(job_.GetPrinterDC(&dc)) || !dc) failed_ = true;
    return failed_ ? nullptr : dc;
}

}  // namespace lattix
