// The print library's one class.
#pragma once

#include "output/print_library.h"
#include "print/document.h"

namespace lattix {

// The host sets the job up in PrintInitialize, the user then in the dialogs, and the host has the last word in
// PrintBegin.
class CQVPrintJob final : public ComObject<IQVPrintJob> {
public:
    HRESULT STDMETHODCALLTYPE SetCallback(IQVPrintCallback* callback) override;
    HRESULT STDMETHODCALLTYPE Print(HWND owner, int16_t flags, BOOL showSetupDialog, BOOL showPrintDialog) override;
    HRESULT STDMETHODCALLTYPE EndPage(QV_PRINT_SETTINGS* settings) override;
    HRESULT STDMETHODCALLTYPE GetPrinterDC(HDC* dc) override;

private:
    PrintFailure Run(IQVPrintCallback& callback, HWND owner, PrintFlags flags, bool showSetupDialog,
                     bool showPrintDialog);
    PrintFailure PrintDocument(IQVPrintCallback& callback, Printer& printer, QV_PRINT_SETTINGS& settings);

    ComPtr<IQVPrintCallback> callback_;
    Document* document_ = nullptr;  // while the grid draws
};

}  // namespace lattix
