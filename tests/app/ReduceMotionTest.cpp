/*
 * Plays the real game without a window to check the reduce-motion setting: its two buttons, its
 * saving, its effect on a crash and its place in the pause window. GameRun starts a session on a
 * scratch folder, and a later GameRun on the same folder stands for a restart, so what passes
 * between them is what was saved. Each run has to end before the next one begins, because
 * class-wide state is reset when a run starts.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/lib/GameSession.h"
#include "app/lib/HeadlessRunner.h"
#include "app/lib/LevelProbe.h"
#include "app/lib/SceneTargets.h"
#include "level/LevelStart.h"
#include "level/ManagerLevels.h"
#include "level/PlayerPrefsManager.h"
#include "platform/input/ScriptedInput.h"
#include "platform/scene/Camera.h"
#include "platform/store/SqliteConnection.h"
#include "platform/store/SqliteSettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiElement.h"
#include "support/AppTestSupport.h"
#include "support/ClassState.h"

namespace dw {
namespace {

using test_support::TempDataDir;

constexpr float kFrameDt = 0.02f;
constexpr const char* kBox = "Canvas/PauseWindow/Box";
// Each button is named for the state it shows: the Off button is visible while the setting is 0,
// and clicking it turns the setting to 1 and brings up the On button.
constexpr const char* kOn = "Canvas/PauseWindow/Box/ButtonReduceMotionOn";
constexpr const char* kOff = "Canvas/PauseWindow/Box/ButtonReduceMotionOff";

enum class Pause { Open, Closed };

// One run of the game on the scratch folder's saved data: made, started and played until the
// level is on, with the pause window open unless asked otherwise.
struct GameRun {
    // The order matters: class state is cleared before the session exists, and the manager is
    // asked to pause only after a second of play (50 frames of 0.02) has brought the level up. The
    // extra frame lets the pause window appear.
    explicit GameRun(const TempDataDir& scratch, Pause pause = Pause::Open,
                     std::optional<int> level = std::nullopt) {
        // As a new program run: class-wide values start at 0.
        test_support::resetClassState();
        SessionOptions options;
        options.dataDir = scratch.path() / "data";
        options.assetsDir = defaultAssetsDir();
        options.level = level;
        session = std::make_unique<GameSession>(options);
        runner = std::make_unique<HeadlessRunner>(*session);
        session->start();
        runner->runFor(1.0f, kFrameDt, false);
        if (pause == Pause::Open) {
            LevelProbe(session->runtime()).manager()->PauseOn();
            runner->runFor(kFrameDt, kFrameDt, false);
        }
    }

    SceneObject find(const char* path) const { return session->runtime().scene().find(path); }
    bool shown(const char* path) const {
        const Button* button = find(path).get<Button>();
        return button != nullptr && button->shown();
    }
    // Plays one frame after the click, so callers can check the result at once. The button must
    // exist, since its pointer is used unchecked.
    void click(const char* path) {
        find(path).get<Button>()->click();
        runner->runFor(kFrameDt, kFrameDt, false);
    }

    // Declared before the runner, which is built on it, so the session is destroyed last.
    std::unique_ptr<GameSession> session;
    std::unique_ptr<HeadlessRunner> runner;
};

// Counts the rows in the database file itself, which tells a missing key from one stored as 0.
// Opening read-only means that the look cannot create the file.
int savedRows(const TempDataDir& scratch, const char* key) {
    SqliteConnection saved((scratch.path() / "data" / "prefs.db").string(), SQLITE_OPEN_READONLY);
    std::string count;
    EXPECT_EQ(saved.firstText(
                  std::string("SELECT count(*) FROM settings WHERE key = '") + key + "'", count),
              SQLITE_OK);
    return std::stoi(count);
}

// Each run sits in its own block, so it is destroyed before the next one opens the same data
// folder.
TEST(ReduceMotion, TheSwitchInThePauseWindowTogglesAndIsKeptAcrossRunsOfTheGame) {
    TempDataDir scratch("reduce-motion");
    {
        GameRun first(scratch);
        EXPECT_EQ(PlayerPrefsManager::reduceMotion, 0) << "off for a new player";
        EXPECT_TRUE(first.shown(kOff));
        EXPECT_FALSE(first.shown(kOn));
    }
    // The Block row proves that the first run did save; without it, the missing ReduceMotion row
    // could just mean an empty store.
    ASSERT_EQ(savedRows(scratch, "Block"), 1);
    ASSERT_EQ(savedRows(scratch, "ReduceMotion"), 0)
        << "the first run leaves the store as an older build would have: without the key";
    {
        GameRun older(scratch);
        EXPECT_EQ(PlayerPrefsManager::reduceMotion, 0) << "a store without the key loads as off";
        EXPECT_EQ(PlayerPrefsManager::levelFake, 1) << "and the rest of it as it was";
        older.click(kOff);
        EXPECT_EQ(older.session->store().get(PlayerPrefsManager::ReduceMotion), 1);
        EXPECT_TRUE(older.shown(kOn));
        EXPECT_FALSE(older.shown(kOff));
    }
    {
        GameRun again(scratch);
        EXPECT_EQ(PlayerPrefsManager::reduceMotion, 1) << "the choice survives the restart";
        EXPECT_TRUE(again.shown(kOn));
        again.click(kOn);
        EXPECT_EQ(again.session->store().get(PlayerPrefsManager::ReduceMotion), 0);
        EXPECT_TRUE(again.shown(kOff));
    }
}

struct CrashCase {
    const char* name;
    bool reduceMotion;
};

void PrintTo(const CrashCase& crash, std::ostream* out) {
    *out << crash.name;
}

class ReduceMotionCrash : public testing::TestWithParam<CrashCase> {};

// Two leaders of level 5 walked into each other, as a player would, frame by frame.
TEST_P(ReduceMotionCrash, ACrashShakesAndFlashesOnlyWhileTheSwitchIsOff) {
    TempDataDir scratch("reduce-motion-crash");
    // The temporary run clicks the switch and ends at the semicolon, so the setting reaches the
    // next run through the saved data, as it would for a player.
    if (GetParam().reduceMotion) {
        GameRun(scratch).click(kOff);
    }
    GameRun game(scratch, Pause::Closed, 5);
    ASSERT_EQ(PlayerPrefsManager::reduceMotion, GetParam().reduceMotion ? 1 : 0);
    Runtime& runtime = game.session->runtime();
    const SceneObject camera = runtime.mainCamera()->object();
    const Vec3 rest = camera.position();
    // The two trails mirror each other in x, so they meet on the line x = 0. From (-2.5, -5.5) to
    // (0.5, -1) that is 2.5/3 of the way, at z = -1.75; the second stretch crosses again near z =
    // 0.33.
    ScriptedInput crash = ScriptedInput::fromJson(nlohmann::json::parse(R"({"frame_dt": 0.02,
      "steps": [{"press": "Player1"}, {"drag": [[-2.5, -5.5], [0.5, -1], [-2.5, 7]], "speed": 8},
                {"release": true}, {"wait": 0.5},
                {"press": "Player2"}, {"drag": [[2.5, -5.5], [-0.5, -1], [2.5, 7]], "speed": 8},
                {"release": true}, {"wait_until": "outcome", "timeout": 30}, {"wait": 1}]})"));
    SceneTargets targets(runtime);
    crash.setTargets(&targets);
    runtime.setInputSource(&crash);
    float moved = 0.0f;
    int flashed = 0;
    // Frames are stepped here, not by the runner, so that a shake or flash lasting a single frame
    // is still seen. The budget ends the loop if the script does not finish.
    for (std::int64_t frame = 0; !crash.finished() && frame < crash.frameBudget(); ++frame) {
        runtime.frame(kFrameDt);
        moved = std::max(moved, glm::distance(camera.position(), rest));
        flashed += game.find("Canvas/Flash").activeSelf() ? 1 : 0;
    }
    // The script is a local declared after the game and is destroyed first, so the runtime must
    // let go of its pointer.
    runtime.setInputSource(nullptr);
    // Without a crash, the case with the switch on would pass with nothing tested.
    ASSERT_TRUE(LevelProbe(runtime).board()->destroy) << "the leaders crashed";
    if (GetParam().reduceMotion) {
        EXPECT_EQ(moved, 0.0f) << "the camera stays put";
        EXPECT_EQ(flashed, 0) << "no flash";
    } else {
        EXPECT_GT(moved, 0.01f);
        EXPECT_GT(flashed, 0);
    }
    EXPECT_EQ(camera.position(), rest) << "the camera ends where it rested";
}

INSTANTIATE_TEST_SUITE_P(Switch, ReduceMotionCrash,
                         testing::Values(CrashCase{.name = "On", .reduceMotion = true},
                                         CrashCase{.name = "Off", .reduceMotion = false}),
                         [](const testing::TestParamInfo<CrashCase>& info) {
                             // The name becomes part of the test's name, so it must be letters and
                             // digits.
                             return info.param.name;
                         });

// The switch sits in the pause window's box with the other buttons, overlapping none of them,
// on a 9:16 screen and on a taller one.
TEST(ReduceMotion, TheSwitchFitsInThePauseWindowBesideTheOtherButtons) {
    TempDataDir scratch("reduce-motion-layout");
    GameRun game(scratch);
    for (const Vec2 screen : {Vec2{540, 960}, Vec2{720, 1600}, Vec2{1024, 768}}) {
        game.session->runtime().setScreenSize(screen);
        const ScreenRect box = game.find(kBox).get<UiElement>()->screenRect();
        EXPECT_GE(box.min.y, 0.0f);
        EXPECT_LE(box.max.y, screen.y);
        std::vector<std::pair<std::string, ScreenRect>> shown;
        for (const SceneObject& child : game.find(kBox).children()) {
            const Button* button = child.get<Button>();
            // The hidden button of an On/Off pair is skipped, so a switch counts once.
            if (button != nullptr && button->shown()) {
                shown.emplace_back(child.name(), child.get<UiElement>()->screenRect());
            }
        }
        ASSERT_EQ(shown.size(), 7u)
            << "sound, vibration, music, reduce motion, restart, resume, daily";
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const ScreenRect& rect = shown[i].second;
            EXPECT_TRUE(box.contains(rect.min) && box.contains(rect.max))
                << shown[i].first << " lies inside the box at " << screen.x << "x" << screen.y;
            for (std::size_t j = i + 1; j < shown.size(); ++j) {
                const ScreenRect& other = shown[j].second;
                // Only heights are compared: two buttons side by side would count as overlapping,
                // while touching edges are allowed.
                EXPECT_TRUE(rect.max.y <= other.min.y || other.max.y <= rect.min.y)
                    << shown[i].first << " and " << shown[j].first << " overlap";
            }
        }
    }
}

}  // namespace
}  // namespace dw
