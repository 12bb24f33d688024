// A file that refuses every byte written to it, as a full disk does.
#pragma once

#include <string>

namespace lattix::test {

// Made in the folder, which belongs to one run: the system has one such device for everyone, and a run that holds it
// open would make the others see it as a file already open.
std::string MakeFullDisk(const std::string& folder);

}  // namespace lattix::test
