#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/gpu/FootprintShape.h"
#include "platform/gpu/SnowNoise.h"

namespace dw {
namespace {

int at(const std::vector<uint8_t>& texels, int size, float u, float v) {
    int column = std::min(size - 1, static_cast<int>(u * static_cast<float>(size)));
    int row = std::min(size - 1, static_cast<int>(v * static_cast<float>(size)));
    return texels[static_cast<size_t>(row * size + column)];
}

TEST(FootprintShape, IsASoleAndAHeelWithNothingAtTheBorder) {
    const int size = 64;
    std::vector<uint8_t> shape = FootprintShape::build(size);
    ASSERT_EQ(shape.size(), static_cast<size_t>(size * size));
    EXPECT_EQ(at(shape, size, 0.5f, 0.66f), 255) << "sole";
    EXPECT_EQ(at(shape, size, 0.5f, 0.2f), 255) << "heel";
    EXPECT_LT(at(shape, size, 0.5f, 0.38f), 40) << "arch between them";
    for (int index = 0; index < size; ++index) {
        EXPECT_EQ(shape[static_cast<size_t>(index)], 0);
        EXPECT_EQ(shape[static_cast<size_t>((size - 1) * size + index)], 0);
        EXPECT_EQ(shape[static_cast<size_t>(index * size)], 0);
        EXPECT_EQ(shape[static_cast<size_t>(index * size + size - 1)], 0);
    }
}

TEST(SnowNoise, TilesWithoutASeamAndFollowsItsSeed) {
    const int size = 64;
    std::vector<uint8_t> noise = SnowNoise::build(size, 7);
    ASSERT_EQ(noise.size(), static_cast<size_t>(size * size));
    EXPECT_EQ(noise, SnowNoise::build(size, 7));
    EXPECT_NE(noise, SnowNoise::build(size, 8));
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
        across = std::max(across, std::abs(texel(row, 0) - texel(row, size - 1)));
    }
    EXPECT_LE(across, inside);
    auto [low, high] = std::minmax_element(noise.begin(), noise.end());
    EXPECT_GT(*high - *low, 60) << "flat noise would show no drifts";
}

}  // namespace
}  // namespace dw
