/*
 * Checks a bounded cache with string keys that gives up its least recently used value when full.
 * The fixture's cache holds three ints, and its release callback appends each value given up to
 * `released`, so tests read evictions, replacements and clears from that vector.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/gpu/LruCache.h"

namespace dw {
namespace {

class LruCacheTest : public testing::Test {
protected:
    // Declared before the cache so that it is destroyed after it: a cache releases its remaining
    // values on destruction and needs this vector then.
    std::vector<int> released;
    LruCache<int> cache{3, [this](int& value) { released.push_back(value); }};
};

TEST_F(LruCacheTest, FindsWhatWasInserted) {
    cache.insert("a", 1);
    cache.insert("b", 2);
    ASSERT_NE(cache.find("a"), nullptr);
    EXPECT_EQ(*cache.find("a"), 1);
    EXPECT_EQ(cache.find("missing"), nullptr);
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_TRUE(released.empty());
}

TEST_F(LruCacheTest, EvictsTheLeastRecentlyUsed) {
    cache.insert("a", 1);
    cache.insert("b", 2);
    cache.insert("c", 3);
    cache.find("a");  // now b is the oldest
    cache.insert("d", 4);
    EXPECT_EQ(released, std::vector<int>{2});
    EXPECT_EQ(cache.find("b"), nullptr);
    EXPECT_NE(cache.find("a"), nullptr);
    EXPECT_EQ(cache.size(), 3u);
}

TEST_F(LruCacheTest, ReleasesReplacedClearedAndRemainingValues) {
    cache.insert("a", 1);
    cache.insert("a", 10);
    EXPECT_EQ(released, std::vector<int>{1});
    EXPECT_EQ(*cache.find("a"), 10);
    cache.insert("b", 2);
    cache.clear();
    EXPECT_EQ(cache.size(), 0u);
    // Sorted because the test does not fix the order in which clear() releases 2 and 10.
    std::sort(released.begin(), released.end());
    EXPECT_EQ(released, (std::vector<int>{1, 2, 10}));
    {
        LruCache<int> scoped(2, [this](int& value) { released.push_back(value); });
        scoped.insert("z", 26);
    }
    EXPECT_EQ(released.back(), 26);
}

TEST(LruCache, HoldsAtLeastOneValue) {
    // A capacity of 0 acts as 1: "a" stays until "b" replaces it.
    LruCache<int> cache(0);
    EXPECT_EQ(cache.insert("a", 1), 1);
    EXPECT_EQ(cache.size(), 1u);
    cache.insert("b", 2);
    EXPECT_EQ(cache.find("a"), nullptr);
    EXPECT_EQ(*cache.find("b"), 2);
}

}  // namespace
}  // namespace dw
