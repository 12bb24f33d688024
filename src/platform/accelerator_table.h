#pragma once

#include <utility>
#include <vector>

#include "platform/types.h"

namespace lattix {

// An owned table of keyboard accelerators. A default-made one, and one of no entries, is empty.
class AcceleratorTable {
public:
    AcceleratorTable() = default;
    explicit AcceleratorTable(std::vector<ACCEL> entries);
    AcceleratorTable(AcceleratorTable&& other) noexcept { *this = std::move(other); }
    AcceleratorTable& operator=(AcceleratorTable&& other) noexcept {
        std::swap(handle_, other.handle_);
        std::swap(entries_, other.entries_);
        return *this;
    }
    ~AcceleratorTable();

    explicit operator bool() const { return handle_ != nullptr; }
    HACCEL Handle() const { return handle_; }
    const std::vector<ACCEL>& Entries() const { return entries_; }

private:
    HACCEL handle_ = nullptr;
    std::vector<ACCEL> entries_;
};

}  // namespace lattix
