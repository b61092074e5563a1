/*
 * Checks what happens when a leader touches a house, a stickman or another slot's leader. Each
 * test builds a LevelFixture, runs a frame, moves an object into reach and runs more frames so
 * that the contact is handled. Results are then read from the board, which holds the finish and
 * destroy flags, from the slot's DrawingController, and from the effects and sounds left in the
 * scene. Contacts that must do nothing are placed as close as those that count, so distance cannot
 * explain the silence.
 */
#include <gtest/gtest.h>

#include "paths/MouseNavi.h"
#include "paths/MouseNavi2.h"
#include "platform/scene/AudioSource.h"
#include "platform/scene/VolumeComponent.h"
#include "support/LevelFixture.h"

namespace dw {
namespace {

using namespace test_support;

// The object must carry an AudioSource, as the pointer is used without a null check.
int plays(SceneObject object) {
    return object.get<AudioSource>()->plays();
}

TEST(LeaderContacts, AHouseCountsItsLeaderOnce) {
    LevelFixture level;
    level.frame();
    SceneObject leader = level.leader(1);
    const Vec3 inside = LevelFixture::houseCentre(1) + Vec3{0.0f, 0.15f, 0.0f};
    leader.setPosition(inside);
    level.frame();

    EXPECT_TRUE(level.board().finish1);
    EXPECT_EQ(level.board().finish1Count, 1);
    EXPECT_EQ(level.controller(1).block2, DrawingController::kLeftPlay);
    EXPECT_FALSE(level.controller(1).stickman.activeSelf());
    EXPECT_FALSE(MouseNavi::isDone());
    auto effects = level.named("Teleport");
    // Stops the test here on a wrong count, since the lines below index the first effect.
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].position(), (inside + Vec3{0.0f, 1.0f, 0.0f}));
    // Without a live parent the effect stands on its own in the scene, so hiding the stickman
    // cannot hide it too.
    EXPECT_FALSE(effects[0].parent().alive());

    // Walks out and back in to show that a second visit adds neither a count nor an effect.
    // Several frames are run at both places, so a late contact would show up.
    leader.setPosition(LevelFixture::leaderStart(1));
    level.frames(3);
    leader.setPosition(inside);
    level.frames(3);
    EXPECT_EQ(level.board().finish1Count, 1);
    EXPECT_EQ(level.named("Teleport").size(), 1u);
    EXPECT_FALSE(leader.get<SphereTrigger>()->enabled())
        << "a leader at home takes part in no further contacts";
}

// One touch by an object with the given tag while the slot is in the given state. The collected
// value, 0 or 1, stands for three results at once: the stickman count, whether the touched object
// is hidden, and how often the board's sound plays.
struct TouchCase {
    const char* name;
    const char* tag;
    std::int32_t block2;
    std::int32_t collected;
};

class LeaderTouch : public testing::TestWithParam<TouchCase> {};

TEST_P(LeaderTouch, CollectsOnlyTheStickmenOfItsSlot) {
    const TouchCase& row = GetParam();
    LevelFixture level({.slots = 2});
    level.frame();
    DrawingController& drawing = level.controller(1);
    // Set after the first frame and before the toucher exists, so the contact is handled in
    // exactly this state.
    drawing.block2 = row.block2;
    SceneObject touched =
        level.addToucher(row.tag, LevelFixture::leaderStart(1) + Vec3{0.3f, 0.0f, 0.0f});
    level.frame();

    EXPECT_EQ(drawing.enemiesCount, row.collected);
    EXPECT_EQ(touched.activeSelf(), row.collected == 0);
    EXPECT_EQ(plays(level.board().object()), row.collected);
    // Collecting must leave the slot's state as it was, also in the row that has already left
    // play.
    EXPECT_EQ(drawing.block2, row.block2);
    EXPECT_FALSE(level.board().finish1);
    EXPECT_FALSE(level.board().finish2);
    EXPECT_FALSE(level.board().destroy);
    EXPECT_TRUE(drawing.stickman.activeSelf());
}

constexpr std::int32_t kInPlay = DrawingController::kInPlay;
constexpr std::int32_t kLeftPlay = DrawingController::kLeftPlay;

