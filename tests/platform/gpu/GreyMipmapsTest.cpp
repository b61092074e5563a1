/*
 * Checks the chain of smaller grey images that GreyMipmaps::below makes from a base image, level
 * by level down to one texel, and that bad sizes throw. Each table row holds a base and the levels
 * expected under it, without the base itself.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "platform/gpu/GreyMipmaps.h"

namespace dw {
namespace {

using Texels = std::vector<std::uint8_t>;

struct ChainCase {
    const char* name;
    int width;
    int height;
    Texels base;
    std::vector<GreyMipmaps::Level> expected;
};

// In the 4 x 4 case the lower left block sums to 401, and 100.25 rounds to 100; the lower right
// sums to 1019, and 254.75 rounds to 255. The last texel is 365 / 4 = 91.25, so 91.
TEST(GreyMipmaps, EachLevelIsTheRoundedMeanOfTheTexelsUnderIt) {
    const std::vector<ChainCase> cases = {
        {"a square halves down to one texel",
         4,
         4,
         {0, 4, 8, 8,          //
          4, 0, 8, 8,          //
          100, 100, 255, 255,  //
          100, 101, 255, 254},
         {{2, 2, {2, 8, 100, 255}}, {1, 1, {91}}}},
        {"a mean halfway between two values rounds up", 2, 2, {0, 0, 1, 1}, {{1, 1, {1}}}},
        {"a wide strip keeps one row", 4, 1, {10, 20, 30, 50}, {{2, 1, {15, 40}}, {1, 1, {28}}}},
        {"an odd edge repeats its last texel", 3, 1, {0, 10, 40}, {{1, 1, {5}}}},
        {"one texel has nothing below it", 1, 1, {7}, {}},
    };
    for (const ChainCase& test : cases) {
        SCOPED_TRACE(test.name);
        const auto levels = GreyMipmaps::below(test.base, test.width, test.height);
        ASSERT_EQ(levels.size(), test.expected.size());
        for (size_t index = 0; index < levels.size(); ++index) {
            EXPECT_EQ(levels[index].width, test.expected[index].width);
            EXPECT_EQ(levels[index].height, test.expected[index].height);
            EXPECT_EQ(levels[index].texels, test.expected[index].texels);
        }
    }
}

TEST(GreyMipmaps, ABaseOfTheWrongSizeIsRefused) {
    EXPECT_THROW(GreyMipmaps::below(Texels(15, 0), 4, 4), std::invalid_argument);
    // -1 x 0 is 0, which matches the empty data, so a check of the texel count alone would let
    // this through.
    EXPECT_THROW(GreyMipmaps::below(Texels{}, -1, 0), std::invalid_argument);
}

}  // namespace
}  // namespace dw
