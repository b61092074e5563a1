/*
 * Samples single texels of the generated boot print at image coordinates, then checks that the GPU
 * texture kept for it carries the same bytes. The second test rebuilds the image at the texture's
 * own size and compares it with the pixels read back, so it holds whatever outline the print has.
 * A name without an image must give an invalid id.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/canvas/HeadlessGpu.h"
#include "snow/FootprintShape.h"
#include "snow/FootprintShapes.h"

namespace dw {
namespace {

// Truncation picks the texel that contains the point: at size 64, v = 0.62 gives 39.68 and so row
// 39. The clamp keeps a coordinate of 1.0 in the last row or column; coordinates must not be
// negative.
int at(const std::vector<uint8_t>& texels, int size, float u, float v) {
    int column = std::min(size - 1, static_cast<int>(u * static_cast<float>(size)));
    int row = std::min(size - 1, static_cast<int>(v * static_cast<float>(size)));
    return texels[static_cast<size_t>(row * size + column)];
}

TEST(FootprintShape, IsASoleAndAHeelWithNothingAtTheBorder) {
    const int size = 64;
    std::vector<uint8_t> shape = FootprintShape::build(size);
    ASSERT_EQ(shape.size(), static_cast<size_t>(size * size));
    EXPECT_EQ(at(shape, size, 0.5f, 0.62f), 255) << "sole";
    EXPECT_EQ(at(shape, size, 0.5f, 0.3f), 255) << "heel";
    EXPECT_LT(at(shape, size, 0.5f, 0.41f), 40) << "arch between them";
    // Prints laid a frame apart by a foot that is down stay apart rather than running into
    // a groove: the print keeps to the middle of its image.
    for (float edge : {0.15f, 0.85f}) {
        EXPECT_EQ(at(shape, size, 0.5f, edge), 0) << "before the heel, past the toe: " << edge;
        // The right-hand sample moves out by a further 0.1, so the columns tested are at u = 0.15
        // and u = 0.95.
        EXPECT_EQ(at(shape, size, edge + (edge < 0.5f ? 0.0f : 0.1f), 0.62f), 0)
            << "beside the sole: " << edge;
    }
    for (int index = 0; index < size; ++index) {
        EXPECT_EQ(shape[static_cast<size_t>(index)], 0);
        EXPECT_EQ(shape[static_cast<size_t>((size - 1) * size + index)], 0);
        EXPECT_EQ(shape[static_cast<size_t>(index * size)], 0);
        EXPECT_EQ(shape[static_cast<size_t>(index * size + size - 1)], 0);
    }
}

TEST(FootprintShapes, HandEachImageToAGpuOnceAndKnowNoOthers) {
    HeadlessGpu gpu;
    const TextureId boot = FootprintShapes::texture(gpu, "Boot");
    ASSERT_TRUE(boot.valid());
    EXPECT_EQ(FootprintShapes::texture(gpu, "Boot"), boot);
    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(gpu.readPixels(boot, rgba));
    const std::vector<std::uint8_t> shape = FootprintShape::build(FootprintShapes::kSize);
    ASSERT_EQ(rgba.size(), shape.size() * 4);
    for (std::size_t i = 0; i < shape.size(); ++i) {
        // The image has one byte per texel and the texture four, so texel i is compared with the
        // byte at i * 4.
        ASSERT_EQ(rgba[i * 4], shape[i]) << "texel " << i;
    }
    EXPECT_FALSE(FootprintShapes::texture(gpu, "Hoof").valid());
}

}  // namespace
}  // namespace dw
