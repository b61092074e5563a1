/*
 * Checks that the snow noise is a square tile of bytes that repeats exactly for one seed, differs
 * for another, joins at its edges and has visible contrast.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "look/SnowNoise.h"

namespace dw {
namespace {

TEST(SnowNoise, TilesWithoutASeamAndFollowsItsSeed) {
    const int size = 64;
    std::vector<uint8_t> noise = SnowNoise::build(size, 7);
    ASSERT_EQ(noise.size(), static_cast<size_t>(size * size));
    EXPECT_EQ(noise, SnowNoise::build(size, 7));
    EXPECT_NE(noise, SnowNoise::build(size, 8));
    // Adding size before the remainder keeps an index of -1 valid: it becomes 63 in a tile of 64.
    auto texel = [&](int column, int row) {
        return static_cast<int>(
            noise[static_cast<size_t>(((row + size) % size) * size + (column + size) % size)]);
    };
    // Across the wrap the steps are no larger than the largest step inside the tile.
    int inside = 0;
    int across = 0;
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column + 1 < size - 1; ++column) {
            inside = std::max(inside, std::abs(texel(column + 1, row) - texel(column, row)));
        }
        across = std::max(across, std::abs(texel(0, row) - texel(size - 1, row)));
        // Here row serves as a column, which works because the tile is square.
        across = std::max(across, std::abs(texel(row, 0) - texel(row, size - 1)));
    }
    EXPECT_LE(across, inside);
    auto [low, high] = std::minmax_element(noise.begin(), noise.end());
    // The bytes widen to int before subtracting, so the difference cannot wrap.
    EXPECT_GT(*high - *low, 60) << "flat noise would show no drifts";
}

}  // namespace
}  // namespace dw
