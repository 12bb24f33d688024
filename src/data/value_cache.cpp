/*
 * Pairs of value and display text lie in buckets chosen by a hash of the value, so a lookup by
 * value reads one bucket and a lookup by display text walks them in turn.
 */
#include "data/value_cache.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace lattix {

size_t ValueCache::BucketOf(std::string_view value) {
    constexpr uint32_t kMultiplier = 33;
    uint32_t hash = 0;
    // The cast fixes the sign of bytes above 127, whatever plain char is on the platform. "a" is
    // 97, and 97 % 17 puts it in bucket 12.
    for (const char byte : value) hash = hash * kMultiplier + static_cast<uint32_t>(static_cast<signed char>(byte));
    return hash % kBucketCount;
}

void ValueCache::ThinWhenFull() {
    size_t count = 0;
    for (const Bucket& bucket : buckets_) count += bucket.size();
    if (count != kCapacity) return;

    Bucket* previous = nullptr;
    for (Bucket& bucket : buckets_) {
        if (bucket.empty()) continue;
        if (previous) previous->pop_back();
        previous = &bucket;
    }
}

void ValueCache::Store(std::string value, std::string displayText) {
    ThinWhenFull();
    Bucket& bucket = buckets_[BucketOf(value)];
    if (const auto known = std::ranges::find(bucket, value, &Entry::value); known != bucket.end()) {
        // A known value keeps its place, so its age still counts from its first insertion.
        known->displayText = std::move(displayText);
    } else {
        bucket.insert(bucket.begin(), {std::move(value), std::move(displayText)});
    }
}

std::optional<std::string> ValueCache::DisplayTextOf(std::string_view value) const {
    for (const Entry& entry : buckets_[BucketOf(value)]) {
        if (entry.value == value) return entry.displayText;
    }
    return std::nullopt;
}

std::optional<std::string> ValueCache::ValueOf(std::string_view displayText) const {
    for (const Bucket& bucket : buckets_) {
        for (const Entry& entry : bucket) {
            // Several values may share a display text; the first one met in bucket order answers.
            if (entry.displayText == displayText) return entry.value;
        }
    }
    return std::nullopt;
}

}  // namespace lattix
