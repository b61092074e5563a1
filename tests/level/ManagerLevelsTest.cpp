/*
 * Checks the level manager against a small game scene: starting from a saved or empty store,
 * winning, losing, pausing, the settings switches and saved levels that do not exist. Two numbers
 * run side by side: Level is the index of the entry shown and goes round in a circle, while
 * LevelFake is the number the player sees and keeps counting. The tests fill the store before
 * loading, because the settings are read from it then, and afterwards call the manager's handlers
 * directly. Saved values, events and volumes are read back from the offline platform, which lasts
 * across scene reloads.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

#include "level/PlayerPrefsManager.h"
#include "support/LevelFixture.h"
#include "support/RecordingStore.h"

namespace dw {
namespace {

using Prefs = PlayerPrefsManager;
using test_support::Event;
using test_support::kFrame;

// Level 7 and LevelFake 12 differ on purpose, so a test notices when one is used in place of the
// other. There is no ReduceMotion entry, and the test of that switch relies on its absence.
const std::map<std::string, std::int32_t> kReturningPlayer{
    {"Block", 10}, {"Level", 7}, {"LevelFake", 12}, {"Music", 1}, {"Sound", 1}, {"Vibration", 1}};

// SetUp adds the scene without loading it, so a test can still change the store, the input or the
// manager before the game starts.
class ManagerLevelsTest : public ::testing::Test {
protected:
    void SetUp() override { test_support::addGameScene(runtime); }

    // Call it again after a reload; a reference kept from before would point into the old scene.
    ManagerLevels& manager() { return test_support::managerOf(runtime); }
    const std::vector<Event>& events() { return runtime.offline().events; }
    // Returns the map itself, so tests can fill it before loading as well as read what was saved.
    std::map<std::string, std::int32_t>& saved() { return runtime.offline().values; }

    Runtime runtime;
};

// The recording store keeps the writes in order, so this fixes their sequence as well as their
// values. A first run starts with both level numbers at 1.
TEST_F(ManagerLevelsTest, FirstRunOnAnEmptyStoreWritesTheDefaultsAndShowsLevelOne) {
    test_support::RecordingStore store;
    // Must come before the load, which reads the store and writes the defaults.
    runtime.setStore(&store);
    test_support::loadAndStartGame(runtime);

    EXPECT_EQ(store.writes(),
              (std::vector<std::string>{"set Level 1", "set LevelFake 1", "set Music 1",
                                        "set Sound 1", "set Vibration 1", "set Block 10"}));
    EXPECT_TRUE(test_support::shown(runtime, "Canvas"));
    EXPECT_EQ(test_support::levelLabel(runtime), "LEVEL 1");
    EXPECT_EQ(test_support::shownLevels(runtime), std::vector<int>{1});
    EXPECT_EQ(events(), (std::vector<Event>{{ProgressionStatus::Start, "Level_1"}}));
    // The store is a local and dies before the fixture's runtime, so the runtime must let go of it
    // first.
    runtime.setStore(nullptr);
}

TEST_F(ManagerLevelsTest, ReturningPlayerGetsTheSavedLevelAndSettings) {
    saved() = kReturningPlayer;
    // Differs from the first-run default of 1, so reading 0 back proves that the value came from
    // the store.
    saved()["Sound"] = 0;
    saved()["Vibration"] = 0;
    test_support::loadAndStartGame(runtime);

    EXPECT_EQ(Prefs::sound, 0);
    EXPECT_EQ(runtime.offline().saves, 0) << "no first-run defaults for a returning player";
    // The label and the event use LevelFake, 12, while the entry shown follows Level, 7.
    EXPECT_EQ(test_support::levelLabel(runtime), "LEVEL 12");
    EXPECT_EQ(test_support::shownLevels(runtime), std::vector<int>{7});
    EXPECT_EQ(events(), (std::vector<Event>{{ProgressionStatus::Start, "Level_12"}}));
}

// The scene is loaded by hand so that the manager can be caught while still hidden. After one
// frame the clock has its initial values, and within half a second the manager is shown and
// applies its target.
TEST_F(ManagerLevelsTest, SetsTheFrameRateOnlyOnceShown) {
    runtime.loadScene("Game");
    manager().target = 60;
    runtime.frame(kFrame);
    EXPECT_EQ(runtime.clock().vSyncCount(), 1);
    EXPECT_EQ(runtime.clock().targetFrameRate(), -1);

    test_support::runSeconds(runtime, 0.5);
    EXPECT_EQ(runtime.clock().vSyncCount(), 0);
    EXPECT_EQ(runtime.clock().targetFrameRate(), 60);
}

TEST_F(ManagerLevelsTest, DefaultTargetIsOneHundredFramesPerSecond) {
    test_support::loadAndStartGame(runtime);
    EXPECT_EQ(runtime.clock().targetFrameRate(), 100);
}

// The index saved before a win and the one expected after it.
struct WinCase {
    std::int32_t level;
    std::int32_t nextLevel;
};

class ManagerLevelsWinTest : public ManagerLevelsTest,
                             public ::testing::WithParamInterface<WinCase> {};

// Starts from a pause to show that a win also closes the pause window and lets time run again.
TEST_P(ManagerLevelsWinTest, WinSavesTheNextLevelAndNumberWithoutReloading) {
    saved() = kReturningPlayer;
    saved()["Level"] = GetParam().level;
    test_support::loadAndStartGame(runtime);
    manager().PauseOn();
    const int loads = runtime.sceneLoads();

    manager().Win();

    EXPECT_EQ(saved().at("Level"), GetParam().nextLevel);
    // The shown number goes from 12 to 13 in every case, also when the index jumps from 20 back to
    // 5.
    EXPECT_EQ(saved().at("LevelFake"), 13);
    // The event carries the number of the level just won, not the one saved for next time.
    EXPECT_EQ(events().back(), (Event{ProgressionStatus::Complete, "Level_12"}));
    EXPECT_TRUE(test_support::shown(runtime, "Canvas/WinWindow"));
    EXPECT_FALSE(test_support::shown(runtime, "Canvas/LoseWindow"));
    EXPECT_FALSE(test_support::shown(runtime, "Canvas/Pause"));
    EXPECT_EQ(runtime.timeScale(), 1.0f);
    // A loss reloads by itself after two seconds; a win has to wait for the player. Five seconds
    // without a load and with the old entry still on show prove it.
    test_support::runSeconds(runtime, 5.0);
    EXPECT_EQ(runtime.sceneLoads(), loads);
    EXPECT_EQ(test_support::shownLevels(runtime), std::vector<int>{GetParam().level});
}

// lastLevel 20 and nextCircleLevel 5.
INSTANTIATE_TEST_SUITE_P(ManagerLevelsWins, ManagerLevelsWinTest,
                         ::testing::Values(WinCase{.level = 1, .nextLevel = 2},
                                           WinCase{.level = 7, .nextLevel = 8},
                                           WinCase{.level = 19, .nextLevel = 20},
                                           WinCase{.level = 20, .nextLevel = 5},
                                           WinCase{.level = 5, .nextLevel = 6}));

// A damaged store may hold the largest 32-bit number; the next one wraps round instead of
// overflowing.
TEST_F(ManagerLevelsTest, WinAfterTheLargestShownNumberWrapsRound) {
    saved() = kReturningPlayer;
    saved()["LevelFake"] = std::numeric_limits<std::int32_t>::max();
    test_support::loadAndStartGame(runtime);

    manager().Win();

    // Reported before the number is raised, so the event still has the largest value.
    EXPECT_EQ(events().back(), (Event{ProgressionStatus::Complete, "Level_2147483647"}));
    EXPECT_EQ(saved().at("LevelFake"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(Prefs::levelFake, std::numeric_limits<std::int32_t>::min());
    // The index is counted separately and simply goes from 7 to 8.
    EXPECT_EQ(saved().at("Level"), 8);
}

// Forty rounds of win, restart and load. Entries 1 to 20 are played once, then 5 to 20 repeat,
// while the label counts straight on.
TEST_F(ManagerLevelsTest, WinningOverAndOverCyclesFromTheLastLevelBackToTheCircleStart) {
    std::vector<int> entries;
    std::vector<std::string> labels;
    test_support::loadAndStartGame(runtime);
    for (int win = 0; win < 40; ++win) {
        // Recorded before the win, so index 0 belongs to level 1 and index 20 to the twenty-first
        // round.
        entries.push_back(test_support::shownLevels(runtime).at(0));
        labels.push_back(test_support::levelLabel(runtime));
        manager().Win();
        manager().RestartLevel();
        test_support::loadAndStartGame(runtime);
    }

    std::vector<int> expected;
    for (int entry = 1; entry <= 20; ++entry) {
        expected.push_back(entry);
    }
    // Continues at 5 after the first 20: the 16 entries from 5 to 20 bring the list to 36, and 5
    // to 8 fill it up to 40.
    for (int entry = 5; expected.size() < 40; entry = entry == 20 ? 5 : entry + 1) {
        expected.push_back(entry);
    }
    EXPECT_EQ(entries, expected);
    EXPECT_EQ(labels[20], "LEVEL 21");
    EXPECT_EQ(entries[20], 5);
    EXPECT_EQ(labels[39], "LEVEL 40");
    // The last pass of the loop wins level 40 and then loads the game again, which starts level
    // 41.
    const std::vector<Event> lastTwo(events().end() - 2, events().end());
    EXPECT_EQ(lastTwo, (std::vector<Event>{{ProgressionStatus::Complete, "Level_40"},
                                           {ProgressionStatus::Start, "Level_41"}}));
}

TEST_F(ManagerLevelsTest, LossReloadsTheSameLevelTwoSecondsOfGameTimeLater) {
    saved() = kReturningPlayer;
    test_support::loadAndStartGame(runtime);
    // Begins paused, because the delay of the reload runs on game time and would stand still if
    // Lose did not restore the time scale.
    manager().PauseOn();
    const int loads = runtime.sceneLoads();

    manager().Lose();

    EXPECT_TRUE(test_support::shown(runtime, "Canvas/LoseWindow"));
    EXPECT_FALSE(test_support::shown(runtime, "Canvas/Pause"));
    EXPECT_EQ(runtime.timeScale(), 1.0f);
    EXPECT_EQ(events().back(), (Event{ProgressionStatus::Fail, "Level_12"}));
    // One frame short of two seconds nothing is loaded yet; the next frame has to do it.
    test_support::runSeconds(runtime, 2.0 - kFrame);
    EXPECT_EQ(runtime.sceneLoads(), loads);
    runtime.frame(kFrame);
    EXPECT_EQ(runtime.sceneLoads(), loads + 1);

    // Gives the reloaded scene time to show its manager, which then starts the same level with
    // both numbers unchanged.
    test_support::runSeconds(runtime, 0.5);
    EXPECT_EQ(test_support::shownLevels(runtime), std::vector<int>{7});
    EXPECT_EQ(test_support::levelLabel(runtime), "LEVEL 12");
    EXPECT_EQ(saved().at("Level"), 7);
    EXPECT_EQ(events().back(), (Event{ProgressionStatus::Start, "Level_12"}));
}

TEST_F(ManagerLevelsTest, TheLossWindowSaysWhyTheLevelWasLost) {
    test_support::loadAndStartGame(runtime);
    // The reference holds through the loop because no frame runs in it, so the scene cannot be
    // reloaded.
    const Label& reason = *manager().textLoseReason.get();
    const std::pair<LossReason, const char*> cases[] = {
        {LossReason::LeadersCrashed, "Leaders crashed!"},
        {LossReason::HouseShort, "Collect all stickmen!"}};
    // Lose is called twice in a row, so the second text has to replace the first.
    for (const auto& [why, text] : cases) {
        manager().Lose(why);
        EXPECT_EQ(reason.text, text);
        EXPECT_TRUE(test_support::shown(runtime, "Canvas/LoseWindow"));
    }
    EXPECT_EQ(events().back(), (Event{ProgressionStatus::Fail, "Level_1"}));
}

// Saving and the volume happen inside the call, whereas the buttons are brought up to date by the
// next frame.
TEST_F(ManagerLevelsTest, TheMusicSwitchSavesTheSettingAndSetsTheMusicVolume) {
    test_support::loadAndStartGame(runtime);
    AudioMixer& mixer = *manager().masterMixer;
    manager().MusicOff();
    EXPECT_EQ(saved().at("Music"), 0);
    EXPECT_EQ(mixer.getFloat("Music"), -80.0f);
    runtime.frame(kFrame);
    EXPECT_TRUE(test_support::shown(runtime, "Canvas/MusicOff"));
    manager().MusicOn();
    EXPECT_EQ(saved().at("Music"), 1);
    EXPECT_EQ(mixer.getFloat("Music"), 0.0f);
    EXPECT_EQ(saved().at("Sound"), 1) << "sound keeps its own setting";
}

// The saved values come from before this switch existed, so the missing entry must read as 0, and
// switching it must leave the other three at 1.
TEST_F(ManagerLevelsTest, TheReduceMotionSwitchSavesTheSettingAndTouchesNoOther) {
    saved() = kReturningPlayer;
    test_support::loadAndStartGame(runtime);
    EXPECT_EQ(Prefs::reduceMotion, 0) << "a store from before the switch reads as off";
    EXPECT_TRUE(test_support::shown(runtime, "Canvas/ReduceMotionOff"));
    manager().ReduceMotionOn();
    EXPECT_EQ(saved().at("ReduceMotion"), 1);
    runtime.frame(kFrame);
    EXPECT_TRUE(test_support::shown(runtime, "Canvas/ReduceMotionOn"));
    EXPECT_FALSE(test_support::shown(runtime, "Canvas/ReduceMotionOff"));
    manager().ReduceMotionOff();
    EXPECT_EQ(saved().at("ReduceMotion"), 0);
    for (const char* other : {"Music", "Sound", "Vibration"}) {
        EXPECT_EQ(saved().at(other), 1) << other;
    }
}

// An input source that gives one tap of Escape for each time press is set.
class KeyTap : public InputSource {
public:
    // Lifts the key first on each poll, so a tap is held for a single poll, and clears press so
    // that it is not repeated in the next frame.
    void poll(InputState& state) override {
        state.releaseKey(Key::Escape);
        if (press) {
            state.pressKey(Key::Escape);
            press = false;
        }
    }
    bool press = false;
};

TEST_F(ManagerLevelsTest, EscapeOrBackOpensAndClosesThePauseWindowDuringALevel) {
    KeyTap keys;
    runtime.setInputSource(&keys);
    test_support::loadAndStartGame(runtime);
    // One frame per tap: the poll delivers the key and the manager reacts within the same frame.
    auto tap = [&] {
        keys.press = true;
        runtime.frame(kFrame);
    };
    tap();
    EXPECT_TRUE(test_support::shown(runtime, "Canvas/Pause"));
    EXPECT_EQ(runtime.timeScale(), 0.0f);
    // Time stands still here, so closing the window must not depend on game time.
    tap();
    EXPECT_FALSE(test_support::shown(runtime, "Canvas/Pause"));
    EXPECT_EQ(runtime.timeScale(), 1.0f);
    manager().Win();
    tap();
    EXPECT_FALSE(test_support::shown(runtime, "Canvas/Pause"))
        << "nothing to pause once it is over";
    // The key source is a local and goes away before the runtime does.
    runtime.setInputSource(nullptr);
}

// The two seconds before the reload are game time. One second passes, 30 seconds of pause do not
// count, and the reload comes exactly when the second one is complete.
TEST_F(ManagerLevelsTest, PauseHoldsTheReloadAfterALoss) {
    test_support::loadAndStartGame(runtime);
    const int loads = runtime.sceneLoads();
    manager().Lose();
    test_support::runSeconds(runtime, 1.0);
    manager().PauseOn();
    test_support::runSeconds(runtime, 30.0);
    EXPECT_EQ(runtime.sceneLoads(), loads);

    manager().PauseOff();
    test_support::runSeconds(runtime, 1.0 - kFrame);
    EXPECT_EQ(runtime.sceneLoads(), loads);
    runtime.frame(kFrame);
    EXPECT_EQ(runtime.sceneLoads(), loads + 1);
}

// A stored setting and whether the manager should treat it as on.
struct SettingCase {
    std::int32_t value;
    bool on;
};

class ManagerLevelsSettingTest : public ManagerLevelsTest,
                                 public ::testing::WithParamInterface<SettingCase> {};

TEST_P(ManagerLevelsSettingTest, SoundButtonsAndPickupVolumeFollowTheSettingEveryFrame) {
    test_support::loadAndStartGame(runtime);
    // Set after loading, since loading would replace it with the stored value. Writing the field
    // directly bypasses the handlers, so only the work done per frame is tested.
    Prefs::sound = GetParam().value;
    AudioMixer& mixer = *manager().masterMixer;
    const float expected = GetParam().on ? 0.0f : -80.0f;
    for (int frame = 0; frame < 3; ++frame) {
        // Spoils the volume before each frame, so the expected value must have been written again
        // in that frame and not just when the setting changed.
        mixer.setFloat("Pickup", 12.0f);
        runtime.frame(kFrame);
        EXPECT_EQ(mixer.getFloat("Pickup"), expected);
        // The group volume is what reaches the platform, under the name the mixer gives the group.
        EXPECT_EQ(runtime.offline().groupVolumes.at("pickup"), expected);
    }
    EXPECT_EQ(test_support::shown(runtime, "Canvas/SoundOn"), GetParam().on);
    EXPECT_EQ(test_support::shown(runtime, "Canvas/SoundOff"), !GetParam().on);
}

// Both buttons are put in the wrong state before each frame, so they pass only if the manager
// corrects them repeatedly.
TEST_P(ManagerLevelsSettingTest, VibrationButtonsFollowTheSettingEveryFrame) {
    test_support::loadAndStartGame(runtime);
    Prefs::vibration = GetParam().value;
    for (int frame = 0; frame < 2; ++frame) {
        manager().buttonVibroOn.setActive(!GetParam().on);
        manager().buttonVibroOff.setActive(GetParam().on);
        runtime.frame(kFrame);
        EXPECT_EQ(test_support::shown(runtime, "Canvas/VibroOn"), GetParam().on);
        EXPECT_EQ(test_support::shown(runtime, "Canvas/VibroOff"), !GetParam().on);
    }
}

TEST_P(ManagerLevelsSettingTest, MusicButtonsAndMusicVolumeFollowTheSettingEveryFrame) {
    test_support::loadAndStartGame(runtime);
    // Sound stays at its first-run value of 1, which is why the Pickup volume is expected at 0
    // whatever the music setting is.
    Prefs::music = GetParam().value;
    AudioMixer& mixer = *manager().masterMixer;
    const float expected = GetParam().on ? 0.0f : -80.0f;
    for (int frame = 0; frame < 2; ++frame) {
        mixer.setFloat("Music", 12.0f);
        runtime.frame(kFrame);
        EXPECT_EQ(mixer.getFloat("Music"), expected);
        EXPECT_EQ(runtime.offline().groupVolumes.at("music"), expected);
    }
    EXPECT_EQ(test_support::shown(runtime, "Canvas/MusicOn"), GetParam().on);
    EXPECT_EQ(test_support::shown(runtime, "Canvas/MusicOff"), !GetParam().on);
    EXPECT_EQ(mixer.getFloat("Pickup"), 0.0f) << "music has a switch of its own";
}

// The same check with spoiled buttons for the motion setting, which has no volume to follow.
TEST_P(ManagerLevelsSettingTest, ReduceMotionButtonsFollowTheSettingEveryFrame) {
    test_support::loadAndStartGame(runtime);
    Prefs::reduceMotion = GetParam().value;
    for (int frame = 0; frame < 2; ++frame) {
        manager().buttonReduceMotionOn.setActive(!GetParam().on);
        manager().buttonReduceMotionOff.setActive(GetParam().on);
        runtime.frame(kFrame);
        EXPECT_EQ(test_support::shown(runtime, "Canvas/ReduceMotionOn"), GetParam().on);
        EXPECT_EQ(test_support::shown(runtime, "Canvas/ReduceMotionOff"), !GetParam().on);
    }
}

// Only 1 is on.
INSTANTIATE_TEST_SUITE_P(ManagerLevelsSettings, ManagerLevelsSettingTest,
                         ::testing::Values(SettingCase{.value = 1, .on = true},
                                           SettingCase{.value = 0, .on = false},
                                           SettingCase{.value = 2, .on = false},
                                           SettingCase{.value = -1, .on = false}));

// One damaged or valid save: how many levels the scene has, what was stored, where the circle
// starts, and which entry must then be shown and saved. The name becomes part of the test's name.
struct InvalidLevelCase {
    const char* name;
    int levelCount;
    std::int32_t savedLevel;
    std::int32_t nextCircleLevel;
    std::vector<int> shownLevels;
    std::int32_t levelAfterSetUp;
};

// Does not build on ManagerLevelsTest, whose SetUp would already add a scene of the default shape.
class ManagerLevelsInvalidLevelTest : public ::testing::TestWithParam<InvalidLevelCase> {};

// The saved index is used if it exists, otherwise nextCircleLevel, then 1, then 0. The replacement
// is written to the store as well as to the current settings, so the next start finds a valid
// index.
TEST_P(ManagerLevelsInvalidLevelTest, AnUnknownSavedLevelFallsBackToOneThatExists) {
    const InvalidLevelCase& c = GetParam();
    Runtime runtime;
    runtime.offline().values = kReturningPlayer;
    runtime.offline().values["Level"] = c.savedLevel;
    test_support::GameSceneShape shape;
    shape.levelCount = c.levelCount;
    // With no levels this gives -1, a last index that matches nothing.
    shape.lastLevel = c.levelCount - 1;
    shape.nextCircleLevel = c.nextCircleLevel;
    test_support::addGameScene(runtime, shape);

    ::testing::internal::CaptureStderr();
    test_support::loadAndStartGame(runtime);
    // Ends the capture right after the start, so only messages from loading and starting are
    // checked.
    const std::string warning = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(test_support::shownLevels(runtime), c.shownLevels);
    EXPECT_EQ(runtime.offline().values.at("Level"), c.levelAfterSetUp);
    EXPECT_EQ(Prefs::level, c.levelAfterSetUp);
    // Indices run from 0 to levelCount - 1; with 21 levels 20 is valid and 21 is not. With no
    // levels nothing is valid.
    const bool valid = c.savedLevel >= 0 && c.savedLevel < c.levelCount;
    if (valid) {
        EXPECT_EQ(warning, "");
    } else {
        EXPECT_NE(warning.find("saved level " + std::to_string(c.savedLevel)), std::string::npos)
            << warning;
        // A single line end means a single warning, so the message does not repeat in each frame.
        EXPECT_EQ(std::count(warning.begin(), warning.end(), '\n'), 1) << warning;
    }
}

// The cases walk down the fallback. 21 and -4 land on the circle start 5; with 40 saved and a
// circle start of 30 both are out of range, so entry 1 is taken; with one level 3, 7 and 1 do not
// exist, so entry 0 is left. Without levels nothing is shown and the saved 3 stays as it was.
INSTANTIATE_TEST_SUITE_P(ManagerLevelsInvalidLevels, ManagerLevelsInvalidLevelTest,
                         ::testing::Values(InvalidLevelCase{.name = "Valid",
                                                            .levelCount = 21,
                                                            .savedLevel = 20,
                                                            .nextCircleLevel = 5,
                                                            .shownLevels = {20},
                                                            .levelAfterSetUp = 20},
                                           InvalidLevelCase{.name = "PastTheEnd",
                                                            .levelCount = 21,
                                                            .savedLevel = 21,
                                                            .nextCircleLevel = 5,
                                                            .shownLevels = {5},
                                                            .levelAfterSetUp = 5},
                                           InvalidLevelCase{.name = "Negative",
                                                            .levelCount = 21,
                                                            .savedLevel = -4,
                                                            .nextCircleLevel = 5,
                                                            .shownLevels = {5},
                                                            .levelAfterSetUp = 5},
                                           InvalidLevelCase{.name = "CircleStartInvalidToo",
                                                            .levelCount = 21,
                                                            .savedLevel = 40,
                                                            .nextCircleLevel = 30,
                                                            .shownLevels = {1},
                                                            .levelAfterSetUp = 1},
                                           InvalidLevelCase{.name = "OnlyEntryZero",
                                                            .levelCount = 1,
                                                            .savedLevel = 3,
                                                            .nextCircleLevel = 7,
                                                            .shownLevels = {0},
                                                            .levelAfterSetUp = 0},
                                           InvalidLevelCase{.name = "NoLevels",
                                                            .levelCount = 0,
                                                            .savedLevel = 3,
                                                            .nextCircleLevel = 0,
                                                            .shownLevels = {},
                                                            .levelAfterSetUp = 3}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dw
