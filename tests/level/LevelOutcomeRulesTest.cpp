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
    return {true, needs, needs, needs - 1, 0, path};
}

struct RuleCase {
    const char* name;
    std::int32_t allPlayers;
    std::vector<SlotState> slots;
    std::int32_t checkPlayersBefore;
    bool win;
    bool lose;
    std::int32_t checkPlayers;
};

class LevelOutcomeRulesTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(LevelOutcomeRulesTest, OneFrameOfTheRules) {
    const RuleCase& c = GetParam();
    Runtime runtime;
    test_support::addBoardGame(runtime, c.allPlayers);
    test_support::loadAndStartGame(runtime);
    for (std::size_t i = 0; i < c.slots.size(); ++i) {
        test_support::setSlot(runtime, static_cast<int>(i) + 1, c.slots[i]);
    }
    LevelStart& board = test_support::boardOf(runtime);
    board.checkPlayers = c.checkPlayersBefore;

    runtime.frame(kFrame);

    EXPECT_EQ(board.win, c.win);
    EXPECT_EQ(board.lose, c.lose);
    EXPECT_EQ(board.checkPlayers, c.checkPlayers);
    // The latch runs before the rules: whatever they decided waits for the next frame.
    EXPECT_EQ(board.block2, LevelStart::kNoOutcome);
}

