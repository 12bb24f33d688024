// Real printing through qvprn32.dll, onto a PostScript printer that writes to a file. Only Wine has that driver.
#include <winspool.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "platform/thread_timer.h"
#include "support/grid_fixture.h"

namespace lattix::test {
namespace {

constexpr char kPrinterDescription[] = R"(*PPD-Adobe: "4.3"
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
        std::filesystem::remove(output_);

        char name[] = "Lattix test", driverFile[] = "wineps.drv", processor[] = "WinPrint", format[] = "RAW";
        DRIVER_INFO_3A driver{.cVersion = 3,
                              .pName = name,
                              .pDriverPath = driverFile,
                              .pDataFile = description.data(),
                              .pConfigFile = driverFile,
                              .pDefaultDataType = format};
        AddPrinterDriverExA(nullptr, 3, reinterpret_cast<BYTE*>(&driver), APD_COPY_NEW_FILES | APD_COPY_FROM_DIRECTORY);
        PRINTER_INFO_2A printer{.pPrinterName = name,
                                .pPortName = output_.data(),
                                .pDriverName = name,
                                .pPrintProcessor = processor,
                                .pDatatype = format};
        handle_ = AddPrinterA(nullptr, 2, reinterpret_cast<BYTE*>(&printer));
        // A run that was cut short has left it behind.
        if (!handle_) OpenPrinterA(name, &handle_, nullptr);
        if (!SetDefaultPrinterA(name)) throw std::runtime_error("The test printer could not be installed.");
    }
    FilePrinter(const FilePrinter&) = delete;
    ~FilePrinter() {
        DeletePrinter(handle_);
        ClosePrinter(handle_);
    }

    // The texts on each page. The driver moves to each text, and then shows its glyphs by their names.
    std::vector<Texts> Pages() const {
        const Texts digits{"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
        std::vector<Texts> pages;
        std::ifstream file(output_);
        for (std::string word, before; file >> word; before = word) {
            if (word == "%%Page:") pages.emplace_back();
            if (pages.empty()) continue;
            if (word == "moveto") pages.back().emplace_back();
            if (word != "glyphshow") continue;
            const auto digit = std::ranges::find(digits, before.substr(1));
            pages.back().back() += digit == digits.end() ? before.substr(1) : std::to_string(digit - digits.begin());
        }
        for (Texts& page : pages) std::erase(page, "");
        return pages;
    }

private:
    std::string output_;
    HANDLE handle_ = nullptr;
};

class Printing : public GridTest {
protected:
    void SetUp() override {
        if (!GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version")) GTEST_SKIP();
    }

    // Answers the numbers of the errors.
    std::vector<int> Print(const Properties& setup = {}, bool setupDialog = false, bool printDialog = false) {
        std::vector<int> errors;
        Grid().On("PrintInitialize", [setup](const FiredEvent& event) {
            EXPECT_EQ(event["qvPrintInfo"].Get("PrinterDeviceName"), "Lattix test");
            for (const auto& [name, value] : setup) event["qvPrintInfo"].Put(name, value);
        });
        Grid().On("PrintError", [&](const FiredEvent& event) {
            errors.push_back(event["PrintError"].Int());
            event.Set("Response", 0);
        });
        Grid().Call("PrintData", PrintFlags::AllRows, setupDialog, printDialog);
        return errors;
    }

    void AnswerDialogs(int button) {
        user_.Start(100, [button] {
            if (const HWND dialog = FindWindowA("#32770", nullptr)) SendMessageA(dialog, WM_COMMAND, button, 0);
        });
    }

private:
    ThreadTimer user_;
};

TEST_F(Printing, AWideAndLongGridHasEveryCellOnce) {
    const FilePrinter printer;
    MakeGrid(80, 10);
    EXPECT_EQ(Print({{"PageHeader", "Orders\t<date>\tPage <page number>"}, {"PageFooter", "\tEnd"}}),
              std::vector<int>{});

    std::multiset<std::string> printed;
    const std::vector<Texts> pages = printer.Pages();
    for (const Texts& page : pages) printed.insert(page.begin(), page.end());
    EXPECT_EQ(pages.size(), 4U);
    EXPECT_EQ(printed.count("End"), 4U);
    for (int cell = 0; cell < 800; ++cell) ASSERT_EQ(printed.count(CellName(cell / 10, cell % 10)), 1U) << cell;
}

TEST_F(Printing, TheSettingsSurviveTheDialogs) {
    const FilePrinter printer;
    MakeGrid(80, 10);
    AnswerDialogs(IDOK);
    EXPECT_EQ(Print({{"Portrait", false}, {"Copies", 2}, {"PageStart", 2}, {"PageEnd", 2}}, true, true),
              std::vector<int>{});

    const std::vector<Texts> pages = printer.Pages();
    ASSERT_EQ(pages.size(), 2U);
    EXPECT_EQ(pages[0], pages[1]);
    EXPECT_TRUE(pages[0].back().ends_with("c9"));
}

TEST_F(Printing, WhatStopsAJobIsReportedAndLeavesNoPage) {
    MakeGrid();
    if (DWORD size = 0; !GetDefaultPrinterA(nullptr, &size) && size == 0) {
        EXPECT_EQ(Print(), std::vector{30458});
    }

    const FilePrinter printer;
    EXPECT_EQ(Print({{"MarginLeft", 900}}), std::vector{30454});
    EXPECT_EQ(Print({{"RowAutoSize", true}, {"PageStart", 5}, {"PageEnd", 5}}), std::vector<int>{});
    AnswerDialogs(IDCANCEL);
    EXPECT_EQ(Print({}, true, false), std::vector{30457});
    EXPECT_EQ(Print({}, false, true), std::vector{30457});
    EXPECT_TRUE(printer.Pages().empty());
}

}  // namespace
}  // namespace lattix::test
