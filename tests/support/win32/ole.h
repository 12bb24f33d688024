// OLE for the tests that talk to the registered library.
#pragma once

#include "support/site.h"

namespace lattix::test {

// Once for the thread; later calls do nothing.
void StartOle();

// Throws `CallFailed` for a failure.
void Check(HRESULT result, const char* what);

// A control without a site. Answers its own IUnknown.
ComPtr<IUnknown> CreateRegisteredControl(ControlType type, IUnknown* outer = nullptr);

}  // namespace lattix::test