// Slot 1's leader collects Stickman1 in both states. The other rows vary the tag alone, to show
// that neither the other slot's stickman nor followers, houses or untagged objects are picked up.
INSTANTIATE_TEST_SUITE_P(
    Tags, LeaderTouch,
    testing::Values(
        TouchCase{.name = "OwnStickman", .tag = "Stickman1", .block2 = kInPlay, .collected = 1},
        TouchCase{.name = "OwnStickmanAfterLeavingPlay",
                  .tag = "Stickman1",
                  .block2 = kLeftPlay,
                  .collected = 1},
        TouchCase{
            .name = "OtherSlotsStickman", .tag = "Stickman2", .block2 = kInPlay, .collected = 0},
        TouchCase{.name = "OwnFollower", .tag = "Player1_Enemy", .block2 = kInPlay, .collected = 0},
        TouchCase{.name = "OtherSlotsFollower",
                  .tag = "Player2_Enemy",
                  .block2 = kInPlay,
                  .collected = 0},
        TouchCase{
            .name = "OtherSlotsHouse", .tag = "BuildPlayer2", .block2 = kInPlay, .collected = 0},
        TouchCase{.name = "Untagged", .tag = "Untagged", .block2 = kInPlay, .collected = 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The board's block2 before the crash decides whether the crash sets destroy: 0 lets it, while 10
// means an outcome is already under way and the flag stays false. Everything else about the crash
// is the same in both rows.
struct CollisionCase {
    const char* name;
    std::int32_t boardBlock2;
    bool destroy;
};

class LeaderCollision : public testing::TestWithParam<CollisionCase> {};

TEST_P(LeaderCollision, TwoLeadersOfDifferentSlotsDestroyEachOther) {
    LevelFixture level({.slots = 2});
    level.startWalking();
    level.frame();
    level.board().block2 = GetParam().boardBlock2;
    const Vec3 meeting = LevelFixture::leaderStart(1);
    // The leaders stand 0.4 units apart sideways, not on the same spot, and that is near enough
    // for their triggers to meet.
    level.leader(2).setPosition(meeting + Vec3{0.4f, 0.0f, 0.0f});
    level.frame();

    for (int slot : {1, 2}) {
        const DrawingController& drawing = level.controller(slot);
        EXPECT_EQ(drawing.block2, DrawingController::kLeftPlay) << "slot " << slot;
        EXPECT_FALSE(drawing.stickman.activeSelf()) << "slot " << slot;
        EXPECT_FALSE(level.arrow(slot).activeSelf()) << "slot " << slot;
        // The crash sounds on each leader's own source, whereas collecting a stickman sounds on
        // the board's object.
        EXPECT_EQ(plays(level.leader(slot)), 1) << "slot " << slot;
    }
    EXPECT_FALSE(MouseNavi::isDone());
    EXPECT_FALSE(MouseNavi2::isDone());
    EXPECT_EQ(level.board().destroy, GetParam().destroy);
    const auto effects = level.named("Boom");
    ASSERT_EQ(effects.size(), 2u);
    for (const SceneObject& effect : effects) {
        EXPECT_EQ(effect.localScale(), Vec3{2.0f});
        // Compares height alone, so the test does not depend on which leader's effect is listed
        // first.
        EXPECT_FLOAT_EQ(effect.position().y, meeting.y + 1.0f);
    }

    // The leaders are not moved apart, so further frames would add effects or sounds if the crash
    // were handled again.
    level.frames(5);
    EXPECT_EQ(level.named("Boom").size(), 2u);
    EXPECT_EQ(plays(level.leader(1)), 1);
    EXPECT_FALSE(level.board().finish1);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, LeaderCollision,
    testing::Values(CollisionCase{.name = "NoOutcomeYet", .boardBlock2 = 0, .destroy = true},
                    CollisionCase{
                        .name = "OutcomeAlreadyStarted", .boardBlock2 = 10, .destroy = false}),
    [](const auto& info) { return std::string(info.param.name); });

// A leader at home has left play with its trigger off: another slot's leader walking past the
// house touches nothing, and neither is destroyed.
TEST(LeaderContacts, ALeaderAtHomeIsOutOfReachOfAnotherSlotsLeader) {
    LevelFixture level({.slots = 2});
    level.startWalking();
    level.frame();
    const Vec3 inside = LevelFixture::houseCentre(1) + Vec3{0.0f, 0.15f, 0.0f};
    level.leader(1).setPosition(inside);
    level.frame();
    // The rest proves nothing unless slot 1 is already home, so the test stops here if it is not.
    ASSERT_TRUE(level.board().finish1);

    // This is the same 0.4 offset that destroys both leaders in LeaderCollision, so the lack of a
    // crash comes from slot 1 being home and not from distance.
    level.leader(2).setPosition(inside + Vec3{0.4f, 0.0f, 0.0f});
    level.frames(3);
    EXPECT_EQ(plays(level.leader(1)), 0);
    EXPECT_EQ(plays(level.leader(2)), 0);
    EXPECT_TRUE(level.named("Boom").empty());
    EXPECT_EQ(level.board().finish1Count, 1);
    // Slot 2's leader is standing by the centre of house 1, and another slot's house must not
    // finish it.
    EXPECT_FALSE(level.board().finish2);
    EXPECT_FALSE(level.board().destroy);
    EXPECT_EQ(level.controller(2).block2, DrawingController::kInPlay) << "slot 2 is still in play";
}

TEST(LeaderContacts, AControllerOnAnObjectNotNamedForItsSlotIgnoresContacts) {
    LevelFixture level;
    level.frame();
    SceneObject leader = level.leader(1);
    DrawingController& drawing = level.controller(1);
    // Renamed after a frame has run, so the controller must go by the name at the time of contact
    // and not one remembered from the start. Both contacts below would count under the slot's own
    // name.
    leader.setName("Leader");
    level.addToucher("Stickman1", LevelFixture::leaderStart(1) + Vec3{0.3f, 0.0f, 0.0f});
    level.frame();
    leader.setPosition(LevelFixture::houseCentre(1) + Vec3{0.0f, 0.15f, 0.0f});
    level.frame();

    EXPECT_EQ(drawing.enemiesCount, 0);
    EXPECT_FALSE(level.board().finish1);
    EXPECT_EQ(level.board().finish1Count, 0);
    EXPECT_EQ(drawing.block2, DrawingController::kInPlay);
    EXPECT_TRUE(level.named("Teleport").empty());
}

}  // namespace
}  // namespace dw
