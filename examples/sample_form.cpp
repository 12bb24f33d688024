/*
 * Shows a form with a customer combo and a grid of orders until the user closes it. OLE is
 * initialized before the first control is created and shut down only after ShowSampleForm has
 * released them all. A standard exception is printed and becomes a failing exit status.
 */
#include <ole2.h>

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "automation.h"
#include "form.h"
#include "orders.h"

namespace sample {
namespace {

void ShowSampleForm() {
    Form form("Lattix sample", 800, 520);

    form.AddLabel("Customer", {12, 12, 64, 22});
    const Value combo = Value::Create("QVLattix.QVOleDBComboCtrlApt.3");
    form.AddControl(combo, {80, 12, 240, 22});
    ListCustomers(combo);

    // A drop-down takes no room on the form.
    const Value customers = Value::Create("QVLattix.QVOleDBDropDownCtrlApt.3");
    // Attached despite its empty size, because ShowOrders reads its window handle.
    form.AddControl(customers, {0, 0, 0, 0});
    ListCustomers(customers);

    const Value grid = Value::Create("QVLattix.QVOleDBGridCtrlApt.3");
    form.AddControl(grid, {12, 46, 776, 462});
    ShowOrders(grid, customers);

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
