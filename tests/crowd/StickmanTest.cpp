#include <gtest/gtest.h>

#include "platform/scene/VolumeComponent.h"
#include "support/LevelFixture.h"

namespace dw {
namespace {

using namespace test_support;

struct WaitingCase {
    const char* name;
    std::int32_t slot;
    bool sceneTriggerOn;
    bool slotOneReleased;
    bool triggerOn;
};

class WaitingStickman : public testing::TestWithParam<WaitingCase> {};

TEST_P(WaitingStickman, KeepsItsTriggerOffWhileItsSlotIsReadyOrDrawing) {
    const WaitingCase& row = GetParam();
    LevelFixture level({.slots = 2});
    SceneObject waiting = level.addStickman("Stickman1", row.slot, {0.0f, 0.15f, 0.0f});
    waiting.get<SphereTrigger>()->setEnabled(row.sceneTriggerOn);
    level.frame();
    if (row.slotOneReleased) {
        level.drawTrail(1, LevelFixture::trailToHouse(1));
    }
    EXPECT_EQ(waiting.get<SphereTrigger>()->enabled(), row.triggerOn);
}

INSTANTIATE_TEST_SUITE_P(Slots, WaitingStickman,
                         testing::Values(WaitingCase{.name = "SlotReady",
                                                     .slot = 1,
                                                     .sceneTriggerOn = true,
                                                     .slotOneReleased = false,
                                                     .triggerOn = false},
                                         WaitingCase{.name = "SlotReleased",
                                                     .slot = 1,
                                                     .sceneTriggerOn = false,
                                                     .slotOneReleased = true,
                                                     .triggerOn = true},
                                         WaitingCase{.name = "OtherSlotReleased",
                                                     .slot = 2,
                                                     .sceneTriggerOn = true,
                                                     .slotOneReleased = true,
                                                     .triggerOn = false},
                                         WaitingCase{.name = "NoSlotKeepsItOn",
                                                     .slot = 0,
                                                     .sceneTriggerOn = true,
                                                     .slotOneReleased = true,
                                                     .triggerOn = true},
                                         WaitingCase{.name = "NoSlotKeepsItOff",
                                                     .slot = 5,
                                                     .sceneTriggerOn = false,
                                                     .slotOneReleased = true,
                                                     .triggerOn = false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WaitingStickman, IsCollectedOnlyAfterTheTrailIsReleased) {
    LevelFixture level;
    const Vec3 beside = LevelFixture::leaderStart(1) + Vec3{0.6f, 0.0f, 0.0f};
    SceneObject waiting = level.addStickman("Stickman1", 1, beside);
    level.frames(10);
    EXPECT_EQ(level.controller(1).enemiesCount, 0);
    EXPECT_TRUE(waiting.activeSelf());

    level.drawTrail(1, LevelFixture::trailToHouse(1));
    EXPECT_EQ(level.controller(1).enemiesCount, 1);
    EXPECT_FALSE(waiting.activeSelf());
}

}  // namespace
}  // namespace dw
