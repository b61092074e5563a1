/*
 * Steps a fade by hand in fixed frames and checks the opacity that each advance returns. begin
 * starts a full cover, the flag passed to advance tells whether a level is showing and so lets the
 * fade start, and stop ends it without one.
 */
#include <gtest/gtest.h>

#include "app/lib/SceneChangeFade.h"

namespace dw {
namespace {

constexpr float kFrame = 0.02f;

TEST(SceneChangeFade, CoversTheNewSceneWholeUntilItShowsItsLevelThenFadesOutOverThreeTenths) {
    SceneChangeFade fade;
    EXPECT_EQ(fade.advance(kFrame, false), 0.0f) << "nothing held, nothing drawn";
    fade.begin();
    // These 15 frames last 0.3 s, as long as a whole fade, so a cover that began fading at once
    // would be caught here.
    for (int frame = 0; frame < 15; ++frame) {
        ASSERT_EQ(fade.advance(kFrame, false), 1.0f) << "frame " << frame;
    }
    EXPECT_EQ(fade.advance(kFrame, true), 1.0f) << "the level's first frame is still covered";
    float last = 1.0f;
    int fading = 0;
    while (fade.running()) {
        const float opacity = fade.advance(kFrame, true);
        EXPECT_LT(opacity, last);
        last = opacity;
        ++fading;
    }
    EXPECT_EQ(last, 0.0f);
    EXPECT_NEAR(fading, 15, 1) << "0.3 s of 0.02 s frames";
}

TEST(SceneChangeFade, ASceneThatNeverShowsALevelIsStillSeenAfterTwoSeconds) {
    SceneChangeFade fade;
    fade.begin();
    float shown = 0.0f;
    // The flag stays false, so only the fade's own time limit can end the cover; the 5 s bound
    // keeps a fade that never ends from hanging the test.
    while (fade.running() && shown < 5.0f) {
        fade.advance(kFrame, false);
        shown += kFrame;
    }
    EXPECT_NEAR(shown, SceneChangeFade::kLongestCover + SceneChangeFade::kFadeSeconds, 0.05f);
}

TEST(SceneChangeFade, BeginningAgainCoversWholeAndStoppingEndsAtOnce) {
    SceneChangeFade fade;
    fade.begin();
    fade.advance(kFrame, true);
    fade.advance(kFrame, true);
    fade.begin();
    EXPECT_EQ(fade.advance(kFrame, false), 1.0f);
    fade.stop();
    EXPECT_FALSE(fade.running());
    EXPECT_EQ(fade.advance(kFrame, true), 0.0f);
}

}  // namespace
}  // namespace dw
