/*
 * Plays the first level of a fresh install from start to win without a window. The runner and the
 * probe work on one session: the runner advances frames or plays scripted input, and the probe
 * reads back labels, panels and the outcome. The order matters, as the tutorial hint must be seen
 * before the trail is drawn and the stored level after the win.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/lib/Autoplay.h"
#include "app/lib/GameSession.h"
#include "app/lib/HeadlessRunner.h"
#include "level/LevelStart.h"
#include "level/PlayerPrefsManager.h"
#include "platform/analytics/AnalyticsQueue.h"
#include "platform/store/SqliteSettingsStore.h"
#include "support/AppTestSupport.h"

namespace dw {
namespace {

using test_support::TempDataDir;

constexpr float kFrameDt = 0.02f;

bool shown(const LevelProbe& probe, const std::string& panel) {
    const auto panels = probe.shownPanels();
    return std::find(panels.begin(), panels.end(), panel) != panels.end();
}

// Pairs of status and event name in the order the queue gives them; queuedOnly leaves out those
// already marked as sent.
std::vector<std::pair<std::string, std::string>> events(GameSession& session, bool queuedOnly) {
    std::vector<std::pair<std::string, std::string>> found;
    for (const AnalyticsEvent& event : session.analytics().all()) {
        if (!queuedOnly || !event.sent) {
            found.emplace_back(progressionStatusName(event.status), event.name);
        }
    }
    return found;
}

// A new player on a fresh install, step by step, with the reference trail of the shipped
// tutorial drawn through the same input chain as a finger.
TEST(FirstRun, ANewPlayerIsTaughtByTheTutorialWinsItAndMovesOnToLevelTwo) {
    TempDataDir scratch("first-run");
    SessionOptions options;
    options.dataDir = scratch.path() / "data";
    options.assetsDir = defaultAssetsDir();
    GameSession session(options);
    HeadlessRunner runner(session);
    session.start();
    runner.runFor(1.0f, kFrameDt, false);

    LevelProbe probe(session.runtime());
    const SceneObject level = probe.shownLevelObject();
    ASSERT_TRUE(level.alive());
    EXPECT_EQ(probe.shownLevel(), 1);
    EXPECT_EQ(probe.labels()["Canvas/TopBar/LevelLabel"], "LEVEL 1");
    EXPECT_EQ(events(session, false),
              (std::vector<std::pair<std::string, std::string>>{{"start", "Level_1"}}));
    const LevelStart* board = probe.board();
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(board->tutorial);
    EXPECT_TRUE(shown(probe, "Canvas/Tutorial")) << "the tutorial window opens";
    EXPECT_TRUE(board->finger.active()) << "the finger hint points at the leader";

    // The trails are looked up in the scene file by the shown level's object name; without them
    // there is nothing to draw, so the test stops at the next line.
    const auto solution = Autoplay::solution(session.sceneFile(), level.name());
    ASSERT_TRUE(solution);
    ScriptedInput draw =
        ScriptedInput::fromJson(Autoplay::script(solution->trails, kFrameDt, false));
    runner.play(draw);
    EXPECT_EQ(board->player1, "Player") << "the reference trail is accepted";
    EXPECT_FALSE(board->finger.active()) << "the hint goes once the leader is pressed";

    // At 0.02 s a frame, 30 s allows up to 1500 frames for the level to reach its outcome.
    runner.runFor(30.0f, kFrameDt, true);
    EXPECT_EQ(probe.outcome(), "win");
    EXPECT_TRUE(board->win);
    EXPECT_EQ(session.store().get(PlayerPrefsManager::Level), 2);
    EXPECT_EQ(session.store().get(PlayerPrefsManager::LevelFake), 2);
    // Asking for unsent events only makes this stricter than the check at the start: an event
    // already marked as sent would be missing from the list.
    EXPECT_EQ(events(session, true), (std::vector<std::pair<std::string, std::string>>{
                                         {"start", "Level_1"}, {"complete", "Level_1"}}))
        << "both events wait in the queue for the analytics client";
}

}  // namespace
}  // namespace dw
