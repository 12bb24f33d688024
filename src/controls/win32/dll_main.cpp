// The entry point of the library, and how it is registered.

#include <olectl.h>

#include "common/errors.h"
#include "common/product_settings.h"
#include "common/thread_state.h"
#include "common/win32/type_library_removal.h"
#include "controls/win32/served_classes.h"
#include "framework/automation_error.h"
#include "framework/library_ids.h"
#include "framework/win32/class_registration.h"
#include "framework/win32/com_server.h"
#include "platform/window.h"
#include "resources/library_description.h"
#include "resources/product.h"

namespace lattix {
namespace {

// Locks, thread records and window classes are all made on first use, so loading has nothing to do.
class CQVControlModule {
public:
    static void ExitInstance() {
        QVResetResourceLibrary();
        QVFreeThreadStates();
        Window::UnregisterWindowClasses();
    }

    static HRESULT Register() {
        RemoveTypeLibrary();
        const std::string helpFolder = QVReadProductRegValue(kHelpFileDirSetting).value_or("");
        if (!RegisterEmbeddedTypeLibrary(helpFolder)) return SELFREG_E_TYPELIB;
        return RegisterClasses(ServedClasses());
    }

    static HRESULT Unregister() { return RemoveTypeLibrary() ? UnregisterClasses(ServedClasses()) : SELFREG_E_TYPELIB; }

private:
    // The library is registered under its own locale; asked for the neutral one, the system would not find it.
    static bool RemoveTypeLibrary() {
        return QVUnregisterTypeLib(kLibraryId, kMajorVersion, kMinorVersion, kLibraryLocale);
    }
};

}  // namespace

const ComServer& ThisServer() {
    static const ComServer server{
        .classes = ServedClasses(),
        .enter = CQVControlModule::Register,
        .remove = CQVControlModule::Unregister,
    };
    return server;
}

}  // namespace lattix

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void* processIsEnding) {
    // When the process ends, its other threads have been stopped wherever they were, perhaps holding one of our locks.
    if (reason == DLL_PROCESS_DETACH && !processIsEnding) lattix::CQVControlModule::ExitInstance();
    return TRUE;
}
