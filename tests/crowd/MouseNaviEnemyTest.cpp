/*
 * Checks the followers that walk behind a leader: which ones join the crowd, when they start, how
 * they stop and resume, and what a touch does to them. The tests build a small level with
 * LevelFixture, set fields or positions by hand, step frames and read the result off the slot's
 * controller, the board and the effects left in the scene. The walking tests draw the trail first
 * and give the walk signal after it; the contact tests need neither and switch the follower's
 * trigger on themselves. Delays and contacts are counted in frames, so the expected numbers depend
 * on the fixture's frame length.
 */
#include <gtest/gtest.h>

#include "crowd/NaviControlEnemy.h"
#include "level/SlotTable.h"
#include "paths/MouseNavi.h"
#include "paths/NaviControl.h"
#include "platform/scene/AudioSource.h"
#include "platform/scene/VolumeComponent.h"
#include "support/LevelFixture.h"

namespace dw {
namespace {

using namespace test_support;

// Hands back the component itself, so a test can switch it on or off in place. The object must
// carry a SphereTrigger, because the pointer is dereferenced unchecked.
SphereTrigger& triggerOf(SceneObject object) {
    return *object.get<SphereTrigger>();
}

// Frames after the walk signal until the follower has moved, or -1.
int framesUntilMoving(LevelFixture& level, SceneObject follower, int mostFrames) {
    // The comparison with this position is exact, so the smallest step counts as moving. The first
    // frame run is number 1, not 0.
    const Vec3 start = follower.position();
    for (int frame = 1; frame <= mostFrames; ++frame) {
        level.frame();
        if (follower.position() != start) {
            return frame;
        }
    }
    return -1;
}

TEST(Follower, TheCrowdFollowsTheLeaderHomeAndOnlyItCounts) {
    LevelFixture level({.slots = 1, .followersPerSlot = 2});
    // The stickman stands on the leader's line, so the walk passes it. Collecting one makes a
    // crowd of one: of the two followers, position 0 is in it and position 1 stays outside.
    const Vec3 onTrail = LevelFixture::ground(LevelFixture::leaderStart(1).x, -1.5f);
    SceneObject waiting = level.addStickman("Stickman1", 1, onTrail + Vec3{0.0f, 0.15f, 0.0f});
    level.drawTrail(1, LevelFixture::trailToHouse(1));
    level.startWalking();

    SceneObject outside = level.follower(1, 1);
    bool walkedUnseen = false;
    const Vec3 outsideStart = outside.position();
    // The condition never holds, so this runs the full 600 frames and serves as a probe after each
    // of them, not as a wait.
    level.runUntil(
        [&] {
            if (outside.position() != outsideStart) {
                walkedUnseen = walkedUnseen || !level.followerOf(1, 1).stickman.activeSelf();
                // An outsider with its trigger on could count into the house, which would spoil
                // the total of 2 checked below.
                EXPECT_FALSE(triggerOf(outside).enabled());
            }
            return false;
        },
        600);

    EXPECT_EQ(level.controller(1).enemiesCount, 1);
    EXPECT_FALSE(waiting.activeSelf());
    EXPECT_EQ(level.board().object().get<AudioSource>()->plays(), 1);
    EXPECT_TRUE(level.followerOf(1, 0).onStickman);
    EXPECT_FALSE(level.follower(1, 0).activeSelf());
    // The leader and the one follower in the crowd make 2, and each arrival leaves one Teleport
    // effect. The outsider adds to neither.
    EXPECT_EQ(level.board().finish1Count, 2);
    EXPECT_EQ(level.named("Teleport").size(), 2u);

    // Outside the crowd it walked the trail unseen and halted once the leader was home.
    EXPECT_TRUE(walkedUnseen);
    EXPECT_TRUE(outside.activeSelf());
    const Vec3 parked = outside.position();
    level.frames(50);
    EXPECT_EQ(outside.position(), parked);
    // Reaching a dot spends only the follower's own entry; the dots stay for the others.
    EXPECT_EQ(level.named("FollowerDot").size(), LevelFixture::trailToHouse(1).size());
}

struct StartCase {
    const char* name;
    // Start delay in seconds; zero or less means no waiting.
    float timeSpawn;
    int framesUntilMoving;
};

class FollowerStart : public testing::TestWithParam<StartCase> {};

TEST_P(FollowerStart, WaitsItsStartDelayAfterTheWalkSignal) {
    LevelFixture level({.slots = 1, .followersPerSlot = 1});
    // Replaces the delay the fixture gave, before any frame can count it down.
    level.followerOf(1, 0).timeSpawn = GetParam().timeSpawn;
    level.drawTrail(1, LevelFixture::trailToHouse(1));
    level.frames(5);
    // Five frames with a finished trail but no signal must not set the follower going; otherwise
    // the count below would start too early.
    EXPECT_FALSE(level.followerOf(1, 0).isDone);
    level.startWalking();
    // One frame for the go signal to be seen, then the countdown.
    EXPECT_EQ(framesUntilMoving(level, level.follower(1, 0), 20), GetParam().framesUntilMoving);
}

// With no delay left the follower moves in frame 2: one frame to see the signal, one to step. A
// delay of 0.05 s takes three frames to run out, so the move comes in frame 2 + 3 = 5. A negative
// delay behaves like zero.
INSTANTIATE_TEST_SUITE_P(
    Delays, FollowerStart,
    testing::Values(StartCase{.name = "None", .timeSpawn = 0.0f, .framesUntilMoving = 2},
                    StartCase{.name = "AlreadySpent", .timeSpawn = -1.0f, .framesUntilMoving = 2},
                    StartCase{.name = "ThreeFrames", .timeSpawn = 0.05f, .framesUntilMoving = 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Follower, WalksOnFromWhereItStoppedWhenTheSignalReturns) {
    // With the houses sunk, the follower is not taken away on arrival, so it can be watched right
    // up to its last dot.
    LevelFixture level({.slots = 1, .followersPerSlot = 1, .lowHouses = true});
    MouseNaviEnemy& follower = level.followerOf(1, 0);
    SceneObject object = level.follower(1, 0);
    follower.timeSpawn = 0.0f;
    // A slow leader, so the column is not stopped by the leader's walk ending first.
    level.leader(1).get<NaviControl>()->speedMove = 1.0f;
    level.drawTrail(1, LevelFixture::trailToHouse(1));
    // Taken before the walk, as the path loses entries later on.
    const std::size_t dots = follower.path.size();
    level.startWalking();
    // At least three entries must be spent here: the idle frame removes one, and the case of
    // interest needs spent ones still in front.
    ASSERT_TRUE(level.runUntil([&] { return follower.index() >= 3; }));

    // The go step sees the signal gone; one idle frame later it is back.
    level.board().checkPlayers = 0;
    level.frame();
    const Vec3 stopped = object.position();
    // Restored before the next frame runs, so the follower gets exactly one idle frame between
    // stopping and walking again.
    level.startWalking();
    level.frame();
    EXPECT_FALSE(follower.isDone);
    EXPECT_EQ(object.position(), stopped);
    // The index starts over although the path still begins with spent entries, so the follower has
    // to skip those rather than walk to them.
    EXPECT_EQ(follower.index(), 0);
    // The idle frame removed only one spent entry: the walk resumes with others in front.
    EXPECT_EQ(follower.path.size(), dots - 1);
    // Without a spent entry in front, the rest of the test would pass without trying the skip.
    ASSERT_FALSE(follower.path.front().alive());

    float lastZ = object.position().z;
    // Checked after each frame: z may not fall and x may not leave the column, so a single step
    // back or sideways fails even if the follower ends up in the right place.
    const bool done = level.runUntil([&] {
        EXPECT_GE(object.position().z, lastZ);
        EXPECT_NEAR(object.position().x, LevelFixture::leaderStart(1).x, 1e-3f);
        lastZ = object.position().z;
        // An index equal to the path's size means no entry is left to walk to.
        return follower.index() == static_cast<std::int32_t>(follower.path.size());
    });
    ASSERT_TRUE(done);
    EXPECT_NEAR(object.position().z, LevelFixture::houseCentre(1).z, 0.1f);
}

struct ContactCase {
    const char* name;
    const char* tag;
    // True when a touch by an object with this tag must destroy a follower of slot 1.
    bool destroys;
};

class FollowerContact : public testing::TestWithParam<ContactCase> {};

TEST_P(FollowerContact, IsDestroyedByFollowersAndLeadersOfOtherSlots) {
    const ContactCase& row = GetParam();
    LevelFixture level({.slots = 1, .followersPerSlot = 1});
    SceneObject object = level.follower(1, 0);
    MouseNaviEnemy& follower = level.followerOf(1, 0);
    // Shown by hand, so that finding it hidden afterwards proves the contact hid it.
    follower.stickman.setActive(true);
    const Vec3 at{0.0f, 0.15f, 0.0f};
    object.setPosition(at);
    triggerOf(object).setEnabled(true);
    level.frame();
    level.addToucher(row.tag, at);
    level.frame();

    EXPECT_EQ(level.controller(1).enemiesMinus, row.destroys ? 1 : 0);
    EXPECT_EQ(follower.enabled(), !row.destroys);
    EXPECT_EQ(object.get<NaviControlEnemy>()->enabled(), !row.destroys);
    EXPECT_EQ(triggerOf(object).enabled(), !row.destroys);
    EXPECT_EQ(follower.stickman.activeSelf(), !row.destroys);
    EXPECT_EQ(object.get<AudioSource>()->plays(), row.destroys ? 1 : 0);
    const auto effects = level.named("Boom");
    // Stops the test on a wrong count, since effects[0] is read below.
    ASSERT_EQ(effects.size(), row.destroys ? 1u : 0u);
    if (row.destroys) {
        EXPECT_EQ(effects[0].position(), (at + Vec3{0.0f, 1.0f, 0.0f}));
        // Destroyed once: later contacts change nothing.
        triggerOf(object).setEnabled(true);
        // The first contact switched the trigger off. It is on again here, so only the follower's
        // own state can keep a second hit from being counted.
        level.addToucher(row.tag, at);
        level.frame();
        EXPECT_EQ(level.controller(1).enemiesMinus, 1);
        EXPECT_EQ(level.named("Boom").size(), 1u);
    }
}

// The follower under test belongs to slot 1, whose leader is tagged "Player" without a number
// while its followers carry "Player1_Enemy". Only the tags of other slots' leaders and followers
// destroy; their stickmen and houses do not.
INSTANTIATE_TEST_SUITE_P(
    Tags, FollowerContact,
    testing::Values(
        ContactCase{.name = "OtherSlotsFollower", .tag = "Player2_Enemy", .destroys = true},
        ContactCase{.name = "FourthSlotsFollower", .tag = "Player4_Enemy", .destroys = true},
        ContactCase{.name = "OtherSlotsLeader", .tag = "Player2", .destroys = true},
        ContactCase{.name = "OwnLeader", .tag = "Player", .destroys = false},
        ContactCase{.name = "OwnFollower", .tag = "Player1_Enemy", .destroys = false},
        ContactCase{.name = "OtherSlotsStickman", .tag = "Stickman2", .destroys = false},
        ContactCase{.name = "OtherSlotsHouse", .tag = "BuildPlayer2", .destroys = false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Follower, FollowersOfTwoSlotsDestroyEachOther) {
    LevelFixture level({.slots = 2, .followersPerSlot = 1});
    const Vec3 at{0.0f, 0.15f, 0.0f};
    // Both triggers are on before the frame runs, so each follower must register the other in the
    // same frame. If the first one handled put an end to the contact, the other slot would show no
    // loss.
    for (int slot : {1, 2}) {
        level.follower(slot, 0).setPosition(at);
        triggerOf(level.follower(slot, 0)).setEnabled(true);
    }
    level.frame();
    EXPECT_EQ(level.controller(1).enemiesMinus, 1);
    EXPECT_EQ(level.controller(2).enemiesMinus, 1);
    EXPECT_EQ(level.named("Boom").size(), 2u);
}

TEST(Follower, TouchingAnotherSlotsLeaderLeavesThatLeaderAlone) {
    LevelFixture level({.slots = 2, .followersPerSlot = 1});
    level.frame();
    SceneObject object = level.follower(1, 0);
    // Close enough to touch the second leader without standing on the same spot.
    object.setPosition(LevelFixture::leaderStart(2) + Vec3{0.3f, 0.0f, 0.0f});
    triggerOf(object).setEnabled(true);
    level.frame();
    EXPECT_FALSE(level.followerOf(1, 0).enabled());
    // The contact costs only the follower: the leader stays in play with its figure shown, and the
    // board gets no contact loss.
    EXPECT_EQ(level.controller(2).block2, DrawingController::kInPlay);
    EXPECT_TRUE(level.controller(2).stickman.activeSelf());
    EXPECT_FALSE(level.board().destroy);
}

TEST(Follower, CountsIntoItsHouseEvenWhenItIsFull) {
    LevelFixture level({.slots = 1, .followersPerSlot = 1});
    // The house already holds all it needs, so the arrival takes the count from 1 to 2, past the
    // needs.
    level.board().finish1Needs = 1;
    level.board().finish1Count = 1;
    SceneObject object = level.follower(1, 0);
    const Vec3 inside = LevelFixture::houseCentre(1) + Vec3{0.0f, 0.15f, 0.0f};
    object.setPosition(inside);
    triggerOf(object).setEnabled(true);
    level.frame();
    EXPECT_EQ(level.board().finish1Count, 2);
    // A follower arriving does not mark the slot as home.
    EXPECT_FALSE(level.board().finish1);
    EXPECT_FALSE(object.activeSelf());
    const auto effects = level.named("Teleport");
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].position(), (inside + Vec3{0.0f, 1.0f, 0.0f}));
}

TEST(Follower, OnlyTheFourthSlotsFollowersGetTheWalkingRadiusBeforeTheLeaderIsHome) {
    LevelFixture level({.slots = 4, .followersPerSlot = 1});
    level.frames(2);
    // Slot 4 has 0.7 from the start; slots 1 to 3 keep 0.3 until their finish flag is set.
    for (int slot = 1; slot <= 4; ++slot) {
        EXPECT_FLOAT_EQ(triggerOf(level.follower(slot, 0)).radius, slot == 4 ? 0.7f : 0.3f)
            << "slot " << slot;
    }
    for (int slot = 1; slot <= 3; ++slot) {
        // The arrow binds before .*, so the slot's entry yields a pointer to a member, which is
        // then applied to the board. This sets the finish flag of that slot.
        level.board().*slotNumbered(slot)->finish = true;
    }
    level.frame();
    for (int slot = 1; slot <= 3; ++slot) {
        EXPECT_FLOAT_EQ(triggerOf(level.follower(slot, 0)).radius, 0.7f) << "slot " << slot;
    }
}

TEST(Follower, AFollowerOfNoSlotNeverWalks) {
    LevelFixture level({.slots = 1, .followersPerSlot = 1});
    // An object that is no slot's leader, so the follower finds no slot to walk for. With its
    // delay at zero it would otherwise move in frame 2.
    level.followerOf(1, 0).playerObject = level.board().finger;
    level.followerOf(1, 0).timeSpawn = 0.0f;
    level.drawTrail(1, LevelFixture::trailToHouse(1));
    level.startWalking();
    EXPECT_EQ(framesUntilMoving(level, level.follower(1, 0), 30), -1);
}

}  // namespace
}  // namespace dw
