#include "support/full_disk.h"

namespace lattix::test {

// The system's device, through the drive that Wine gives to the root. Sharing is checked by the Wine server, which
// only the runs of one build use, and those take turns.
FullDisk::FullDisk(const std::string&) : path_("/dev/full") {}

FullDisk::~FullDisk() = default;

}  // namespace lattix::test
