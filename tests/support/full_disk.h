// A file that refuses every byte written to it, as a full disk does.
#pragma once

#include <string>

namespace lattix::test {

// The system has one such device for everyone, and a run that holds it open makes the others see it as a file already
// open. So each run has a device of its own where it may make one, and else waits for its turn at the system's device
// for as long as this lives.
class FullDisk {
public:
    // The device is made in the folder, which belongs to one run.
    explicit FullDisk(const std::string& folder);
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    ~FullDisk();

    const std::string& Path() const { return path_; }

private:
    std::string path_;
    int turn_ = -1;  // the descriptor that holds the turn at the system's device
};

}  // namespace lattix::test
