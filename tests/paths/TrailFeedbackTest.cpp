/*
 * Checks what the player hears and sees while drawing a trail and after it is refused: rising
 * ticks, a buzz, grey dots and a line giving the reason. The trails go through LevelFixture, and
 * the results are read from the runtime's offline sound record, the dots' renderers and the
 * controller. A refusal unfolds in order: the release, the check kReleaseCheckFrames later, a hold
 * with the dots grey, then an erase of one dot a frame. The tests step through those stages by
 * frame counts, so they depend on the fixture's timing constants.
 */
#include <gtest/gtest.h>

#include "level/NoticeLine.h"
#include "paths/MouseNavi.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/ui/Label.h"
#include "support/LevelFixture.h"

namespace dw {
namespace {

using namespace test_support;

// The names come in playing order and cover everything since the runtime started, so back() is the
// latest sound and an empty result means that nothing has played at all.
std::vector<std::string> soundsPlayed(Runtime& runtime) {
    std::vector<std::string> names;
    for (const auto& played : runtime.offline().plays) {
        names.push_back(played.sound);
    }
    return names;
}

struct TrailFeedback : testing::Test {
    LevelFixture level;
    // Has to stay below level, because members are initialised in the order they are declared and
    // this one refers into it.
    DrawingController& drawing = level.controller(1);

