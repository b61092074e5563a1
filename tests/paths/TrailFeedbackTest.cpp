#include <gtest/gtest.h>

#include "paths/MouseNavi.h"
#include "platform/scene/MeshRenderer.h"
#include "support/LevelFixture.h"

namespace dw {
namespace {

using namespace test_support;

std::vector<std::string> soundsPlayed(Runtime& runtime) {
    std::vector<std::string> names;
    for (const auto& played : runtime.offline().plays) {
        names.push_back(played.sound);
    }
    return names;
}

struct TrailFeedback : testing::Test {
    LevelFixture level;
    DrawingController& drawing = level.controller(1);

    TrailFeedback() {
        drawing.dotSound = "tick";
        drawing.dotSoundSteps = 3;
        drawing.rejectSound = "buzz";
        drawing.soundGroup = "pickup";
        level.frame();
    }
};

TEST_F(TrailFeedback, EachDotTicksHigherUpToTheLastStep) {
    const auto trail = LevelFixture::trailToHouse(1);
    ASSERT_GE(trail.size(), 4u);
    level.press(level.leader(1).position());
    for (std::size_t i = 0; i < 4; ++i) {
        level.dragTo(trail[i]);
    }
    EXPECT_EQ(soundsPlayed(level.runtime),
              (std::vector<std::string>{"tick0", "tick1", "tick2", "tick2"}));
    EXPECT_EQ(level.runtime.offline().plays.back().group, "pickup");
}

TEST_F(TrailFeedback, ARefusedTrailBuzzesAndGreysItsDotsBeforeTheyGo) {
    level.press(level.leader(1).position());
    // Sideways, away from the house: refused.
    const Vec3 start = LevelFixture::leaderStart(1);
    for (float x : {1.5f, 3.0f, 4.5f}) {
        level.dragTo(LevelFixture::ground(start.x + x, start.z));
    }
    const std::vector<SceneObject> dots = MouseNavi::path();
    ASSERT_EQ(dots.size(), 3u);
    for (const SceneObject& dot : dots) {
        level.runtime.scene().add<MeshRenderer>(dot).color = Vec4{0.2f, 0.4f, 1.0f, 1.0f};
    }
    level.release();
    level.frames(kReleaseCheckFrames);
    EXPECT_EQ(soundsPlayed(level.runtime).back(), "buzz");
    for (const SceneObject& dot : dots) {
        ASSERT_TRUE(dot.alive());
        EXPECT_EQ(dot.get<MeshRenderer>()->color, drawing.rejectColor);
    }
    level.frames(4);
    EXPECT_TRUE(MouseNavi::path().empty()) << "then the erase takes them as before";
}

TEST_F(TrailFeedback, ATapWithoutATrailIsNoMistake) {
    level.press(level.leader(1).position());
    level.release();
    level.frames(kReleaseCheckFrames);
    EXPECT_TRUE(soundsPlayed(level.runtime).empty());
}

}  // namespace
}  // namespace dw
