#include "framework/automation.h"
#include "resources/library_description.h"
#include "resources/product.h"

namespace lattix {

HRESULT LoadTypeInfo(const GUID& type, LCID locale, ITypeInfo** info) {
    *info = nullptr;
    ComPtr<ITypeLib> library;
    HRESULT result = LoadRegTypeLib(kLibraryId, kMajorVersion, kMinorVersion, locale, library.Put());
    // The library exists in one language, which serves the callers of every other.
    if (FAILED(result)) {
        result = LoadRegTypeLib(kLibraryId, kMajorVersion, kMinorVersion, kLibraryLocale, library.Put());
    }
    return FAILED(result) ? result : library->GetTypeInfoOfGuid(type, info);
}

}  // namespace lattix
