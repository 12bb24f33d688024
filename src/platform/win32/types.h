#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif

#include <windows.h>

#include <ole2.h>
#include <olectl.h>
#include <servprov.h>

namespace lattix {

template <class Interface>
const IID& SystemIid() {
    return __uuidof(Interface);
}

}  // namespace lattix
