/*
 * Moves a leader above and below the ground and checks after one frame that its arrow copies x and
 * z but stays at height 1.5.
 */
#include <gtest/gtest.h>

#include "support/LevelFixture.h"

namespace dw {
namespace {

using namespace test_support;

TEST(Arrow, HoversOverItsLeaderAtOneAndAHalfWhateverTheLeadersHeight) {
    LevelFixture level;
    for (const Vec3 at : {Vec3{3.0f, 4.0f, -2.0f}, Vec3{-1.0f, -0.2f, 5.0f}}) {
        level.leader(1).setPosition(at);
        level.frame();
        EXPECT_EQ(level.arrow(1).position(), (Vec3{at.x, 1.5f, at.z}));
    }
}

}  // namespace
}  // namespace dw
