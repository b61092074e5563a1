/*
 * Draws from two generators with one seed and checks that they agree, stay in range and come close
 * to both ends.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/math/Random.h"

namespace dw {
namespace {

TEST(Random, StaysWithinBothBoundsAndRepeatsForASeed) {
    Random first(7);
    Random second(7);
    // Both start beyond the opposite end of the range, so the first draw replaces them.
    float lowest = 10.0f;
    float highest = 0.0f;
    for (int i = 0; i < 10000; ++i) {
        const float value = first.range(0.4f, 2.0f);
        EXPECT_EQ(value, second.range(0.4f, 2.0f));
        EXPECT_GE(value, 0.4f);
        EXPECT_LE(value, 2.0f);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_LT(lowest, 0.45f);
    EXPECT_GT(highest, 1.95f);
    // An empty range must give its only value.
    EXPECT_EQ(first.range(3.0f, 3.0f), 3.0f);
    Random other(8);
    EXPECT_NE(Random(7).range(0, 1), other.range(0, 1));
}

}  // namespace
}  // namespace dw
