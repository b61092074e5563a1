/*
 * Drives the class-wide saved values through loading, saving and reloading against a store that
 * records its calls. Loading happens in the first frame after the scene is loaded, and the manager
 * appears 0.3 s later, so tests that need the manager run more frames than those that only look at
 * the values. Many tests compare the exact list of store calls, since order and grouping matter as
 * much as the values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/PlayerPrefsManager.h"
#include "support/LevelFixture.h"
#include "support/RecordingStore.h"

namespace dw {
namespace {

using Prefs = PlayerPrefsManager;
using test_support::kFrame;
// Frames that step over the 0.3 s delay instead of landing on it.
constexpr float kOffGridFrame = 1.0f / 64.0f;

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime.setStore(&store);
        test_support::addGameScene(runtime);
    }

    // The runtime is given this store's address. Members are destroyed in reverse order, so
    // declaring the store first lets it outlive the runtime.
    test_support::RecordingStore store;
    Runtime runtime;
};

TEST_F(PlayerPrefsTest, LoadingReadsEverySavedValueAndAbsentKeysAsZero) {
    store.values = {{"Money", 250}, {"Level", 4}, {"LevelFake", 9},
                    {"Block", 10},  {"Sound", 0}, {"ReduceMotion", 1}};
    runtime.loadScene("Game");
    runtime.frame(kFrame);

    EXPECT_EQ(Prefs::money, 250);
    EXPECT_EQ(Prefs::level, 4);
    EXPECT_EQ(Prefs::levelFake, 9);
    EXPECT_EQ(Prefs::block, 10);
    // Music and Vibration are missing from the store above and come out as 0, just like the Sound
    // that was saved as 0.
    EXPECT_EQ(Prefs::music, 0);
    EXPECT_EQ(Prefs::sound, 0);
    EXPECT_EQ(Prefs::vibration, 0);
    EXPECT_EQ(Prefs::reduceMotion, 1);
    // The exact comparison demands one grouped read: a further call for a single key would make
    // the list longer and fail.
    EXPECT_EQ(store.calls, (std::vector<std::string>{"getTogether Money Level LevelFake Block "
                                                     "Music Sound Vibration ReduceMotion"}));
}

TEST_F(PlayerPrefsTest, ShowsTheManagerOnlyAfterThreeTenthsOfASecond) {
    runtime.loadScene("Game");
    runtime.frame(kOffGridFrame);  // the loading
    // 0.3 s after it falls between the 19th and the 20th frame of 1/64 s.
    for (int frame = 1; frame <= 19; ++frame) {
        // Nineteen frames make 19/64 = 0.296875 s, still short of 0.3; the twentieth makes 0.3125.
        // A step of 1/64 is exact in binary, so the sum gathers no rounding error.
        runtime.frame(kOffGridFrame);
        ASSERT_FALSE(test_support::shown(runtime, "Manager")) << "frame " << frame;
    }
    EXPECT_FALSE(test_support::managerOf(runtime).created);
    runtime.frame(kOffGridFrame);
    EXPECT_TRUE(test_support::shown(runtime, "Manager"));
    EXPECT_TRUE(test_support::managerOf(runtime).created);
}

TEST_F(PlayerPrefsTest, ManagerStaysHiddenWhileTheGameIsPaused) {
    runtime.loadScene("Game");
    runtime.frame(kOffGridFrame);
    runtime.setTimeScale(0.0f);
    // The delay counts scaled time, so five seconds at scale 0 add nothing to it. Once the scale
    // is 1 again the full wait is still due: 19 frames hidden, shown on the 20th.
    test_support::runSeconds(runtime, 5.0, kOffGridFrame);
    EXPECT_FALSE(test_support::shown(runtime, "Manager"));
    runtime.setTimeScale(1.0f);
    test_support::runSeconds(runtime, 19 * kOffGridFrame, kOffGridFrame);
    EXPECT_FALSE(test_support::shown(runtime, "Manager"));
    runtime.frame(kOffGridFrame);
    EXPECT_TRUE(test_support::shown(runtime, "Manager"));
}

// Ties a key to the class-wide variable behind it and the function that saves it, so one loop can
// test them all. The pointer aims at the live variable, not at a copy.
struct SaveCase {
    const char* key;
    std::int32_t* value;
    void (*save)();
};

const SaveCase kSaves[] = {
    {.key = "Level", .value = &Prefs::level, .save = &Prefs::UpdateLevel},
    {.key = "LevelFake", .value = &Prefs::levelFake, .save = &Prefs::UpdateLevelFake},
    {.key = "Block", .value = &Prefs::block, .save = &Prefs::UpdateBlock},
    {.key = "Music", .value = &Prefs::music, .save = &Prefs::UpdateMusic},
    {.key = "Sound", .value = &Prefs::sound, .save = &Prefs::UpdateSound},
    {.key = "Vibration", .value = &Prefs::vibration, .save = &Prefs::UpdateVibration},
    {.key = "ReduceMotion", .value = &Prefs::reduceMotion, .save = &Prefs::UpdateReduceMotion},
};

TEST_F(PlayerPrefsTest, EverySaveWritesFlushesAndReadsBackInThatOrder) {
    runtime.loadScene("Game");
    runtime.frame(kFrame);
    // Lower than the 77 saved below, so the value read back can be told from the value written. It
    // is set after the loading, which therefore runs without it.
    store.ceiling = 50;
    for (const SaveCase& c : kSaves) {
        SCOPED_TRACE(c.key);
        // Drops the loading's calls and those of the previous row, leaving just this save to
        // compare.
        store.calls.clear();
        *c.value = 77;
        c.save();
        const std::string key = c.key;
        EXPECT_EQ(store.calls,
                  (std::vector<std::string>{"set " + key + " 77", "save", "get " + key}));
        // The store keeps at most 50: the class-wide value is what it gave back.
        EXPECT_EQ(*c.value, 50);
        EXPECT_EQ(store.values.at(c.key), 50);
    }
}

// Only the saves, and the values set before each.
std::vector<std::string> savesOf(const std::vector<std::string>& calls) {
    std::vector<std::string> saves;
    std::string sets;
    for (const std::string& call : calls) {
        // Matches only at the start of the call; cutting four characters then turns "set Level 3"
        // into "Level 3".
        if (call.rfind("set ", 0) == 0) {
            sets += (sets.empty() ? "" : ", ") + call.substr(4);
        } else if (call == "save") {
            // One entry per save, holding the sets since the save before. "set Level 3", "set
            // LevelFake 8", "save" gives the single entry "Level 3, LevelFake 8", while a save
            // after each set would give two. Sets with no save after them are left out, and a save
            // without sets gives an empty entry.
            saves.push_back(sets);
            sets.clear();
        }
    }
    return saves;
}

TEST_F(PlayerPrefsTest, TheSavesOfOneMomentReachTheStoreInOneSave) {
    store.values = {{"Block", 10}, {"Level", 2}, {"LevelFake", 7}};
    test_support::loadAndStartGame(runtime);
    store.calls.clear();
    test_support::managerOf(runtime).Win();
    EXPECT_EQ(savesOf(store.calls), (std::vector<std::string>{"Level 3, LevelFake 8"}))
        << "a kill between two saves would keep the level without its number";
    EXPECT_EQ(Prefs::level, 3);
    EXPECT_EQ(Prefs::levelFake, 8);

    // An empty store makes the next start a first run, whose six defaults must also share one
    // save.
    store.values.clear();
    store.calls.clear();
    test_support::loadAndStartGame(runtime);
    EXPECT_EQ(
        savesOf(store.calls),
        (std::vector<std::string>{"Level 1, LevelFake 1, Music 1, Sound 1, Vibration 1, Block 10"}))
        << "the first-run defaults";
}

// Another program saves a win (level 5, shown as 9) just after the game has read "Level".
class SavedIntoWhileRead : public test_support::RecordingStore {
public:
    std::int32_t get(const std::string& key) override {
        // The value is taken before the store changes, so the caller still gets the old level 4.
        // Reading the keys one by one would then pair it with the new LevelFake 9.
        const std::int32_t value = RecordingStore::get(key);
        if (key == "Level") {
            values["Level"] = 5;
            values["LevelFake"] = 9;
        }
        return value;
    }
};

TEST(PlayerPrefsLoading, ReadsEveryValueAsOfOneMoment) {
    // The values are static and outlast a single test. This one works without the fixture, so it
    // resets them itself, here and at its end.
    Prefs::resetClassState();
    SavedIntoWhileRead store;
    store.values = {{"Block", 10}, {"Level", 4}, {"LevelFake", 8}};
    Runtime runtime;
    runtime.setStore(&store);
    test_support::addGameScene(runtime);
    runtime.loadScene("Game");
    runtime.frame(kFrame);
    // Both pairs are accepted, 4 with 8 or 5 with 9, because either is a state the store really
    // had. A mix such as 4 with 9 fails.
    const bool before = Prefs::level == 4 && Prefs::levelFake == 8;
    const bool after = Prefs::level == 5 && Prefs::levelFake == 9;
    EXPECT_TRUE(before || after) << "level " << Prefs::level << " shown as " << Prefs::levelFake;
    Prefs::resetClassState();
}

TEST_F(PlayerPrefsTest, SavingBeforeAnyLoadingKeepsTheValueInMemoryOnly) {
    Prefs::sound = 3;
    // The fixture has added the scene but not loaded it, so this save makes no store call, and the
    // 3 is not replaced by a read-back.
    Prefs::UpdateSound();
    EXPECT_EQ(Prefs::sound, 3);
    EXPECT_TRUE(store.calls.empty());
}

TEST_F(PlayerPrefsTest, AReloadReadsTheSavedValuesAgain) {
    store.values = {{"Block", 10}, {"Level", 2}, {"LevelFake", 2}, {"Sound", 1}};
    test_support::loadAndStartGame(runtime);
    test_support::managerOf(runtime).SoundOff();
    test_support::managerOf(runtime).Win();
    // Copied because the reload overwrites the static values. SoundOff took Sound from 1 to 0 and
    // Win took both level numbers from 2 to 3, hence {3, 3, 0}.
    const std::vector<std::int32_t> before{Prefs::level, Prefs::levelFake, Prefs::sound};

    // Changed behind the game's back: only a fresh loading can know.
    store.values["Music"] = 5;
    test_support::loadAndStartGame(runtime);

    EXPECT_EQ((std::vector<std::int32_t>{Prefs::level, Prefs::levelFake, Prefs::sound}), before);
    EXPECT_EQ(before, (std::vector<std::int32_t>{3, 3, 0}));
    EXPECT_EQ(Prefs::music, 5);
}

TEST_F(PlayerPrefsTest, MoneyIsLoadedAndNeverWritten) {
    store.values = {{"Money", 40}};
    test_support::loadAndStartGame(runtime);
    test_support::managerOf(runtime).Win();
    test_support::managerOf(runtime).SoundOff();
    test_support::managerOf(runtime).VibroOff();
    test_support::managerOf(runtime).RestartLevel();
    runtime.frame(kFrame);
    test_support::loadAndStartGame(runtime);

    EXPECT_EQ(Prefs::money, 40);
    // Looks for the key anywhere in each recorded write, after a win, two switches, a restart and
    // a second start.
    for (const std::string& write : store.writes()) {
        EXPECT_EQ(write.find("Money"), std::string::npos) << write;
    }
}

TEST_F(PlayerPrefsTest, MoneyStaysAbsentOnAFirstRun) {
    test_support::loadAndStartGame(runtime);
    EXPECT_EQ(store.values.count("Money"), 0u);
    // Six keys are the first-run defaults: Level, LevelFake, Music, Sound, Vibration and Block.
    // ReduceMotion is therefore not written either.
    EXPECT_EQ(store.values.size(), 6u);
}

}  // namespace
}  // namespace dw
