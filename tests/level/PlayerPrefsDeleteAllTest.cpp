/*
 * Plays a game scene in which a wipe of the saved values runs either before or after their
 * loading, and compares what the player sees with what the store holds. The parameterized test
 * takes the order from its case, fills the store before the scene is loaded, then checks label,
 * level and store. A separate test carries the late wipe on into later saves.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/LevelFixture.h"

namespace dw {
namespace {

struct WipeOrderCase {
    const char* name;
    int deleteAllOrder;
    std::string label;
    std::vector<int> shownLevels;
    std::map<std::string, std::int32_t> storeAfterSetUp;
};

class PlayerPrefsDeleteAllTest : public ::testing::TestWithParam<WipeOrderCase> {};

TEST_P(PlayerPrefsDeleteAllTest, WipeAndLoadingInEitherOrder) {
    const WipeOrderCase& c = GetParam();
    Runtime runtime;
    // Level 7 and LevelFake 12 differ, so the results show their source: after an early loading
    // the label reads 12 while the level shown is 7.
    runtime.offline().values = {{"Block", 10}, {"Level", 7}, {"LevelFake", 12}, {"Sound", 0}};
    test_support::GameSceneShape shape;
    shape.deleteAllOrder = c.deleteAllOrder;
    test_support::addGameScene(runtime, shape);

    test_support::loadAndStartGame(runtime);

    EXPECT_EQ(test_support::levelLabel(runtime), c.label);
    EXPECT_EQ(test_support::shownLevels(runtime), c.shownLevels);
    // Whole maps are compared, so a leftover or extra key fails as well as a wrong value.
    EXPECT_EQ(runtime.offline().values, c.storeAfterSetUp);
}

const std::map<std::string, std::int32_t> kFirstRunStore{
    {"Block", 10}, {"Level", 1}, {"LevelFake", 1}, {"Music", 1}, {"Sound", 1}, {"Vibration", 1}};

INSTANTIATE_TEST_SUITE_P(
    PlayerPrefsWipeOrders, PlayerPrefsDeleteAllTest,
    ::testing::Values(
        // Wiped first: the loading finds nothing, so the manager sees a first run.
        WipeOrderCase{.name = "WipeFirst",
                      .deleteAllOrder = -1,
                      .label = "LEVEL 1",
                      .shownLevels = {1},
                      .storeAfterSetUp = kFirstRunStore},
        // Loaded first: the player keeps playing from memory while the store stays empty.
        WipeOrderCase{.name = "LoadFirst",
                      .deleteAllOrder = 1,
                      .label = "LEVEL 12",
                      .shownLevels = {7},
                      .storeAfterSetUp = {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerPrefsDeleteAll, ValuesKeptInMemoryReachTheStoreAgainAsTheyAreSaved) {
    Runtime runtime;
    runtime.offline().values = {{"Block", 10}, {"Level", 7}, {"LevelFake", 12}, {"Sound", 0}};
    test_support::GameSceneShape shape;
    shape.deleteAllOrder = 1;
    test_support::addGameScene(runtime, shape);
    test_support::loadAndStartGame(runtime);

    test_support::managerOf(runtime).SoundOn();
    test_support::managerOf(runtime).Win();

    // Win counts on from the values in memory, 7 to 8 and 12 to 13, although the store was empty.
    // Block stays absent because neither call saves it.
    const std::map<std::string, std::int32_t> expected{
        {"Sound", 1}, {"Level", 8}, {"LevelFake", 13}};
    EXPECT_EQ(runtime.offline().values, expected);
}

}  // namespace
}  // namespace dw
