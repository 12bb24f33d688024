#include "support/full_disk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace lattix::test {
namespace {

constexpr const char* kSystemDevice = "/dev/full";
constexpr unsigned kMemoryDevices = 1;
constexpr unsigned kFullDevice = 7;
constexpr mode_t kOwnerMayWrite = 0600;

// A node of its own names the same device, and the lock that a write takes on it is the run's own. The node may be
// made and still not open, on a file system that keeps devices out.
bool MakeDevice(const std::string& path) {
    if (mknod(path.c_str(), S_IFCHR | kOwnerMayWrite, makedev(kMemoryDevices, kFullDevice)) != 0) return false;
    if (const int device = open(path.c_str(), O_WRONLY); device >= 0) return close(device) == 0;
    unlink(path.c_str());
    return false;
}

// Runs meet at the system's device through a lock of a kind that the file layer's own locks do not see, and that
// stays while the same process opens and closes the device for its writes.
int WaitForTurn() {
    const int device = open(kSystemDevice, O_WRONLY | O_CLOEXEC);
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    if (device >= 0 && fcntl(device, F_OFD_SETLKW, &whole) != 0) {
        close(device);
        return -1;
    }
    return device;
}

}  // namespace

FullDisk::FullDisk(const std::string& folder) : path_(folder + "/full") {
    if (MakeDevice(path_)) return;
    path_ = kSystemDevice;
    turn_ = WaitForTurn();
}

FullDisk::~FullDisk() {
    if (turn_ >= 0) close(turn_);
}

}  // namespace lattix::test
