// The built library as a file, and the system's programs that use it.
#pragma once

#include <string>

namespace lattix::test {

// The path of qvlattix.ocx, which lies beside the test program.
std::string LibraryPath();

// Runs a command line to its end and gives the exit code. A command that cannot be started fails the current test with
// the system's reason, and gives -1. The system finds its own programs in the width of the test program.
int RunProgram(std::string commandLine);

}  // namespace lattix::test
