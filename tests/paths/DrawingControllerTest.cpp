/*
 * Plays a finger drawing trails from a leader and checks what the controller, the board, the
 * house, the hand, the arrow and MouseNavi's path look like afterwards. A trail goes through
 * press, drags that lay dots, and release; release either accepts it, or holds it for a while and
 * then erases it dot by dot. The first frame arms the slot, so tests that press by hand run
 * level.frame() before that. MouseNavi's path and walk state are static and outlive a scene
 * reload. The parameterized suites cover the arrow, the spacing of dots, vibration, the followers'
 * dots and the tutorial finger.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "level/PlayerPrefsManager.h"
#include "paths/MouseNavi.h"
#include "platform/scene/AudioSource.h"
#include "platform/scene/VolumeComponent.h"
#include "support/LevelFixture.h"

namespace dw {
namespace {

using namespace test_support;

// True for an empty list too, so the caller checks the size of the path as well.
bool allAlive(const std::vector<SceneObject>& objects) {
    for (const SceneObject& object : objects) {
        if (!object.alive()) {
            return false;
        }
    }
    return true;
}

TEST(DrawingController, AcceptsATrailReleasedInsideItsHouse) {
    LevelFixture level;
    DrawingController& drawing = level.controller(1);
    // One frame arms the drag and brings up the arrow, before any touch.
    level.frame();
    EXPECT_EQ(drawing.block, DrawingController::kDragArmed);
    EXPECT_TRUE(level.arrow(1).activeSelf());

    level.drawTrail(1, LevelFixture::trailToHouse(1));

    // Every point of this trail lies within reach of the one before, so each lays one dot.
    EXPECT_EQ(MouseNavi::path().size(), LevelFixture::trailToHouse(1).size());
    EXPECT_TRUE(allAlive(MouseNavi::path()));
    EXPECT_TRUE(drawing.buildSelect);
    EXPECT_EQ(level.board().player1, "Player");
    EXPECT_EQ(level.board().blockControl1, LevelStart::kSlotFree);
    // An accepted slot stays released, unlike a refused one, which is armed again once its dots
    // are gone.
    EXPECT_EQ(drawing.block, DrawingController::kDragReleased);
    EXPECT_EQ(drawing.deletePoints, DrawingController::kKeepDots);
    EXPECT_FALSE(level.arrow(1).activeSelf());
    EXPECT_FALSE(level.hand().activeSelf());
    EXPECT_FALSE(level.handMarker().player1);
    EXPECT_FLOAT_EQ(level.leader(1).get<SphereTrigger>()->radius, 0.7f);

    // Acceptance shrinks the house to a quarter, plays its sound once and switches its trigger
    // back on. The refused trail further down leaves the scale at 1 and the sound unplayed.
    SceneObject house = level.house(1);
    EXPECT_EQ(house.localScale(), Vec3{0.25f});
    EXPECT_TRUE(house.get<BoxTrigger>()->enabled());
    EXPECT_EQ(house.get<AudioSource>()->plays(), 1);
    // The effect is found by its object name; exactly one may appear per accepted trail.
    const auto effects = level.named("Selected");
    ASSERT_EQ(effects.size(), 1u);
    const Vec3 centre = LevelFixture::houseCentre(1);
    EXPECT_EQ(effects[0].position(), (Vec3{centre.x, 0.0f, centre.z}));
    // The effect is turned so that its forward axis points straight up; the tolerance allows for
    // rounding in the rotation.
    EXPECT_NEAR(effects[0].forward().y, 1.0f, 1e-5f);
}

TEST(DrawingController, LaysDotsAboveTheGroundUnderTheFinger) {
    LevelFixture level;
    const auto trail = LevelFixture::trailToHouse(1);
    level.drawTrail(1, trail);
    ASSERT_EQ(MouseNavi::path().size(), trail.size());
    for (std::size_t i = 0; i < trail.size(); ++i) {
        // The dot takes x and z from the trail point, while its height is fixed at 0.15 above the
        // ground.
        const Vec3 dot = MouseNavi::path()[i].position();
        EXPECT_NEAR(dot.x, trail[i].x, 1e-3f);
        EXPECT_NEAR(dot.y, 0.15f, 1e-3f);
        EXPECT_NEAR(dot.z, trail[i].z, 1e-3f);
    }
}

TEST(DrawingController, HoldsTheHouseTriggerOffFromPressToRelease) {
    LevelFixture level;
    level.frame();
    // The press alone, before any dot, claims the slot: it switches the house trigger off, sets
    // the slot's latch to drawing, shows the hand and hides the arrow.
    level.press(level.leader(1).position());
    EXPECT_FALSE(level.house(1).get<BoxTrigger>()->enabled());
    EXPECT_EQ(level.board().blockControl1, LevelStart::kSlotDrawing);
    EXPECT_TRUE(level.hand().activeSelf());
    EXPECT_TRUE(level.handMarker().player1);
    EXPECT_FALSE(level.arrow(1).activeSelf());
    const Vec3 start = LevelFixture::leaderStart(1);
    // The hand takes x and z from the leader but keeps its own height of -0.53, also during the
    // drag below.
    EXPECT_EQ(level.hand().position(), (Vec3{start.x, -0.53f, start.z}));

    level.dragTo(LevelFixture::ground(start.x, start.z + 1.5f));
    EXPECT_FALSE(level.house(1).get<BoxTrigger>()->enabled());
    EXPECT_NEAR(level.hand().position().z, start.z + 1.5f, 1e-3f);
    EXPECT_FLOAT_EQ(level.hand().position().y, -0.53f);

    // Release undoes both holds at once: the house trigger works again and the latch is free for
    // the next press.
    level.release();
    EXPECT_TRUE(level.house(1).get<BoxTrigger>()->enabled());
    EXPECT_EQ(level.board().blockControl1, LevelStart::kSlotFree);
}

TEST(DrawingController, ErasesATrailReleasedOutsideItsHouseFromTheLastDot) {
    LevelFixture level({.slots = 1, .followersPerSlot = 2});
    const Vec3 start = LevelFixture::leaderStart(1);
    // The points are 1.5 apart, inside the allowed spacing, so three dots are laid, but the last
    // one ends outside the house and the trail is refused.
    level.drawTrail(1, {LevelFixture::ground(start.x, start.z + 1.5f),
                        LevelFixture::ground(start.x, start.z + 3.0f),
                        LevelFixture::ground(start.x, start.z + 4.5f)});
    DrawingController& drawing = level.controller(1);
    EXPECT_EQ(drawing.deletePoints, DrawingController::kKeepDots) << "grey for a while first";
    // The refused trail stays in view for this many frames before the controller switches to
    // erasing. The dots are all still there at that point.
    level.frames(kRefusedHoldFrames);
    EXPECT_EQ(drawing.deletePoints, DrawingController::kEraseDots);
    // A single space is the mark of a slot without an accepted trail; an accepted one reads
    // "Player".
    EXPECT_EQ(level.board().player1, " ");
    EXPECT_EQ(level.house(1).localScale(), Vec3{1.0f});
    EXPECT_EQ(level.house(1).get<AudioSource>()->plays(), 0);
    EXPECT_TRUE(level.named("Selected").empty());
    EXPECT_FALSE(level.hand().activeSelf());
    // The followers forget their copies; the follower dots themselves stay.
    EXPECT_TRUE(level.followerOf(1, 0).path.empty());
    EXPECT_TRUE(level.followerOf(1, 1).path.empty());
    // Three and not six: the two followers share one dot for each dot of the leader's trail.
    EXPECT_EQ(level.named("FollowerDot").size(), 3u);

    // A copy, because the path itself shrinks as the dots are erased. The copied handles still
    // tell whether their objects are alive.
    const std::vector<SceneObject> dots = MouseNavi::path();
    ASSERT_EQ(dots.size(), 3u);
    // Each frame destroys one dot, from the end: left is 2, then 1, then 0, and the dots below it
    // must survive that frame. The test sits before the decrement, so the unsigned counter ends
    // the loop without being used below zero.
    for (std::size_t left = 3; left-- > 0;) {
        level.frame();
        EXPECT_FALSE(dots[left].alive());
        for (std::size_t i = 0; i < left; ++i) {
            EXPECT_TRUE(dots[i].alive());
        }
    }
    EXPECT_TRUE(MouseNavi::path().empty());
    EXPECT_EQ(drawing.deletePoints, DrawingController::kKeepDots);
    // The slot is ready for a new drag in the same frame that erases the last dot.
    EXPECT_EQ(drawing.block, DrawingController::kDragArmed);
    EXPECT_TRUE(level.arrow(1).activeSelf());
}

TEST(DrawingController, APressWithoutADragLeavesTheSlotReady) {
    LevelFixture level;
    level.frame();
    level.press(level.leader(1).position());
    level.release();
    // Waits until the check that follows a release has run. With no dots there is nothing to
    // erase, so the slot must simply return to armed.
    level.frames(kReleaseCheckFrames + 1);
    DrawingController& drawing = level.controller(1);
    EXPECT_TRUE(MouseNavi::path().empty());
    EXPECT_EQ(drawing.block, DrawingController::kDragArmed);
    EXPECT_EQ(drawing.deletePoints, DrawingController::kKeepDots);
    EXPECT_EQ(level.board().player1, " ");
}

// A drag that ends outside the house loses its dots but not the hit on the leader: holding the
// finger on the ground again goes on laying dots from the last one laid, without a new press.
TEST(DrawingController, ARejectedTrailKeepsTheHitOnTheLeader) {
    LevelFixture level;
    const Vec3 start = LevelFixture::leaderStart(1);
    const Vec3 lastDot = LevelFixture::ground(start.x, start.z + 1.5f);
    level.drawTrail(1, {lastDot});
    // One frame more than the hold, because the single dot needs one frame to be erased.
    level.frames(kRefusedHoldFrames + 1);
    ASSERT_TRUE(MouseNavi::path().empty());
    ASSERT_EQ(level.controller(1).block, DrawingController::kDragArmed);

    // This press misses the leader and lies 1.5 from the erased dot. That a dot appears at once
    // shows that the earlier hit and the last position both survived the refusal.
    level.press(lastDot + Vec3{1.5f, 0.0f, 0.0f});
    ASSERT_EQ(MouseNavi::path().size(), 1u);
    EXPECT_NEAR(MouseNavi::path()[0].position().x, lastDot.x + 1.5f, 1e-3f);
    // The press did not hit the leader, so neither the pressed state nor the slot's latch is set,
    // although a dot was laid.
    EXPECT_EQ(level.controller(1).block1, DrawingController::kNotPressed);
    EXPECT_EQ(level.board().blockControl1, LevelStart::kSlotFree);
}

// One state of the slot and what a frame does to the arrow in it. shownBefore is needed because
// some states leave the arrow as it was, which can only be told by trying both starting values.
struct ArrowCase {
    const char* name;
    bool walking;
    std::int32_t block1;
    bool buildSelect;
    bool finish1;
    bool shownBefore;
    bool shownAfter;
};

class ArrowOverTheLeader : public testing::TestWithParam<ArrowCase> {};

TEST_P(ArrowOverTheLeader, ShowsOnlyWhileTheLeaderStillNeedsATrail) {
    const ArrowCase& row = GetParam();
    LevelFixture level;
    // Lets the slot settle first, so that the values set below are what the next frame sees and
    // not leftovers of the start.
    level.frame();
    DrawingController& drawing = level.controller(1);
    if (row.walking) {
        level.startWalking();
    }
    // The states are written straight into the fields instead of being reached by touch, which
    // allows combinations such as walking while pressed.
    drawing.block1 = row.block1;
    drawing.buildSelect = row.buildSelect;
    level.board().finish1 = row.finish1;
    level.arrow(1).setActive(row.shownBefore);
    level.frame();
    EXPECT_EQ(level.arrow(1).activeSelf(), row.shownAfter);
}

constexpr std::int32_t kPressed = DrawingController::kPressed;
constexpr std::int32_t kNotPressed = DrawingController::kNotPressed;

// Walking hides the arrow whatever the other flags say. Otherwise it is shown when the slot is
// neither pressed, selected nor home. Any one of those three leaves the arrow as it was, hence
// their pairs of rows, KeepsItHidden and KeepsItShown.
INSTANTIATE_TEST_SUITE_P(States, ArrowOverTheLeader,
                         testing::Values(ArrowCase{.name = "Ready",
                                                   .walking = false,
                                                   .block1 = kNotPressed,
                                                   .buildSelect = false,
                                                   .finish1 = false,
                                                   .shownBefore = false,
                                                   .shownAfter = true},
                                         ArrowCase{.name = "Walking",
                                                   .walking = true,
                                                   .block1 = kNotPressed,
                                                   .buildSelect = false,
                                                   .finish1 = false,
                                                   .shownBefore = true,
                                                   .shownAfter = false},
                                         ArrowCase{.name = "WalkingWhilePressed",
                                                   .walking = true,
                                                   .block1 = kPressed,
                                                   .buildSelect = true,
                                                   .finish1 = true,
                                                   .shownBefore = true,
                                                   .shownAfter = false},
                                         ArrowCase{.name = "PressedKeepsItHidden",
                                                   .walking = false,
                                                   .block1 = kPressed,
                                                   .buildSelect = false,
                                                   .finish1 = false,
                                                   .shownBefore = false,
                                                   .shownAfter = false},
                                         ArrowCase{.name = "PressedKeepsItShown",
                                                   .walking = false,
                                                   .block1 = kPressed,
                                                   .buildSelect = false,
                                                   .finish1 = false,
                                                   .shownBefore = true,
                                                   .shownAfter = true},
                                         ArrowCase{.name = "HouseSelectedKeepsItHidden",
                                                   .walking = false,
                                                   .block1 = kNotPressed,
                                                   .buildSelect = true,
                                                   .finish1 = false,
                                                   .shownBefore = false,
                                                   .shownAfter = false},
                                         ArrowCase{.name = "HouseSelectedKeepsItShown",
                                                   .walking = false,
                                                   .block1 = kNotPressed,
                                                   .buildSelect = true,
                                                   .finish1 = false,
                                                   .shownBefore = true,
                                                   .shownAfter = true},
                                         ArrowCase{.name = "HomeKeepsItHidden",
                                                   .walking = false,
                                                   .block1 = kNotPressed,
                                                   .buildSelect = false,
                                                   .finish1 = true,
                                                   .shownBefore = false,
                                                   .shownAfter = false},
                                         ArrowCase{.name = "HomeKeepsItShown",
                                                   .walking = false,
                                                   .block1 = kNotPressed,
                                                   .buildSelect = false,
                                                   .finish1 = true,
                                                   .shownBefore = true,
                                                   .shownAfter = true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A distance from the last dot and whether a dragged finger that far away lays another.
struct WindowCase {
    const char* name;
    float distance;
    bool laysDot;
};

class DistanceWindow : public testing::TestWithParam<WindowCase> {};

TEST_P(DistanceWindow, LaysTheNextDotOnlyBetweenStepAndStepPlusTwo) {
    LevelFixture level;
    const Vec3 start = LevelFixture::leaderStart(1);
    const Vec3 first = LevelFixture::ground(start.x, start.z + 1.5f);
    level.frame();
    level.press(level.leader(1).position());
    // Lays the first dot, from which the distance under test is measured.
    level.dragTo(first);
    ASSERT_EQ(MouseNavi::path().size(), 1u);

    // The step is 1 here, so the window runs from 1 to 3: 0.98 and 3.02 are refused, 1.02 and 2.98
    // accepted. The margin of 0.02 keeps rounding from deciding a case.
    level.dragTo(first + Vec3{0.0f, 0.0f, GetParam().distance});
    EXPECT_EQ(MouseNavi::path().size(), GetParam().laysDot ? 2u : 1u);

    // Back within reach of the last dot, drawing goes on.
    const Vec3 last = GetParam().laysDot ? first + Vec3{0.0f, 0.0f, GetParam().distance} : first;
    // Moves 1.5 sideways from whichever dot is last. A refused point must not have become the new
    // reference, or this distance would be wrong and the count below could differ.
    level.dragTo(last + Vec3{1.5f, 0.0f, 0.0f});
    EXPECT_EQ(MouseNavi::path().size(), GetParam().laysDot ? 3u : 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Distances, DistanceWindow,
    testing::Values(WindowCase{.name = "TooClose", .distance = 0.98f, .laysDot = false},
                    WindowCase{.name = "JustFarEnough", .distance = 1.02f, .laysDot = true},
                    WindowCase{.name = "JustCloseEnough", .distance = 2.98f, .laysDot = true},
                    WindowCase{.name = "TooFar", .distance = 3.02f, .laysDot = false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DrawingController, StopsLayingDotsAtThePathLimitWhileTheHandFollowsOn) {
    LevelFixture level;
    level.controller(1).maxPathLength = 3;
    const Vec3 start = LevelFixture::leaderStart(1);
    level.frame();
    level.press(level.leader(1).position());
    // The fourth point is again 1.5 from the last dot, so it is the limit of 3 and not the spacing
    // that refuses it. The hand still ends at 6 x 1.5 = 9 ahead of the start.
    for (int i = 1; i <= 6; ++i) {
        level.dragTo(LevelFixture::ground(start.x, start.z + 1.5f * static_cast<float>(i)));
    }
    EXPECT_EQ(MouseNavi::path().size(), 3u);
    // Counting the objects by name as well shows that no dot was created without entering the
    // path.
    EXPECT_EQ(level.named("Dot").size(), 3u);
    EXPECT_NEAR(level.hand().position().z, start.z + 9.0f, 1e-3f);
}

TEST(DrawingController, MeasuresFromTheLeaderAgainWhenTheFingerCrossesIt) {
    LevelFixture level;
    const Vec3 start = LevelFixture::leaderStart(1);
    level.frame();
    level.press(level.leader(1).position());
    level.dragTo(LevelFixture::ground(start.x, start.z + 1.5f));
    level.dragTo(LevelFixture::ground(start.x, start.z + 3.0f));
    ASSERT_EQ(MouseNavi::path().size(), 2u);

    // More than step + 2 from the last dot, but within the window from the leader.
    const Vec3 beside = LevelFixture::ground(start.x + 1.5f, start.z);
    // The last dot is 3 ahead and this point 1.5 to the side, a distance of about 3.35, so it is
    // refused although the leader is only 1.5 away.
    level.dragTo(beside);
    EXPECT_EQ(MouseNavi::path().size(), 2u);
    // Crossing the leader lays no dot itself but makes it the point to measure from, so the same
    // place now counts as 1.5 away and gets the third dot.
    level.dragTo(level.leader(1).position());
    level.dragTo(beside);
    ASSERT_EQ(MouseNavi::path().size(), 3u);
    EXPECT_NEAR(MouseNavi::path()[2].position().x, beside.x, 1e-3f);
}

TEST(DrawingController, LaysNothingUnlessTheDragStartedOnTheLeader) {
    LevelFixture level;
    const Vec3 start = LevelFixture::leaderStart(1);
    level.frame();
    // The press lands 2 beside the leader. The drag points have ordinary spacing, about 2.5 from
    // the leader and then 1.5 from each other, so it is the missing hit on the leader that keeps
    // the path empty.
    level.press(LevelFixture::ground(start.x + 2.0f, start.z));
    level.dragTo(LevelFixture::ground(start.x + 2.0f, start.z + 1.5f));
    level.dragTo(LevelFixture::ground(start.x + 2.0f, start.z + 3.0f));
    EXPECT_TRUE(MouseNavi::path().empty());
    EXPECT_EQ(level.controller(1).block1, DrawingController::kNotPressed);
}

TEST(DrawingController, EveryLaterTrailIsAcceptedOnceTheHouseWasSelected) {
    LevelFixture level({.slots = 1, .followersPerSlot = 0, .lowHouses = true});
    level.drawTrail(1, LevelFixture::trailToHouse(1));
    ASSERT_EQ(level.board().player1, "Player");
    level.startWalking();
    // Lets the leader walk the first trail to its end: the walk signal is off and the path has
    // been emptied.
    ASSERT_TRUE(level.runUntil([] { return !MouseNavi::isDone() && MouseNavi::path().empty(); }));
    // Every slot outside its house shows " " again, so the board drops the walk signal.
    level.board().checkPlayers = 0;
    level.frame();

    // Taken from the leader itself, because it has walked away from leaderStart.
    const Vec3 start = level.leader(1).position();
    level.drawTrail(1, {LevelFixture::ground(start.x + 1.5f, start.z)});
    EXPECT_EQ(level.board().player1, "Player");
    EXPECT_EQ(level.controller(1).deletePoints, DrawingController::kKeepDots);
    EXPECT_EQ(MouseNavi::path().size(), 1u);
}

TEST(DrawingController, ASceneReloadStartsTheSlotOnANewPathAndClearsTheWalkInItsFirstFrame) {
    LevelFixture level;
    level.drawTrail(1, LevelFixture::trailToHouse(1));
    level.startWalking();
    level.frame();
    // isDone is on during the walk, so the reload below happens in the middle of one.
    ASSERT_TRUE(MouseNavi::isDone());

    // The reload empties the path and resets the index at once, but the walk signal stays on until
    // the first frame of the new scene clears it.
    level.runtime.loadScene("Level");
    EXPECT_TRUE(MouseNavi::path().empty());
    EXPECT_EQ(MouseNavi::index(), 0);
    EXPECT_TRUE(MouseNavi::isDone());
    // Read before that frame: the leader must not take a step even though the walk signal is still
    // on when the frame begins.
    const Vec3 start = level.leader(1).position();
    level.frame();
    EXPECT_FALSE(MouseNavi::isDone());
    EXPECT_EQ(level.controller(1).block, DrawingController::kDragArmed);
    EXPECT_EQ(level.leader(1).position(), start);
}

// A value of the vibration setting and the pulses expected for each dot laid.
struct VibrationCase {
    std::int32_t vibration;
    int pulsesPerDot;
};

// The setting is static and would leak into later tests, so the fixture puts it back after each
// one.
class HapticPulse : public testing::TestWithParam<VibrationCase> {
protected:
    void TearDown() override { PlayerPrefsManager::vibration = saved_; }
    // Initialised when the fixture is built, before the test body changes the setting.
    std::int32_t saved_ = PlayerPrefsManager::vibration;
};

TEST_P(HapticPulse, PlaysOncePerDotOnlyWithVibrationOn) {
    PlayerPrefsManager::vibration = GetParam().vibration;
    LevelFixture level;
    level.drawTrail(1, LevelFixture::trailToHouse(1));
    // The count is taken from the trail because each of its points lays one dot.
    const int dots = static_cast<int>(LevelFixture::trailToHouse(1).size());
    EXPECT_EQ(level.runtime.offline().pulses, dots * GetParam().pulsesPerDot);
}

// Only 1 turns the pulses on; the row for 2 shows that other non-zero values count as off.
INSTANTIATE_TEST_SUITE_P(Settings, HapticPulse,
                         testing::Values(VibrationCase{.vibration = 1, .pulsesPerDot = 1},
                                         VibrationCase{.vibration = 0, .pulsesPerDot = 0},
                                         VibrationCase{.vibration = 2, .pulsesPerDot = 0}));

// A column size, the number of follower dots in the scene and the length of each follower's own
// path.
struct FollowerDotCase {
    int followers;
    std::size_t followerDots;
    std::size_t entriesEach;
};

class FollowerDots : public testing::TestWithParam<FollowerDotCase> {};

TEST_P(FollowerDots, OneDotIsSharedByUpToTenFollowers) {
    LevelFixture level({.slots = 1, .followersPerSlot = GetParam().followers});
    const Vec3 start = LevelFixture::leaderStart(1);
    level.frame();
    level.press(level.leader(1).position());
    // The finger is not released, so neither acceptance nor refusal can touch the followers'
    // copies before they are checked.
    level.dragTo(LevelFixture::ground(start.x + 1.5f, start.z));
    level.dragTo(LevelFixture::ground(start.x + 3.0f, start.z));
    level.dragTo(LevelFixture::ground(start.x + 4.5f, start.z));

    const auto followerDots = level.named("FollowerDot");
    EXPECT_EQ(followerDots.size(), GetParam().followerDots);
    for (int i = 0; i < GetParam().followers; ++i) {
        const auto& copy = level.followerOf(1, i).path;
        EXPECT_EQ(copy.size(), GetParam().entriesEach);
        for (std::size_t entry = 0; entry < copy.size(); ++entry) {
            // Entry by entry, each follower refers to the very same object, not to a dot of its
            // own, and that dot lies where the leader's does.
            EXPECT_TRUE(copy[entry] == followerDots[entry]);
            EXPECT_EQ(copy[entry].position(), MouseNavi::path()[entry].position());
        }
    }
}

// Without followers no follower dots are laid. With 11 the three dots still appear in the scene,
// but no follower gets them in its path.
INSTANTIATE_TEST_SUITE_P(
    ColumnSizes, FollowerDots,
    testing::Values(FollowerDotCase{.followers = 0, .followerDots = 0, .entriesEach = 0},
                    FollowerDotCase{.followers = 1, .followerDots = 3, .entriesEach = 3},
                    FollowerDotCase{.followers = 10, .followerDots = 3, .entriesEach = 3},
                    FollowerDotCase{.followers = 11, .followerDots = 3, .entriesEach = 0}));

// ownLatch is put on the pressed slot before the press; the value kSlotDrawing makes the slot look
// busy.
struct FingerCase {
    const char* name;
    int pressedSlot;
    bool tutorial;
    std::int32_t ownLatch;
    bool fingerShown;
};

class TutorialFinger : public testing::TestWithParam<FingerCase> {};

TEST_P(TutorialFinger, OnlyAPressOnTheFirstLeaderHidesIt) {
    LevelFixture level({.slots = 2});
    const FingerCase& row = GetParam();
    // Set before the frame, so the board has run once with the tutorial on or off when the press
    // comes.
    level.board().tutorial = row.tutorial;
    level.frame();
    // A pointer to the board's member that belongs to the pressed slot, so one test body can set
    // the latch of either slot.
    std::int32_t LevelStart::*latch = slotNumbered(row.pressedSlot)->blockControl;
    level.board().*latch = row.ownLatch;
    level.press(level.leader(row.pressedSlot).position());
    EXPECT_EQ(level.board().finger.activeSelf(), row.fingerShown);
}

// With the tutorial on, a press on the first leader hides the finger even when its slot's latch is
// already taken. A press on the second leader leaves it shown, and so does a press on the first
// with the tutorial off.
INSTANTIATE_TEST_SUITE_P(Presses, TutorialFinger,
                         testing::Values(FingerCase{.name = "FirstLeader",
                                                    .pressedSlot = 1,
                                                    .tutorial = true,
                                                    .ownLatch = LevelStart::kSlotFree,
                                                    .fingerShown = false},
                                         FingerCase{.name = "FirstLeaderRefused",
                                                    .pressedSlot = 1,
                                                    .tutorial = true,
                                                    .ownLatch = LevelStart::kSlotDrawing,
                                                    .fingerShown = false},
                                         FingerCase{.name = "SecondLeader",
                                                    .pressedSlot = 2,
                                                    .tutorial = true,
                                                    .ownLatch = LevelStart::kSlotFree,
                                                    .fingerShown = true},
                                         FingerCase{.name = "NoTutorial",
                                                    .pressedSlot = 1,
                                                    .tutorial = false,
                                                    .ownLatch = LevelStart::kSlotFree,
                                                    .fingerShown = true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dw
