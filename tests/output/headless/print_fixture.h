// A grid, and a print library that keeps what is drawn on each sheet.
#pragma once

#include <optional>

#include "output/print_library.h"
#include "platform/headless/class_table.h"
#include "platform/headless/drawing_log.h"
#include "support/grid_fixture.h"

namespace lattix::test {

using headless::Drawing;

struct Sheet {
    // In the order of drawing.
    Texts AllTexts() const;
    // Throws when the text is not there.
    const Drawing& Find(const std::string& text) const;
    int Count(Drawing::Kind kind) const;

    std::vector<Drawing> drawings;
    QV_PRINT_SETTINGS settings;  // at its end
};

class RecordingPrintJob final : public ComObject<IQVPrintJob> {
public:
    // Ten rows of `PrintTest` fit on the page, and three of its columns.
    static constexpr RECT kPage{0, 0, 7000, -6400};

    RecordingPrintJob();

    HRESULT STDMETHODCALLTYPE SetCallback(IQVPrintCallback* callback) override;
    HRESULT STDMETHODCALLTYPE Print(HWND owner, int16_t flags, BOOL showSetupDialog, BOOL showPrintDialog) override;
    HRESULT STDMETHODCALLTYPE EndPage(QV_PRINT_SETTINGS* settings) override;
    HRESULT STDMETHODCALLTYPE GetPrinterDC(HDC* dc) override;

    // How it behaves.
    HRESULT callbackResult = S_OK;
    bool throws = false;
    bool nextPageAtOnce = false;
    std::optional<int> paper;  // the sheets that there are

    // What its last job did. Each `EndPage` leaves a '+' in `ends`, or a '.' when it ends the job.
    QV_PRINT_SETTINGS record;
    std::vector<Sheet> sheets;
    std::string ends;
    HRESULT result = S_OK;

private:
    ComPtr<IQVPrintCallback> callback_;
    InformationCanvas canvas_;
    std::optional<headless::DrawingLog> log_;
};

class PrintTest : public GridTest {
protected:
    static constexpr int kRowHeight = 635;  // 24 pixels

    HostedControl& MakePrintedGrid(int rows, int columns);
    // Groups captioned "G0" and so on, with 80 pixels for each column of the first level. Each list holds the levels of
    // a group's columns.
    HostedControl& MakeGroupedGrid(int rows, const std::vector<std::vector<int>>& groups);

    // `setup` is put on PrintInfo in PrintInitialize.
    const std::vector<Sheet>& Print(const Properties& setup = {}, int flags = static_cast<int>(PrintFlags::AllRows));
    // For each sheet, its first and last cell, after a '#' when it has the column headings: "#r0c0-r8c2".
    Texts Outline() const;

    ComPtr<RecordingPrintJob> job_ = MakeCom<RecordingPrintJob>();
    std::optional<headless::ClassRegistration> library_{std::in_place, kClsidPrintJob, [this] { return job_; }};
};

}  // namespace lattix::test
