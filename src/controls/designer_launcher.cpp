#include "controls/designer_launcher.h"

#include <atomic>
#include <utility>

#include "common/errors.h"
#include "common/messages.h"
#include "common/product_settings.h"
#include "controls/transfer_file.h"
#include "platform/desktop.h"
#include "platform/programs.h"
#include "platform/scoped_value.h"
#include "resources/product.h"

namespace lattix {
namespace {

constexpr char kWindowName[] = "QVPropPageXfer";
constexpr UINT kPollMilliseconds = 250;
constexpr UINT kStartMilliseconds = 30000;
constexpr UINT kSimpleBeep = 0xFFFFFFFF;
constexpr LPARAM kEscapeKeyDetails = 0x08010001;

std::atomic<bool> transferBusy = false;
// Only the pages of its own thread may use a transfer. A page of another thread would drive this thread's control
// from there, and could still be waiting on the designer when this thread ends the transfer and frees it.
thread_local CQVPropPageXferWnd* currentTransfer = nullptr;

WindowRef SheetOf(WindowRef page) {
    for (WindowRef window = page.Parent(); window.Exists(); window = window.Parent()) {
        if (window.Style() & WS_DLGFRAME) return window;
    }
    return page.Parent();
}

std::string StartFailureText(DWORD error) {
    const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    return QVLoadString(MessageId::DesignerStartFailed) +
           QVLoadMessage(missing ? MessageId::ProgramNotFound : MessageId::ProgramError,
                         {kDesignerProgram, std::to_string(error)});
}

}  // namespace

CQVPropPageXferWnd::CQVPropPageXferWnd(Control& control, WindowRef launcher, bool direct)
    : control_(control), launcher_(launcher), direct_(direct) {}

CQVPropPageXferWnd::~CQVPropPageXferWnd() {
    if (!holdsBusyFlag_) return;
    if (!path_.empty()) RemoveFile(path_);
    currentTransfer = nullptr;
    transferBusy = false;
}

void CQVPropPageXferWnd::Transfer(char controlLetter) {
    holdsBusyFlag_ = !transferBusy.exchange(true);
    if (!holdsBusyFlag_) return desktop::Beep(kSimpleBeep);

    RegisterWindowClass(kWindowName, CS_CLASSDC);
    Create({.className = kWindowName, .title = kWindowName, .style = WS_POPUP});
    if (!WriteTransferFile()) return Complain(QVLoadString(MessageId::PropertiesSaveFailed));
    if (!ComposeCommandLine(controlLetter)) return;

    currentTransfer = this;
    if (direct_) {
        QVRunDesignerAndWait();
    } else {
        control_.Control::OnProperties(nullptr, launcher_.Handle());
    }
}

bool CQVPropPageXferWnd::WriteTransferFile() {
    std::optional<TemporaryFile> file = QVMakeTempFileName();
    if (!file) file = QVMakeTempFileName();
    if (!file) return false;
    path_ = file->path;
    return DeliverWithFile(QVM_SaveToGlobal) != 0;
}

// Without the quotes, a blank in the folder's name could start another program.
bool CQVPropPageXferWnd::ComposeCommandLine(char controlLetter) {
    std::string whyMissing;
    std::optional<std::string> folder = QVReadProductRegValue(kInstallDirSetting, &whyMissing);
    if (!folder) {
        Complain(whyMissing);
        return false;
    }
    if (!folder->ends_with('\\')) *folder += '\\';
    commandLine_ = '"' + *folder + kDesignerProgram + "\" " + controlLetter + ' ' + path_;
    return true;
}

void CQVPropPageXferWnd::QVRunDesignerAndWait() {
    const ScopedValue running(designerRunning_, true);
    if (const DWORD error = desktop::StartProgram(commandLine_); error != ERROR_SUCCESS) {
        return Complain(StartFailureText(error));
    }
    if (const WindowRef designer = AwaitDesigner(); designer.Exists()) FollowDesigner(designer);
    // Every load empties the file, so this is a save that has not been taken yet.
    if (ReadWholeFile(path_).bytes.size() > sizeof(QV_DESIGNER_HEADER)) DeliverWithFile(QVM_LoadFromGlobal);
}

// The designer's control marks the window when it loads the file.
WindowRef CQVPropPageXferWnd::AwaitDesigner() const {
    const UINT number = QVParseTempFileSuffix(path_);
    const DWORD start = desktop::TickCount();
    while (desktop::TickCount() - start < kStartMilliseconds && desktop::DispatchMessagesFor(kPollMilliseconds)) {
        if (const WindowRef designer = desktop::FindMarkedWindow(kFileSuffixMark, number); designer.Exists())
            return designer;
    }
    return {};
}

void CQVPropPageXferWnd::FollowDesigner(WindowRef designer) {
    while (desktop::DispatchMessagesFor(kPollMilliseconds) && designer.Exists()) {
        // The mark goes first, so that a save during the load leaves a new one.
        if (desktop::TakeWindowMark(designer, kUpdatedMark)) DeliverWithFile(QVM_LoadFromGlobal);
        if (desktop::IsInForegroundThread(launcher_)) desktop::BringToForeground(designer);
    }
    desktop::BringToForeground(launcher_);
}

// At design time the control may have no window to send to.
LRESULT CQVPropPageXferWnd::DeliverWithFile(const char* message) {
    auto header = QV_DESIGNER_HEADER::For(path_);
    return control_.Deliver({desktop::RegisterMessage(message), 1, ToLParam(&header)});
}

void CQVPropPageXferWnd::Complain(const std::string& text) const {
    desktop::ShowMessageBox(Handle(), text, kProductKeyName, MB_ICONEXCLAMATION);
}

bool CQVPropPageXferWnd::QVPropPageStartDesigner(WindowRef page) {
    CQVPropPageXferWnd* transfer = currentTransfer;
    if (!transfer || transfer->direct_ || transfer->designerRunning_) return false;

    const WindowRef sheet = SheetOf(page);
    sheet.Move({}, false);
    transfer->QVRunDesignerAndWait();
    transfer->SetPosition(HWND_TOPMOST, {}, SWP_SHOWWINDOW);
    sheet.Post(WM_KEYDOWN, VK_ESCAPE, kEscapeKeyDetails);
    return true;
}

void CQVPropPageXferWnd::QVPropPageDesignerDone() {
    if (const auto* transfer = std::exchange(currentTransfer, nullptr)) desktop::BringToForeground(transfer->launcher_);
}

}  // namespace lattix
