// The services that only some containers have.
#pragma once

#include "support/site.h"

namespace lattix::test {

// Gives the site the formatting service and the marks of a browser, as the options ask.
//
// The service knows "Currency", "Fixed", "Standard" and "Percent"; patterns such as "$#,##0.00" or "0.0%"; patterns of
// yyyy, yy, mm, m, dd, d, hh, nn and ss; and ">" and "<" for texts. It fails on anything else.
void OfferHostServices(PropertyTable& site, const FormOptions& options);

}  // namespace lattix::test
