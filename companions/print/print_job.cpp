#include "print/print_job.h"

#include "framework/automation_error.h"
#include "platform/scoped_value.h"

namespace lattix {

HRESULT CQVPrintJob::SetCallback(IQVPrintCallback* callback) {
    callback_ = callback;
    return S_OK;
}

HRESULT CQVPrintJob::Print(HWND owner, int16_t flags, BOOL showSetupDialog, BOOL showPrintDialog) {
    const ComPtr<IQVPrintCallback> callback = callback_;
    if (!callback || document_) return E_UNEXPECTED;

    PrintFailure failure = MessageId::InternalPrintError;
    CatchAsResult([&] {
        failure = Run(*callback, GetAncestor(owner, GA_ROOT), static_cast<PrintFlags>(flags), showSetupDialog,
                      showPrintDialog);
        return S_OK;
    });
    if (!failure) return S_OK;
    callback->PrintError(static_cast<LONG>(*failure), 0);
    return E_FAIL;
}

PrintFailure CQVPrintJob::Run(IQVPrintCallback& callback, HWND owner, PrintFlags flags, bool showSetupDialog,
                              bool showPrintDialog) {
    Printer printer;
    if (!printer.Exists()) return MessageId::PrinterNotAvailable;
    QV_PRINT_SETTINGS settings;
    settings.printFlags = flags;
    printer.Describe(settings);

    if (FAILED(callback.PrintInitialize(&settings))) return MessageId::InternalPrintError;
    if (showSetupDialog) {
        if (const PrintFailure failure = printer.ShowSetupDialog(owner, settings)) return failure;
    }
    if (showPrintDialog) {
        if (const PrintFailure failure = printer.ShowPrintDialog(owner, settings)) return failure;
    }
    if (FAILED(callback.PrintBegin(0, &settings))) return MessageId::InternalPrintError;
    return PrintDocument(callback, printer, settings);
}

PrintFailure CQVPrintJob::PrintDocument(IQVPrintCallback& callback, Printer& printer, QV_PRINT_SETTINGS& settings) {
    OwnedDC dc = printer.Open(settings);
    if (!dc) return MessageId::PrinterNotAvailable;
    Document document(std::move(dc), settings);
    settings.printRect = document.PrintRect();
    if (settings.printRect.right <= 0 || settings.printRect.bottom >= 0) return MessageId::InternalPrintError;

    const ScopedValue drawing(document_, &document);
    const HRESULT result = callback.PrintPages(document.Context(), &settings);
    return FAILED(result) && !document.Failure() ? MessageId::InternalPrintError : document.Failure();
}

HRESULT CQVPrintJob::GetPrinterDC(HDC* dc) {
    if (!dc) return E_POINTER;
    *dc = document_ && document_->BeginPage() ? document_->Context() : nullptr;
    return *dc ? S_OK : E_FAIL;
}

HRESULT CQVPrintJob::EndPage(QV_PRINT_SETTINGS* settings) {
    if (!settings || !document_) return E_FAIL;
    if (settings->Has(PrintOption::JobContinues)) return document_->FinishPage() ? S_OK : E_FAIL;

    // A page that served only to measure rows outside the page range is not worth a document.
    if (!document_->HasPages() && settings->rowOnPage == 0) return S_OK;
    return document_->Finish() ? S_OK : E_FAIL;
}

}  // namespace lattix
