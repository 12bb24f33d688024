// The access keys that the "&" marks of a caption give a control.
#pragma once

#include <string>
#include <string_view>

#include "platform/accelerator_table.h"

namespace lattix {

// The marked characters, in upper case. "&&" marks nothing.
std::string QVCollectMnemonics(std::string_view caption);

// Alt with the key of each marked character; a letter works with and without Shift. Empty when nothing is marked.
AcceleratorTable QVBuildMnemonicAccelerators(std::string_view caption);

}  // namespace lattix
