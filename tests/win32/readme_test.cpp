// Runs the README's examples as VBScript, which is Visual Basic without types, on controls that are made as a form
// makes them at run time: loaded from the properties that its designer saved. They run in the system's own container
// too, which starts its controls afresh.
#include <regex>

#include "controls/grid.h"
#include "output/export_fixture.h"
#include "output/win32/file_printer.h"
#include "resources/library_description.h"
#include "support/grid_fixture.h"
#include "support/win32/library_file.h"
#include "support/win32/ole.h"
#include "support/win32/script.h"

namespace lattix::test {
namespace {

namespace fs = std::filesystem;

// The text of the README's block of that language and number, counted from 0.
std::string Block(const std::string& language, int number) {
    // A matching opening fence takes one from number, so Block("vb", 1) goes 1, 0, -1 and the
    // first loop stops with the stream just behind the second such fence. Number is tested before
    // getline, or the first line of the code would be lost. A block that is not found, or a README
    // that is not beside the library, gives an empty string.
    std::ifstream readme(fs::path(LibraryPath()).replace_filename("README.md"));
    std::string line;
    while (number >= 0 && std::getline(readme, line)) number -= line == "```" + language;
    std::string code;
    while (std::getline(readme, line) && line != "```") code += line + "\n";
    return code;
}

// VBScript refuses type clauses, so " As " and the word after it are cut out: "Dim i As Long"
// becomes "Dim i". The cut goes by the text alone and would also reach into a string literal.
std::string Example(int number) {
    return std::regex_replace(Block("vb", number), std::regex(R"( As \w+)"), "");
}

// Gives one assignment a line, such as "name = 3". The fixture runs these lines before an example,
// which then finds the constants as global variables.
std::string Constants() {
    std::string constants;
    for (const Enumeration& enumeration : LibraryEnumerations()) {
        for (const auto& constant : enumeration.constants) {
            constants += constant.name + (" = " + std::to_string(constant.value)) + "\n";
        }
    }
    return constants;
}

enum class Container { FormAtRunTime, SystemsOwn };

// The controls of the examples, each in a container of the kind chosen.
class ExampleForm {
public:
    virtual ~ExampleForm() = default;

    virtual Value Control(ControlType type) const = 0;
    virtual EventLog& GridEvents() const = 0;
};

class FormAtRunTime final : public ExampleForm {
public:
    // The numeric value of ControlType is the index, so controls_ must keep the order Grid, Combo,
    // DropDown.
    Value Control(ControlType type) const override { return *controls_[static_cast<int>(type)]; }
    EventLog& GridEvents() const override { return controls_[0]->Events(); }

private:
    Form form_;
    std::array<HostedControl*, 3> controls_ = {&form_.AddDesigned(ControlType::Grid, {}),
                                               &form_.AddDesigned(ControlType::Combo, {}),
                                               &form_.AddDesigned(ControlType::DropDown, {})};
};

// Wine's ATL container: a window of a form for each control, which starts it with InitNew.
class SystemsOwnContainer final : public ExampleForm {
public:
    SystemsOwnContainer() {
        const auto attach = reinterpret_cast<HRESULT(WINAPI*)(IUnknown*, HWND, IUnknown**)>(
            reinterpret_cast<void*>(GetProcAddress(LoadLibraryA("atl.dll"), "AtlAxAttachControl")));
        for (int index = 0; index < 3; ++index) {
            controls_[index] = CreateRegisteredControl(static_cast<ControlType>(index));
            // AtlAxAttachControl expects a control that is already initialized. The grid's events
            // are connected between the two calls, so that what it fires while it is being
            // attached is logged too.
            Check(controls_[index].As<IPersistStreamInit>()->InitNew(), "InitNew");
            if (index == 0) AdviseGridEvents();
            Check(attach(controls_[index].As<IUnknown>().Get(), forms_[index].Window().Handle(), sites_[index].Put()),
                  "AtlAxAttachControl");
        }
        user::Pump();
    }
    ~SystemsOwnContainer() override {
        // The log is disconnected first, so events that closing may fire do not reach it.
        if (point_) point_->Unadvise(cookie_);
        for (const Value& control : controls_) control.As<IOleObject>()->Close(OLECLOSE_NOSAVE);
    }

    Value Control(ControlType type) const override { return controls_[static_cast<int>(type)]; }
    EventLog& GridEvents() const override { return *events_; }

private:
    void AdviseGridEvents() {
        Check(controls_[0].As<IConnectionPointContainer>()->FindConnectionPoint(CQVDBGrid::EventMembers().InterfaceId(),
                                                                                point_.Put()),
              "FindConnectionPoint");
        Check(point_->Advise(events_.Get(), &cookie_), "Advise");
    }

