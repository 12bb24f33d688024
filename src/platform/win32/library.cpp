#include "platform/library.h"

// The linker's name for the start of the module.
extern "C" IMAGE_DOS_HEADER __ImageBase;  // NOLINT(bugprone-reserved-identifier)

namespace lattix {

HINSTANCE ModuleInstance() {
    return reinterpret_cast<HINSTANCE>(&__ImageBase);
}

std::string ModulePath() {
    char path[MAX_PATH];
    return {path, GetModuleFileNameA(ModuleInstance(), path, MAX_PATH)};
}

ResourceLibrary::ResourceLibrary(const std::string& path)
    : module_(LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE)) {}

ResourceLibrary::~ResourceLibrary() {
    if (module_) FreeLibrary(module_);
}

std::string ResourceLibrary::Text(int id) const {
    constexpr int kBufferSize = 255;
    char text[kBufferSize];
    return module_ && LoadStringA(module_, id, text, kBufferSize) > 0 ? text : "";
}

}  // namespace lattix
