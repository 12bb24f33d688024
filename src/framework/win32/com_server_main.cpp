// The four exports of an in-process server, built into each DLL and served by its ThisServer.

#include <olectl.h>

#include "framework/automation_error.h"
#include "framework/win32/class_registration.h"
#include "framework/win32/com_server.h"

STDAPI DllGetClassObject(REFCLSID id, REFIID iid, void** factory) {
    return lattix::CatchAsResult(
        [&] { return lattix::GetClassFactory(lattix::ThisServer().classes, id, iid, factory); });
}

STDAPI DllCanUnloadNow() {
    return lattix::CanUnloadServer();
}

STDAPI DllRegisterServer() {
    return lattix::CatchAsResult([] {
        const lattix::ComServer& server = lattix::ThisServer();
        return server.enter ? server.enter() : lattix::RegisterClasses(server.classes);
    });
}

STDAPI DllUnregisterServer() {
    return lattix::CatchAsResult([] {
        const lattix::ComServer& server = lattix::ThisServer();
        return server.remove ? server.remove() : lattix::UnregisterClasses(server.classes);
    });
}
