#pragma once

#include "automation.h"

namespace sample {

// Fills a combo or a drop-down with made-up customers. It shows their names and hands back their keys.
void ListCustomers(const Value& list);

// Gives a grid its layout and look, and fills it with made-up orders. An order stores its customer's key, and shows the
// name through the drop-down `customers`.
void ShowOrders(const Value& grid, const Value& customers);

}  // namespace sample
