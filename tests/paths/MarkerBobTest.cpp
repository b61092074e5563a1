/*
 * Runs a MarkerBob for a second and checks that its icon swings evenly about its starting local
 * height while the parent marker stays put.
 */
#include <gtest/gtest.h>

#include "paths/MarkerBob.h"
#include "platform/loop/Runtime.h"

namespace dw {
namespace {

TEST(MarkerBob, BobsItsIconAboutWhereTheSceneSetItAndLeavesTheMarkerAlone) {
    Runtime runtime;
    SceneObject marker = runtime.scene().create("Arrow1");
    marker.setPosition({2.0f, 1.5f, -5.0f});
    SceneObject icon = runtime.scene().create("Icon", marker);
    icon.setLocalPosition({0.0f, 0.75f, 0.0f});
    MarkerBob& bob = runtime.scene().add<MarkerBob>(icon);
    float lowest = 10.0f;
    float highest = -10.0f;
    // 100 frames of 0.01 s make one second, which has to include both a top and a bottom of the
    // swing for the two limits to be reached.
    for (int frame = 0; frame < 100; ++frame) {
        runtime.frame(0.01f);
        lowest = std::min(lowest, icon.localPosition().y);
        highest = std::max(highest, icon.localPosition().y);
        EXPECT_EQ(icon.localPosition().x, 0.0f);
    }
    EXPECT_NEAR(highest, 0.75f + bob.amplitude, 0.01f);
    EXPECT_NEAR(lowest, 0.75f - bob.amplitude, 0.01f);
    EXPECT_EQ(marker.position(), (Vec3{2.0f, 1.5f, -5.0f}));
}

}  // namespace
}  // namespace dw
