// What an in-process server hands to its four exports, which com_server_main.cpp defines once for every DLL.
#pragma once

#include <span>

#include "framework/win32/class_factory.h"

namespace lattix {

struct ComServer {
    std::span<const ComClass> classes;

    // A server that has more to enter in the registry than its classes, or less, gives its own steps. Without them its
    // classes are entered and removed as they stand.
    HRESULT (*enter)() = nullptr;
    HRESULT (*remove)() = nullptr;
};

// Each DLL defines it. It is asked on every call, never while the DLL loads.
const ComServer& ThisServer();

}  // namespace lattix
