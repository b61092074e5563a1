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

void setCrowd(LevelFixture& level, const std::string& flags) {
    for (std::size_t i = 0; i < flags.size(); ++i) {
        level.followerOf(1, static_cast<int>(i)).onStickman = flags[i] == '1';
    }
}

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
    setCrowd(level, row.before);
    level.controller(1).enemiesCount = row.collected;
    level.frame();
    EXPECT_EQ(crowdOf(level, row.followers), row.after);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, CrowdMembership,
    testing::Values(MembershipCase{"NoneCollected", 10, 0, "1010101010", "1010101010"},
                    MembershipCase{"One", 10, 1, "0111111111", "1000000000"},
                    MembershipCase{"Three", 10, 3, "0000000001", "1110000000"},
                    MembershipCase{"Ten", 10, 10, "0000000000", "1111111111"},
                    MembershipCase{"MoreThanTen", 10, 11, "1100000001", "1100000001"},
                    MembershipCase{"Negative", 10, -1, "0110000000", "0110000000"},
                    MembershipCase{"ShortColumn", 5, 7, "00000", "11111"},
                    MembershipCase{"ShortColumnPartly", 5, 2, "00111", "11000"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CrowdMembership, GoesByPositionNotByWhoIsStillInPlay) {
    LevelFixture level({.slots = 1, .followersPerSlot = 10});
    level.controller(1).enemiesCount = 3;
    level.frame();
    level.follower(1, 1).setActive(false);
    level.controller(1).enemiesCount = 4;
    level.frame();
    EXPECT_EQ(crowdOf(level, 10), "1111000000");
}

TEST(CrowdMembership, EveryFrameUndoesOtherChangesToTheFlags) {
    LevelFixture level({.slots = 1, .followersPerSlot = 10});
    level.controller(1).enemiesCount = 2;
    level.frame();
    setCrowd(level, "0000011111");
    level.frame();
    EXPECT_EQ(crowdOf(level, 10), "1100000000");
}

}  // namespace
}  // namespace dw
