#include "support/full_disk.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace lattix::test {
namespace {

constexpr unsigned kMemoryDevices = 1;
constexpr unsigned kFullDevice = 7;
constexpr mode_t kOwnerMayWrite = 0600;

}  // namespace

// A node of its own names the same device, and a lock taken on it is the run's own. Where no node may be made, the
// system's device still shows the failure, only not while another run writes to it.
std::string MakeFullDisk(const std::string& folder) {
    std::string path = folder + "/full";
    if (mknod(path.c_str(), S_IFCHR | kOwnerMayWrite, makedev(kMemoryDevices, kFullDevice)) == 0) return path;
    return "/dev/full";
}

}  // namespace lattix::test
