// Gathers the grid's rows into pages, and has each drawn once for every page across and every copy.
#pragma once

#include <vector>

#include "engine/bulk_reader.h"
#include "output/print_drawing.h"
#include "output/print_header_footer.h"
#include "output/print_library.h"
#include "resources/strings.h"

namespace lattix {

// The control as its renderer sees it.
class PrintHost {
public:
    // Tells the host, and cancels the job.
    virtual void RaisePrintError(MessageId error) = 0;
    virtual bool IsPrintCancelled() const = 0;

protected:
    ~PrintHost() = default;
};

// What is printed.
struct PrintSubject {
    CQVGridEngine& engine;
    int headLines;
    int groupHeadLines;
    CQVPageHeaderFooter header;
    CQVPageHeaderFooter footer;
};

// Serves one job. A page is the rows that fit one below the other; a sheet is one piece of paper.
class CQVPrintRenderer final : private CQVRowSink {
public:
    CQVPrintRenderer(PrintHost& host, PrintSubject subject, IQVPrintJob& job, QV_PRINT_SETTINGS& settings);

    // Reads the rows once for each collated copy, and ends the job. A job that fails or is cancelled is not ended.
    HRESULT Print(HDC reference);

private:
    bool SetColumnValue(int index, CQVColumn& column) override;
    bool EndRow() override;
    HRESULT GetErrorResult() const override { return failed_ ? E_FAIL : S_OK; }
    int GetPageNumber() const override { return pageNumber_; }

    void Setup(HDC reference);
    void LayoutHeaderFooter(HDC dc);
    void ComputeRowsPerPage();
    bool PrintsGroupHeadings() const;
    bool PrintsColumnHeadings() const;
    bool HasPageRange() const { return settings_.pageStart != 0; }

    HRESULT PrintCopy();
    bool HoldRow(PrintedRow row);
    bool HoldAutoSizedRow(PrintedRow row);
    // These answer whether reading goes on.
    bool FinishPage(bool endOfData);
    bool PrintPage(bool endsJob);
    bool DrawSheet(const PageAcross& page);
    void NotePosition(const PageAcross& page);
    bool EndSheet(bool endsJob);
    HDC GetPrinterDC();

    PrintHost& host_;
    PrintSubject subject_;
    IQVPrintJob& job_;
    QV_PRINT_SETTINGS& settings_;
    const PrintLayout layout_;

    // For auto-sized rows.
    int bodyHeight_ = 0;
    int tallestLevel_ = INT32_MAX;

    std::vector<PrintedCell> cells_;  // of the row that is being read
    std::vector<PrintedRow> rows_;    // of the page that is being filled
    int usedHeight_ = 0;
    int pageNumber_ = 1;
    bool moreCopies_ = false;
    bool jobEnded_ = false;
    bool failed_ = false;
};

}  // namespace lattix
