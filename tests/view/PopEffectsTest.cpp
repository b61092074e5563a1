/*
 * Checks that a sudden change is drawn as a short pop that ends on the exact final size. An effect
 * must have seen the old state first, so each test runs frames before making its change. Only what
 * is drawn moves, mesh.size for the house and drawnScale for the label, while the scale and font
 * size stay as set.
 */
#include <gtest/gtest.h>

#include "platform/loop/Runtime.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/ui/Label.h"
#include "support/FrameTime.h"
#include "view/PopEffects.h"

namespace dw {
namespace {

using test_support::kFrame;

TEST(ScalePop, ASelectedHouseGrowsIntoItsNewScaleWithAPopNotASnap) {
    Runtime runtime;
    SceneObject house = runtime.scene().create("House1");
    house.setLocalScale(Vec3{0.2f});
    auto& mesh = runtime.scene().add<MeshRenderer>(house);
    mesh.size = Vec3{8.0f};
    auto& pop = runtime.scene().add<ScalePop>(house);
    runtime.frame(kFrame);
    EXPECT_EQ(mesh.size, Vec3{8.0f});

    house.setLocalScale(Vec3{0.25f});  // what the hand marker does
    runtime.frame(kFrame);
    // The visible size is mesh size times scale: 1.6 before the change and 2 once settled. The
    // first frame must lie between them, so mesh.size has to fall below 8 for a while.
    const float drawn = mesh.size.x * 0.25f;
    EXPECT_LT(drawn, 8.0f * 0.25f) << "starts near the old size";
    // The factor 0.99 leaves one percent of slack below the old 1.6.
    EXPECT_GT(drawn, 8.0f * 0.2f * 0.99f);
    float largest = 0.0f;
    for (int frame = 0; frame < 20; ++frame) {
        runtime.frame(kFrame);
        // The overshoot may come in any of the 20 frames, so the largest factor is kept.
        largest = std::max(largest, pop.drawnFactor());
    }
    EXPECT_GT(largest, 1.0f) << "a small overshoot";
    EXPECT_EQ(mesh.size, Vec3{8.0f}) << "settled at the new scale's own size";
    EXPECT_EQ(house.localScale(), Vec3{0.25f}) << "the scale itself is left as set";
}

TEST(TextPop, ACounterThatChangesJumpsUpAndSettles) {
    Runtime runtime;
    SceneObject labelObject = runtime.scene().create("HouseLabel1");
    auto& label = runtime.scene().add<RichLabel>(labelObject);
    label.fontSize = 34.0f;
    label.setText("0/1");
    runtime.scene().add<TextPop>(labelObject);
    runtime.frame(kFrame);
    runtime.frame(kFrame);
    EXPECT_EQ(label.drawnScale, 1.0f) << "the first text is no news";
    label.setText("FULL");
    runtime.frame(kFrame);
    // 40 / 34 is about 1.18, so the first frame must already draw the text some 18 percent larger.
    EXPECT_GT(label.drawnScale * label.fontSize, 40.0f);
    EXPECT_EQ(label.fontSize, 34.0f) << "drawn larger; the label's own size stays";
    for (int frame = 0; frame < 20; ++frame) {
        runtime.frame(kFrame);
    }
    // Back on exactly 1 after 20 more frames, 0.4 seconds.
    EXPECT_EQ(label.drawnScale, 1.0f);
}

}  // namespace
}  // namespace dw
