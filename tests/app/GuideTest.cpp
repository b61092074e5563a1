#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/lib/Autoplay.h"
#include "app/lib/GameSession.h"
#include "app/lib/HeadlessRunner.h"
#include "level/LevelStart.h"
#include "paths/MouseNavi.h"
#include "paths/MouseNavi2.h"
#include "support/AppTestSupport.h"
#include "support/TrailDistance.h"

namespace dw {
namespace {

using test_support::offTrail;
using test_support::TempDataDir;

constexpr float kFrameDt = 0.02f;

// The shipped game on one level, played through the same input chain as a finger.
struct ShippedLevel {
    TempDataDir scratch{"guide"};
    std::unique_ptr<GameSession> session;
    std::unique_ptr<HeadlessRunner> runner;
    LevelProbe* probe = nullptr;
    std::unique_ptr<LevelProbe> ownProbe;
    SceneObject level;
    SceneObject finger;

    explicit ShippedLevel(int index) {
        SessionOptions options;
        options.dataDir = scratch.path() / "data";
        options.assetsDir = defaultAssetsDir();
        options.level = index;
        session = std::make_unique<GameSession>(options);
        runner = std::make_unique<HeadlessRunner>(*session);
        session->start();
        // The manager shows the level 0.3 s after the load.
        runner->runFor(0.4f, kFrameDt, false);
        ownProbe = std::make_unique<LevelProbe>(session->runtime());
        probe = ownProbe.get();
        level = probe->shownLevelObject();
        finger = session->runtime().scene().find(level.path() + "/Finger");
    }

    const LevelStart& board() const { return *probe->board(); }
    std::vector<Vec2> trail(std::size_t leader) const {
        return Autoplay::solution(session->sceneFile(), level.name())->trails.at(leader).path;
    }
    void play(const nlohmann::json& steps) {
        ScriptedInput script = ScriptedInput::fromJson({{"frame_dt", kFrameDt}, {"steps", steps}});
        runner->play(script);
    }
    void frame() { runner->runFor(kFrameDt, kFrameDt, false); }
    Vec2 fingerOnGround() const { return {finger.position().x, finger.position().z}; }

