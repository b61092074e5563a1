/*
 * Plays levels of up to four slots through simulated presses and drags, and checks that the slots
 * keep out of each other's way. A press sets the slot's blockControl latch on the board, which
 * switches off the other leaders' triggers until the release. Drags then add dots to that slot's
 * path, and a check some frames after the release accepts or refuses the trail. The tests run a
 * frame before the first press, and where they cover all slots alike they reach the slot's board
 * fields through the member pointers in SlotTable.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "level/SlotTable.h"
#include "paths/MouseNavi2.h"
#include "paths/MouseNavi3.h"
#include "paths/MouseNavi4.h"
#include "platform/scene/VolumeComponent.h"
#include "support/LevelFixture.h"

namespace dw {
namespace {

using namespace test_support;

// A leader whose trigger is disabled takes no presses, so this tells whether a slot can be picked
// up at the moment.
bool leaderTriggerOn(const LevelFixture& level, int slot) {
    return level.leader(slot).get<SphereTrigger>()->enabled();
}

TEST(PlayerSlots, WhileOneSlotIsDrawnTheOtherLeadersAreOutOfReach) {
    LevelFixture level({.slots = 4});
    level.frame();
    // Only the z of the start is used: the drag below keeps to this row while x moves on.
    const Vec3 start = LevelFixture::leaderStart(3);
    level.press(level.leader(3).position());
    EXPECT_EQ(level.board().blockControl3, LevelStart::kSlotDrawing);
    EXPECT_TRUE(leaderTriggerOn(level, 3));
    for (int other : {1, 2, 4}) {
        EXPECT_FALSE(leaderTriggerOn(level, other)) << "slot " << other;
    }

    // The drag runs over slot 4's leader, which neither arms nor stops the dots.
    for (float x : {4.0f, 5.5f, 7.0f, 8.5f}) {
        level.dragTo(LevelFixture::ground(x, start.z));
    }
    // One dot for each of the four drag points, which lie 1.5 apart, so crossing the other leader
    // cost none of them.
    EXPECT_EQ(MouseNavi3::path3().size(), 4u);
    EXPECT_TRUE(MouseNavi4::path4().empty());
    EXPECT_EQ(level.controller(4).block1, DrawingController::kNotPressed);
    EXPECT_EQ(level.board().blockControl4, LevelStart::kSlotFree);
    EXPECT_FALSE(level.handMarker().player4);

    level.release();
    // Slots updated before slot 3 in the release frame still saw its latch set.
    level.frame();
    for (int slot = 1; slot <= 4; ++slot) {
        EXPECT_TRUE(leaderTriggerOn(level, slot)) << "slot " << slot;
        // A release ends the drag of every ready slot too.
        EXPECT_FLOAT_EQ(level.leader(slot).get<SphereTrigger>()->radius, 0.7f);
    }
    EXPECT_EQ(level.board().blockControl3, LevelStart::kSlotFree);
}

TEST(PlayerSlots, APressOnASlotWhoseLatchIsSetChangesNothing) {
    LevelFixture level({.slots = 2});
    level.frame();
    // Sets the latch by hand, with no press behind it; the frame that follows lets the controllers
    // see it before the press comes.
    level.board().blockControl2 = LevelStart::kSlotDrawing;
    level.frame();
    level.press(level.leader(2).position());
    const DrawingController& second = level.controller(2);
    EXPECT_EQ(second.block, DrawingController::kDragArmed);
    EXPECT_EQ(second.block1, DrawingController::kNotPressed);
    // The arrow, the house trigger and the hand are all as they were before the press, so the
    // press was dropped whole and not halfway through arming.
    EXPECT_TRUE(level.arrow(2).activeSelf());
    EXPECT_TRUE(level.house(2).get<BoxTrigger>()->enabled());
    EXPECT_FALSE(level.hand().activeSelf());
    EXPECT_FALSE(level.handMarker().player2);
    // The set latch still counts as slot 2 being drawn for everyone else.
    EXPECT_FALSE(leaderTriggerOn(level, 1));
}

TEST(PlayerSlots, AnotherSlotsHouseUnderTheHandSelectsNothing) {
    LevelFixture level({.slots = 3});
    level.frame();
    const Vec3 start = LevelFixture::leaderStart(2);
    level.press(level.leader(2).position());
    // Toward the near edge of house 3, so the hand marker overlaps that house.
    const Vec3 edge = LevelFixture::houseCentre(3) - Vec3{1.1f, 0.0f, 0.0f};
    const int steps = 9;
    // Counts from 1 to 9 so the first drag point is already off the leader and the last, with t =
    // 1, lands exactly on the edge. The cast keeps the division in floats: i = 3 gives a third,
    // where integers would give 0 for all but the last point.
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / steps;
        level.dragTo(LevelFixture::ground(start.x + (edge.x - start.x) * t,
                                          start.z + (edge.z - start.z) * t));
    }
    // Makes sure the trail really was laid, one dot a step; without it the checks below could pass
    // on a drag that did nothing.
    ASSERT_EQ(MouseNavi2::path2().size(), static_cast<std::size_t>(steps));
    level.release();
    level.frames(kReleaseCheckFrames);

    EXPECT_FALSE(level.controller(2).buildSelect);
    EXPECT_FALSE(level.controller(3).buildSelect);
    // A selection would show on the house and in a spawned Selected object, so both are checked
    // besides the flags.
    EXPECT_EQ(level.house(3).localScale(), Vec3{1.0f});
    EXPECT_TRUE(level.named("Selected").empty());
    // The refused trail is first held on show; the change to kEraseDots comes only after that
    // hold.
    level.frames(kRefusedHoldFrames);
    EXPECT_EQ(level.controller(2).deletePoints, DrawingController::kEraseDots);
}

// The playerTag goes to both the leader and its controller, and reported says whether the board
// should then learn of the trail.
struct ReportCase {
    const char* name;
    int slot;
    const char* playerTag;
    bool reported;
};

class AcceptedTrailReport : public testing::TestWithParam<ReportCase> {};

// The board hears of an accepted trail only from a controller that still carries its slot's
// own leader tag; with any other tag the house is selected and the dots stay, unreported.
TEST_P(AcceptedTrailReport, NeedsTheSlotsOwnLeaderTag) {
    const ReportCase& row = GetParam();
    // The level has just as many slots as the number under test, so the tested slot is the last
    // one.
    LevelFixture level({.slots = row.slot});
    // Both tags change together, before the first frame, so the leader and its controller still
    // agree and the only mismatch left is with the tag in the slot table.
    level.leader(row.slot).setTag(row.playerTag);
    level.controller(row.slot).playerTag = row.playerTag;
    level.frame();
    const auto trail = LevelFixture::trailToHouse(row.slot);
    level.drawTrail(row.slot, trail);
    level.frame();

    const SlotTable& table = *slotNumbered(row.slot);
    EXPECT_TRUE(level.controller(row.slot).buildSelect);
    EXPECT_EQ(level.controller(row.slot).deletePoints, DrawingController::kKeepDots);
    EXPECT_EQ(LevelFixture::pathOf(row.slot).path.size(), trail.size());
    // The status of an unreported slot is a single space, not an empty string.
    EXPECT_EQ(level.board().*table.pathStatus, row.reported ? table.leaderTag : " ");
    // The arrow is back from the release on; only the report hides it again.
    EXPECT_EQ(level.arrow(row.slot).activeSelf(), !row.reported);
}

// Two rows use a tag that belongs to another slot, to show that a valid leader tag is not enough;
// it has to be this slot's own.
INSTANTIATE_TEST_SUITE_P(
    Tags, AcceptedTrailReport,
    testing::Values(
        ReportCase{.name = "SecondSlot", .slot = 2, .playerTag = "Player2", .reported = true},
        ReportCase{
            .name = "SecondSlotRetagged", .slot = 2, .playerTag = "Custom", .reported = false},
        ReportCase{.name = "SecondSlotWithTheFirstsTag",
                   .slot = 2,
                   .playerTag = "Player",
                   .reported = false},
        ReportCase{
            .name = "FourthSlotRetagged", .slot = 4, .playerTag = "Player3", .reported = false},
        ReportCase{
            .name = "FirstSlotRetagged", .slot = 1, .playerTag = "Custom", .reported = false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerSlots, FourSlotsWalkTogetherEachAlongItsOwnDots) {
    LevelFixture level({.slots = 4});
    level.frame();
    for (int slot = 1; slot <= 4; ++slot) {
        level.drawTrail(slot, LevelFixture::trailToHouse(slot));
    }
    for (int slot = 1; slot <= 4; ++slot) {
        const SlotTable& table = *slotNumbered(slot);
        EXPECT_EQ(level.board().*table.pathStatus, table.leaderTag);
        EXPECT_EQ(LevelFixture::pathOf(slot).path.size(), LevelFixture::trailToHouse(slot).size());
    }
    // The end points are copied now because the dots are removed as the leaders reach them.
    std::vector<Vec3> lastDots;
    for (int slot = 1; slot <= 4; ++slot) {
        lastDots.push_back(LevelFixture::pathOf(slot).path.back().position());
    }

    level.startWalking();
    bool checkedHalfway = false;
    // The condition turns true once no slot has a path left, so the run lasts until the slowest
    // leader is home.
    const bool arrived = level.runUntil([&] {
        bool walking = false;
        for (int slot = 1; slot <= 4; ++slot) {
            const SlotPathState& state = LevelFixture::pathOf(slot);
            // Each trail runs straight ahead from its leader, so a change in x would mean a leader
            // following dots of another slot.
            EXPECT_NEAR(level.leader(slot).position().x, LevelFixture::leaderStart(slot).x, 1e-3f);
            walking = walking || !state.path.empty();
            // Done once, for the first slot found at index 4: its dots 0 to 3 must be gone and
            // those from 4 on alive.
            if (state.index == 4 && !checkedHalfway) {
                // Reached dots are gone; the ones ahead are still there.
                for (std::size_t i = 0; i < state.path.size(); ++i) {
                    EXPECT_EQ(state.path[i].alive(), static_cast<std::int32_t>(i) >= state.index);
                }
                checkedHalfway = true;
            }
        }
        return !walking;
    });
    ASSERT_TRUE(arrived);
    // Fails if no slot was ever seen at index 4, in which case the dot checks above would have
    // been skipped unnoticed.
    EXPECT_TRUE(checkedHalfway);
    EXPECT_TRUE(level.named("Dot").empty());
    for (int slot = 1; slot <= 4; ++slot) {
        const SlotTable& table = *slotNumbered(slot);
        const Vec3 end = level.leader(slot).position();
        // Slots count from 1 and the vector from 0. The tolerance allows a leader to stop slightly
        // short of its last dot.
        EXPECT_NEAR(glm::distance(end, lastDots[slot - 1]), 0.0f, 0.1f) << "slot " << slot;
        EXPECT_TRUE(level.board().*table.finish);
        EXPECT_EQ(level.board().*table.finishCount, 1);
        // Home: the slot keeps its tag on the board.
        EXPECT_EQ(level.board().*table.pathStatus, table.leaderTag);
        EXPECT_EQ(level.controller(slot).block, DrawingController::kDragArmed);
    }
}

}  // namespace
}  // namespace dw