INSTANTIATE_TEST_SUITE_P(
    LevelOutcomeRules, LevelOutcomeRulesTest,
    ::testing::Values(
        RuleCase{"OneLeaderHomeHouseFull", 1, {{true, 1, 1, 0, 0, "Player"}}, 1, true, false, 1},
        RuleCase{"HouseShortCrowdTooBig", 1, {{true, 1, 3, 3, 0, "Player"}}, 1, false, true, 1},
        RuleCase{"HouseShortCrowdTooSmall", 1, {{true, 1, 3, 1, 0, "Player"}}, 1, false, true, 1},
        // Followers still on their way: the crowd can fill the house exactly.
        RuleCase{"HouseShortCrowdMatches", 1, {{true, 1, 3, 2, 0, "Player"}}, 1, false, false, 1},
        // Three collected, one lost: a crowd of three for three places.
        RuleCase{"LostFollowersLeaveTheCrowdMatching",
                 1,
                 {{true, 1, 3, 3, 1, "Player"}},
                 1,
                 false,
                 false,
                 1},
        RuleCase{"LostFollowersLeaveTheCrowdShort",
                 1,
                 {{true, 1, 3, 2, 1, "Player"}},
                 1,
                 false,
                 true,
                 1},
        // Every house full wins even though a crowd differs from its needs.
        RuleCase{"FullHousesBeatADifferingCrowd",
                 2,
                 {{true, 4, 3, 9, 0, "Player"}, home(2, "Player2")},
                 2,
                 true,
                 false,
                 2},
        RuleCase{
            "HouseOverItsNeedsCountsAsFull", 1, {{true, 6, 5, 5, 0, "Player"}}, 1, true, false, 1},
        RuleCase{"NeedsOfZeroAlwaysFull", 1, {{true, 1, 0, 0, 0, "Player"}}, 1, true, false, 1},
        RuleCase{"SecondSlotShortAndWrongCrowd",
                 2,
                 {home(2, "Player"), {true, 2, 3, 3, 0, "Player2"}},
                 2,
                 false,
                 true,
                 2},
        RuleCase{"SecondSlotShortCrowdMatches",
                 2,
                 {home(2, "Player"), {true, 2, 3, 2, 0, "Player2"}},
                 2,
                 false,
                 false,
                 2},
        RuleCase{"FourSlotsHome",
                 4,
                 {home(1, "Player"), home(2, "Player2"), home(3, "Player3"), home(4, "Player4")},
                 4,
                 true,
                 false,
                 4},
        // Houses of slots beyond the level's leaders do not count.
        RuleCase{"UnusedSlotsIgnored",
                 1,
                 {home(1, "Player"), {false, 0, 9, 0, 0, " "}},
                 1,
                 true,
                 false,
                 1},
        RuleCase{"OneLeaderPathAccepted", 1, {{false, 0, 1, 0, 0, "Player"}}, 0, false, false, 1},
        RuleCase{"OneLeaderNoPath", 1, {{false, 0, 1, 0, 0, " "}}, 1, false, false, 0},
        RuleCase{"TwoSlotsBothAccepted",
                 2,
                 {{false, 0, 1, 0, 0, "Player"}, {false, 0, 1, 0, 0, "Player2"}},
                 0,
                 false,
                 false,
                 2},
        RuleCase{"HomeSlotKeepsTagOtherBackToSpace",
                 2,
                 {{true, 1, 1, 0, 0, "Player"}, {false, 0, 1, 0, 0, " "}},
                 2,
                 false,
                 false,
                 0},
        RuleCase{"HomeSlotAndOtherAccepted",
                 2,
                 {{true, 1, 1, 0, 0, "Player"}, {false, 0, 1, 0, 0, "Player2"}},
                 0,
                 false,
                 false,
                 2},
        RuleCase{"NeitherHomeOneAcceptedKeepsSignal",
                 2,
                 {{false, 0, 1, 0, 0, "Player"}, {false, 0, 1, 0, 0, " "}},
                 2,
                 false,
                 false,
                 2},
        RuleCase{"NeitherHomeOneAcceptedKeepsZero",
                 2,
                 {{false, 0, 1, 0, 0, "Player"}, {false, 0, 1, 0, 0, " "}},
                 0,
                 false,
                 false,
                 0},
        // Another slot's tag is not this slot's tag.
        RuleCase{"WrongTagIsNotAccepted",
                 2,
                 {{false, 0, 1, 0, 0, "Player2"}, {false, 0, 1, 0, 0, "Player2"}},
                 2,
                 false,
                 false,
                 2},
        // The empty string is not the one-space "no path" value.
        RuleCase{"EmptyStringIsNotNoPath",
                 2,
                 {{false, 0, 1, 0, 0, ""}, {false, 0, 1, 0, 0, " "}},
                 2,
                 false,
                 false,
                 2},
        RuleCase{"FourSlotsAccepted",
                 4,
                 {{false, 0, 1, 0, 0, "Player"},
                  {false, 0, 1, 0, 0, "Player2"},
                  {false, 0, 1, 0, 0, "Player3"},
                  {false, 0, 1, 0, 0, "Player4"}},
                 0,
                 false,
                 false,
                 4},
        RuleCase{"FourSlotsOneStillDrawing",
                 4,
                 {{false, 0, 1, 0, 0, "Player"},
                  {false, 0, 1, 0, 0, "Player2"},
                  {false, 0, 1, 0, 0, "Player3"},
                  {false, 0, 1, 0, 0, " "}},
                 4,
                 false,
                 false,
                 4},
        RuleCase{
            "ThreeSlotsTwoHomeLastEnded",
            3,
            {{true, 1, 1, 0, 0, "Player"}, {true, 1, 1, 0, 0, "Player2"}, {false, 0, 1, 0, 0, " "}},
            3,
            false,
            false,
            0}),
    [](const auto& info) { return std::string(info.param.name); });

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
    const std::vector<SlotState> everythingDone{{true, 1, 1, 0, 0, "Player"},
                                                {true, 1, 1, 0, 0, "Player2"},
                                                {true, 1, 1, 0, 0, "Player3"},
                                                {true, 1, 1, 0, 0, "Player4"}};
    for (int slot = 1; slot <= 4; ++slot) {
        test_support::setSlot(runtime, slot, everythingDone[static_cast<std::size_t>(slot - 1)]);
    }
    LevelStart& board = test_support::boardOf(runtime);
    board.player2 = " ";
    board.checkPlayers = 7;
    board.lose = true;

    test_support::runSeconds(runtime, 3.0);
    EXPECT_FALSE(board.win);
    EXPECT_EQ(board.checkPlayers, 7);
    EXPECT_EQ(board.player2, " ");
    EXPECT_EQ(board.block2, LevelStart::kNoOutcome)
        << "a count loss needs a valid number of leaders";
    for (int slot = 1; slot <= 4; ++slot) {
        EXPECT_EQ(test_support::houseLabel(runtime, slot), "untouched");
    }
    EXPECT_EQ(test_support::totalsLabel(runtime, "LoseTotals"), "4/4");

    board.destroy = true;
    runtime.frame(kFrame);
    EXPECT_EQ(board.block2, LevelStart::kContactLossStarted);
    test_support::runSeconds(runtime, 1.0);
    EXPECT_TRUE(test_support::shown(runtime, "Canvas/LoseWindow"));
}

INSTANTIATE_TEST_SUITE_P(LevelOutcomeOutsideSlots, LevelOutcomeOutsideSlotsTest,
                         ::testing::Values(OutsideCase{"Zero", 0}, OutsideCase{"Five", 5},
                                           OutsideCase{"Negative", -1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dw
