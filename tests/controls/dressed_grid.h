// A grid in which little is as it was made, and its description in words, for the tests of saving and loading.
#pragma once

#include "support/form.h"

namespace lattix::test {

// Three groups shown as C, B, A with three levels, moved and hidden columns, a value list, style sets, fonts and a
// picture, and every plain property changed. The grid is in AddItem mode and has three rows.
HostedControl& AddDressedGrid(Form& form);

// Lines such as "Column 2: Caption=..." for all that both persistence and layout files keep. Groups and columns are
// listed from left to right.
Texts DescribeLayout(const Value& grid);

}  // namespace lattix::test
