#pragma once

#include <mutex>

namespace lattix {

// The objects that the system's callbacks must find again, newest first, chained through their own member `next`. It
// owns no memory, so it still works while the library's other statics are being destroyed.
template <class T, T* T::*next>
class Roster {
public:
    void Add(T& entry) {
        const std::lock_guard lock(mutex_);
        entry.*next = first_;
        first_ = &entry;
    }

    void Remove(T& entry) {
        const std::lock_guard lock(mutex_);
        T** link = &first_;
        while (*link && *link != &entry) link = &((*link)->*next);
        if (*link) *link = entry.*next;
    }

    // The predicate runs under the lock.
    template <class Predicate>
    T* Find(Predicate matches) {
        const std::lock_guard lock(mutex_);
        T* entry = first_;
        while (entry && !matches(*entry)) entry = entry->*next;
        return entry;
    }

private:
    std::mutex mutex_;
    T* first_ = nullptr;
};

}  // namespace lattix
