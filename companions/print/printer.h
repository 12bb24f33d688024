// The chosen printer and its set-up, as the system's dialogs keep them.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "output/print_settings.h"
#include "resources/strings.h"

namespace lattix {

// What went wrong, if anything.
using PrintFailure = std::optional<MessageId>;

struct DeviceContextDeleter {
    void operator()(HDC dc) const { DeleteDC(dc); }
};
using OwnedDC = std::unique_ptr<std::remove_pointer_t<HDC>, DeviceContextDeleter>;

class Printer {
public:
    // The user's default printer.
    Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;
    ~Printer();

    bool Exists() const { return mode_ && names_; }
    // Enters its name and its driver's version.
    void Describe(QV_PRINT_SETTINGS& settings) const;

    // Each shows the settings and takes over what the user chooses, which may be another printer.
    PrintFailure ShowSetupDialog(HWND owner, QV_PRINT_SETTINGS& settings);
    PrintFailure ShowPrintDialog(HWND owner, QV_PRINT_SETTINGS& settings);

    // For one copy, since the grid draws them all. Null when the printer cannot be reached.
    OwnedDC Open(const QV_PRINT_SETTINGS& settings);

private:
    void SetMode(const QV_PRINT_SETTINGS& settings, int copies);
    PrintFailure TakeChoice(bool confirmed, HGLOBAL mode, HGLOBAL names, QV_PRINT_SETTINGS& settings);
    std::wstring Name() const;

    HGLOBAL mode_ = nullptr;   // a DEVMODEW
    HGLOBAL names_ = nullptr;  // a DEVNAMES
};

}  // namespace lattix
