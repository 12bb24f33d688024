// Files that tests read, kept in fixtures/ folders beside them. The build compiles them into the test program, so
// that each build finds them wherever it runs, under Wine as well as without Windows.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace lattix::test {

// By the file's path from the tests' folder, such as "controls/fixtures/name.bin". Throws for a file that is not kept.
std::vector<uint8_t> FixtureFile(std::string_view path);

}  // namespace lattix::test
