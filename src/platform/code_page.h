// The system's code page, for the texts that are not plain ASCII. Callers use variant.h and text.h.
#pragma once

#include <string>
#include <string_view>

#include "platform/variant.h"

namespace lattix::code_page {

WideString Widen(std::string_view text);
std::string Narrow(WideView text);
void MakeUpper(std::string& text);
void MakeLower(std::string& text);

}  // namespace lattix::code_page
