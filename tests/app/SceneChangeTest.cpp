#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <ostream>

#include "app/lib/LevelProbe.h"
#include "app/lib/WindowedGame.h"
#include "level/ManagerLevels.h"
#include "support/AppTestSupport.h"

namespace dw {
namespace {

using test_support::TempDataDir;

// Small, to keep a frame's drawing and read-back quick.
constexpr int kWidth = 270;
constexpr int kHeight = 480;

// The share of pixels that differ clearly from the same pixel of `other`, in the top bar's
// band and over the whole frame.
struct Difference {
    double topBar = 0.0;
    double frame = 0.0;
};

Difference differenceBetween(const Image& shot, const Image& other) {
    Difference share;
    int topBarPixels = 0;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            const auto a = shot.pixel(x, y);
            const auto b = other.pixel(x, y);
            const bool differs =
                std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 60;
            share.frame += differs ? 1 : 0;
            if (y < shot.height / 12) {
                share.topBar += differs ? 1 : 0;
                ++topBarPixels;
            }
        }
    }
    share.topBar /= topBarPixels;
    share.frame /= static_cast<double>(shot.width) * shot.height;
    return share;
}

struct SceneChangeCase {
    const char* name;
    std::function<void(ManagerLevels&)> leave;
};

void PrintTo(const SceneChangeCase& change, std::ostream* out) {
    *out << change.name;
}

class SceneChange : public testing::TestWithParam<SceneChangeCase> {
protected:
    void SetUp() override {
        WindowOptions size;
        size.width = kWidth;
        size.height = kHeight;
        std::string error;
        auto window = Window::open(size, error);
        ASSERT_TRUE(window) << error;
        PlayOptions options;
        options.dataDir = (scratch.path() / "data").string();
        options.level = 5;
        // A script that only waits keeps game time to fixed frames of 0.02 s.
        options.input =
            scratch.write("idle.json", R"({"frame_dt": 0.02, "steps": [{"wait": 60}]})");
        game = std::make_unique<WindowedGame>(options, std::move(window));
    }

    // The frame just drawn: the offscreen driver's surface keeps it after the swap.
    Image frame() {
        EXPECT_TRUE(game->frame());
        return game->renderer().capture();
    }

    TempDataDir scratch{"scene-change"};
    std::unique_ptr<WindowedGame> game;
};

TEST_P(SceneChange, EveryFrameBetweenTwoScenesShowsALevelNeverBareSnow) {
    // The game's first frames, before the level manager wakes: the field with nothing on it.
    const Image bare = frame();
    Runtime& runtime = game->session().runtime();
    LevelProbe probe(runtime);
    for (int i = 0; i < 40; ++i) {
        frame();
    }
    ASSERT_TRUE(probe.shownLevel()) << "the level is on";
    const Difference level = differenceBetween(frame(), bare);
    ASSERT_GT(level.topBar, 0.3) << "the top bar stands out from the snow";

    const int loads = runtime.sceneLoads();
    GetParam().leave(*probe.manager());
    auto expectALevel = [&](const char* when, int index) {
        const Difference shown = differenceBetween(frame(), bare);
        EXPECT_GT(shown.topBar, 0.5 * level.topBar) << "frame " << index << " " << when;
        EXPECT_GT(shown.frame, 0.5 * level.frame) << "frame " << index << " " << when;
    };
    for (int waited = 0; runtime.sceneLoads() == loads && waited < 200; ++waited) {
        expectALevel("before the load", waited);
    }
    ASSERT_EQ(runtime.sceneLoads(), loads + 1) << "the scene was loaded again";
    // The new manager wakes 0.3 s (15 frames) in; the old picture fades out over 0.3 s more.
    for (int i = 0; i < 45; ++i) {
        expectALevel("after the load", i);
    }
    EXPECT_TRUE(probe.shownLevel());
    EXPECT_FALSE(game->renderer().holdsPicture()) << "the old picture is let go once faded";
}

INSTANTIATE_TEST_SUITE_P(
    Leaving, SceneChange,
    testing::Values(SceneChangeCase{.name = "TheRestartButton",
                                    .leave =
                                        [](ManagerLevels& manager) { manager.RestartLevel(); }},
                    SceneChangeCase{.name = "NextAfterAWin",
                                    .leave =
                                        [](ManagerLevels& manager) {
                                            manager.Win();
                                            manager.RestartLevel();
                                        }},
                    SceneChangeCase{.name = "TheReloadAfterALoss",
                                    .leave = [](ManagerLevels& manager) { manager.Lose(); }}),
    [](const testing::TestParamInfo<SceneChangeCase>& info) { return info.param.name; });

}  // namespace
}  // namespace dw
