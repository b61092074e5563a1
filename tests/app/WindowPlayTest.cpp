#include <gtest/gtest.h>

#include "app/lib/GameSession.h"
#include "app/lib/PlayCommand.h"
#include "platform/scene/Camera.h"
#include "support/AppTestSupport.h"
#include "support/Screenshot.h"

namespace dw {
namespace {

using test_support::Shot;
using test_support::TempDataDir;

// Where the game's camera shows a world point on a 540 x 960 screen.
Vec2 onScreen(Vec3 world) {
    TempDataDir scratch("projection");
    GameSession session({scratch.path(), defaultAssetsDir(), std::nullopt});
    session.start();
    const Vec3 screen = session.runtime().mainCamera()->worldToScreen(world);
    return {screen.x, screen.y};
}

bool slotOneBlue(Vec3 c) {
    return c.z > c.x + 50 && c.z > c.y + 30;
}
bool white(Vec3 c) {
    return c.x > 235 && c.y > 235 && c.z > 235;
}

struct WindowPlay : testing::Test {
    TempDataDir scratch{"window"};

    std::string play(int frames) {
        PlayOptions options;
        options.dataDir = (scratch.path() / "data").string();
        std::filesystem::remove_all(options.dataDir);
        options.input = scratch.write("level1.json", test_support::kLevelOneScript);
        options.frames = frames;
        options.screenshot = (scratch.path() / ("shot" + std::to_string(frames) + ".png")).string();
        EXPECT_EQ(playInWindow(options), 0);
        return options.screenshot;
    }
};

TEST_F(WindowPlay, TouchesThroughTheEventQueueDrawATrailAndWinTheFirstLevel) {
    // Just after the release: the trail is laid, the leader has not set off yet.
    const Shot trail(play(240));
    ASSERT_EQ(trail.width, 540);
    ASSERT_EQ(trail.height, 960);
    for (float z : {-2.5f, -0.5f, 1.5f, 3.5f}) {
        EXPECT_TRUE(trail.near(onScreen({0, 0.15f, z}), 14, slotOneBlue)) << "a dot near z " << z;
    }
    // Between dots the snow shows through.
    EXPECT_TRUE(
        trail.near(onScreen({2.5f, 0, 0}), 2, [](Vec3 c) { return c.x > 200 && c.z > 200; }));

    // Played to the end: the leader is home, its house full and the win window open.
    const Shot won(play(0));
    EXPECT_TRUE(won.near({270, 480}, 3, [](Vec3 c) { return c.y > c.x + 30 && c.y > c.z; }))
        << "the green win window covers the middle of the screen";
    EXPECT_TRUE(won.near({270, 420}, 60, white)) << "its title and totals are written on it";
    EXPECT_FALSE(won.near(onScreen({0, 0.15f, -5}), 10, slotOneBlue))
        << "the leader has left its starting place";
}

// The scene files are read while the window opens; their faults still end play as before.
TEST_F(WindowPlay, AnUnusableSceneFileEndsPlayWithOneLineNamingIt) {
    PlayOptions options;
    options.dataDir = (scratch.path() / "data").string();
    options.assets = (scratch.path() / "assets").string();
    scratch.write("assets/scenes/Game.json", "{\"objects\": [");
    testing::internal::CaptureStderr();
    EXPECT_EQ(playInWindow(options), 1);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("Game.json"), std::string::npos) << said;
    EXPECT_EQ(said.find("no display"), std::string::npos) << said;
}

}  // namespace
}  // namespace dw
