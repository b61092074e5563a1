/*
 * Checks the panel that shows a level's hint line: it appears with the text in the first frame,
 * goes away once its seconds are over, and stays hidden if the level has no text. The fixture
 * wires panel, label and hint by hand and starts with the panel hidden.
 */
#include <gtest/gtest.h>

#include "level/LevelHint.h"
#include "platform/loop/Runtime.h"
#include "platform/ui/Label.h"
#include "support/FrameTime.h"

namespace dw {
namespace {

using test_support::kFrame;

struct HintScene : testing::Test {
    // Must stay the first member: the ones below are created in its scene, in order of
    // declaration.
    Runtime runtime;
    SceneObject panel = runtime.scene().create("Hint");
    SceneObject line = runtime.scene().create("Text", panel);
    Label& text = runtime.scene().add<Label>(line);
    SceneObject level = runtime.scene().create("Level02");
    LevelHint& hint = runtime.scene().add<LevelHint>(level);

    HintScene() {
        panel.setActive(false);
        hint.panel = panel;
        hint.label = Ref<Label>{line};
        hint.seconds = 1.0f;
    }
};

TEST_F(HintScene, ShowsTheLevelsLineForItsFirstSecondsOnly) {
    hint.text = "Walk past stickmen to bring them home";
    runtime.frame(kFrame);
    EXPECT_TRUE(panel.active());
    EXPECT_EQ(text.text, hint.text);
    // Starts at kFrame because one frame has already run.
    for (float t = kFrame; t < 0.9f; t += kFrame) {
        runtime.frame(kFrame);
    }
    EXPECT_TRUE(panel.active());
    for (float t = 0.0f; t < 0.2f; t += kFrame) {
        runtime.frame(kFrame);
    }
    EXPECT_FALSE(panel.active()) << "put away after its seconds";
}

TEST_F(HintScene, ALevelWithoutAHintShowsNoPanel) {
    runtime.frame(kFrame);
    EXPECT_FALSE(panel.active());
    EXPECT_FALSE(hint.showing());
}

}  // namespace
}  // namespace dw
