// Translations between a list's values and their display texts that have been looked up before.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lattix {

// Both searches mind case. A host can tell what is cached by the rows that it is asked for.
class ValueCache {
public:
    // A full cache first gives up the oldest entry of each bucket but the last one in use.
    void Store(std::string value, std::string displayText);
    std::optional<std::string> DisplayTextOf(std::string_view value) const;
    std::optional<std::string> ValueOf(std::string_view displayText) const;
    void Clear() { buckets_ = {}; }

private:
    static constexpr size_t kBucketCount = 17;
    static constexpr size_t kCapacity = 150;

    struct Entry {
        std::string value;
        std::string displayText;
    };
    using Bucket = std::vector<Entry>;  // the newest first

    static size_t BucketOf(std::string_view value);
    void ThinWhenFull();

    std::array<Bucket, kBucketCount> buckets_;
};

}  // namespace lattix
