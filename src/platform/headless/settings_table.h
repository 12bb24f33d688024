#pragma once

#include <map>
#include <string>

namespace lattix::headless {

// Stands in for the registry: values by the full path of their key. Empty until a test fills it.
std::map<std::string, std::string>& Settings();

}  // namespace lattix::headless
