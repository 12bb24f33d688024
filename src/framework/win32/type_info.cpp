#include "framework/automation.h"
#include "resources/library_description.h"

namespace lattix {

HRESULT LoadTypeInfo(const GUID& type, LCID locale, ITypeInfo** info) {
    *info = nullptr;
    ComPtr<ITypeLib> library;
    HRESULT result = LoadRegTypeLib(kLibraryId, kLibraryMajorVersion, kLibraryMinorVersion, locale, library.Put());
    // The library exists in one language, which serves the callers of every other.
    if (FAILED(result)) {
        result = LoadRegTypeLib(kLibraryId, kLibraryMajorVersion, kLibraryMinorVersion, kLibraryLocale, library.Put());
    }
    return FAILED(result) ? result : library->GetTypeInfoOfGuid(type, info);
}

}  // namespace lattix
