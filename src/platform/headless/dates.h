// Automation dates as US English text.
#pragma once

#include <optional>
#include <string>

#include "platform/types.h"

namespace lattix::headless {

// From the year 100 to the year 9999.
bool IsValidDate(long double date);
// Leaves out the day when it is day zero, and otherwise the time when it is midnight.
std::optional<std::string> FormatDate(DATE date);
std::optional<DATE> ParseDate(const std::string& text);

}  // namespace lattix::headless
