/*
 * Checks that the cache translates in both directions with exact case, that a second store for a
 * value replaces its text in both directions, and that a full cache drops old entries.
 */
#include "data/value_cache.h"

#include <gtest/gtest.h>

namespace lattix::test {
namespace {

TEST(ValueCache, TranslatesBothWaysWithRegardToCase) {
    ValueCache cache;
    cache.Store("de", "German");
    cache.Store("de", "Germany");
    EXPECT_EQ(cache.DisplayTextOf("de"), "Germany");
    EXPECT_EQ(cache.ValueOf("Germany"), "de");
    EXPECT_FALSE(cache.DisplayTextOf("DE"));
    EXPECT_FALSE(cache.ValueOf("German"));
}

TEST(ValueCache, GivesUpOldEntriesWhenFull) {
    ValueCache cache;
    for (int number = 0; number <= 150; ++number) cache.Store(std::to_string(number), "text");
    int kept = 0;
    for (int number = 0; number <= 150; ++number) kept += cache.DisplayTextOf(std::to_string(number)) ? 1 : 0;
    // All 151 keys differ, so 16 missing ones mean that the cache gave them up itself.
    EXPECT_EQ(kept, 151 - 16);
    EXPECT_FALSE(cache.DisplayTextOf("0"));
    EXPECT_TRUE(cache.DisplayTextOf("149"));
}

}  // namespace
}  // namespace lattix::test
