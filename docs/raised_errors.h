// The errors that members raise, found by calling each through Invoke as a host does.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

#include "framework/library_type.h"

namespace lattix {

// For each member id, the numbers of the automation errors that its calls raised.
using RaisedErrors = std::map<DISPID, std::set<int>>;
// For each error number, the descriptions that came with it.
using ErrorTexts = std::map<int, std::set<std::string>>;

// Calls every member of the class's default interface, get and put, with each argument in turn taking each value of
// a fixed set for its type, each call on an object made anew in each of a fixed set of states. Nothing for a class
// that a host only meets in an event's arguments. The same each run. Adds the errors' descriptions to `texts`.
std::optional<RaisedErrors> RaisedErrorsOf(const LibraryType& type, const DispatchTable& table, ErrorTexts& texts);

}  // namespace lattix
