// The part of the system's vocabulary that the library uses, under the system's names and with its numbers.
#pragma once

#include "platform/headless/automation_types.h"
#include "platform/headless/basic_types.h"
#include "platform/headless/interfaces.h"
#include "platform/headless/results.h"
#include "platform/headless/window_constants.h"
