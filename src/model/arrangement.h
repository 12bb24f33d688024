// Objects in two orders: the groups of a layout, or the columns of a group.
#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/com.h"

namespace lattix {

// An index counts in storage order, which is how a host numbers the objects; a position counts from the left on
// screen. Look-ups out of range answer null or -1; changes need valid arguments.
template <class T>
class Arrangement {
public:
    using Items = std::vector<ComPtr<T>>;

    int Count() const { return static_cast<int>(stored_.size()); }
    bool Has(int indexOrPosition) const { return indexOrPosition >= 0 && indexOrPosition < Count(); }
    const Items& Stored() const { return stored_; }
    const Items& Shown() const { return shown_; }

    T* AtIndex(int index) const { return Has(index) ? stored_[index].Get() : nullptr; }
    T* At(int position) const { return Has(position) ? shown_[position].Get() : nullptr; }
    int PositionOf(const T* item) const { return Find(shown_, item); }
    int PositionToIndex(int position) const { return Find(stored_, At(position)); }
    int IndexToPosition(int index) const { return PositionOf(AtIndex(index)); }

    // The position of the last one on screen that passes the test.
    template <class Test>
    std::optional<int> FindLast(Test test) const {
        for (int position = Count() - 1; position >= 0; --position) {
            if (test(*shown_[position])) return position;
        }
        return std::nullopt;
    }

    template <class Test>
    int CountIf(Test test) const {
        return static_cast<int>(std::ranges::count_if(shown_, [&](const ComPtr<T>& item) { return test(*item); }));
    }

    // It is shown last.
    void Insert(int index, const ComPtr<T>& item) {
        stored_.insert(stored_.begin() + index, item);
        shown_.push_back(item);
    }

    void Remove(const T* item) {
        std::erase(shown_, item);
        std::erase(stored_, item);
    }

    Items TakeAll() {
        shown_.clear();
        return std::exchange(stored_, {});
    }

    // Those in between close up.
    void Move(int from, int to) {
        const auto first = shown_.begin();
        if (from < to) std::rotate(first + from, first + from + 1, first + to + 1);
        if (from > to) std::rotate(first + to, first + from, first + from + 1);
    }

    void Swap(int a, int b) { std::swap(shown_[a], shown_[b]); }

    // The newcomer takes both the position and the index.
    void Replace(int position, const ComPtr<T>& item) {
        stored_[PositionToIndex(position)] = item;
        shown_[position] = item;
    }

private:
    static int Find(const Items& items, const T* item) {
        const auto found = std::find(items.begin(), items.end(), item);
        return found == items.end() ? -1 : static_cast<int>(found - items.begin());
    }

    Items stored_;
    Items shown_;
};

}  // namespace lattix
