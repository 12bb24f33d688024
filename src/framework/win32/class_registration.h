// Enters a DLL's classes and type library in the registry.
#pragma once

#include <span>
#include <string>

#include "framework/win32/class_factory.h"

namespace lattix {

// Both go through all the classes even when one fails, and give S_OK or SELFREG_E_CLASS.
HRESULT RegisterClasses(std::span<const ComClass> classes);
HRESULT UnregisterClasses(std::span<const ComClass> classes);

// Registers the type library among the module's resources.
bool RegisterEmbeddedTypeLibrary(const std::string& helpFolder);

}  // namespace lattix
