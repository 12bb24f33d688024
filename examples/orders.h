#pragma once

#include "automation.h"

namespace sample {

// Gives a grid its layout and look, and fills it with made-up orders.
void ShowOrders(const Value& grid);

}  // namespace sample
