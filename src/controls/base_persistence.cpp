// Loading and saving the properties that the three controls share.
#include "controls/base.h"

#include "framework/property_exchange.h"

namespace lattix {

void CQVDBBase::DoPropExchange(PropertyExchange& exchange) {
    ExchangeVersion(exchange, kPersistedVersion);
    Control::DoPropExchange(exchange);
    // A control that its container never shows still needs a window to work with.
    if (exchange.IsLoading() && AmbientUserMode() && !Exists()) RecreateControlWindow();
}

}  // namespace lattix
