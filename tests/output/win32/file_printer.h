// A PostScript printer that writes to a file. Only Wine has its driver.
#pragma once

#include <winspool.h>

#include <filesystem>
#include <fstream>

#include "support/event_log.h"

namespace lattix::test {

// Describes an A4 page of 595 by 842 points whose printable area leaves 18 points free at each
// edge.
inline constexpr char kPrinterDescription[] = R"(*PPD-Adobe: "4.3"
*NickName: "Lattix test"
*LanguageLevel: "2"
*ColorDevice: True
*DefaultResolution: 300dpi
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*ImageableArea A4/A4: "18 18 577 824"
*PaperDimension A4/A4: "595 842"
)";

// The default printer while it exists.
class FilePrinter {
public:
    FilePrinter() {
        const auto folder = std::filesystem::temp_directory_path();
        std::string description = (folder / "lattix.ppd").string();
        std::ofstream(description) << kPrinterDescription;
        output_ = (folder / "lattix.ps").string();
        // Without this, Pages could read what an earlier run has printed.
        std::filesystem::remove(output_);

        // The structures below take pointers to writable characters, so these are arrays rather
        // than literals.
        char name[] = "Lattix test", driverFile[] = "wineps.drv", processor[] = "WinPrint", format[] = "RAW";
        DRIVER_INFO_3A driver{.cVersion = 3,
                              .pName = name,
                              .pDriverPath = driverFile,
                              .pDataFile = description.data(),
                              .pConfigFile = driverFile,
                              .pDefaultDataType = format};
        AddPrinterDriverExA(nullptr, 3, reinterpret_cast<BYTE*>(&driver), APD_COPY_NEW_FILES | APD_COPY_FROM_DIRECTORY);
        // The port is the path of the output file, which is how a print job ends up where Pages
        // reads it.
        PRINTER_INFO_2A printer{.pPrinterName = name,
                                .pPortName = output_.data(),
                                .pDriverName = name,
                                .pPrintProcessor = processor,
                                .pDatatype = format};
        handle_ = AddPrinterA(nullptr, 2, reinterpret_cast<BYTE*>(&printer));
        // A run that was cut short has left it behind.
        if (!handle_) OpenPrinterA(name, &handle_, nullptr);
        // Stands for a check of the steps above, since a printer that does not exist cannot become
        // the default.
        if (!SetDefaultPrinterA(name)) throw std::runtime_error("The test printer could not be installed.");
    }
    // A copy would delete the printer and close its handle a second time.
    FilePrinter(const FilePrinter&) = delete;
    ~FilePrinter() {
        // Deleting needs the open handle, so closing comes last.
        DeletePrinter(handle_);
        ClosePrinter(handle_);
    }

    // The texts on each page. The driver moves to each text, and then shows its glyphs by their names.
    std::vector<Texts> Pages() const {
        // The place in the list is the digit's value, so the glyph name "seven" becomes 7.
        const Texts digits{"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
        std::vector<Texts> pages;
        std::ifstream file(output_);
        for (std::string word, before; file >> word; before = word) {
            if (word == "%%Page:") pages.emplace_back();
            // Skips the prologue, whose definitions may use the same words before the first page.
            if (pages.empty()) continue;
            if (word == "moveto") pages.back().emplace_back();
            if (word != "glyphshow") continue;
            // The word before glyphshow is the glyph's name with a slash in front, so "/r" adds an
            // r to the latest text.
            const auto digit = std::ranges::find(digits, before.substr(1));
            pages.back().back() += digit == digits.end() ? before.substr(1) : std::to_string(digit - digits.begin());
        }
        // A moveto that no glyph follows has left an empty text.
        for (Texts& page : pages) std::erase(page, "");
        return pages;
    }

private:
    std::string output_;
    HANDLE handle_ = nullptr;
};

}  // namespace lattix::test
