#include <ole2.h>

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "automation.h"
#include "form.h"

namespace sample {
namespace {

Value CreateControl(const std::string& progId) {
    const Value control = Value::Create(progId);
    control.Put("Enabled", true);
    return control;
}

void ShowSampleForm() {
    Form form("Lattix sample", 800, 520);

    form.AddLabel("Customer", {12, 12, 64, 22});
    form.AddControl(CreateControl("QVLattix.QVOleDBComboCtrlApt.3"), {80, 12, 240, 22});
    form.AddControl(CreateControl("QVLattix.QVOleDBGridCtrlApt.3"), {12, 46, 776, 462});

    form.Run();
}

}  // namespace
}  // namespace sample

int main() {
    int status = EXIT_SUCCESS;
    OleInitialize(nullptr);
    try {
        sample::ShowSampleForm();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        status = EXIT_FAILURE;
    }
    OleUninitialize();
    return status;
}
