/*
 * Checks how the board decides a level from the state of its slots. The first suite loads a game,
 * writes one row's slots and go signal into the board, runs a single frame and compares win, lose
 * and the signal. The second gives the board a number of leaders outside 1 to 4 and shows that the
 * slot rules then stay idle, while a contact still ends the level. The order matters in both: the
 * scene is loaded first, and the state is written afterwards, just before the frames that judge
 * it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/LevelFixture.h"

namespace dw {
namespace {

using test_support::kFrame;
using test_support::SlotState;

// A slot that is home with its house exactly full and the crowd that filled it.
SlotState home(std::int32_t needs, const char* path) {
    // The leader fills one place itself, so only needs - 1 followers are collected. home(4,
    // "Player4") has 4 in the house and 3 collected; home(1, "Player") has a leader alone.
    return {.finish = true, .count = needs, .needs = needs, .collected = needs - 1, .path = path};
}

// One row: the board before the frame and the three values expected after it. Fields a slot leaves
// out keep the defaults of SlotState, so a slot without a path holds a single space and is not
// home.
struct RuleCase {
    const char* name;
    // Number of leaders in the level; the rules look at this many slots, counted from the first.
    std::int32_t allPlayers;
    // The first entry is slot 1. A row may list more slots than it has leaders: UnusedSlotsIgnored
    // adds a second one that is not home and needs 9, and still wins.
    std::vector<SlotState> slots;
    // The signal before the frame. Pairs of rows that differ only here tell a signal left alone
    // from one that is written: with one of two slots accepted, 2 stays 2 and 0 stays 0.
    std::int32_t checkPlayersBefore;
    // Expected when every leader in the level is home and every house has at least what it needs;
    // a count of 6 for needs of 5 is enough.
    bool win;
    // Win and lose are both false while the level is undecided, for example with followers still
    // walking home.
    bool lose;
    // Equals allPlayers once each slot is home or shows its own tag. It drops to 0 when the slots
    // that are not home all hold the single space, and otherwise keeps its earlier value.
    std::int32_t checkPlayers;
};

class LevelOutcomeRulesTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(LevelOutcomeRulesTest, OneFrameOfTheRules) {
    const RuleCase& c = GetParam();
    Runtime runtime;
    test_support::addBoardGame(runtime, c.allPlayers);
    test_support::loadAndStartGame(runtime);
    // Slots are numbered from 1 while the row's entries start at 0. This has to follow the
    // loading, as the board does not exist before it.
    for (std::size_t i = 0; i < c.slots.size(); ++i) {
        test_support::setSlot(runtime, static_cast<int>(i) + 1, c.slots[i]);
    }
    LevelStart& board = test_support::boardOf(runtime);
    board.checkPlayers = c.checkPlayersBefore;

    // Exactly one frame, so the row's own values are judged and no later change can hide the
    // result.
    runtime.frame(kFrame);

    EXPECT_EQ(board.win, c.win);
    EXPECT_EQ(board.lose, c.lose);
    EXPECT_EQ(board.checkPlayers, c.checkPlayers);
    // The latch runs before the rules: whatever they decided waits for the next frame.
    EXPECT_EQ(board.block2, LevelStart::kNoOutcome);
}

// A loss needs every leader home, a house still short, and a crowd that cannot fill it exactly.
// The crowd is collected - lost + 1, the 1 being the leader. For needs of 3, collecting 3 makes 4
// and loses, collecting 1 makes 2 and loses, and collecting 2 makes 3 and leaves the level open.
// Losses count the same way: 3 collected and 1 lost make 3, still open, while 2 collected and 1
// lost make 2 and lose. Full houses are judged first, so a crowd of 10 for needs of 3 still wins.
INSTANTIATE_TEST_SUITE_P(
    LevelOutcomeRules, LevelOutcomeRulesTest,
    ::testing::Values(
        RuleCase{.name = "OneLeaderHomeHouseFull",
                 .allPlayers = 1,
                 .slots = {{.finish = true, .count = 1, .needs = 1, .path = "Player"}},
                 .checkPlayersBefore = 1,
                 .win = true,
                 .lose = false,
                 .checkPlayers = 1},
        RuleCase{
            .name = "HouseShortCrowdTooBig",
            .allPlayers = 1,
            .slots = {{.finish = true, .count = 1, .needs = 3, .collected = 3, .path = "Player"}},
            .checkPlayersBefore = 1,
            .win = false,
            .lose = true,
            .checkPlayers = 1},
        RuleCase{
            .name = "HouseShortCrowdTooSmall",
            .allPlayers = 1,
            .slots = {{.finish = true, .count = 1, .needs = 3, .collected = 1, .path = "Player"}},
            .checkPlayersBefore = 1,
            .win = false,
            .lose = true,
            .checkPlayers = 1},
        // Followers still on their way: the crowd can fill the house exactly.
        RuleCase{
            .name = "HouseShortCrowdMatches",
            .allPlayers = 1,
            .slots = {{.finish = true, .count = 1, .needs = 3, .collected = 2, .path = "Player"}},
            .checkPlayersBefore = 1,
            .win = false,
            .lose = false,
            .checkPlayers = 1},
        // Three collected, one lost: a crowd of three for three places.
        RuleCase{.name = "LostFollowersLeaveTheCrowdMatching",
                 .allPlayers = 1,
                 .slots = {{.finish = true,
                            .count = 1,
                            .needs = 3,
                            .collected = 3,
                            .lost = 1,
                            .path = "Player"}},
                 .checkPlayersBefore = 1,
                 .win = false,
                 .lose = false,
                 .checkPlayers = 1},
        RuleCase{.name = "LostFollowersLeaveTheCrowdShort",
                 .allPlayers = 1,
                 .slots = {{.finish = true,
                            .count = 1,
                            .needs = 3,
                            .collected = 2,
                            .lost = 1,
                            .path = "Player"}},
                 .checkPlayersBefore = 1,
                 .win = false,
                 .lose = true,
                 .checkPlayers = 1},
        // Every house full wins even though a crowd differs from its needs.
        RuleCase{
            .name = "FullHousesBeatADifferingCrowd",
            .allPlayers = 2,
            .slots = {{.finish = true, .count = 4, .needs = 3, .collected = 9, .path = "Player"},
                      home(2, "Player2")},
            .checkPlayersBefore = 2,
            .win = true,
            .lose = false,
            .checkPlayers = 2},
        RuleCase{
            .name = "HouseOverItsNeedsCountsAsFull",
            .allPlayers = 1,
            .slots = {{.finish = true, .count = 6, .needs = 5, .collected = 5, .path = "Player"}},
            .checkPlayersBefore = 1,
            .win = true,
            .lose = false,
            .checkPlayers = 1},
        RuleCase{.name = "NeedsOfZeroAlwaysFull",
                 .allPlayers = 1,
                 .slots = {{.finish = true, .count = 1, .path = "Player"}},
                 .checkPlayersBefore = 1,
                 .win = true,
                 .lose = false,
                 .checkPlayers = 1},
        RuleCase{
            .name = "SecondSlotShortAndWrongCrowd",
            .allPlayers = 2,
            .slots = {home(2, "Player"),
                      {.finish = true, .count = 2, .needs = 3, .collected = 3, .path = "Player2"}},
            .checkPlayersBefore = 2,
            .win = false,
            .lose = true,
            .checkPlayers = 2},
        RuleCase{
            .name = "SecondSlotShortCrowdMatches",
            .allPlayers = 2,
            .slots = {home(2, "Player"),
                      {.finish = true, .count = 2, .needs = 3, .collected = 2, .path = "Player2"}},
            .checkPlayersBefore = 2,
            .win = false,
            .lose = false,
            .checkPlayers = 2},
        RuleCase{.name = "FourSlotsHome",
                 .allPlayers = 4,
                 .slots = {home(1, "Player"), home(2, "Player2"), home(3, "Player3"),
                           home(4, "Player4")},
                 .checkPlayersBefore = 4,
                 .win = true,
                 .lose = false,
                 .checkPlayers = 4},
        // Houses of slots beyond the level's leaders do not count.
        RuleCase{.name = "UnusedSlotsIgnored",
                 .allPlayers = 1,
                 .slots = {home(1, "Player"), {.needs = 9}},
                 .checkPlayersBefore = 1,
                 .win = true,
                 .lose = false,
                 .checkPlayers = 1},
        RuleCase{.name = "OneLeaderPathAccepted",
                 .allPlayers = 1,
                 .slots = {{.needs = 1, .path = "Player"}},
                 .checkPlayersBefore = 0,
                 .win = false,
                 .lose = false,
                 .checkPlayers = 1},
        RuleCase{.name = "OneLeaderNoPath",
                 .allPlayers = 1,
                 .slots = {{.needs = 1}},
                 .checkPlayersBefore = 1,
                 .win = false,
                 .lose = false,
                 .checkPlayers = 0},
        RuleCase{.name = "TwoSlotsBothAccepted",
                 .allPlayers = 2,
                 .slots = {{.needs = 1, .path = "Player"}, {.needs = 1, .path = "Player2"}},
                 .checkPlayersBefore = 0,
                 .win = false,
                 .lose = false,
                 .checkPlayers = 2},
        RuleCase{
            .name = "HomeSlotKeepsTagOtherBackToSpace",
            .allPlayers = 2,
            .slots = {{.finish = true, .count = 1, .needs = 1, .path = "Player"}, {.needs = 1}},
            .checkPlayersBefore = 2,
            .win = false,
            .lose = false,
            .checkPlayers = 0},
        RuleCase{.name = "HomeSlotAndOtherAccepted",
                 .allPlayers = 2,
                 .slots = {{.finish = true, .count = 1, .needs = 1, .path = "Player"},
                           {.needs = 1, .path = "Player2"}},
                 .checkPlayersBefore = 0,
                 .win = false,
                 .lose = false,
                 .checkPlayers = 2},
        RuleCase{.name = "NeitherHomeOneAcceptedKeepsSignal",
                 .allPlayers = 2,
                 .slots = {{.needs = 1, .path = "Player"}, {.needs = 1}},
                 .checkPlayersBefore = 2,
                 .win = false,
                 .lose = false,
                 .checkPlayers = 2},
        RuleCase{.name = "NeitherHomeOneAcceptedKeepsZero",
                 .allPlayers = 2,
                 .slots = {{.needs = 1, .path = "Player"}, {.needs = 1}},
                 .checkPlayersBefore = 0,
                 .win = false,
                 .lose = false,
                 .checkPlayers = 0},
        // Another slot's tag is not this slot's tag.
        RuleCase{.name = "WrongTagIsNotAccepted",
                 .allPlayers = 2,
                 .slots = {{.needs = 1, .path = "Player2"}, {.needs = 1, .path = "Player2"}},
                 .checkPlayersBefore = 2,
                 .win = false,
                 .lose = false,
                 .checkPlayers = 2},
        // The empty string is not the one-space "no path" value.
        RuleCase{.name = "EmptyStringIsNotNoPath",
                 .allPlayers = 2,
                 .slots = {{.needs = 1, .path = ""}, {.needs = 1}},
                 .checkPlayersBefore = 2,
                 .win = false,
                 .lose = false,
                 .checkPlayers = 2},
        RuleCase{.name = "FourSlotsAccepted",
                 .allPlayers = 4,
                 .slots = {{.needs = 1, .path = "Player"},
                           {.needs = 1, .path = "Player2"},
                           {.needs = 1, .path = "Player3"},
                           {.needs = 1, .path = "Player4"}},
                 .checkPlayersBefore = 0,
                 .win = false,
                 .lose = false,
                 .checkPlayers = 4},
        RuleCase{.name = "FourSlotsOneStillDrawing",
                 .allPlayers = 4,
                 .slots = {{.needs = 1, .path = "Player"},
                           {.needs = 1, .path = "Player2"},
                           {.needs = 1, .path = "Player3"},
                           {.needs = 1}},
                 .checkPlayersBefore = 4,
                 .win = false,
                 .lose = false,
                 .checkPlayers = 4},
        RuleCase{.name = "ThreeSlotsTwoHomeLastEnded",
                 .allPlayers = 3,
                 .slots = {{.finish = true, .count = 1, .needs = 1, .path = "Player"},
                           {.finish = true, .count = 1, .needs = 1, .path = "Player2"},
                           {.needs = 1}},
                 .checkPlayersBefore = 3,
                 .win = false,
                 .lose = false,
                 .checkPlayers = 0}),
    [](const auto& info) { return std::string(info.param.name); });

// One number of leaders outside the valid range of 1 to 4.
struct OutsideCase {
    const char* name;
    std::int32_t allPlayers;
};

class LevelOutcomeOutsideSlotsTest : public ::testing::TestWithParam<OutsideCase> {};

// With no valid number of leaders nothing but a contact can end the level.
TEST_P(LevelOutcomeOutsideSlotsTest, NoSlotRulesRunAndOnlyAContactEndsTheLevel) {
    Runtime runtime;
    test_support::addBoardGame(runtime, GetParam().allPlayers);
    test_support::loadAndStartGame(runtime);
    // Each slot is home with a full house, which would win at once in a level with a valid number
    // of leaders.
    const std::vector<SlotState> everythingDone{
        {.finish = true, .count = 1, .needs = 1, .path = "Player"},
        {.finish = true, .count = 1, .needs = 1, .path = "Player2"},
        {.finish = true, .count = 1, .needs = 1, .path = "Player3"},
        {.finish = true, .count = 1, .needs = 1, .path = "Player4"}};
    for (int slot = 1; slot <= 4; ++slot) {
        test_support::setSlot(runtime, slot, everythingDone[static_cast<std::size_t>(slot - 1)]);
    }
    LevelStart& board = test_support::boardOf(runtime);
    // Overwrites the tag that setSlot wrote. In a valid level a home slot gets its tag back, so
    // the space surviving shows that this rule did not run.
    board.player2 = " ";
    // No rule produces 7, so a write to the signal would show.
    board.checkPlayers = 7;
    // Set by hand to show that the flag alone does not end such a level.
    board.lose = true;

    // Far longer than the single frame a rule needs, so a late decision would be caught as well.
    test_support::runSeconds(runtime, 3.0);
    EXPECT_FALSE(board.win);
    EXPECT_EQ(board.checkPlayers, 7);
    EXPECT_EQ(board.player2, " ");
    EXPECT_EQ(board.block2, LevelStart::kNoOutcome)
        << "a count loss needs a valid number of leaders";
    // The label still has the text it was created with, so no slot rule has written to it.
    for (int slot = 1; slot <= 4; ++slot) {
        EXPECT_EQ(test_support::houseLabel(runtime, slot), "untouched");
    }
    // Unlike the house labels, the totals are written here, and they take in all four slots
    // whatever allPlayers says.
    EXPECT_EQ(test_support::totalsLabel(runtime, "LoseTotals"), "4/4");

    // Stands for a contact; unlike the lose flag, it is acted on without a valid number of
    // leaders.
    board.destroy = true;
    // One frame is enough for the board to note the loss. The window is checked only after another
    // second.
    runtime.frame(kFrame);
    EXPECT_EQ(board.block2, LevelStart::kContactLossStarted);
    test_support::runSeconds(runtime, 1.0);
    EXPECT_TRUE(test_support::shown(runtime, "Canvas/LoseWindow"));
}

// The values just below and just above the range, and a negative one, which must not be taken for
// a slot count either.
INSTANTIATE_TEST_SUITE_P(LevelOutcomeOutsideSlots, LevelOutcomeOutsideSlotsTest,
                         ::testing::Values(OutsideCase{.name = "Zero", .allPlayers = 0},
                                           OutsideCase{.name = "Five", .allPlayers = 5},
                                           OutsideCase{.name = "Negative", .allPlayers = -1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dw