    TrailFeedback() {
        drawing.dotSound = "tick";
        // Three steps give the names tick0, tick1 and tick2.
        drawing.dotSoundSteps = 3;
        drawing.rejectSound = "buzz";
        drawing.soundGroup = "pickup";
        level.frame();
    }
};

TEST_F(TrailFeedback, EachDotTicksHigherUpToTheLastStep) {
    const auto trail = LevelFixture::trailToHouse(1);
    // Guards the loop below, which indexes the first four points.
    ASSERT_GE(trail.size(), 4u);
    level.press(level.leader(1).position());
    for (std::size_t i = 0; i < 4; ++i) {
        level.dragTo(trail[i]);
    }
    // The dot's number is added to the sound's name and capped at the last step, so the fourth
    // dot, number 3, repeats tick2.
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
    // A copy, so the handles can still be asked about after the controller has emptied its own
    // path.
    const std::vector<SceneObject> dots = MouseNavi::path();
    ASSERT_EQ(dots.size(), 3u);
    for (const SceneObject& dot : dots) {
        // The renderers are added before the release so that the check finds something to
        // recolour.
        level.runtime.scene().add<MeshRenderer>(dot).color = Vec4{0.2f, 0.4f, 1.0f, 1.0f};
    }
    level.release();
    level.frames(kReleaseCheckFrames);
    EXPECT_EQ(soundsPlayed(level.runtime).back(), "buzz");
    for (const SceneObject& dot : dots) {
        ASSERT_TRUE(dot.alive());
        EXPECT_EQ(dot.get<MeshRenderer>()->color, drawing.rejectColor);
    }
    // The erase takes a dot a frame, so four frames beyond the hold are enough for three dots.
    level.frames(kRefusedHoldFrames + 4);
    EXPECT_TRUE(MouseNavi::path().empty()) << "then the erase takes them as before";
}

// Dots laid sideways from the leader, away from its house: a trail that will be refused.
void drawSideways(LevelFixture& level, int dots) {
    level.press(level.leader(1).position());
    const Vec3 start = LevelFixture::leaderStart(1);
    // Starting at 1 puts the first point a full 1.5 from the leader: three dots lie at 1.5, 3 and
    // 4.5 along x.
    for (int i = 1; i <= dots; ++i) {
        level.dragTo(LevelFixture::ground(start.x + 1.5f * static_cast<float>(i), start.z));
    }
    level.release();
}

// A dot that is gone, has no renderer or has another colour makes the answer false, and so does an
// empty list, so a trail that was not laid cannot count as grey.
bool everyDotGrey(const std::vector<SceneObject>& dots, const DrawingController& drawing) {
    for (const SceneObject& dot : dots) {
        const auto* look = dot.alive() ? dot.get<MeshRenderer>() : nullptr;
        if (!look || look->color != drawing.rejectColor) {
            return false;
        }
    }
    return !dots.empty();
}

TEST_F(TrailFeedback, ARefusedTrailStaysWholeAndGreyForAtLeastSixTenthsOfASecond) {
    // The shot scripts' frame time, and a slower and a faster one.
    for (const float frameSeconds : {0.02f, 0.05f, 0.01f}) {
        // Hides the fixture's level, so each frame time is measured on a level of its own.
        LevelFixture level;
        level.frame(frameSeconds);
        drawSideways(level, 3);
        const std::vector<SceneObject> dots = MouseNavi::path();
        for (const SceneObject& dot : dots) {
            level.runtime.scene().add<MeshRenderer>(dot);
        }
        int greyFrames = 0;
        // Stops at the first frame in which the path has lost a dot; the limit of 200 frames ends
        // the loop if the erase does not come.
        for (int frame = 0; frame < 200 && MouseNavi::path().size() == dots.size(); ++frame) {
            level.frame(frameSeconds);
            greyFrames += everyDotGrey(dots, level.controller(1)) ? 1 : 0;
        }
        // Six tenths of a second is 30 frames of 0.02 s, 12 of 0.05 s or 60 of 0.01 s. The small
        // allowance absorbs float rounding in the product.
        EXPECT_GE(static_cast<float>(greyFrames) * frameSeconds, 0.6f - 1e-4f)
            << greyFrames << " frames of " << frameSeconds << " s";
        EXPECT_EQ(level.controller(1).deletePoints, DrawingController::kEraseDots)
            << "and then the erase, a dot a frame";
        // Exactly one dot has gone, 3 down to 2. This also fails if the loop ran out of frames
        // with the trail still whole.
        EXPECT_EQ(MouseNavi::path().size(), dots.size() - 1);
    }
}

// Pairs a sideways trail and the controller's dot limit with the refusal and the text they should
// lead to.
struct RefusalCase {
    const char* name;
    int dots;
    std::int32_t maxPathLength;
    TrailRefusal refusal;
    const char* line;
};

class RefusalLine : public testing::TestWithParam<RefusalCase> {};

TEST_P(RefusalLine, SaysWhyTheTrailWasRefusedForAFewSeconds) {
    const RefusalCase& row = GetParam();
    LevelFixture level;
    Scene& scene = level.runtime.scene();
    SceneObject panel = scene.create("Refusal");
    SceneObject text = scene.create("Text", panel);
    Label& label = scene.add<Label>(text);
    NoticeLine& notice = scene.add<NoticeLine>(panel);
    notice.label = Ref<Label>{text};
    // Hidden beforehand, so finding it active later shows that the refusal brought it up.
    panel.setActive(false);
    DrawingController& drawing = level.controller(1);
    drawing.reasonLine = panel;
    drawing.maxPathLength = row.maxPathLength;
    level.frame();

    drawSideways(level, row.dots);
    level.frames(kReleaseCheckFrames);
    EXPECT_EQ(drawing.refusal, row.refusal);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(label.text, row.line);
    // The result is not used here; the check that follows fails if the wait ended with the panel
    // still up.
    level.runUntil([&] { return !panel.activeSelf(); });
    EXPECT_FALSE(panel.activeSelf()) << "put away after its seconds";

    // Drawn again, and into the house this time: nothing more to say.
    level.drawTrail(1, LevelFixture::trailToHouse(1));
    // The reason of the first trail must not linger once a trail has been accepted.
    EXPECT_EQ(drawing.refusal, TrailRefusal::None);
    EXPECT_FALSE(panel.activeSelf());
}

// Both trails end outside the house, but the second lays 4 dots against a limit of 2, and running
// out is the reason that is given.
INSTANTIATE_TEST_SUITE_P(Reasons, RefusalLine,
                         testing::Values(RefusalCase{.name = "EndedOutsideTheHouse",
                                                     .dots = 3,
                                                     .maxPathLength = 100,
                                                     .refusal = TrailRefusal::EndedOutsideHouse,
                                                     .line = "End the trail inside the house"},
                                         RefusalCase{.name = "RanOutOfDots",
                                                     .dots = 4,
                                                     .maxPathLength = 2,
                                                     .refusal = TrailRefusal::RanOutOfDots,
                                                     .line = "Too long: reach the house sooner"}),
                         [](const testing::TestParamInfo<RefusalCase>& info) {
                             return info.param.name;
                         });

TEST_F(TrailFeedback, APressWhileTheRefusedTrailShowsClearsItAtOnceForTheNewOne) {
    drawSideways(level, 3);
    // Five frames past the check falls inside the hold, with the trail grey and whole.
    level.frames(kReleaseCheckFrames + 5);
    const std::vector<SceneObject> grey = MouseNavi::path();
    ASSERT_EQ(grey.size(), 3u);
    level.press(level.leader(1).position());
    for (const SceneObject& dot : grey) {
        EXPECT_FALSE(dot.alive());
    }
    const Vec3 start = LevelFixture::leaderStart(1);
    level.dragTo(LevelFixture::ground(start.x, start.z + 1.5f));
    ASSERT_EQ(MouseNavi::path().size(), 1u);
    // Five frames of the old hold were already spent, so a full hold from here passes the moment
    // when the old erase would have begun.
    level.frames(kRefusedHoldFrames);
    EXPECT_EQ(MouseNavi::path().size(), 1u) << "the old trail's erase never comes";
    EXPECT_EQ(drawing.deletePoints, DrawingController::kKeepDots);
}

TEST_F(TrailFeedback, ATapWithoutATrailIsNoMistake) {
    level.press(level.leader(1).position());
    level.release();
    level.frames(kReleaseCheckFrames);
    // The fixture has set both a tick and a buzz, so an empty record means that the tap laid no
    // dot and was not refused either.
    EXPECT_TRUE(soundsPlayed(level.runtime).empty());
}

}  // namespace
}  // namespace dw
