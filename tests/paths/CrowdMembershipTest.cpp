/*
 * Checks how a slot's collected count, enemiesCount, turns into the onStickman flags of its
 * followers. Each test sets a count, runs a frame and reads the flags back as a string with one
 * character per position, front of the column first. The flags are written by the level's frame,
 * so a changed count shows up only after level.frame().
 */
#include <gtest/gtest.h>

#include <string>

#include "support/LevelFixture.h"

namespace dw {
namespace {

using namespace test_support;

// One character per follower position: '1' in the crowd, '0' not.
std::string crowdOf(const LevelFixture& level, int followers) {
    std::string flags;
    for (int i = 0; i < followers; ++i) {
        flags += level.followerOf(1, i).onStickman ? '1' : '0';
    }
    return flags;
}

// Writes the flags in the same notation that crowdOf reads. The string must not be longer than the
// column, since each character addresses a follower.
void setCrowd(LevelFixture& level, const std::string& flags) {
    for (std::size_t i = 0; i < flags.size(); ++i) {
        level.followerOf(1, static_cast<int>(i)).onStickman = flags[i] == '1';
    }
}

// One row of the table: the flags before the frame, the count set on the controller and the flags
// expected after it. Both strings have one character per follower.
struct MembershipCase {
    const char* name;
    int followers;
    std::int32_t collected;
    const char* before;
    const char* after;
};

class CrowdMembership : public testing::TestWithParam<MembershipCase> {};

TEST_P(CrowdMembership, FillsPositionsFromTheFrontOfTheColumn) {
    const MembershipCase& row = GetParam();
    LevelFixture level({.slots = 1, .followersPerSlot = row.followers});
    // The starting flags are deliberately at odds with the count in most rows, so the result shows
    // whether the frame rewrote them or left them alone.
    setCrowd(level, row.before);
    level.controller(1).enemiesCount = row.collected;
    level.frame();
    EXPECT_EQ(crowdOf(level, row.followers), row.after);
}

// Counts from 1 to 10 rewrite the whole column: 3 turns 0000000001 into 1110000000, clearing the
// last flag as well as setting the first three. The rows for 0, -1 and 11 expect the flags
// untouched. A count may exceed a short column: 7 with five followers fills all five.
INSTANTIATE_TEST_SUITE_P(Counts, CrowdMembership,
                         testing::Values(MembershipCase{.name = "NoneCollected",
                                                        .followers = 10,
                                                        .collected = 0,
                                                        .before = "1010101010",
                                                        .after = "1010101010"},
                                         MembershipCase{.name = "One",
                                                        .followers = 10,
                                                        .collected = 1,
                                                        .before = "0111111111",
                                                        .after = "1000000000"},
                                         MembershipCase{.name = "Three",
                                                        .followers = 10,
                                                        .collected = 3,
                                                        .before = "0000000001",
                                                        .after = "1110000000"},
                                         MembershipCase{.name = "Ten",
                                                        .followers = 10,
                                                        .collected = 10,
                                                        .before = "0000000000",
                                                        .after = "1111111111"},
                                         MembershipCase{.name = "MoreThanTen",
                                                        .followers = 10,
                                                        .collected = 11,
                                                        .before = "1100000001",
                                                        .after = "1100000001"},
                                         MembershipCase{.name = "Negative",
                                                        .followers = 10,
                                                        .collected = -1,
                                                        .before = "0110000000",
                                                        .after = "0110000000"},
                                         MembershipCase{.name = "ShortColumn",
                                                        .followers = 5,
                                                        .collected = 7,
                                                        .before = "00000",
                                                        .after = "11111"},
                                         MembershipCase{.name = "ShortColumnPartly",
                                                        .followers = 5,
                                                        .collected = 2,
                                                        .before = "00111",
                                                        .after = "11000"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CrowdMembership, GoesByPositionNotByWhoIsStillInPlay) {
    LevelFixture level({.slots = 1, .followersPerSlot = 10});
    level.controller(1).enemiesCount = 3;
    level.frame();
    // An inactive follower keeps its place in the column. If it were skipped, the fourth flag
    // would land beyond the fourth position and the string would not start with 1111.
    level.follower(1, 1).setActive(false);
    level.controller(1).enemiesCount = 4;
    level.frame();
    EXPECT_EQ(crowdOf(level, 10), "1111000000");
}

TEST(CrowdMembership, EveryFrameUndoesOtherChangesToTheFlags) {
    LevelFixture level({.slots = 1, .followersPerSlot = 10});
    level.controller(1).enemiesCount = 2;
    level.frame();
    // Moves the flags to the back half while the count stays 2. The next frame must restore the
    // first two and clear the other five, so outside writes do not last while the count is in the
    // range that rewrites the column.
    setCrowd(level, "0000011111");
    level.frame();
    EXPECT_EQ(crowdOf(level, 10), "1100000000");
}

}  // namespace
}  // namespace dw
