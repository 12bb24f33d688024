/*
 * Starts OLE for the thread and creates controls through their registered classes, turning failed
 * results into exceptions.
 */
#include "support/win32/ole.h"

#include "framework/library_ids.h"

namespace lattix::test {

void StartOle() {
    thread_local const HRESULT started = OleInitialize(nullptr);
    // The kept result is checked at each call, so a thread where OLE failed to start throws every
    // time.
    Check(started, "OleInitialize");
}

void Check(HRESULT result, const char* what) {
    if (FAILED(result)) throw CallFailed(what, result);
}

ComPtr<IUnknown> CreateRegisteredControl(ControlType type, IUnknown* outer) {
    // Indexed by ControlType, so the order has to match that enumeration.
    static constexpr CLSID kClasses[] = {kClsidGrid, kClsidCombo, kClsidDropDown};
    StartOle();
    ComPtr<IUnknown> control;
    Check(CoCreateInstance(kClasses[static_cast<int>(type)], outer, CLSCTX_INPROC_SERVER, IID_IUnknown,
                           control.PutVoid()),
          "CoCreateInstance");
    return control;
}

}  // namespace lattix::test
