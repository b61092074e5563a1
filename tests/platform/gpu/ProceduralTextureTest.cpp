/*
 * Checks the generated footprint mask, a square of one-byte texels stored row by row, at a few
 * points and along its border.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/gpu/FootprintShape.h"

namespace dw {
namespace {

// Reads the texel under (u, v), each from 0 to 1; the min keeps 1.0 on the last texel. At size 64,
// (0.5, 0.66) is column 32, row 42, index 2720.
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
    // Covers the first and last row and the first and last column in one pass.
    for (int index = 0; index < size; ++index) {
        EXPECT_EQ(shape[static_cast<size_t>(index)], 0);
        EXPECT_EQ(shape[static_cast<size_t>((size - 1) * size + index)], 0);
        EXPECT_EQ(shape[static_cast<size_t>(index * size)], 0);
        EXPECT_EQ(shape[static_cast<size_t>(index * size + size - 1)], 0);
    }
}

}  // namespace
}  // namespace dw
