// What the user's regional settings decide.
#pragma once

#include <string>

#include "platform/types.h"

namespace lattix {

SYSTEMTIME LocalTime();
std::string ShortDateText(const SYSTEMTIME& time);
// Without seconds.
std::string ShortTimeText(const SYSTEMTIME& time);

// False for inches, and when the system does not say.
bool UsesMetricMeasures();

}  // namespace lattix
