// The layout designer, which a control starts for its Properties verb:
//
//     QVGRID32.EXE <G, C or D for the grid, the combo or the drop-down> <path of the transfer file, without quotes>
#include <cstdlib>
#include <string>
#include <string_view>

#include "designer_dialog.h"
#include "framework/library_ids.h"
#include "platform/desktop.h"

namespace lattix::designer {
namespace {

constexpr std::pair<std::string_view, CLSID> kControls[] = {
    {"G ", kClsidGrid}, {"C ", kClsidCombo}, {"D ", kClsidDropDown}};

bool RunDesigner(std::string_view arguments) {
    for (const auto& [letter, classId] : kControls) {
        if (!arguments.starts_with(letter)) continue;
        DesignerDialog(classId, std::string(arguments.substr(letter.size()))).Run();
        return true;
    }
    desktop::ShowMessageBox({}, "To use this program, choose Properties for a control on a form.", "Properties Editor",
                            MB_ICONINFORMATION);
    return false;
}

}  // namespace
}  // namespace lattix::designer

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR arguments, int) {
    OleInitialize(nullptr);
    const bool ran = lattix::designer::RunDesigner(arguments);
    OleUninitialize();
    return ran ? EXIT_SUCCESS : EXIT_FAILURE;
}
