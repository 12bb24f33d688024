#pragma once

#include <functional>
#include <map>
#include <string>

namespace lattix::headless {

// The programs that can be started, by their path in quotes. Each gets the rest of its command line, and runs at once
// on the thread that starts it. Empty until a test fills it.
std::map<std::string, std::function<void(const std::string& arguments)>>& Programs();

}  // namespace lattix::headless
