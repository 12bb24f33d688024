// Fonts and bitmaps are known by small numbers, as on Windows: they fit in 32 bits, and a stale one is harmless.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>

#include "platform/font.h"

namespace lattix::headless {

// No two objects share a number, whatever their kinds.
inline uintptr_t NextHandleNumber() {
    static std::atomic<uintptr_t> last = 0x1000;
    return ++last;
}

template <class Handle, class Record>
class HandleTable {
public:
    // Never destroyed, since static objects may free their handles late.
    static HandleTable& Instance() {
        static auto* table = new HandleTable;
        return *table;
    }

    Handle Add(Record record) {
        const std::lock_guard lock(mutex_);
        return records_.emplace(reinterpret_cast<Handle>(NextHandleNumber()), std::move(record)).first->first;
    }
    void Remove(Handle handle) {
        const std::lock_guard lock(mutex_);
        records_.erase(handle);
    }
    std::optional<Record> Find(Handle handle) {
        const std::lock_guard lock(mutex_);
        const auto found = records_.find(handle);
        if (found == records_.end()) return std::nullopt;
        return found->second;
    }

private:
    std::mutex mutex_;
    std::map<Handle, Record> records_;
};

// Every character is as wide as the others. The defaults are those of the system font.
struct FontRecord {
    FontDescription description{.name = "System"};
    int lineHeight = 16;
    int characterWidth = 7;
};

using FontTable = HandleTable<HFONT, FontRecord>;
// A bitmap has a size but no pixels.
using BitmapTable = HandleTable<HBITMAP, SIZE>;

}  // namespace lattix::headless
