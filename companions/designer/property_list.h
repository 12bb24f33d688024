// An object's properties as texts, from what the type library says of them.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/variant.h"

namespace lattix::designer {

// Both throw `AutomationError` with the object's own description of what went wrong.
Variant Call(IDispatch* object, const std::string& member, std::initializer_list<Variant> arguments = {});
void Put(IDispatch* object, const std::string& property, const Variant& value);

struct ListedProperty {
    std::string Label() const { return fontPart.empty() ? name : name + "." + fontPart; }
    // Nothing for a property that cannot be read now.
    std::optional<std::string> Read(IDispatch* object) const;
    void Write(IDispatch* object, const std::string& text) const;

    std::string name;
    std::string fontPart{};  // a font is listed as its Name, Size and so on
    std::string help{};
    VARTYPE type = VT_EMPTY;
    std::vector<std::string> choices{};  // those of an enumeration start with their number
};

// The properties that can be written as text and are saved with the form, in alphabetical order.
std::vector<ListedProperty> ListProperties(IDispatch& object);

}  // namespace lattix::designer
