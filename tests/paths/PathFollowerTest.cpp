/*
 * Walks a leader along a drawn trail of dots and checks its steps, its turning and the clean-up at
 * the end. The trail is drawn first, then startWalking sets the leader off, and frames carry
 * NaviControl from dot to dot. MouseNavi holds the path, index, direction and done flag as static
 * state, which the tests read directly. The table-driven cases cover single steps and odd facings;
 * the later tests follow a whole walk and the aim.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "paths/MouseNavi.h"
#include "paths/NaviControl.h"
#include "platform/anim/Animator.h"
#include "support/LevelFixture.h"

namespace dw {
namespace {

using namespace test_support;

// Where the leader must be after the given frames: exactly at its start, exactly on the first dot,
// or strictly between the two.
enum class Reach { Unmoved, OnFirstDot, TowardFirstDot };

struct WalkCase {
    const char* name;
    float frameSeconds;
    float speedMove;
    float speedRotation;
    float startYaw;
    int frames;
    Reach reach;
    Vec3 facing;
};

class LeaderWalk : public testing::TestWithParam<WalkCase> {};

TEST_P(LeaderWalk, MovesAndTurnsByMoveTowards) {
    const WalkCase& row = GetParam();
    LevelFixture level;
    level.drawTrail(1, LevelFixture::trailToHouse(1));
    SceneObject leader = level.leader(1);
    NaviControl& follower = *leader.get<NaviControl>();
    follower.speedMove = row.speedMove;
    follower.speedRotation = row.speedRotation;
    leader.setRotation(rotationFromEuler({0.0f, row.startYaw, 0.0f}));
    const Vec3 start = leader.position();
    // Taken by value before the walk, because a dot is destroyed once the leader reaches it.
    const Vec3 firstDot = MouseNavi::path().front().position();

    level.startWalking();
    level.frames(row.frames, row.frameSeconds);

    const Vec3 at = leader.position();
    switch (row.reach) {
        case Reach::Unmoved:
            EXPECT_EQ(at, start);
            break;
        case Reach::OnFirstDot:
            // An exact comparison: a step longer than the remaining distance must stop on the dot
            // and not overshoot it.
            EXPECT_EQ(at, firstDot);
            break;
        case Reach::TowardFirstDot:
            EXPECT_GT(at.z, start.z);
            EXPECT_LT(at.z, firstDot.z);
            EXPECT_NEAR(at.x, start.x, 1e-3f);
            break;
    }
    const Vec3 facing = leader.forward();
    EXPECT_NEAR(facing.x, row.facing.x, 1e-3f);
    EXPECT_NEAR(facing.y, row.facing.y, 1e-3f);
    EXPECT_NEAR(facing.z, row.facing.z, 1e-3f);
}

// Turning from (1, 0, 0) to (0, 0, 1) follows the difference (-1, 0, 1), whose length is the
// square root of 2. A step of 0.1 therefore changes x and z by about 0.0707, giving (0.929, 0,
// 0.071), or (0.997, 0, 0.076) at unit length. Turning by an angle of 0.1 radians would give z
// near 0.100, well outside the 1e-3 tolerance.
const float kSideTurn = 0.1f / std::sqrt(2.0f);

// The turning step is speedRotation times the frame time: 5 gives 0.1 and 100 gives 2. With the
// facing reversed, a step of 0.1 only shortens (0, 0, -1) to (0, 0, -0.9), which points the same
// way at unit length, so the leader keeps walking backwards. A step of 2 spans the whole gap to
// (0, 0, 1) and turns it round in one frame. With no frame time, neither position nor facing may
// change.
INSTANTIATE_TEST_SUITE_P(Cases, LeaderWalk,
                         testing::Values(WalkCase{.name = "ZeroFrameTime",
                                                  .frameSeconds = 0.0f,
                                                  .speedMove = 2.0f,
                                                  .speedRotation = 5.0f,
                                                  .startYaw = 90.0f,
                                                  .frames = 10,
                                                  .reach = Reach::Unmoved,
                                                  .facing = {1, 0, 0}},
                                         WalkCase{.name = "LandsExactlyOnTheDot",
                                                  .frameSeconds = kFrame,
                                                  .speedMove = 100.0f,
                                                  .speedRotation = 5.0f,
                                                  .startYaw = 0.0f,
                                                  .frames = 1,
                                                  .reach = Reach::OnFirstDot,
                                                  .facing = {0, 0, 1}},
                                         WalkCase{.name = "TurnsTheFacingVectorNotAnAngle",
                                                  .frameSeconds = kFrame,
                                                  .speedMove = 2.0f,
                                                  .speedRotation = 5.0f,
                                                  .startYaw = 90.0f,
                                                  .frames = 1,
                                                  .reach = Reach::TowardFirstDot,
                                                  .facing = glm::normalize(Vec3{1.0f - kSideTurn,
                                                                                0.0f, kSideTurn})},
                                         WalkCase{.name = "ReversedFacingWalksBackwards",
                                                  .frameSeconds = kFrame,
                                                  .speedMove = 2.0f,
                                                  .speedRotation = 5.0f,
                                                  .startYaw = 180.0f,
                                                  .frames = 20,
                                                  .reach = Reach::TowardFirstDot,
                                                  .facing = {0, 0, -1}},
                                         WalkCase{.name = "ReversedFacingTurnsAtAStepOfTwo",
                                                  .frameSeconds = kFrame,
                                                  .speedMove = 2.0f,
                                                  .speedRotation = 100.0f,
                                                  .startYaw = 180.0f,
                                                  .frames = 1,
                                                  .reach = Reach::TowardFirstDot,
                                                  .facing = {0, 0, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LeaderWalk, DestroysEachDotAsItIsReachedAndReturnsTheSlotToReadyAtTheEnd) {
    LevelFixture level({.slots = 1, .followersPerSlot = 0, .lowHouses = true});
    level.drawTrail(1, LevelFixture::trailToHouse(1));
    // A copy, because MouseNavi empties its own path by the end of the walk. The positions are
    // saved too, since they are needed after the dots are gone.
    const std::vector<SceneObject> dots = MouseNavi::path();
    std::vector<Vec3> dotPositions;
    for (const SceneObject& dot : dots) {
        dotPositions.push_back(dot.position());
    }
    level.startWalking();
    level.frame();
    EXPECT_TRUE(MouseNavi::isDone());
    Animator& animator = *level.controller(1).stickmanAnimator.get<Animator>();
    EXPECT_TRUE(animator.getBool("walk"));

    // Here reached counts from 1, so dots[reached - 1] is the dot being waited for and index
    // reached is the next one. Checking that the later dots are still alive proves they go one at
    // a time and in order.
    for (std::size_t reached = 1; reached <= dots.size(); ++reached) {
        ASSERT_TRUE(level.runUntil([&] { return !dots[reached - 1].alive(); }));
        // A dot goes when the leader comes within 0.1 of it, not on an exact hit; the extra 1e-4
        // is for rounding.
        EXPECT_NEAR(glm::distance(level.leader(1).position(), dotPositions[reached - 1]), 0.0f,
                    0.1f + 1e-4f);
        for (std::size_t ahead = reached; ahead < dots.size(); ++ahead) {
            EXPECT_TRUE(dots[ahead].alive());
        }
    }
    // The slot is given one more frame after the last dot has gone before its reset is checked.
    level.frame();

    const DrawingController& drawing = level.controller(1);
    EXPECT_TRUE(MouseNavi::path().empty());
    EXPECT_EQ(MouseNavi::index(), 0);
    EXPECT_FALSE(MouseNavi::isDone());
    EXPECT_EQ(drawing.block, DrawingController::kDragArmed);
    EXPECT_EQ(level.board().player1, " ");
    // No finish was counted, so the reset comes from running out of dots and not from a house
    // contact, which would have set this flag.
    EXPECT_FALSE(level.board().finish1);
    EXPECT_FALSE(animator.getBool("walk"));
    EXPECT_NEAR(glm::distance(level.leader(1).position(), dotPositions.back()), 0.0f, 0.1f);
}

TEST(LeaderWalk, AimsAtTheCurrentDot) {
    LevelFixture level;
    level.drawTrail(1, LevelFixture::trailToHouse(1));
    level.startWalking();
    level.frame();
    const Vec3 toDot = MouseNavi::path()[0].position() - level.leader(1).position();
    const Vec3 aim = MouseNavi::direction();
    EXPECT_NEAR(glm::length(aim), 1.0f, 1e-5f);
    // For two unit vectors the dot product is the cosine of the angle between them, so being
    // within 1e-5 of 1 keeps the aim within about 0.26 degrees of the dot. The length check above
    // is what makes this hold.
    EXPECT_NEAR(glm::dot(aim, glm::normalize(toDot)), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace dw