    // Frames the finger shows for, from now until it hides or `mostSeconds` pass, each
    // checked to be over `trail`; how close it came to `point` on the way.
    struct Traced {
        int frames = 0;
        float farthestOff = 0.0f;
        float closestTo = 1e9f;
    };
    Traced watchFinger(const std::vector<Vec2>& trail, Vec2 point, float mostSeconds) {
        Traced traced;
        for (float t = 0.0f; t < mostSeconds && finger.activeSelf(); t += kFrameDt) {
            traced.frames += 1;
            traced.farthestOff = std::max(traced.farthestOff, offTrail(fingerOnGround(), trail));
            traced.closestTo = std::min(traced.closestTo, glm::distance(fingerOnGround(), point));
            frame();
        }
        return traced;
    }
};

TEST(Guide, TheTutorialFingerComesBackAfterAMissedPressAlongTheLevelsTrail) {
    ShippedLevel shipped(1);
    ASSERT_TRUE(shipped.finger.activeSelf()) << "the tutorial starts with the finger shown";
    shipped.play({{{"press", "Player1"}}, {{"release", true}}, {{"wait", 0.1}}});
    EXPECT_FALSE(shipped.finger.activeSelf()) << "a press on the leader puts it away";

    // A press on the house picks up no leader.
    shipped.play({{{"press", "House1"}}});
    EXPECT_TRUE(shipped.finger.activeSelf()) << "back after the missed press";
    shipped.play({{{"release", true}}});
    const auto traced = shipped.watchFinger(shipped.trail(0), shipped.trail(0).back(), 3.0f);
    EXPECT_LT(traced.farthestOff, 0.01f);
    EXPECT_LT(traced.closestTo, 0.05f) << "it reaches the house";
    EXPECT_TRUE(shipped.finger.activeSelf()) << "and goes on until the next press";
}

// The shipped wiring of a refusal: a trail that ends beside the house is refused, stays grey
// and the line at the bottom says why, while the tutorial's window makes way for it.
TEST(Guide, ARefusedTrailIsExplainedInALineOverTheTutorialWindow) {
    ShippedLevel shipped(1);
    const SceneObject line = shipped.session->runtime().scene().find("Canvas/Refusal");
    const SceneObject window = shipped.session->runtime().scene().find("Canvas/Tutorial");
    ASSERT_TRUE(window.activeSelf());
    shipped.play({{{"press", "Player1"}},
                  {{"drag", {{0, -5}, {2.5, -4}, {4, -1.5}, {4.2, 1}}}, {"speed", 6}},
                  {{"release", true}},
                  {{"wait", 0.3}}});
    EXPECT_TRUE(line.activeSelf());
    EXPECT_EQ(shipped.probe->labels()["Canvas/Refusal/Text"], "End the trail inside the house");
    EXPECT_FALSE(window.activeSelf());
    EXPECT_FALSE(MouseNavi::path().empty()) << "the grey trail is still there";
    shipped.runner->runFor(3.0f, kFrameDt, false);
    EXPECT_FALSE(line.activeSelf());
    EXPECT_TRUE(window.activeSelf()) << "the instructions are back";
    EXPECT_TRUE(MouseNavi::path().empty());
}

TEST(Guide, OnALevelWithAnIdeaTheFingerComesAfterFourSecondsWithoutATouch) {
    ShippedLevel shipped(2);
    const std::vector<Vec2> trail = shipped.trail(0);
    ASSERT_GE(trail.size(), 3u);
    EXPECT_FALSE(shipped.finger.activeSelf());
    // The level has been shown for about 0.1 s of the 0.4 s since the load; 3.4 s in, it
    // still waits, by 4.1 s it has come.
    shipped.runner->runFor(3.3f, kFrameDt, false);
    EXPECT_FALSE(shipped.finger.activeSelf());
    shipped.runner->runFor(0.7f, kFrameDt, false);
    ASSERT_TRUE(shipped.finger.activeSelf()) << "shown after 4 s with no touch";
    // The level's own trail bends through its first stickman, far off the straight line.
    const auto traced = shipped.watchFinger(trail, trail[1], 3.0f);
    EXPECT_LT(traced.farthestOff, 0.01f);
    EXPECT_LT(traced.closestTo, 0.1f) << "it bends where the trail bends";
    EXPECT_GT(std::abs(trail[1].x - trail.front().x), 2.0f);

    // A touch puts it away; drawn and accepted, nothing is missing any more and it stays away.
    const auto solution = Autoplay::solution(shipped.session->sceneFile(), shipped.level.name());
    ScriptedInput draw =
        ScriptedInput::fromJson(Autoplay::script(solution->trails, kFrameDt, false));
    shipped.runner->play(draw);
    EXPECT_FALSE(shipped.finger.activeSelf());
}

TEST(Guide, WithoutAnIdeaTheFingerDoesNotComeBackByItself) {
    ShippedLevel shipped(3);
    shipped.play({{{"press", "House1"}}, {{"release", true}}});
    shipped.runner->runFor(6.0f, kFrameDt, false);
    EXPECT_FALSE(shipped.finger.activeSelf()) << "no return by itself here";
}

// Pressed, HINT sends the finger once along the solution's trail of the first leader still
// without an accepted trail, then hides it; it never draws for the player.
TEST(Guide, TheHintButtonTracesTheFirstMissingTrailOnceAndLaysNoDot) {
    ShippedLevel shipped(4);
    ASSERT_EQ(shipped.board().allPlayers, 2);
    shipped.play({{{"click", "HintButton"}}});
    ASSERT_TRUE(shipped.finger.activeSelf());
    const std::vector<Vec2> first = shipped.trail(0);
    auto traced = shipped.watchFinger(first, first.back(), 6.0f);
    EXPECT_LT(traced.farthestOff, 0.01f);
    EXPECT_LT(traced.closestTo, 0.05f);
    EXPECT_FALSE(shipped.finger.activeSelf()) << "once, then it hides";
    EXPECT_TRUE(MouseNavi::path().empty()) << "no dot laid";
    EXPECT_EQ(shipped.board().player1, " ");
    EXPECT_EQ(shipped.board().blockControl1, LevelStart::kSlotFree);

    // With the first leader's trail accepted, the next press shows the second leader's.
    const auto solution = Autoplay::solution(shipped.session->sceneFile(), shipped.level.name());
    ScriptedInput draw =
        ScriptedInput::fromJson(Autoplay::script({solution->trails[0]}, kFrameDt, false));
    shipped.runner->play(draw);
    shipped.runner->runFor(0.5f, kFrameDt, false);
    ASSERT_EQ(shipped.board().player1, "Player");
    const std::size_t laid = MouseNavi::path().size();
    shipped.play({{{"click", "HintButton"}}});
    const std::vector<Vec2> second = shipped.trail(1);
    traced = shipped.watchFinger(second, second.back(), 6.0f);
    EXPECT_GT(traced.frames, 50);
    EXPECT_LT(traced.farthestOff, 0.01f);
    EXPECT_LT(traced.closestTo, 0.05f);
    EXPECT_TRUE(MouseNavi2::path2().empty()) << "no dot laid for the second leader";
    EXPECT_EQ(MouseNavi::path().size(), laid) << "nor for the first";
    EXPECT_EQ(shipped.board().player2, " ");
}

}  // namespace
}  // namespace dw
