#include <gtest/gtest.h>

#include "paths/MouseNavi.h"
#include "platform/scene/Camera.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/VolumeComponent.h"
#include "platform/ui/Button.h"
#include "platform/ui/PressReach.h"
#include "platform/ui/UiElement.h"
#include "support/LevelFixture.h"

namespace dw {
namespace {

using namespace test_support;

// The tiny level with slot 1's leader drawn as a figure and taking presses by reach, as the
// shipped leaders do, on a screen of the given size.
struct ReachLevel {
    LevelFixture level;

    explicit ReachLevel(Vec2 screen, float reportedPerDp = 0.0f) {
        level.runtime.setScreenSize(screen);
        level.runtime.setReportedPixelsPerDp(reportedPerDp);
        const SceneObject figure = level.leader(1).children().front();
        MeshRenderer& look = level.runtime.scene().add<MeshRenderer>(figure);
        look.size = {1.0f, 1.9f, 0.6f};
        level.runtime.scene().add<PressReach>(level.leader(1));
        level.frame();
    }

    // The right-hand edge of the figure on the screen, half way down it.
    Vec2 besideFigure(float pixels) {
        const Bounds box = level.leader(1).children().front().get<MeshRenderer>()->bounds();
        const Camera& camera = *level.runtime.mainCamera();
        float right = -1e9f;
        float top = 1e9f;
        float bottom = -1e9f;
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 at{(corner & 1) ? box.max.x : box.min.x,
                          (corner & 2) ? box.max.y : box.min.y,
                          (corner & 4) ? box.max.z : box.min.z};
            const Vec3 screen = camera.worldToScreen(at);
            right = std::max(right, screen.x);
            top = std::min(top, screen.y);
            bottom = std::max(bottom, screen.y);
        }
        return {right + pixels, (top + bottom) / 2.0f};
    }
};

struct ReachCase {
    const char* name;
    Vec2 screen;
    float reportedPerDp;
    float besidePixels;
    bool picksUp;
};

class PressBesideALeader : public testing::TestWithParam<ReachCase> {};

TEST_P(PressBesideALeader, PicksItUpWithin44DpOfItsFigureAndStartsItsTrail) {
    const ReachCase& row = GetParam();
    ReachLevel reach(row.screen, row.reportedPerDp);
    LevelFixture& level = reach.level;
    level.pointer.pressAt(reach.besideFigure(row.besidePixels));
    level.frame();
    ASSERT_FALSE(level.leader(1).get<SphereTrigger>() == nullptr);
    EXPECT_EQ(level.board().blockControl1,
              row.picksUp ? LevelStart::kSlotDrawing : LevelStart::kSlotFree);
    EXPECT_EQ(level.hand().activeSelf(), row.picksUp);

    // The drag lays dots from where the finger came down, as from the leader after a press
    // on it: none under the finger at once, then one a step and a half on.
    EXPECT_TRUE(MouseNavi::path().empty());
    const Vec3 down = level.runtime.rayCastFromScreen(reach.besideFigure(row.besidePixels))->point;
    level.dragTo(down + Vec3{0.0f, 0.0f, 1.5f});
    level.dragTo(down + Vec3{0.0f, 0.0f, 3.0f});
    ASSERT_EQ(MouseNavi::path().size(), row.picksUp ? 2u : 0u);
    if (row.picksUp) {
        EXPECT_NEAR(MouseNavi::path()[0].position().z, down.z + 1.5f, 1e-3f);
        EXPECT_NEAR(MouseNavi::path()[0].position().x, down.x, 1e-3f);
    }
}

// 44 dp: 66 px on a 540 x 960 screen (a phone 360 dp wide), 132 px on 1080 x 1920, and 154 px
// where the screen reports 3.5 pixels to the dp.
INSTANTIATE_TEST_SUITE_P(Screens, PressBesideALeader,
                         testing::Values(ReachCase{.name = "FortyPixelsOn540x960",
                                                   .screen = {540.0f, 960.0f},
                                                   .reportedPerDp = 0.0f,
                                                   .besidePixels = 40.0f,
                                                   .picksUp = true},
                                         ReachCase{.name = "SixtyPixelsOn540x960",
                                                   .screen = {540.0f, 960.0f},
                                                   .reportedPerDp = 0.0f,
                                                   .besidePixels = 60.0f,
                                                   .picksUp = true},
                                         ReachCase{.name = "FarAwayOn540x960",
                                                   .screen = {540.0f, 960.0f},
                                                   .reportedPerDp = 0.0f,
                                                   .besidePixels = 120.0f,
                                                   .picksUp = false},
                                         ReachCase{.name = "EightyPixelsOn1080x1920",
                                                   .screen = {1080.0f, 1920.0f},
                                                   .reportedPerDp = 0.0f,
                                                   .besidePixels = 80.0f,
                                                   .picksUp = true},
                                         ReachCase{.name = "FarAwayOn1080x1920",
                                                   .screen = {1080.0f, 1920.0f},
                                                   .reportedPerDp = 0.0f,
                                                   .besidePixels = 200.0f,
                                                   .picksUp = false},
                                         ReachCase{.name = "ADenseScreenReachesFurther",
                                                   .screen = {540.0f, 960.0f},
                                                   .reportedPerDp = 3.5f,
                                                   .besidePixels = 140.0f,
                                                   .picksUp = true}),
                         [](const testing::TestParamInfo<ReachCase>& info) {
                             return info.param.name;
                         });

TEST(PressBesideALeader, DoesNotReachALeaderThatTakesNoPresses) {
    ReachLevel reach({540.0f, 960.0f});
    LevelFixture& level = reach.level;
    // As while another slot is drawn, or once the leader is home.
    level.leader(1).get<SphereTrigger>()->setEnabled(false);
    level.board().blockControl2 = LevelStart::kSlotFree;
    level.pointer.pressAt(reach.besideFigure(20.0f));
    level.runtime.frame(kFrame);
    EXPECT_EQ(level.board().blockControl1, LevelStart::kSlotFree);
    EXPECT_FALSE(level.hand().activeSelf());
}

TEST(PressBesideALeader, AnExactPressStillArmsTheLeaderTheRayFinds) {
    ReachLevel reach({540.0f, 960.0f});
    LevelFixture& level = reach.level;
    level.press(level.leader(1).position());
    EXPECT_EQ(level.board().blockControl1, LevelStart::kSlotDrawing);
    const Vec3 start = LevelFixture::leaderStart(1);
    level.dragTo(LevelFixture::ground(start.x, start.z + 1.5f));
    EXPECT_EQ(MouseNavi::path().size(), 1u);
}

// A finger that went down on a button (HINT in the top bar) belongs to the button, even when
// it slides off over the field and across a leader.
TEST(PressBesideALeader, APressOnAButtonStartsNoTrailWhereverItIsDragged) {
    ReachLevel reach({540.0f, 960.0f});
    LevelFixture& level = reach.level;
    Scene& scene = level.runtime.scene();
    SceneObject bar = scene.create("TopBar");
    UiElement& place = scene.add<UiElement>(bar);
    place.anchor = {0.5f, 0.0f};
    place.pivot = {0.5f, 0.0f};
    place.size = {540.0f, 90.0f};
    Button& button = scene.add<Button>(bar);
    level.frame();

    level.pointer.pressAt({270.0f, 40.0f});
    level.frame();
    EXPECT_TRUE(button.pressed);
    const Vec3 start = LevelFixture::leaderStart(1);
    for (float z : {-3.0f, 0.0f, 1.5f, 3.0f}) {
        level.dragTo(LevelFixture::ground(start.x, start.z + z));
    }
    level.release();
    EXPECT_TRUE(MouseNavi::path().empty());
    EXPECT_EQ(level.board().blockControl1, LevelStart::kSlotFree);
    EXPECT_FALSE(level.hand().activeSelf());
}

}  // namespace
}  // namespace dw