    // Members are destroyed from the last to the first, so the windows outlast the controls and
    // the sites.
    std::array<Form, 3> forms_;
    std::array<Value, 3> controls_;
    std::array<ComPtr<IUnknown>, 3> sites_;
    ComPtr<EventLog> events_ = MakeCom<EventLog>(CQVDBGrid::EventMembers());
    ComPtr<IConnectionPoint> point_;
    DWORD cookie_ = 0;
};

// Runs an example as script against the controls of one container, and each test runs once for
// either kind. The constructor readies the container and the script, and Load defines an example's
// procedures and calls its Form_Load. Tests that need the grid's events forward them to handlers
// in the script, and those wanted during loading must be set before Load.
class Readme : public testing::TestWithParam<Container> {
protected:
    Readme() {
        user::Reset();
        if (GetParam() == Container::FormAtRunTime) {
            form_ = std::make_unique<FormAtRunTime>();
        } else {
            form_ = std::make_unique<SystemsOwnContainer>();
        }
        grid_ = form_->Control(ControlType::Grid);
        combo_ = form_->Control(ControlType::Combo);
        script_ = std::make_unique<Script>(std::map<std::string, Value>{
            {"Grid1", grid_}, {"Combo1", combo_}, {"DropDown1", form_->Control(ControlType::DropDown)}});
        script_->Run(Constants());
    }

    void Load(int example) {
        script_->Run(Example(example) + "Form_Load");
        user::Pump();
    }

    // The script's handler, with the arguments that it may change kept in its variables.
    void ForwardPositionRequests() {
        form_->GridEvents().On("UnboundPositionData", [&](const FiredEvent& event) {
            // The request is written as script source: a Null start and 50 rows become "Start =
            // Null" and "Grid1_UnboundPositionData Start, 50, NewLocation". Passing a variable
            // lets the handler change NewLocation by reference, and Evaluate reads it back. Any
            // other start is pasted in as its text, which must therefore be a valid expression.
            const Value start = event["StartLocation"];
            script_->Run("Start = " + (start.Type() == VT_NULL ? std::string("Null") : start.Text()) +
                         "\nNewLocation = Empty\nGrid1_UnboundPositionData Start, " +
                         event["NumberOfRowsToMove"].Text() + ", NewLocation");
            event.Set("NewLocation", script_->Evaluate("NewLocation"));
        });
    }

    // Finds the row by its bookmark, not by making it current. Slots count from 0, so with the
    // unbound example just loaded slot 2 gives "Row 3".
    std::string CellText(int slot) const {
        return grid_.Get("Columns").Item(0).Call("CellText", grid_.Call("RowBookmark", slot)).Text();
    }

