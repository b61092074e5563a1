/*
 * Plays a one-board game frame by frame and checks the board's rules: tutorial display, house
 * labels, totals, finding a win or a loss, and handing the outcome to the manager. The fixture
 * builds the game, the tests write counts and flags straight into the board, and the next frame
 * lets the rules react. A win or a count loss is flagged in one frame, latched in block2 in the
 * next, and reaches its window a second of game time later. The number of frames between a write
 * and its check is therefore part of what is tested.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "level/PlayerPrefsManager.h"
#include "support/LevelFixture.h"

namespace dw {
namespace {

using Prefs = PlayerPrefsManager;
using test_support::Event;
using test_support::kFrame;
using test_support::SlotState;

// GoogleTest builds a new fixture for each test, so the runtime, its saved values and its event
// log start over. No scene is loaded until startLevel runs, and board() depends on that.
class LevelStartTest : public ::testing::Test {
protected:
    // The game has to be added before it is loaded, and allPlayers decides how many leaders and
    // labelled houses the board works with.
    void startLevel(std::int32_t allPlayers, bool tutorial = false) {
        test_support::addBoardGame(runtime, allPlayers, tutorial);
        test_support::loadAndStartGame(runtime);
    }
    // Ask again after a scene reload instead of keeping the reference, because the restarted game
    // has a fresh board.
    LevelStart& board() { return test_support::boardOf(runtime); }
    // What a leader's own contact with its house does.
    void leaderEntersHouse(int slot) {
        // Pointers to members let one slot number pick the matching flag and count. The slot runs
        // from 1 to 4 and is not checked, so 0 or 5 would read outside the arrays. The needs stay
        // as they are, so whether this arrival wins or loses depends on what setSlot wrote before.
        LevelStart& b = board();
        bool LevelStart::*finish[] = {&LevelStart::finish1, &LevelStart::finish2,
                                      &LevelStart::finish3, &LevelStart::finish4};
        std::int32_t LevelStart::*count[] = {&LevelStart::finish1Count, &LevelStart::finish2Count,
                                             &LevelStart::finish3Count, &LevelStart::finish4Count};
        b.*finish[slot - 1] = true;
        b.*count[slot - 1] += 1;
    }
    // Counts over the whole log of the runtime, reloads included, so a result of 1 also proves
    // that an outcome was not reported twice.
    int eventsWith(ProgressionStatus status) {
        int found = 0;
        for (const Event& event : runtime.offline().events) {
            found += event.first == status ? 1 : 0;
        }
        return found;
    }

    Runtime runtime;
};

TEST_F(LevelStartTest, TutorialLevelShowsItsWindowAndHidesTheLevelLabel) {
    startLevel(1, true);
    EXPECT_TRUE(test_support::shown(runtime, "Level1/Tutorial"));
    EXPECT_FALSE(test_support::shown(runtime, "Canvas/LevelLabel"));
}

TEST_F(LevelStartTest, OrdinaryLevelLeavesTutorialWindowAndLabelAsTheSceneHasThem) {
    startLevel(1, false);
    EXPECT_FALSE(test_support::shown(runtime, "Level1/Tutorial"));
    EXPECT_FALSE(test_support::shown(runtime, "Level1/TutorialLabel"));
    EXPECT_TRUE(test_support::shown(runtime, "Canvas/LevelLabel"));
}

// The walk signal takes two frames to show: the first raises checkPlayers to 1 because slot 1
// holds "Player", the second reacts to it and hides the window. The label in the top bar stays.
TEST_F(LevelStartTest, TutorialLevelNamesItselfAndPutsItsWindowAwayOnceTheLeaderWalks) {
    startLevel(1, true);
    EXPECT_TRUE(test_support::shown(runtime, "Level1/TutorialLabel"))
        << "no empty pill in the top bar";
    test_support::setSlot(runtime, 1, {false, 0, 1, 0, 0, "Player"});
    runtime.frame(kFrame);  // the rules raise the walk signal
    EXPECT_EQ(board().checkPlayers, 1);
    runtime.frame(kFrame);
    EXPECT_FALSE(test_support::shown(runtime, "Level1/Tutorial"));
    EXPECT_TRUE(test_support::shown(runtime, "Level1/TutorialLabel"));
}

// Slot 1 brings 0 of 3 and slot 2 brings 2 of 2, which gives 2/5. The totals are written in the
// very frame that sees destroy, while the window with the reason needs another second.
TEST_F(LevelStartTest, AContactLossShowsTheTotalsSoFarAndSaysLeadersCrashed) {
    startLevel(2);
    test_support::setSlot(runtime, 1, {false, 0, 3, 2, 0, "Player"});
    test_support::setSlot(runtime, 2, {true, 2, 2, 1, 0, "Player2"});
    runtime.frame(kFrame);
    board().destroy = true;
    runtime.frame(kFrame);
    EXPECT_EQ(test_support::totalsLabel(runtime, "LoseTotals"), "2/5") << "not the scene's 0/0";
    test_support::runSeconds(runtime, 1.0);
    ASSERT_TRUE(test_support::shown(runtime, "Canvas/LoseWindow"));
    EXPECT_EQ(test_support::managerOf(runtime).textLoseReason->text, "Leaders crashed!");
}

TEST_F(LevelStartTest, ACountLossSaysToCollectEveryStickman) {
    startLevel(1);
    // The leader is home with 1 of 3, which is a count loss. The 1.2 seconds cover the frame that
    // sets lose, the frame that latches it and the second before the window opens.
    test_support::setSlot(runtime, 1, {true, 1, 3, 0, 0, "Player"});
    test_support::runSeconds(runtime, 1.2);
    ASSERT_TRUE(board().lose);
    ASSERT_TRUE(test_support::shown(runtime, "Canvas/LoseWindow"));
    EXPECT_EQ(test_support::managerOf(runtime).textLoseReason->text, "Collect all stickmen!");
    EXPECT_EQ(test_support::totalsLabel(runtime, "LoseTotals"), "1/3");
}

// With one leader nobody draws for slot 2, so the board itself writes "Player2" there and
// overwrites whatever was set. The odd value shows that this happens during play and not just at
// the start.
TEST_F(LevelStartTest, OneLeaderLevelReadsSlotTwoAsDrawnWhateverTheSceneSaid) {
    startLevel(1);
    board().player2 = "anything";
    runtime.frame(kFrame);
    EXPECT_EQ(board().player2, "Player2");
}

// The counterpart for two leaders: the board must leave the default " " alone, or slot 2 would
// count as drawn before its player has done anything.
TEST_F(LevelStartTest, LargerLevelsLeaveSlotTwoToItsController) {
    startLevel(2);
    runtime.frame(kFrame);
    EXPECT_EQ(board().player2, " ");
}

// The label reads FULL as soon as count is at least needs, and count/needs otherwise.
struct HouseLabelCase {
    std::int32_t count;
    std::int32_t needs;
    const char* text;
};

class LevelStartHouseLabelTest : public LevelStartTest,
                                 public ::testing::WithParamInterface<HouseLabelCase> {};

TEST_P(LevelStartHouseLabelTest, EveryHouseOfTheLevelShowsCountAgainstNeedsOrFull) {
    startLevel(4);
    const HouseLabelCase& c = GetParam();
    // Four leaders and the same numbers in each slot, so one case covers all four labels.
    for (int slot = 1; slot <= 4; ++slot) {
        test_support::setSlot(runtime, slot, {false, c.count, c.needs, 0, 0, " "});
    }
    runtime.frame(kFrame);
    for (int slot = 1; slot <= 4; ++slot) {
        EXPECT_EQ(test_support::houseLabel(runtime, slot), c.text) << "house " << slot;
    }
}

// 4 of 5 and 5 of 5 sit on either side of the limit, and 6 of 5 must not read "6/5". Needs of 0 or
// -3 are already met by a count of 0, so they read FULL too.
INSTANTIATE_TEST_SUITE_P(LevelStartHouseLabels, LevelStartHouseLabelTest,
                         ::testing::Values(HouseLabelCase{.count = 2, .needs = 5, .text = "2/5"},
                                           HouseLabelCase{.count = 4, .needs = 5, .text = "4/5"},
                                           HouseLabelCase{.count = 5, .needs = 5, .text = "FULL"},
                                           HouseLabelCase{.count = 6, .needs = 5, .text = "FULL"},
                                           HouseLabelCase{.count = 0, .needs = 12, .text = "0/12"},
                                           HouseLabelCase{.count = 0, .needs = 0, .text = "FULL"},
                                           HouseLabelCase{
                                               .count = 0, .needs = -3, .text = "FULL"}));

TEST_F(LevelStartTest, HousesBeyondTheLevelsLeadersAreNotLabelled) {
    startLevel(2);
    // Slots 3 and 4 get the same numbers as the others, so their unchanged text can only come from
    // the board skipping them on a two-leader level.
    for (int slot = 1; slot <= 4; ++slot) {
        test_support::setSlot(runtime, slot, {false, 1, 3, 0, 0, " "});
    }
    runtime.frame(kFrame);
    EXPECT_EQ(test_support::houseLabel(runtime, 2), "1/3");
    EXPECT_EQ(test_support::houseLabel(runtime, 3), "untouched");
    EXPECT_EQ(test_support::houseLabel(runtime, 4), "untouched");
}

// Unlike the labels, the totals take in slots 3 and 4 on a two-leader level: 1+2+3+4 is 10 and
// 5+6+7+8 is 26.
TEST_F(LevelStartTest, TotalsAddAllFourHousesAndFollowLaterCounts) {
    startLevel(2);
    test_support::setSlot(runtime, 1, {false, 1, 5, 0, 0, " "});
    test_support::setSlot(runtime, 2, {false, 2, 6, 0, 0, " "});
    test_support::setSlot(runtime, 3, {false, 3, 7, 0, 0, " "});
    test_support::setSlot(runtime, 4, {false, 4, 8, 0, 0, " "});
    runtime.frame(kFrame);
    // Without a win or a loss the totals keep the text they had from the scene.
    EXPECT_EQ(test_support::totalsLabel(runtime, "WinTotals"), "untouched");
    EXPECT_EQ(test_support::totalsLabel(runtime, "LoseTotals"), "untouched");

    // Both flags are set by hand so that one frame fills both labels.
    board().win = true;
    board().lose = true;
    runtime.frame(kFrame);
    EXPECT_EQ(test_support::totalsLabel(runtime, "WinTotals"), "10/26");
    EXPECT_EQ(test_support::totalsLabel(runtime, "LoseTotals"), "10/26");

    // The totals are written again while the flags stand, so a stickman arriving late still
    // counts: 10 becomes 11.
    board().finish3Count += 1;
    runtime.frame(kFrame);
    EXPECT_EQ(test_support::totalsLabel(runtime, "WinTotals"), "11/26");
    EXPECT_EQ(test_support::totalsLabel(runtime, "LoseTotals"), "11/26");
}

// Twice 2147483647 is 4294967294, which does not fit in 32 signed bits, so the sum has to be made
// in a wider type. Slot 2 counts here although the level has one leader.
TEST_F(LevelStartTest, TotalsOfHugeNeedsDoNotWrapAround) {
    startLevel(1);
    const std::int32_t most = std::numeric_limits<std::int32_t>::max();
    test_support::setSlot(runtime, 1, {false, 0, most, 0, 0, " "});
    test_support::setSlot(runtime, 2, {false, 0, most, 0, 0, " "});
    board().lose = true;
    runtime.frame(kFrame);
    EXPECT_EQ(test_support::totalsLabel(runtime, "LoseTotals"), "0/4294967294");
}

TEST_F(LevelStartTest, WinIsSetTheFrameAfterArrivalLatchedOneLaterAndHandedOverASecondOn) {
    startLevel(1);
    test_support::setSlot(runtime, 1, {false, 0, 1, 0, 0, "Player"});
    runtime.frame(kFrame);
    // Taken before the arrival, so that the later comparisons see just the delayed call that
    // belongs to the outcome.
    const std::size_t pending = runtime.pendingDelayedCalls();

    leaderEntersHouse(1);
    runtime.frame(kFrame);
    // The arrival makes it 1 of 1. This frame sets win and the label, but block2 is still 0 and
    // nothing is scheduled yet.
    EXPECT_TRUE(board().win);
    EXPECT_EQ(board().block2, 0);
    EXPECT_EQ(runtime.pendingDelayedCalls(), pending);
    EXPECT_EQ(test_support::houseLabel(runtime, 1), "FULL");

    // The latch and the delayed call come together, one frame after the flag.
    runtime.frame(kFrame);
    EXPECT_EQ(board().block2, LevelStart::kOutcomeStarted);
    EXPECT_EQ(runtime.pendingDelayedCalls(), pending + 1);

    // Stopping one frame short of the second and then stepping once pins the delay to the exact
    // frame.
    test_support::runSeconds(runtime, 1.0 - kFrame);
    EXPECT_FALSE(test_support::shown(runtime, "Canvas/WinWindow"));
    runtime.frame(kFrame);
    EXPECT_TRUE(test_support::shown(runtime, "Canvas/WinWindow"));
    // The event names the level just finished, while the stored level has already moved on to 2.
    EXPECT_EQ(runtime.offline().events.back(), (Event{ProgressionStatus::Complete, "Level_1"}));
    EXPECT_EQ(Prefs::level, 2);
}

// The same timing as for a win: 1 of 3 with the leader home sets lose, the next frame latches it,
// and the window follows a second later.
TEST_F(LevelStartTest, CountLossIsHandedOverASecondAfterTheLatch) {
    startLevel(1);
    test_support::setSlot(runtime, 1, {true, 1, 3, 5, 0, "Player"});
    runtime.frame(kFrame);
    ASSERT_TRUE(board().lose);
    runtime.frame(kFrame);
    EXPECT_EQ(board().block2, LevelStart::kOutcomeStarted);

    test_support::runSeconds(runtime, 1.0 - kFrame);
    EXPECT_FALSE(test_support::shown(runtime, "Canvas/LoseWindow"));
    runtime.frame(kFrame);
    EXPECT_TRUE(test_support::shown(runtime, "Canvas/LoseWindow"));
    EXPECT_EQ(runtime.offline().events.back(), (Event{ProgressionStatus::Fail, "Level_1"}));
}

// Between the frame that sets win and the one that latches it, a crash can still change the
// outcome. Here 1 of 1 sets win, then destroy arrives while block2 is 0 and the contact loss is
// latched instead.
TEST_F(LevelStartTest, AContactLossTakesPrecedenceOverAWinNotYetLatched) {
    startLevel(1);
    test_support::setSlot(runtime, 1, {true, 1, 1, 0, 0, "Player"});
    runtime.frame(kFrame);
    ASSERT_TRUE(board().win);
    ASSERT_EQ(board().block2, 0);

    board().destroy = true;
    runtime.frame(kFrame);
    EXPECT_EQ(board().block2, LevelStart::kContactLossStarted);

    const int loads = runtime.sceneLoads();
    test_support::runSeconds(runtime, 1.0);
    EXPECT_TRUE(test_support::shown(runtime, "Canvas/LoseWindow"));
    EXPECT_FALSE(test_support::shown(runtime, "Canvas/WinWindow"));
    EXPECT_EQ(eventsWith(ProgressionStatus::Complete), 0);
    EXPECT_EQ(eventsWith(ProgressionStatus::Fail), 1);
    // The level must not advance, since the win was never handed over.
    EXPECT_EQ(Prefs::level, 1);
    // The loss reloads the scene two seconds after its window. Exactly one more load shows that no
    // second outcome was running beside it.
    test_support::runSeconds(runtime, 2.0);
    EXPECT_EQ(runtime.sceneLoads(), loads + 1);
}

// Once block2 holds kOutcomeStarted, later flags no longer start anything. The count loss (1 of 2)
// is latched first, and then the count is raised to 2 of 2.
TEST_F(LevelStartTest, AWinAfterALatchedCountLossRefreshesTotalsButHandsNothingMoreOver) {
    startLevel(1);
    test_support::setSlot(runtime, 1, {true, 1, 2, 3, 0, "Player"});
    runtime.frame(kFrame);
    runtime.frame(kFrame);
    ASSERT_EQ(board().block2, LevelStart::kOutcomeStarted);

    board().finish1Count = 2;
    runtime.frame(kFrame);
    EXPECT_TRUE(board().win);
    // The totals are one frame behind the flag, just as the latch would be.
    EXPECT_EQ(test_support::totalsLabel(runtime, "WinTotals"), "untouched");
    runtime.frame(kFrame);
    EXPECT_EQ(test_support::totalsLabel(runtime, "WinTotals"), "2/2");
    board().destroy = true;
    // Long enough for the latched loss to be handed over after one second, but short of the reload
    // two seconds after that, so board() still finds the same board.
    test_support::runSeconds(runtime, 1.5);
    EXPECT_EQ(board().block2, LevelStart::kOutcomeStarted);
    EXPECT_EQ(eventsWith(ProgressionStatus::Complete), 0);
    EXPECT_EQ(eventsWith(ProgressionStatus::Fail), 1);
}

// The second before the window is game time: half of it passes, 20 seconds of pause add nothing,
// and the other half is needed after resuming.
TEST_F(LevelStartTest, PauseHoldsTheHandOverUntilResumed) {
    startLevel(1);
    test_support::setSlot(runtime, 1, {true, 1, 1, 0, 0, "Player"});
    runtime.frame(kFrame);
    runtime.frame(kFrame);
    ASSERT_EQ(board().block2, LevelStart::kOutcomeStarted);
    test_support::runSeconds(runtime, 0.5);

    test_support::managerOf(runtime).PauseOn();
    test_support::runSeconds(runtime, 20.0);
    EXPECT_FALSE(test_support::shown(runtime, "Canvas/WinWindow"));

    test_support::managerOf(runtime).PauseOff();
    test_support::runSeconds(runtime, 0.5 - kFrame);
    EXPECT_FALSE(test_support::shown(runtime, "Canvas/WinWindow"));
    runtime.frame(kFrame);
    EXPECT_TRUE(test_support::shown(runtime, "Canvas/WinWindow"));
}

TEST_F(LevelStartTest, AfterAWinTheRestartShowsTheNextLevelOnAFreshBoard) {
    startLevel(1);
    test_support::setSlot(runtime, 1, {true, 1, 1, 0, 0, "Player"});
    // Leaves a slot in the middle of drawing, so the checks after the restart can tell a rebuilt
    // board from a reused one.
    board().blockControl1 = LevelStart::kSlotDrawing;
    test_support::runSeconds(runtime, 1.5);
    ASSERT_TRUE(test_support::shown(runtime, "Canvas/WinWindow"));

    test_support::managerOf(runtime).RestartLevel();
    test_support::loadAndStartGame(runtime);

    EXPECT_EQ(test_support::shownLevels(runtime), std::vector<int>{2});
    EXPECT_EQ(test_support::levelLabel(runtime), "LEVEL 2");
    // Level 2 of this little game is empty; the board of level 1 is back at its defaults.
    LevelStart& fresh = board();
    EXPECT_FALSE(fresh.win);
    EXPECT_FALSE(fresh.finish1);
    EXPECT_EQ(fresh.finish1Count, 0);
    EXPECT_EQ(fresh.block2, LevelStart::kNoOutcome);
    EXPECT_EQ(fresh.blockControl1, LevelStart::kSlotFree);
    EXPECT_EQ(fresh.player1, " ");
    EXPECT_EQ(fresh.allPlayers, 1);
}

}  // namespace
}  // namespace dw
