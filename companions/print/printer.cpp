#include "print/printer.h"

#include <commdlg.h>
#include <winspool.h>

#include "platform/geometry.h"
#include "platform/locale.h"
#include "platform/printer_canvas.h"
#include "platform/variant.h"

namespace lattix {
namespace {

template <class Record>
class Locked {
public:
    explicit Locked(HGLOBAL memory) : memory_(memory), record_(static_cast<Record*>(GlobalLock(memory))) {}
    Locked(const Locked&) = delete;
    ~Locked() { GlobalUnlock(memory_); }

    Record* Get() const { return record_; }
    Record* operator->() const { return record_; }

private:
    HGLOBAL memory_;
    Record* record_;
};

// The dialogs take no other page numbers or counts of copies.
WORD ToDialogNumber(int number) {
    return static_cast<WORD>(Limit(number, 1, INT16_MAX));
}

}  // namespace

Printer::Printer() {
    // Under Wine a failed request would leave an error behind that makes every later Cancel look like a failure.
    if (DWORD nameLength = 0; !GetDefaultPrinterW(nullptr, &nameLength) && nameLength == 0) return;
    PRINTDLGW request{.lStructSize = sizeof request, .Flags = PD_RETURNDEFAULT};
    PrintDlgW(&request);
    mode_ = request.hDevMode;
    names_ = request.hDevNames;
}

Printer::~Printer() {
    if (mode_) GlobalFree(mode_);
    if (names_) GlobalFree(names_);
}

// The name in the mode is cut to 31 characters.
std::wstring Printer::Name() const {
    const Locked<DEVNAMES> names(names_);
    return reinterpret_cast<const wchar_t*>(names.Get()) + names->wDeviceOffset;
}

void Printer::Describe(QV_PRINT_SETTINGS& settings) const {
    auto& name = settings.printerDeviceName;
    name[ToNarrow(Name()).copy(name, sizeof name - 1)] = '\0';
    settings.printerDriverVer = static_cast<int16_t>(Locked<DEVMODEW>(mode_)->dmDriverVersion);
}

void Printer::SetMode(const QV_PRINT_SETTINGS& settings, int copies) {
    const Locked<DEVMODEW> mode(mode_);
    mode->dmFields |= DM_ORIENTATION | DM_COPIES | DM_COLLATE;
    mode->dmOrientation = settings.Has(PrintOption::Portrait) ? DMORIENT_PORTRAIT : DMORIENT_LANDSCAPE;
    mode->dmCopies = static_cast<short>(copies);
    mode->dmCollate = settings.Has(PrintOption::Collate) ? DMCOLLATE_TRUE : DMCOLLATE_FALSE;
}

// A dialog may replace the two records, even when it is cancelled.
PrintFailure Printer::TakeChoice(bool confirmed, HGLOBAL mode, HGLOBAL names, QV_PRINT_SETTINGS& settings) {
    mode_ = mode;
    names_ = names;
    if (!confirmed && CommDlgExtendedError() == 0) return MessageId::PrintCancelled;
    if (!confirmed || !Exists()) return MessageId::PrinterNotAvailable;
    Describe(settings);
    settings.Set(PrintOption::Portrait, Locked<DEVMODEW>(mode_)->dmOrientation != DMORIENT_LANDSCAPE);
    return std::nullopt;
}

PrintFailure Printer::ShowSetupDialog(HWND owner, QV_PRINT_SETTINGS& settings) {
    constexpr int kStoredPerInch = QV_PRINT_SETTINGS::kMarginUnitsPerInch;
    const bool metric = UsesMetricMeasures();
    const int shownPerInch = metric ? kPrinterUnitsPerInch : kStoredPerInch;
    const auto shown = [&](int margin) { return MulDiv(std::max(margin, 0), shownPerInch, kStoredPerInch); };
    const auto stored = [&](int margin) { return MulDiv(margin, kStoredPerInch, shownPerInch); };

    SetMode(settings, 1);
    PAGESETUPDLGW dialog{.lStructSize = sizeof dialog, .hwndOwner = owner, .hDevMode = mode_, .hDevNames = names_};
    dialog.Flags = PSD_MARGINS | (metric ? PSD_INHUNDREDTHSOFMILLIMETERS : PSD_INTHOUSANDTHSOFINCHES);
    dialog.rtMargin = {shown(settings.marginLeft), shown(settings.marginTop), shown(settings.marginRight),
                       shown(settings.marginBottom)};
    const bool confirmed = PageSetupDlgW(&dialog);
    if (const PrintFailure failure = TakeChoice(confirmed, dialog.hDevMode, dialog.hDevNames, settings)) return failure;

    settings.marginLeft = stored(dialog.rtMargin.left);
    settings.marginTop = stored(dialog.rtMargin.top);
    settings.marginRight = stored(dialog.rtMargin.right);
    settings.marginBottom = stored(dialog.rtMargin.bottom);
    return std::nullopt;
}

PrintFailure Printer::ShowPrintDialog(HWND owner, QV_PRINT_SETTINGS& settings) {
    SetMode(settings, ToDialogNumber(settings.copies));
    PRINTDLGW dialog{.lStructSize = sizeof dialog, .hwndOwner = owner, .hDevMode = mode_, .hDevNames = names_};
    dialog.Flags = PD_NOSELECTION | PD_HIDEPRINTTOFILE | (settings.pageStart != 0 ? PD_PAGENUMS : PD_ALLPAGES) |
                   (settings.Has(PrintOption::Collate) ? PD_COLLATE : 0);
    dialog.nFromPage = ToDialogNumber(settings.pageStart);
    dialog.nToPage = std::max(dialog.nFromPage, ToDialogNumber(settings.pageEnd));
    dialog.nMinPage = 1;
    dialog.nMaxPage = INT16_MAX;
    dialog.nCopies = ToDialogNumber(settings.copies);
    const bool confirmed = PrintDlgW(&dialog);
    if (const PrintFailure failure = TakeChoice(confirmed, dialog.hDevMode, dialog.hDevNames, settings)) return failure;

    const bool ranged = (dialog.Flags & PD_PAGENUMS) != 0;
    settings.pageStart = ranged ? dialog.nFromPage : 0;
    settings.pageEnd = ranged ? dialog.nToPage : 0;
    // Some drivers take the number for themselves.
    settings.copies = std::max<int>(dialog.nCopies, Locked<DEVMODEW>(mode_)->dmCopies);
    settings.Set(PrintOption::Collate, (dialog.Flags & PD_COLLATE) != 0);
    return std::nullopt;
}

OwnedDC Printer::Open(const QV_PRINT_SETTINGS& settings) {
    SetMode(settings, 1);
    return OwnedDC(CreateDCW(nullptr, Name().c_str(), nullptr, Locked<DEVMODEW>(mode_).Get()));
}

}  // namespace lattix
