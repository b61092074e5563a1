#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/WalkingVolumes.h"

namespace dw {
namespace {

using test_support::WalkingVolumes;

std::uint64_t digestOf(const std::vector<std::string>& lines) {
    // FNV-1a: the same on every machine, unlike std::hash.
    std::uint64_t digest = 1469598103934665603ull;
    for (const std::string& line : lines) {
        for (const char c : line + "\n") {
            digest = (digest ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        }
    }
    return digest;
}

// The walk was recorded with the engine as it was before its frame got faster (caching world
// transforms, per-call-point behaviour lists, one physics sync per step): the same walk must
// still bring the same enters, in the same frames, and the same ray hits.
TEST(WalkingContacts, AFixedWalkBringsTheSameEntersAsBefore) {
    Runtime runtime;
    WalkingVolumes walk(runtime, true);
    for (int i = 0; i < 2000; ++i) {
        walk.frame();
    }
    ASSERT_FALSE(walk.enters().empty());
    EXPECT_EQ(walk.enters().front(), "1:B0_0|W0_2");
    EXPECT_EQ(walk.enterCount(), 332);
    EXPECT_EQ(walk.rayHits(), 419);
    EXPECT_EQ(digestOf(walk.enters()), 15996540178646697410ull);
}

}  // namespace
}  // namespace dw
