#include <gtest/gtest.h>

#include "paths/GhostFinger.h"
#include "platform/loop/Runtime.h"
#include "support/FrameTime.h"

namespace dw {
namespace {

using test_support::kFrame;

struct GhostFingerScene : testing::Test {
    Runtime runtime;
    SceneObject leader = runtime.scene().create("Player1");
    SceneObject house = runtime.scene().create("House1");
    SceneObject finger = runtime.scene().create("Finger");
    GhostFinger& ghost = runtime.scene().add<GhostFinger>(finger);

    GhostFingerScene() {
        leader.setPosition({1.0f, 0.15f, -5.0f});
        house.setPosition({1.0f, 0.0f, 6.0f});
        ghost.leader = leader;
        ghost.house = house;
    }
};

TEST_F(GhostFingerScene, PressesTheLeaderDragsToTheHouseAndLiftsOverAndOver) {
    const float hold = ghost.holdSeconds;
    const float trace = ghost.traceSeconds;
    const Vec3 pressed = ghost.pointAt(hold);
    EXPECT_FLOAT_EQ(pressed.x, 1.0f);
    EXPECT_FLOAT_EQ(pressed.z, -5.0f) << "on the leader when it presses";
    EXPECT_GT(ghost.pointAt(0.0f).y, pressed.y) << "it comes down to press";
    EXPECT_NEAR(ghost.pointAt(hold + trace / 2).z, 0.5f, 0.01f) << "halfway at half time";
    const Vec3 home = ghost.pointAt(hold + trace);
    EXPECT_FLOAT_EQ(home.z, 6.0f) << "ends in the house";
    EXPECT_GT(ghost.pointAt(ghost.loopSeconds() - 0.01f).y, home.y) << "and lifts there";
    for (float t : {0.1f, 0.9f, 2.0f}) {
        const Vec3 first = ghost.pointAt(t);
        const Vec3 again = ghost.pointAt(t + ghost.loopSeconds());
        EXPECT_NEAR(first.z, again.z, 1e-3f) << t;
        EXPECT_NEAR(first.y, again.y, 1e-3f) << t;
    }
}

TEST_F(GhostFingerScene, MovesWithGameTimeAndFollowsTheLeader) {
    float elapsed = 0.0f;
    for (; elapsed < ghost.holdSeconds + ghost.traceSeconds / 2; elapsed += kFrame) {
        runtime.frame(kFrame);
    }
    EXPECT_GT(finger.position().z, -4.0f);
    EXPECT_LT(finger.position().z, 5.0f);
    runtime.setTimeScale(0.0f);
    const Vec3 paused = finger.position();
    runtime.frame(kFrame);
    EXPECT_EQ(finger.position(), paused) << "the pause window holds it";
    leader.setPosition({-2.0f, 0.15f, -5.0f});
    EXPECT_LT(ghost.pointAt(ghost.holdSeconds).x, -1.9f) << "it starts where the leader stands";
}

}  // namespace
}  // namespace dw
