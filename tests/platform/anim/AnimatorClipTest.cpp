/*
 * Checks how an animator turns named bool parameters and a list of clips into walkAmount,
 * walkPhase and lift. Most tests build a one-object scene from JSON text, set parameters and step
 * the animator in frames of 0.01 s before reading those values. Others cover the figure without
 * clips, parameter ids, the sine and cosine kept for the phase, and the error a malformed clip
 * list raises.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/loop/Runtime.h"
#include "platform/scene/SceneFile.h"

namespace dw {
namespace {

// List order matters: Run stands after Walk and so wins when both are on. Jump has a length and no
// strideRate, which makes it play once instead of looping.
constexpr const char* kWalker = R"({"objects": [{"name": "Walker", "components": {
  "Animator": {"parameters": {"Walk": true}, "clips": [
    {"parameter": "Walk", "strideRate": 6, "swing": 0.8},
    {"parameter": "Run", "strideRate": 12, "swing": 1.2},
    {"parameter": "Jump", "length": 0.5, "hop": 0.4, "swing": 0.3}]}}}]})";

struct AnimatorClips : testing::Test {
    Runtime runtime;
    Animator* animator = nullptr;

    void load(const std::string& text) {
        // Held by shared pointer because the scene's build function captures it and runs later,
        // from loadScene().
        auto file =
            std::make_shared<SceneFile>(SceneFile::parse("clips.json", text, runtime.types()));
        runtime.addScene("Clips", [file](Runtime& rt) { file->build(rt.links()); });
        runtime.loadScene("Clips");
        // Points into the loaded scene, so it can be fetched after loadScene() at the earliest and
        // is good for as long as that scene lives.
        animator = runtime.scene().find("Walker").get<Animator>();
    }
    void advance(float seconds) {
        // Adding 0.5 rounds to the nearest frame, so 3 seconds gives 300 steps even if the float
        // product falls just short.
        for (int i = 0; i < static_cast<int>(seconds * 100.0f + 0.5f); ++i) {
            animator->advance(0.01f);
        }
    }
};

TEST_F(AnimatorClips, ComeFromTheSceneFile) {
    load(kWalker);
    ASSERT_EQ(animator->clips.size(), 3u);
    EXPECT_EQ(animator->clips[1].parameter, "Run");
    EXPECT_EQ(animator->clips[1].strideRate, 12.0f);
    EXPECT_EQ(animator->clips[2].length, 0.5f);
    EXPECT_EQ(animator->clips[0].hop, 0.0f) << "left out: the default";
    EXPECT_TRUE(animator->getBool("Walk")) << "the file's starting value";
    EXPECT_FALSE(animator->getBool("Run"));
    animator->setBool("Walk", false);
    EXPECT_FALSE(animator->getBool("Walk")) << "until something sets it";
}

TEST_F(AnimatorClips, TheLastLoopingClipThatIsOnSetsTheStrideAndSwing) {
    load(kWalker);
    animator->setBool("Walk", false);
    struct Case {
        bool walk;
        bool run;
        float swing;
        float phasePerSecond;
    };
    // The phase runs at strideRate times swing, with the swing capped at 1: Walk gives 6 × 0.8 =
    // 4.8 a second, while Run with its swing of 1.2 gives 12, not 14.4.
    const Case cases[] = {
        {.walk = false, .run = false, .swing = 0.0f, .phasePerSecond = 0.0f},
        {.walk = true, .run = false, .swing = 0.8f, .phasePerSecond = 6.0f * 0.8f},
        {.walk = true, .run = true, .swing = 1.2f, .phasePerSecond = 12.0f},
        {.walk = false, .run = true, .swing = 1.2f, .phasePerSecond = 12.0f}};
    for (const Case& c : cases) {
        animator->setBool("Walk", c.walk);
        animator->setBool("Run", c.run);
        advance(3.0f);  // long enough to settle
        EXPECT_NEAR(animator->walkAmount, c.swing, 1e-3f) << c.walk << c.run;
        // Taking the difference leaves out the phase gathered while settling. A second of Run adds
        // 12 radians, more than a full turn, so walkPhase has to run on without wrapping.
        const float before = animator->walkPhase;
        advance(1.0f);
        EXPECT_NEAR(animator->walkPhase - before, c.phasePerSecond, 0.05f) << c.walk << c.run;
        EXPECT_EQ(animator->lift, 0.0f);
    }
}

TEST_F(AnimatorClips, AOneShotClipPlaysItsLengthOnceFromAOneFrameParameter) {
    load(kWalker);
    animator->setBool("Jump", true);
    // One frame with the parameter on starts the hop; it must then carry on although the parameter
    // goes off.
    animator->advance(0.01f);
    animator->setBool("Jump", false);
    float highest = animator->lift;
    int liftedFrames = animator->lift > 0.0f ? 1 : 0;
    // A hundred frames is twice the clip's length, so a hop that repeated would show as about 98
    // lifted frames instead of 49.
    for (int frame = 0; frame < 100; ++frame) {
        animator->advance(0.01f);
        highest = std::max(highest, animator->lift);
        liftedFrames += animator->lift > 0.0f ? 1 : 0;
    }
    EXPECT_NEAR(highest, 0.4f, 1e-3f) << "the top of the hop, half way through";
    EXPECT_NEAR(liftedFrames, 49, 1) << "0.5 s of 0.01 s frames, both ends on the ground";
    EXPECT_EQ(animator->lift, 0.0f);
}

TEST_F(AnimatorClips, WithoutClipsTheFigureWalksOnAnyWalkParameter) {
    load(R"({"objects": [{"name": "Walker", "components": {"Animator": {}}}]})");
    for (const char* parameter : {"walk", "Walk", "Run"}) {
        Animator& each = *animator;
        // Clears what the previous parameter left, or a name that does nothing would still pass on
        // the old value of 1.
        each.walkAmount = 0.0f;
        each.setBool("walk", false);
        each.setBool("Walk", false);
        each.setBool("Run", false);
        each.setBool(parameter, true);
        advance(3.0f);
        EXPECT_NEAR(each.walkAmount, 1.0f, 1e-3f) << parameter;
    }
}

TEST_F(AnimatorClips, ParametersFoundOnceStillReadTheirDefaultsUntilSetAndFollowNewClips) {
    load(kWalker);
    // The first frame finds the walk names and the clips' parameters without setting any.
    animator->advance(0.01f);
    // parameters() lists just what was set, so lookups and the file's starting values stay out of
    // it.
    EXPECT_TRUE(animator->parameters().empty()) << "found is not set";
    const Animator::ParameterId walk = animator->parameter("Walk");
    EXPECT_TRUE(animator->getBool(walk)) << "the file's starting value";
    EXPECT_FALSE(animator->getBool(animator->parameter("Run")));
    animator->setBool(walk, false);
    EXPECT_FALSE(animator->getBool("Walk"));
    animator->setWalk(true);
    const Animator::Parameters set = animator->parameters();
    // Names are case-sensitive: setWalk() writes "walk" and leaves the "Walk" set above at false.
    EXPECT_EQ(set, (Animator::Parameters{{"Walk", false}, {"walk", true}}));
    // A clip added after the first frame plays on its own parameter.
    animator->clips.push_back(
        AnimationClip{.parameter = "Skip", .strideRate = 3.0f, .swing = 0.5f});
    animator->setBool("Skip", true);
    // Skip is now the one looping clip that is on, so the amount settles at its swing of 0.5.
    advance(3.0f);
    EXPECT_NEAR(animator->walkAmount, 0.5f, 1e-3f);
}

TEST(AnimatorPhase, TheSineAndCosineKeptForThePhaseFollowItWhereverItIsSet) {
    Animator animator;
    // The repeated 1.3 asks twice for one phase, and the return to 0 after 40.7 would expose a
    // pair left over from before.
    for (const float phase : {0.0f, 1.3f, 1.3f, -0.0f, 40.7f, 0.0f}) {
        animator.walkPhase = phase;
        const Vec2 wave = animator.walkPhaseSinCos();
        EXPECT_EQ(wave.x, std::sin(phase)) << phase;
        EXPECT_EQ(wave.y, std::cos(phase)) << phase;
        // -0.0 == 0.0 holds, so the equality above can't see a lost sign; signbit can.
        EXPECT_EQ(std::signbit(wave.x), std::signbit(std::sin(phase))) << phase;
    }
}

TEST_F(AnimatorClips, AMalformedClipListIsRefusedWithItsPlace) {
    // Four faults in turn: an unknown key, no parameter, a negative hop, and an entry that is not
    // an object.
    for (const char* clips : {R"({"parameter": "Walk", "speed": 2})", R"({"strideRate": 2})",
                              R"({"parameter": "Walk", "hop": -1})", R"("Walk")"}) {
        const std::string scene =
            std::string(
                R"({"objects": [{"name": "Walker", "components": {"Animator": {"clips": [)") +
            clips + "]}}}]}";
        try {
            load(scene);
            ADD_FAILURE() << clips << " was accepted";
        } catch (const LoadError& error) {
            // The pointer names the whole clips array, not the entry at fault.
            EXPECT_EQ(error.pointer, "/objects/0/components/Animator/clips") << error.what();
            EXPECT_NE(error.message.find("an array of clips"), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace dw
