/*
 * Stands in for the print library and builds the grids that the print tests use. PrintTest::Print
 * sends a job through the grid, which hands its callback to RecordingPrintJob; that job then
 * drives the callback through its steps and gathers what is drawn. EndPage cuts the running
 * drawing log into sheets, so it works only while PrintPages is under way. Tests then look at the
 * sheets, the marks in `ends` and the settings record, which stay until a later job starts over.
 */
#include "output/headless/print_fixture.h"

#include <algorithm>

#include "platform/printer_canvas.h"
#include "resources/strings.h"

namespace lattix::test {

Texts Sheet::AllTexts() const {
    Texts texts;
    for (const Drawing& drawing : drawings) {
        if (drawing.kind == Drawing::Kind::Text) texts.push_back(drawing.text);
    }
    return texts;
}

// Gives the first drawing with that text. The reference points into this sheet and lasts no longer
// than it does.
const Drawing& Sheet::Find(const std::string& text) const {
    const auto found = std::ranges::find(drawings, text, &Drawing::text);
    if (found == drawings.end()) throw std::runtime_error(text + " is not among " + testing::PrintToString(AllTexts()));
    return *found;
}

int Sheet::Count(Drawing::Kind kind) const {
    return static_cast<int>(std::ranges::count(drawings, kind, &Drawing::kind));
}

// Maps the canvas to hundredths of a millimetre, the unit of kPage, with y negative downwards.
RecordingPrintJob::RecordingPrintJob() {
    MapToHimetric(canvas_, {});
}

HRESULT RecordingPrintJob::SetCallback(IQVPrintCallback* callback) {
    if (SUCCEEDED(callbackResult)) callback_ = callback;
    return callbackResult;
}

HRESULT RecordingPrintJob::Print(HWND, int16_t flags, BOOL, BOOL) {
    // The callback is taken out of the member, so it serves one job and is released afterwards,
    // even if the job throws. The local reference keeps it alive while handlers run.
    const ComPtr<IQVPrintCallback> callback = std::exchange(callback_, nullptr);
    if (throws) throw std::runtime_error("The library is broken.");
    // What the last job left is cleared only after the throw above, so a throwing job leaves the
    // older results standing.
    sheets.clear();
    ends.clear();
    record = {};
    record.printFlags = static_cast<PrintFlags>(flags);
    record.printRect = kPage;
    record.Set(PrintOption::NextPageAtOnce, nextPageAtOnce);

    result = callback->PrintInitialize(&record);
    if (SUCCEEDED(result)) result = callback->PrintBegin(0, &record);
    // The log lives only during PrintPages, so that nothing drawn before or after gets onto a
    // sheet.
    log_.emplace();
    if (SUCCEEDED(result)) result = callback->PrintPages(canvas_.Handle(), &record);
    log_.reset();
    if (FAILED(result)) callback->PrintError(static_cast<LONG>(MessageId::InternalPrintError), 0);
    return result;
}

HRESULT RecordingPrintJob::EndPage(QV_PRINT_SETTINGS* settings) {
    ends += settings->Has(PrintOption::JobContinues) ? '+' : '.';
    // A page on which nothing was drawn leaves its mark in `ends` but no sheet. So "+." can stand
    // beside a single sheet.
    if (!log_->All().empty()) sheets.push_back({log_->All(), *settings});
    log_->Clear();
    if (nextPageAtOnce) settings->printRect = kPage;
    return S_OK;
}

HRESULT RecordingPrintJob::GetPrinterDC(HDC* dc) {
    *dc = canvas_.Handle();
    // An unset `paper` equals no number, so the printer then never runs out. With 1, the request
    // fails once one sheet has been kept.
    return paper == std::ssize(sheets) ? E_FAIL : S_OK;
}

HostedControl& PrintTest::MakePrintedGrid(int rows, int columns) {
    HostedControl& grid = MakeGrid(rows, columns);
    grid.Put("RowHeight", 24);
    grid.Events().Ignore({"RowLoaded"});
    return grid;
}

HostedControl& PrintTest::MakeGroupedGrid(int rows, const std::vector<std::vector<int>>& groups) {
    HostedControl& grid = MakePrintedGrid(0, 1);
    grid.Get("Columns").Call("RemoveAll");
    int levels = 1;
    for (int index = 0; index < std::ssize(groups); ++index) {
        grid.Get("Groups").Call("Add", index);
        // Each list must have a column and be in ascending order, as its last entry is taken for
        // its highest level: {0, 0, 1} asks for two levels.
        levels = std::max(levels, groups[index].back() + 1);
    }
    grid.Put("LevelCount", levels);

    int columns = 0;
    for (int index = 0; index < std::ssize(groups); ++index) {
        const std::vector<int>& levelOf = groups[index];
        const Value group = grid.Get("Groups", index);
        group.Put("Caption", "G" + std::to_string(index));
        // The caption number runs on through all groups, so that column C5 holds the cells r0c5,
        // r1c5 and so on.
        for (int place = 0; place < std::ssize(levelOf); ++place) {
            group.Get("Columns").Call("Add", place);
            group.Get("Columns", place).Put("Caption", "C" + std::to_string(columns++));
        }
        for (int place = std::ssize(levelOf) - 1; place >= 0; --place)
            group.Get("Columns", place).Put("Level", levelOf[place]);
        // For {0, 0, 1} two columns are on the first level, so the group is 160 wide. The first
        // column is set to 80 and the last one on that level is left with the rest.
        const int onTop = static_cast<int>(std::ranges::count(levelOf, 0));
        group.Put("Width", 80 * onTop);
        for (int place = 0; place + 1 < onTop; ++place) group.Get("Columns", place).Put("Width", 80);
    }
    for (int row = 0; row < rows; ++row) {
        std::string item = CellName(row, 0);
        for (int column = 1; column < columns; ++column) item += '\t' + CellName(row, column);
        grid.Call("AddItem", item);
    }
    // Lets waiting messages run, so the grid has handled them before a test prints.
    user::Pump();
    return grid;
}

const std::vector<Sheet>& PrintTest::Print(const Properties& setup, int flags) {
    // The setup is captured by value because the handler stays in place after this call. The next
    // Print replaces it, so no setup lasts into another job.
    Grid().On("PrintInitialize", [setup](const FiredEvent& event) {
        for (const auto& [name, value] : setup) event["qvPrintInfo"].Put(name, value);
    });
    Grid().Events().Clear();
    Grid().Call("PrintData", flags, false, false);
    // This is the job's own list, not a copy: the next job clears it.
    return job_->sheets;
}

Texts PrintTest::Outline() const {
    Texts outline;
    for (const Sheet& sheet : job_->sheets) {
        Texts texts = sheet.AllTexts();
        // Tells texts apart by their first letter alone: "C" is a column heading and "r" is a
        // cell. A sheet without cells gives an empty entry, or just "#".
        const bool headed = std::ranges::any_of(texts, [](const std::string& text) { return text.starts_with('C'); });
        std::erase_if(texts, [](const std::string& text) { return !text.starts_with('r'); });
        outline.push_back((headed ? "#" : "") + (texts.empty() ? "" : texts.front() + '-' + texts.back()));
    }
    return outline;
}

}  // namespace lattix::test
