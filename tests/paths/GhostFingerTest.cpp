/*
 * Checks the finger that acts out dragging a leader to its house: it presses, drags, lifts and
 * starts again. The fixture wires one GhostFinger to a leader and a house 11 units apart in z. The
 * shape of the path is checked by asking pointAt for chosen times, which needs no frames; pausing
 * and hiding are checked by running the Runtime and reading the finger object. Hold, trace and
 * loop times are read from the component rather than written here as numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "paths/GhostFinger.h"
#include "platform/loop/Runtime.h"
#include "support/FrameTime.h"
#include "support/TrailDistance.h"

namespace dw {
namespace {

using test_support::kFrame;
using test_support::offTrail;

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
    // Half the trace covers half of the 11 units: -5 + 5.5 = 0.5.
    EXPECT_NEAR(ghost.pointAt(hold + trace / 2).z, 0.5f, 0.01f) << "halfway at half time";
    const Vec3 home = ghost.pointAt(hold + trace);
    EXPECT_FLOAT_EQ(home.z, 6.0f) << "ends in the house";
    EXPECT_GT(ghost.pointAt(ghost.loopSeconds() - 0.01f).y, home.y) << "and lifts there";
    // A time one whole loop later must give the same point; the tolerance takes up float rounding.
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
    // No frame has run since the leader moved, so pointAt has to read its present position rather
    // than one saved by an earlier frame.
    EXPECT_LT(ghost.pointAt(ghost.holdSeconds).x, -1.9f) << "it starts where the leader stands";
}

TEST_F(GhostFingerScene, DragsAlongTheLevelsOwnTrailThroughEveryBend) {
    // A zigzag much longer than the straight line, through (4, -1) and (-3, 2).
    const std::vector<Vec2> trail{{1.0f, -5.0f}, {4.0f, -1.0f}, {-3.0f, 2.0f}, {1.0f, 6.0f}};
    ghost.trail = trail;
    float closestToBend = 1e9f;
    // At 6.5 units per second a 0.01 s step covers 0.065 units, so some sample should land within
    // about 0.033 of the bend, inside the 0.05 allowed below. A coarser step could jump past the
    // bend and fail on a correct path.
    for (float t = 0.0f; t < ghost.loopSeconds(); t += 0.01f) {
        const Vec3 at = ghost.pointAt(t);
        EXPECT_LT(offTrail({at.x, at.z}, trail), 1e-3f) << t;
        closestToBend = std::min(closestToBend, glm::distance(Vec2{at.x, at.z}, trail[2]));
    }
    EXPECT_LT(closestToBend, 0.05f) << "it goes round the bend, not across";
    // The zigzag takes about 18.27 / 6.5 = 2.81 s, so its end has to be timed with dragSeconds,
    // which depends on the trail's length.
    const Vec3 end = ghost.pointAt(ghost.holdSeconds + ghost.dragSeconds());
    EXPECT_NEAR(end.x, 1.0f, 1e-3f);
    EXPECT_NEAR(end.z, 6.0f, 1e-3f);
    // 5 + 7.6 + 5.7 units: longer than the 1.8 s the straight line takes at its speed.
    EXPECT_NEAR(ghost.dragSeconds(), (5.0f + std::sqrt(58.0f) + std::sqrt(32.0f)) / 6.5f, 1e-3f);
}

TEST_F(GhostFingerScene, TracedOnceItHidesAtTheEndOfTheTrail) {
    finger.setActive(false);
    ghost.trace(leader, {{1.0f, -5.0f}, {1.0f, 6.0f}}, true);
    EXPECT_TRUE(finger.activeSelf());
    // The cap turns a finger that never hides into a failed check instead of an endless loop.
    int frames = 0;
    for (; finger.activeSelf() && frames < 1000; ++frames) {
        runtime.frame(kFrame);
    }
    EXPECT_NEAR(frames * kFrame, ghost.loopSeconds(), 2 * kFrame);
    // The finger is hidden by now, so this call also has to switch it back on.
    ghost.trace(leader, {}, false);
    for (int i = 0; i < 500; ++i) {
        runtime.frame(kFrame);
    }
    EXPECT_TRUE(finger.activeSelf()) << "over and over when not once";
}

}  // namespace
}  // namespace dw
