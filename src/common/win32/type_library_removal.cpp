/*
 * Takes one version of a type library out of the registry, and its interfaces too when nothing
 * else is found to need them. QVUnregisterTypeLib loads the library while its keys still exist,
 * RemoveVersion deletes what belongs to this platform, and the library's key goes when no version
 * is left. A Removal carries the outcome between the steps. Interface keys go last, and only if
 * the earlier deletions succeeded.
 */
#include "common/win32/type_library_removal.h"

#include <string>

#include "framework/win32/registry.h"
#include "platform/com.h"
#include "platform/text.h"

namespace lattix {
namespace {

constexpr const char* kOwnPlatform = kIs64Bit ? "win64" : "win32";
constexpr const char* kTwinPlatform = kIs64Bit ? "win32" : "win64";

// Once false, succeeded stays false, but a failed deletion does not stop those after it.
struct Removal {
    bool succeeded = true;
    bool keptFor16Bit = false;
    bool keptForTwin = false;

    bool KeptVersion() const { return keptFor16Bit || keptForTwin; }
    void Delete(HKEY parent, const std::string& name) {
        if (!QVRegResultIsOk(QVRegDeleteKeyTree(parent, name))) succeeded = false;
    }
};

Removal RemoveVersion(const RegistryKey& library, const std::string& versionName) {
    Removal removal;
    const RegistryKey version(library.Handle(), versionName);
    for (const std::string& name : version.SubkeyNames()) {
        if (EqualsIgnoringCase(name, "HELPDIR") || EqualsIgnoringCase(name, "FLAGS")) continue;

        const RegistryKey locale(version.Handle(), name);
        const bool has16Bit = locale.HasSubkey("win16");
        const bool hasTwin = locale.HasSubkey(kTwinPlatform);
        removal.keptFor16Bit |= has16Bit;
        removal.keptForTwin |= hasTwin;
        // With win32 and win64 under locale 0, a 64-bit build deletes only 0\win64 and keeps the
        // version; with neither the twin nor win16 there, the whole locale key goes. This covers
        // every locale of the version, not just the one asked for.
        removal.Delete(version.Handle(), has16Bit || hasTwin ? name + "\\" + kOwnPlatform : name);
    }
    // Also takes HELPDIR and FLAGS, which the loop passes over because they are not locales.
    if (!removal.KeptVersion()) removal.Delete(library.Handle(), versionName);
    return removal;
}

ComPtr<ITypeLib> LoadRegistered(const GUID& id, int major, int minor, LCID locale) {
    ComPtr<ITypeLib> library;
    if (major == 0 || FAILED(LoadRegTypeLib(id, major, minor, locale, library.Put()))) return nullptr;
    return library;
}

void QVUnregisterTypeLibInterfaces(ITypeLib& library) {
    for (UINT index = 0; index < library.GetTypeInfoCount(); ++index) {
        ComPtr<ITypeInfo> type;
        TYPEATTR* attributes = nullptr;
        if (FAILED(library.GetTypeInfo(index, type.Put())) || FAILED(type->GetTypeAttr(&attributes))) continue;
        // Only these were registered with the library. The key of a plain interface is somebody else's.
        const bool isInterface = attributes->typekind == TKIND_DISPATCH ||
                                 (attributes->wTypeFlags & (TYPEFLAG_FDUAL | TYPEFLAG_FOLEAUTOMATION));
        // Copied out because the attributes must not be read after ReleaseTypeAttr, which runs
        // before the early continue so that neither path leaks them.
        const GUID id = attributes->guid;
        type->ReleaseTypeAttr(attributes);
        if (!isInterface) continue;

        // The system enters a library's interfaces for programs of both widths.
        for (const REGSAM view : {kOwnView, kOtherWidthView}) {
            // The result is ignored, so a failure here does not change what QVUnregisterTypeLib
            // returns.
            QVRegDeleteKeyTree(HKEY_CLASSES_ROOT, "Interface\\" + GuidText(id), view);
        }
    }
}

}  // namespace

bool QVUnregisterTypeLib(const GUID& id, int major, int minor, LCID locale) {
    // Only the library itself can tell its interfaces, so it is loaded while it can still be found.
    const ComPtr<ITypeLib> loaded = LoadRegistered(id, major, minor, locale);
    const std::string libraryPath = "TYPELIB\\" + GuidText(id);
    const std::string versionName = std::to_string(major) + "." + std::to_string(minor);

    const RegistryKey library(HKEY_CLASSES_ROOT, libraryPath);
    Removal removal;
    bool hasOtherVersion = false;
    for (const std::string& name : library.SubkeyNames()) {
        if (EqualsIgnoringCase(name, versionName)) {
            removal = RemoveVersion(library, name);
        } else {
            hasOtherVersion = true;
        }
    }
    if (!hasOtherVersion && !removal.KeptVersion()) removal.Delete(HKEY_CLASSES_ROOT, libraryPath);

    // Loading again, after the deletions, shows whether the library can still be found. A version
    // kept only for 16-bit programs does not by itself hold the interfaces back.
    const bool interfacesInUse = hasOtherVersion || removal.keptForTwin || LoadRegistered(id, major, minor, locale);
    if (removal.succeeded && loaded && !interfacesInUse) QVUnregisterTypeLibInterfaces(*loaded);
    return removal.succeeded;
}

}  // namespace lattix
