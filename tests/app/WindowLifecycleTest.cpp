/*
 * Sends SDL events to a windowed game and checks how it responds: losing focus or going to the
 * background pauses it, and quitting ends its loop with the settings saved. SetUp plays the game
 * until the level is on. push only queues an event, and the game acts on it in its next frame, so
 * a call to frame() has to come between a push and its checks.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "app/lib/LevelProbe.h"
#include "app/lib/WindowedGame.h"
#include "level/ManagerLevels.h"
#include "platform/store/SqliteConnection.h"
#include "platform/store/SqliteSettingsStore.h"
#include "support/AppTestSupport.h"

namespace dw {
namespace {

using test_support::TempDataDir;

struct WindowLifecycle : testing::Test {
    TempDataDir scratch{"lifecycle"};
    // Declared after scratch and so destroyed before it: the game ends while its data folder's
    // owner still exists.
    std::unique_ptr<WindowedGame> game;

    void SetUp() override {
        std::string error;
        auto window = Window::open(WindowOptions{}, error);
        ASSERT_TRUE(window) << error;
        PlayOptions options;
        options.dataDir = (scratch.path() / "data").string();
        // A script that only waits keeps game time to fixed frames of 0.02 s.
        options.input =
            scratch.write("idle.json", R"({"frame_dt": 0.02, "steps": [{"wait": 60}]})");
        game = std::make_unique<WindowedGame>(options, std::move(window));
        // 30 frames of 0.02 s make 0.6 s of game time.
        for (int i = 0; i < 30; ++i) {
            ASSERT_TRUE(game->frame());
        }
    }

    // windowEvent matters only with SDL_WINDOWEVENT. SDL copies the event into its queue, so a
    // local one will do.
    void push(Uint32 type, Uint8 windowEvent = 0) {
        SDL_Event event{};
        event.type = type;
        event.window.event = windowEvent;
        SDL_PushEvent(&event);
    }
};

TEST_F(WindowLifecycle, LosingFocusPausesTheGameAndSavesEverything) {
    LevelProbe probe(game->session().runtime());
    ManagerLevels* manager = probe.manager();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->object().active()) << "the level is on";
    ASSERT_FALSE(manager->pauseWindow.activeSelf());

    push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
    ASSERT_TRUE(game->frame());
    EXPECT_TRUE(manager->pauseWindow.activeSelf()) << "the pause window opens";
    EXPECT_EQ(game->session().runtime().timeScale(), 0.0f);
    EXPECT_TRUE(game->session().store().persistent());

    // Coming back leaves the game paused until the player resumes it.
    push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED);
    ASSERT_TRUE(game->frame());
    EXPECT_EQ(game->session().runtime().timeScale(), 0.0f);
    // Closes the pause window first; otherwise the last check would pass on the pause left over
    // from losing focus.
    manager->PauseOff();
    push(SDL_APP_DIDENTERBACKGROUND);
    ASSERT_TRUE(game->frame());
    EXPECT_TRUE(manager->pauseWindow.activeSelf()) << "going to the background pauses too";
}

TEST_F(WindowLifecycle, QuittingEndsTheLoopCleanly) {
    push(SDL_QUIT);
    // A false return is how the game tells its caller to stop looping.
    EXPECT_FALSE(game->frame());
    // Read past the claim the game still holds on its folder, as another program would.
    SqliteConnection saved((scratch.path() / "data" / "prefs.db").string(), SQLITE_OPEN_READONLY);
    std::string block;
    EXPECT_EQ(saved.firstText("SELECT value FROM settings WHERE key = 'Block'", block), SQLITE_OK);
    EXPECT_EQ(block, "10") << "the first-run settings were saved on the way";
}

}  // namespace
}  // namespace dw
