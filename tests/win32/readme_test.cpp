// Runs the README's examples as VBScript, which is Visual Basic without types.
#include <regex>

#include "output/export_fixture.h"
#include "output/win32/file_printer.h"
#include "resources/library_description.h"
#include "support/grid_fixture.h"
#include "support/win32/library_file.h"
#include "support/win32/script.h"

namespace lattix::test {
namespace {

namespace fs = std::filesystem;

std::string Example(int number) {
    std::ifstream readme(fs::path(LibraryPath()).replace_filename("README.md"));
    std::string line;
    while (number >= 0 && std::getline(readme, line)) number -= line == "```vb";
    std::string code;
    while (std::getline(readme, line) && line != "```") code += line + "\n";
    return std::regex_replace(code, std::regex(R"( As \w+)"), "");
}

class Readme : public GridTest {
protected:
    Readme() {
        std::string constants;
        for (const Enumeration& enumeration : LibraryEnumerations()) {
            for (const auto& constant : enumeration.constants) {
                constants += constant.name + (" = " + std::to_string(constant.value)) + "\n";
            }
        }
        script_.Run(constants);
    }

    void Load(int example) {
        script_.Run(Example(example) + "Form_Load");
        user::Pump();
    }

    HostedControl& grid_ = form_.Add(ControlType::Grid);
    HostedControl& combo_ = form_.Add(ControlType::Combo);
    Script script_{{{"Grid1", grid_}, {"Combo1", combo_}, {"DropDown1", form_.Add(ControlType::DropDown)}}};
};

TEST_F(Readme, AFirstGridIsExportedAndPrinted) {
    Load(0);
    const ExportFolder files;
    const FilePrinter printer;
    fs::rename(files.Template("{QVREPLACE TABLE COLHEAD DATA BGCOLOR}"), files.Path("template.htm"));
    grid_.On("PrintInitialize",
             [&](const FiredEvent& event) { script_.Globals().Call("Grid1_PrintInitialize", event["qvPrintInfo"]); });
    const fs::path before = fs::current_path();
    fs::current_path(files.Path(""));
    EXPECT_NO_THROW(script_.Run(Example(3) + "Export_Click\nPrint_Click"));
    fs::current_path(before);

    EXPECT_EQ(files.Read("orders.csv"),
              "\"Customer\",\"Paid\"\r\n\"Casa do Farol\",\"-1\"\r\n\"Kestrel Cycles\",\"0\"\r\n");
    EXPECT_NE(files.Read("orders.htm").find("<TD>Kestrel Cycles</TD>"), std::string::npos);
    EXPECT_EQ(std::ranges::count(printer.Pages().at(0), "Orders"), 1);
}

TEST_F(Readme, Unbound) {
    grid_.On("UnboundReadData", [&](const FiredEvent& event) {
        script_.Globals().Call("Grid1_UnboundReadData", event["RowBuf"], event["StartLocation"],
                               event["ReadPriorRows"]);
    });
    Load(1);
    EXPECT_EQ(TextInSlot(grid_, 2), "Row 3");
    grid_.Call("MoveRecords", 50);
    EXPECT_EQ(grid_.Get("Columns", 0).Get("Text"), "Row 51");
}

TEST_F(Readme, Lists) {
    Load(2);
    EXPECT_EQ(combo_.Get("Text"), "Portugal");
    EXPECT_EQ(grid_.Get("Columns", 0).Get("Text"), "Netherlands");
}

}  // namespace
}  // namespace lattix::test
