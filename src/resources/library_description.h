// The type library's identity and its enumerations.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace lattix {

inline constexpr char kLibraryName[] = "QVLattix_B_OLEDB";
inline constexpr char kLibraryHelpString[] = "Quorvane DataGrid/Combo/DropDown 3.1 (OLEDB)";
inline constexpr char kLibraryHelpFile[] = "QVLATTX3.HLP";
inline constexpr uint32_t kLibraryLocale = 1033;

struct EnumerationConstant {
    template <class Value>
    EnumerationConstant(const char* constantName, Value constantValue, const char* text, const char* older = nullptr)
        : name(constantName), value(static_cast<int>(constantValue)), displayText(text), oldName(older) {}

    const char* name;
    int value;
    const char* displayText;
    const char* oldName;  // its name in the hidden enumeration, if it has one
};

struct Enumeration {
    enum class Place { BeforeInterfaces, AfterClasses };

    const char* name;
    const char* oldName;  // the hidden enumeration that follows it with the older names, if there is one
    std::vector<EnumerationConstant> constants;
    Place place = Place::BeforeInterfaces;
};

// In the library's order.
std::span<const Enumeration> LibraryEnumerations();

}  // namespace lattix
