// Our own module, and libraries of translated texts.
#pragma once

#include <string>
#include <utility>

#include "platform/types.h"

namespace lattix {

// The library or program that this code is linked into.
HINSTANCE ModuleInstance();
std::string ModulePath();

// Only its resources are loaded: none of its code runs. One that is default-made or cannot be loaded has no texts.
class ResourceLibrary {
public:
    ResourceLibrary() = default;
    explicit ResourceLibrary(const std::string& path);
    ResourceLibrary(ResourceLibrary&& other) noexcept : module_(std::exchange(other.module_, nullptr)) {}
    ResourceLibrary& operator=(ResourceLibrary&& other) noexcept {
        std::swap(module_, other.module_);
        return *this;
    }
    ~ResourceLibrary();

    // At most 254 characters; empty when the library has no such text.
    std::string Text(int id) const;

private:
    HMODULE module_ = nullptr;
};

}  // namespace lattix
