#include "framework/win32/class_registration.h"

#include <olectl.h>

#include <vector>

#include "framework/win32/registry.h"
#include "platform/library.h"
#include "platform/variant.h"

namespace lattix {
namespace {

struct RegistryEntry {
    std::string path;
    std::string text;
    const char* valueName = nullptr;
};

std::string ClassKey(const ComClass& served) {
    return "CLSID\\" + GuidText(served.id);
}

std::vector<RegistryEntry> EntriesOf(const ComClass& served, const std::string& modulePath) {
    const std::string key = ClassKey(served);
    std::vector<RegistryEntry> entries = {{key, served.name}, {key + "\\InprocServer32", modulePath}};
    if (served.threading == ThreadingModel::Apartment) {
        entries.push_back({key + "\\InprocServer32", "Apartment", "ThreadingModel"});
    }
    if (!served.progId.empty()) {
        entries.push_back({key + "\\ProgID", served.progId});
        entries.push_back({served.progId, served.name});
        entries.push_back({served.progId + "\\CLSID", GuidText(served.id)});
    }
    if (const auto& control = served.control) {
        entries.push_back({key + "\\Control", ""});
        entries.push_back({key + "\\ToolboxBitmap32", modulePath + ", " + std::to_string(control->toolboxBitmap)});
        entries.push_back({key + "\\MiscStatus", "0"});
        entries.push_back({key + "\\MiscStatus\\1", std::to_string(control->miscStatus)});
        entries.push_back({key + "\\TypeLib", GuidText(control->typeLibrary)});
        entries.push_back({key + "\\Version", control->typeLibraryVersion});
        entries.push_back({key + "\\Verb\\0", "&Properties...,0,2"});  // number 0, on the container's menu
    }
    return entries;
}

bool RegisterOne(const ComClass& served, const std::string& modulePath) {
    for (const RegistryEntry& entry : EntriesOf(served, modulePath)) {
        if (!WriteRegistryText(HKEY_CLASSES_ROOT, entry.path, entry.text, entry.valueName)) return false;
    }
    // A control works without its category, so a failure here does not count.
    if (served.control) {
        const std::string path = ClassKey(served) + "\\Implemented Categories\\" + GuidText(served.control->category);
        WriteRegistryText(HKEY_CLASSES_ROOT, path, "");
    }
    return true;
}

bool UnregisterOne(const ComClass& served) {
    if (!QVRegResultIsOk(QVRegDeleteKeyTree(HKEY_CLASSES_ROOT, ClassKey(served)))) return false;

    // The 32-bit and the 64-bit build have a class key each, but share the programmatic id.
    const bool twinRemains = static_cast<bool>(RegistryKey(HKEY_CLASSES_ROOT, ClassKey(served), kOtherWidthView));
    if (served.progId.empty() || twinRemains) return true;
    return QVRegResultIsOk(QVRegDeleteKeyTree(HKEY_CLASSES_ROOT, served.progId));
}

}  // namespace

HRESULT RegisterClasses(std::span<const ComClass> classes) {
    const std::string modulePath = ModulePath();
    if (modulePath.empty()) return SELFREG_E_CLASS;

    HRESULT result = S_OK;
    for (const ComClass& served : classes) {
        if (!RegisterOne(served, modulePath)) result = SELFREG_E_CLASS;
    }
    return result;
}

HRESULT UnregisterClasses(std::span<const ComClass> classes) {
    HRESULT result = S_OK;
    for (const ComClass& served : classes) {
        if (!UnregisterOne(served)) result = SELFREG_E_CLASS;
    }
    return result;
}

bool RegisterEmbeddedTypeLibrary(const std::string& helpFolder) {
    const Bstr path(ModulePath());
    ComPtr<ITypeLib> library;
    return SUCCEEDED(LoadTypeLibEx(path.Get(), REGKIND_NONE, library.Put())) &&
           SUCCEEDED(RegisterTypeLib(library.Get(), path.Get(), Bstr(helpFolder).Get()));
}

}  // namespace lattix
