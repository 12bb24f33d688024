// The four exports of the print library.

#include <olectl.h>

#include "framework/automation_error.h"
#include "framework/win32/class_registration.h"
#include "print/print_job.h"

namespace lattix {
namespace {

std::span<const ComClass> ServedClasses() {
    static const ComClass served{
        .id = kClsidPrintJob,
        .name = "Lattix Print Job",
        .progId = {},
        .control = {},
        .create = [](IUnknown*) { return MakeCom<CQVPrintJob>(); },
    };
    return {&served, 1};
}

}  // namespace
}  // namespace lattix

STDAPI DllGetClassObject(REFCLSID id, REFIID iid, void** factory) {
    return lattix::CatchAsResult([&] { return lattix::GetClassFactory(lattix::ServedClasses(), id, iid, factory); });
}

STDAPI DllCanUnloadNow() {
    return lattix::CanUnloadServer();
}

STDAPI DllRegisterServer() {
    return lattix::CatchAsResult([] { return lattix::RegisterClasses(lattix::ServedClasses()); });
}

STDAPI DllUnregisterServer() {
    return lattix::CatchAsResult([] { return lattix::UnregisterClasses(lattix::ServedClasses()); });
}
