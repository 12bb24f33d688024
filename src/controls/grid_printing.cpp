// PrintData: the print library runs the job, and calls the grid back to fire the events and draw the pages.
#include "common/errors.h"
#include "controls/grid.h"
#include "output/print_info.h"
#include "output/print_renderer.h"
#include "platform/desktop.h"
#include "platform/printer_canvas.h"
#include "platform/scoped_value.h"

namespace lattix {

// The grid's side of one job. It keeps the grid alive, and answers the grid's interfaces beside its own.
class CQVDBGrid::XPrintCallback final : public ComObject<IQVPrintCallback>, private PrintHost {
public:
    explicit XPrintCallback(CQVDBGrid& grid) : grid_(&grid) {}

    // Creates the library's job, gives it this object as its callback and starts it. While Print
    // runs, the library calls back into the methods below, which fire the events and draw the
    // pages.
    void Run(int16_t flags, bool showSetupDialog, bool showPrintDialog) {
        ComPtr<IUnknown> library;
        CreateComObject(kClsidPrintJob, IidOf<IUnknown>(), library.PutVoid());
        // The pointer is null if the library cannot be created or does not know the interface, and
        // the next line catches both. The scope empties job_ again on every way out, which ends
        // the cycle of references between the job and this callback.
        const ScopedValue running(job_, Query<IQVPrintJob>(library));
        if (!job_) return RaisePrintError(MessageId::PrintSupportMissing);
        if (FAILED(job_->SetCallback(this))) return RaisePrintError(MessageId::InternalPrintError);
        try {
            job_->Print(grid_->Handle(), flags, showSetupDialog, showPrintDialog);
        } catch (...) {
            RaisePrintError(MessageId::InternalPrintError);
            // After an exception the document may still be open on the printer, so it is ended
            // here, provided that the job can still supply its device context.
            if (HDC dc = nullptr; SUCCEEDED(job_->GetPrinterDC(&dc))) {
                Canvas canvas(dc);
                EndDocument(canvas);
            }
        }
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        // Only the callback interface is answered here. Any other, IUnknown among them, goes to
        // the grid, so the library sees the grid's identity.
        return iid == kIid ? ComObject::QueryInterface(iid, object) : grid_->QueryInterface(iid, object);
    }

    HRESULT STDMETHODCALLTYPE PrintInitialize(QV_PRINT_SETTINGS* settings) override {
        // A job starts with empty texts. What the handler of PrintInitialize sets is kept in these
        // fields and offered again to the handler of PrintBegin.
        pageHeader_.clear();
        pageFooter_.clear();
        // An exception must not cross the COM boundary into the library, so it is turned into a
        // result code.
        return CatchAsResult([&] { return FireWithPrintInfo("PrintInitialize", settings); });
    }

    HRESULT STDMETHODCALLTYPE PrintBegin(DWORD, QV_PRINT_SETTINGS* settings) override {
        return CatchAsResult([&] { return FireWithPrintInfo("PrintBegin", settings); });
    }

    HRESULT STDMETHODCALLTYPE PrintPages(HDC reference, QV_PRINT_SETTINGS* settings) override {
        // job_ is set only while Run is active, so a call outside that time is refused.
        if (!settings || !job_) return E_FAIL;
        return CatchAsResult([&] {
            const desktop::WaitCursor waiting;
            return CQVPrintRenderer(*this, Subject(), *job_, *settings).Print(reference);
        });
    }

    HRESULT STDMETHODCALLTYPE PrintError(LONG error, DWORD) override {
        return CatchAsResult([&] {
            RaisePrintError(static_cast<MessageId>(error));
            return S_OK;
        });
    }

private:
    // A host whose page bound was rejected has had its error.
    void RaisePrintError(MessageId error) override {
        if (pageBoundRejected_) return;
        // The handler may change the response. Outside a browser the message box appears unless
        // the handler sets it to 0, and in a browser it appears only if the handler asks for it.
        // VARIANT_TRUE is -1, so the test below is against 0 and accepts any other value.
        int16_t response = grid_->IsHostedInBrowser() ? VARIANT_FALSE : VARIANT_TRUE;
        grid_->FireNamedEvent("PrintError", static_cast<int>(error), &response);
        if (response != 0) {
            grid_->ShowMessageBox(QVLoadString(error), QVLoadString(MessageId::PrintErrorTitle), MB_ICONEXCLAMATION);
        }
        // The job is cancelled even if the message was suppressed. The flag is not reset, because
        // a callback object serves a single job.
        cancelled_ = true;
    }

    bool IsPrintCancelled() const override { return cancelled_; }

    // Lends the settings to an info object for the length of one event, then takes the page texts
    // back from it.
    HRESULT FireWithPrintInfo(std::string_view event, QV_PRINT_SETTINGS* settings) {
        const auto info = MakeCom<CQVPrintInfo>(settings, grid_.Get());
        info->SetPageHeaderText(pageHeader_);
        info->SetPageFooterText(pageFooter_);
        // Cleared first, so that a rejection in an earlier event does not silence an error raised
        // during this one.
        pageBoundRejected_ = false;
        grid_->FireNamedEvent(event, ComPtr<IDispatch>(info));
        // The handler may keep the info object, but the settings belong to the library. The object
        // is therefore cut off from them before it can outlive the call, while its texts can still
        // be read.
        info->Detach();

        pageHeader_ = info->GetPageHeaderText();
        pageFooter_ = info->GetPageFooterText();
        pageBoundRejected_ = info->IsPageRangeRejected();
        // The failure stops the library. If it then reports an error, RaisePrintError stays
        // silent.
        return pageBoundRejected_ ? E_FAIL : S_OK;
    }

    // The fonts go through PageFont, so one that was never set is printed as the ambient font.
    PrintSubject Subject() const {
        return {.engine = grid_->engine_,
                .headLines = grid_->properties_.headLines,
                .groupHeadLines = grid_->properties_.groupHeadLines,
                .header = {pageHeader_, grid_->PageFont(grid_->pageHeaderFont_).Font()},
                .footer = {pageFooter_, grid_->PageFont(grid_->pageFooterFont_).Font()}};
    }

    const ComPtr<CQVDBGrid> grid_;
    ComPtr<IQVPrintJob> job_;  // only while the job runs, because it holds us
    std::string pageHeader_;
    std::string pageFooter_;
    bool pageBoundRejected_ = false;
    bool cancelled_ = false;
};

void CQVDBGrid::PrintData(int16_t flags, bool showSetupDialog, bool showPrintDialog, const VARIANT&) {
    if (printing_) return;
    // The scope clears the flag even if the job throws. Otherwise this grid could never print
    // again.
    const ScopedValue printing(printing_, true);
    // The temporary pointer keeps the callback alive until Run has returned.
    MakeCom<XPrintCallback>(*this)->Run(flags, showSetupDialog, showPrintDialog);
}

}  // namespace lattix
