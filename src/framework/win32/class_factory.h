// The classes that a DLL serves, and their factories.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "platform/com.h"

namespace lattix {

enum class ThreadingModel { None, Apartment };

// What a container looks up about a control before it creates one.
struct ControlRegistration {
    int toolboxBitmap;
    uint32_t miscStatus;
    GUID typeLibrary;
    std::string typeLibraryVersion;
    GUID category;
};

struct ComClass {
    CLSID id;
    std::string name;
    std::string progId;  // Empty when the class has none.
    ThreadingModel threading = ThreadingModel::Apartment;
    std::optional<ControlRegistration> control;

    // Makes an object and gives its own IUnknown. `outer` is null unless the class is aggregatable.
    std::function<ComPtr<IUnknown>(IUnknown* outer)> create;
    bool aggregatable = false;
};

// The body of DllGetClassObject. The classes must outlive their factories.
HRESULT GetClassFactory(std::span<const ComClass> classes, const CLSID& id, const IID& iid, void** factory);

// The body of DllCanUnloadNow: S_OK when no object, factory or server lock is left.
HRESULT CanUnloadServer();

}  // namespace lattix
