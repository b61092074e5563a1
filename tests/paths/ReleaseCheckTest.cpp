#include <gtest/gtest.h>

#include "paths/MouseNavi.h"
#include "platform/scene/VolumeComponent.h"
#include "support/LevelFixture.h"

namespace dw {
namespace {

using namespace test_support;

// A tap on the leader (a double tap's first half, or the release of a click on Resume or
// Next), then after `gapFrames` a real drag into the house.
struct QuickSecondPress : testing::TestWithParam<int> {};

TEST_P(QuickSecondPress, TheTrailOfTheSecondPressIsKept) {
    LevelFixture level;
    level.frame();
    level.press(level.leader(1).position());
    level.release();
    level.frames(GetParam());
    level.drawTrail(1, LevelFixture::trailToHouse(1));

    DrawingController& drawing = level.controller(1);
    EXPECT_EQ(level.board().player1, "Player") << "the trail into the house is accepted";
    EXPECT_EQ(MouseNavi::path().size(), LevelFixture::trailToHouse(1).size());
    EXPECT_EQ(drawing.deletePoints, DrawingController::kKeepDots);
    EXPECT_FALSE(level.hand().activeSelf()) << "the second release's own check still runs";
    EXPECT_FALSE(level.handMarker().player1);
}

// 0.1 s is inside the first release's 0.25-second check, 0.3 s after it.
INSTANTIATE_TEST_SUITE_P(Gaps, QuickSecondPress, testing::Values(5, 15),
                         [](const auto& gap) { return std::to_string(gap.param) + "Frames"; });

TEST(ReleaseCheck, ATapAloneIsStillCheckedAndLeavesTheSlotReady) {
    LevelFixture level;
    level.frame();
    // Pressed and lifted within one frame: the release comes a frame after the press.
    level.pointer.press(level.leader(1).position());
    level.pointer.lift();
    level.frame();
    EXPECT_TRUE(level.hand().activeSelf()) << "the press arms the leader first";
    EXPECT_EQ(level.board().blockControl1, LevelStart::kSlotDrawing);
    level.frame();
    EXPECT_EQ(level.board().blockControl1, LevelStart::kSlotFree) << "then the release";
    EXPECT_FLOAT_EQ(level.leader(1).get<SphereTrigger>()->radius, 0.7f);
    level.frames(kReleaseCheckFrames);
    EXPECT_FALSE(level.hand().activeSelf());
    EXPECT_FALSE(level.handMarker().player1);
    level.frames(2);
    EXPECT_EQ(level.controller(1).block, DrawingController::kDragArmed) << "ready again";
    EXPECT_EQ(level.controller(1).deletePoints, DrawingController::kKeepDots);
    EXPECT_EQ(level.board().blockControl1, LevelStart::kSlotFree);
}

TEST(ReleaseCheck, ASecondSlotPressedDuringTheFirstsCheckKeepsTheHand) {
    LevelFixture level({.slots = 2});
    level.frame();
    level.press(level.leader(1).position());
    for (const Vec3& point : LevelFixture::trailToHouse(1)) {
        level.dragTo(point);
    }
    level.release();
    level.frames(5);
    level.drawTrail(2, LevelFixture::trailToHouse(2));

    EXPECT_EQ(level.board().player1, "Player") << "slot 1's check ran for its own release";
    EXPECT_EQ(level.board().player2, "Player2") << "and left slot 2 its hand to select with";
    EXPECT_EQ(LevelFixture::pathOf(2).path.size(), LevelFixture::trailToHouse(2).size());
    EXPECT_FALSE(level.hand().activeSelf());
}

}  // namespace
}  // namespace dw
