// An interface or a class in the catalogue of a type library.
#pragma once

#include <vector>

#include "framework/dispatch_table.h"

namespace lattix {

struct LibraryType {
    enum class Kind {
        DispatchInterface,
        EventInterface,
        // Its methods are the gets and puts of the table's properties, in the table's order, and each property is
        // numbered by the slot of its get.
        DualInterface,
        // Another library's, named so that members can have its type. It has no methods here, and comes last.
        ForeignInterface,
        Class,
        ControlClass,
    };
    static constexpr DISPID kFirstDualId = 0x60020000;

    Kind kind;
    const char* name;
    GUID id;
    const DispatchTable& (*members)() = nullptr;
    const char* help = nullptr;
    int helpContext = 0;
    bool hidden = false;
    bool extensible = true;
    // Of a class. The first is its default; a control's second is the default source of events.
    std::vector<const char*> interfaces;

    bool IsClass() const { return kind == Kind::Class || kind == Kind::ControlClass; }
};

}  // namespace lattix