    MessageBoxes boxes_;
    std::unique_ptr<ExampleForm> form_;
    Value grid_;
    Value combo_;
    std::unique_ptr<Script> script_;
};

TEST_P(Readme, AFirstGridIsExportedAndPrinted) {
    Load(0);
    const ExportFolder files;
    const FilePrinter printer;
    fs::rename(files.Template(Block("html", 0)), files.Path("template.htm"));
    form_->GridEvents().On("PrintInitialize", [&](const FiredEvent& event) {
        script_->Globals().Call("Grid1_PrintInitialize", event["qvPrintInfo"]);
    });
    const fs::path before = fs::current_path();
    // Relative file names in the example resolve against the current folder. EXPECT_NO_THROW also
    // catches a script error, so the old folder is restored even then.
    fs::current_path(files.Path(""));
    EXPECT_NO_THROW(script_->Run(Example(3) + "Export_Click\nPrint_Click"));
    fs::current_path(before);

    EXPECT_EQ(files.Read("orders.csv"),
              "\"Customer\",\"Paid\"\r\n\"Casa do Farol\",\"-1\"\r\n\"Kestrel Cycles\",\"0\"\r\n");
    const std::string html = files.Read("orders.htm");
    EXPECT_NE(html.find("<h1>Orders</h1>"), std::string::npos);
    EXPECT_NE(html.find("<TD>Kestrel Cycles</TD>"), std::string::npos);
    EXPECT_EQ(std::ranges::count(printer.Pages().at(0), "Orders"), 1);
}

// Without a printer, the box that follows PrintError waits for the user unless the handler sets Response to 0.
TEST_P(Readme, PrintingWithoutAPrinterShowsABoxOnlyIfTheHandlerLetsIt) {
    // Without a buffer the call fails even where there is a default printer, but it then sets size
    // to the length needed. A size still 0 means that there is none.
    if (DWORD size = 0; GetDefaultPrinterA(nullptr, &size) || size != 0) GTEST_SKIP() << "There is a printer";
    Load(0);
    script_->Run(Example(3));
    std::vector<int> errors;
    // The order matters: the first pass leaves Response alone and shows a box, and the second must
    // add none, so the count is 1 after both. The two error numbers at the end show that the event
    // was fired each time.
    for (const bool forwarded : {false, true}) {
        form_->GridEvents().On("PrintError", [&](const FiredEvent& event) {
            errors.push_back(event["PrintError"].Int());
            if (!forwarded) return;
            // Response starts as nonzero, so a 0 read back was set by the handler.
            script_->Run("Response = -1\nGrid1_PrintError " + event["PrintError"].Text() + ", Response");
            event.Set("Response", script_->Evaluate("Response"));
        });
        script_->Run("Print_Click");
        EXPECT_EQ(boxes_.Shown().size(), 1U);
    }
    EXPECT_EQ(errors, (std::vector{30458, 30458}));
    EXPECT_EQ(boxes_.Shown().at(0).text, "Printer was not available.");
}

TEST_P(Readme, Unbound) {
    form_->GridEvents().On("UnboundReadData", [&](const FiredEvent& event) {
        script_->Globals().Call("Grid1_UnboundReadData", event["RowBuf"], event["StartLocation"],
                                event["ReadPriorRows"]);
    });
    ForwardPositionRequests();
    Load(1);
    // A column that only the row source describes answers for its texts, but the grid shows none of it.
    EXPECT_EQ(grid_.Get("VisibleCols"), 1);
    EXPECT_EQ(CellText(2), "Row 3");
    grid_.Call("MoveRecords", 50);
    EXPECT_EQ(grid_.Get("Columns", 0).Get("Text"), "Row 51");

    // Empties the log, so that the count below covers MoveLast alone. With 25 visible rows it
    // allows 25 / 10 + 2 = 4 reads, whereas going through a thousand rows by tens would take about
    // a hundred.
    form_->GridEvents().Clear();
    grid_.Call("MoveLast");
    EXPECT_EQ(grid_.Get("Columns", 0).Get("Text"), "Row 1000");
    // The grid asks for ten rows at a time, so a taller container asks more often.
    EXPECT_LE(form_->GridEvents().Count("UnboundReadData"), grid_.Get("VisibleRows").Int() / 10 + 2);
}

TEST_P(Readme, Lists) {
    Load(2);
    EXPECT_EQ(combo_.Get("Text"), "Portugal");
    EXPECT_EQ(grid_.Get("Columns", 0).Get("Text"), "Netherlands");
}

// A control made alone, as CreateObject makes it, has no site and so no window to hold its rows.
TEST(ReadmeContainer, AControlWithoutAContainerRefusesRowsAndExport) {
    const Value grid = CreateRegisteredControl(ControlType::Grid);
    // The mode and the column are accepted without a site, and only what needs rows is refused.
    grid.Put("DataMode", DataMode::AddItem);
    grid.Get("Columns").Call("Add", 0);
    EXPECT_EQ(ErrorOf([&] { grid.Call("AddItem", "row"); }), 30434);
    const ExportFolder files;
    EXPECT_EQ(ErrorOf([&] { grid.Call("Export", ExportType::Text, export_flag::kAll, files.Path("rows.txt")); }),
              30451);
}

struct Finished {
    DWORD status;
    std::string errors;
};

// Runs the README's script host, built beside the tests, on a script and waits for it to end.
Finished RunScriptHost(const ExportFolder& files, const std::string& script) {
    // The temporary stream closes at the end of the statement, so the script is complete on disk
    // before the host opens it.
    std::ofstream(files.Path("try.vbs")) << script;
    // The host inherits the handle only because it is marked inheritable here and CreateProcessA
    // is told to pass handles on.
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const HANDLE errors = CreateFileA(files.Path("errors.txt").c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited,
                                      CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    STARTUPINFOA startup{.cb = sizeof(STARTUPINFOA), .dwFlags = STARTF_USESTDHANDLES, .hStdError = errors};
    PROCESS_INFORMATION process{};
    std::string command = "\"" + fs::path(LibraryPath()).replace_filename("lattix_script.exe").string() + "\" \"" +
                          files.Path("try.vbs") + "\"";
    const bool started =
        CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
    CloseHandle(errors);
    if (!started) throw std::runtime_error("lattix_script.exe did not start");
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return {status, files.Read("errors.txt")};
}

TEST(ReadmeContainer, TheScriptHostRunsAScriptOnControlsInAContainer) {
    const ExportFolder files;
    const Finished run =
        RunScriptHost(files, Example(0) + "Form_Load\nGrid1.Export 0, 7, \"" + files.Path("rows.txt") + "\"\n");
    EXPECT_EQ(run.status, 0U) << run.errors;
    EXPECT_EQ(files.Read("rows.txt"), "Casa do Farol\t-1\r\nKestrel Cycles\t0\r\n");

    // RemoveItem on the second line fails, which must end the host with status 1 and a message
    // that names the line.
    const Finished failed = RunScriptHost(files, "Grid1.DataMode = 2\nGrid1.RemoveItem 9\n");
    EXPECT_EQ(failed.status, 1U);
    EXPECT_TRUE(failed.errors.starts_with("Error 30434 on line 2: ")) << failed.errors;
}

INSTANTIATE_TEST_SUITE_P(Containers, Readme, testing::Values(Container::FormAtRunTime, Container::SystemsOwn),
                         [](const auto& info) {
                             // Names the runs by container, as in
                             // Containers/Readme.Lists/SystemsOwn, where they would otherwise be
                             // numbered.
                             return info.param == Container::FormAtRunTime ? "FormAtRunTime" : "SystemsOwn";
                         });

}  // namespace
}  // namespace lattix::test
