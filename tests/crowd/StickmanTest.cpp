/*
 * Checks the stickmen that wait beside the trail to be collected. The first tests use LevelFixture
 * and cover the trigger, which follows the drawing state of the stickman's own slot and so decides
 * when a passing leader can collect it. The last test needs no level: it builds a bare scene with
 * a tagged camera and checks that the figure, a child of the stickman, is turned towards that
 * camera whatever yaw its parent has.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "crowd/Stickman.h"
#include "platform/scene/Camera.h"
#include "platform/scene/VolumeComponent.h"
#include "support/LevelFixture.h"

namespace dw {
namespace {

using namespace test_support;

struct WaitingCase {
    const char* name;
    // The slot the stickman belongs to; 0 and 5 name no slot.
    std::int32_t slot;
    // State of the trigger before the first frame, as a scene might have saved it.
    bool sceneTriggerOn;
    bool slotOneReleased;
    bool triggerOn;
};

// In the rows with a real slot, the trigger starts in the opposite state to the expected one, so
// they pass only if the stickman switches it. The rows without a slot start in the expected state
// and check that it is left alone.
class WaitingStickman : public testing::TestWithParam<WaitingCase> {};

TEST_P(WaitingStickman, KeepsItsTriggerOffWhileItsSlotIsReadyOrDrawing) {
    const WaitingCase& row = GetParam();
    LevelFixture level({.slots = 2});
    SceneObject waiting = level.addStickman("Stickman1", row.slot, {0.0f, 0.15f, 0.0f});
    waiting.get<SphereTrigger>()->setEnabled(row.sceneTriggerOn);
    // Lets the stickman apply its rule once while both slots are still ready; only then may slot 1
    // be released.
    level.frame();
    if (row.slotOneReleased) {
        level.drawTrail(1, LevelFixture::trailToHouse(1));
    }
    EXPECT_EQ(waiting.get<SphereTrigger>()->enabled(), row.triggerOn);
}

// Releasing slot 1 switches on the trigger of a slot 1 stickman only. The one of slot 2 stays off,
// because its own slot has not been released.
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
    // Near enough to touch the leader where it stands, so the trigger being off is what prevents
    // collecting during the first ten frames.
    const Vec3 beside = LevelFixture::leaderStart(1) + Vec3{0.6f, 0.0f, 0.0f};
    SceneObject waiting = level.addStickman("Stickman1", 1, beside);
    level.frames(10);
    EXPECT_EQ(level.controller(1).enemiesCount, 0);
    EXPECT_TRUE(waiting.activeSelf());

    level.drawTrail(1, LevelFixture::trailToHouse(1));
    // No walk signal has been given: the release alone switches the trigger on, and the leader
    // collects the stickman from its starting place.
    EXPECT_EQ(level.controller(1).enemiesCount, 1);
    EXPECT_FALSE(waiting.activeSelf());
}

// Waiting stickmen stood about at any yaw the level gave them; a thin figure seen from the side
// is a sliver on a phone, so the figure turns its front to the camera whatever the yaw.
TEST(WaitingStickman, TurnsItsFigureToShowTheCameraItsFront) {
    struct FacingCase {
        Vec3 at;
        float levelYaw;
    };
    const FacingCase cases[] = {{.at = {-2.5f, 0.15f, -1.0f}, .levelYaw = 40.0f},
                                {.at = {2.2f, 0.15f, 3.0f}, .levelYaw = 117.0f},
                                {.at = {6.0f, 0.15f, 8.0f}, .levelYaw = 270.0f},
                                {.at = {-5.0f, 0.15f, 6.0f}, .levelYaw = 90.0f}};
    Runtime runtime;
    SceneObject eye = runtime.scene().create("Camera");
    // The tag marks this as the scene's main camera.
    eye.setTag("MainCamera");
    runtime.scene().add<Camera>(eye);
    eye.setPosition({0.0f, 14.0f, -12.0f});
    eye.setRotation(rotationFromEuler({50.0f, 0.0f, 0.0f}));
    std::vector<SceneObject> figures;
    for (const FacingCase& c : cases) {
        SceneObject waiting = runtime.scene().create("Stickman1");
        waiting.setPosition(c.at);
        waiting.setRotation(rotationFromEuler({0.0f, c.levelYaw, 0.0f}));
        SceneObject figure = runtime.scene().create("Figure", waiting);
        // The figure is a child and inherits the level's yaw, so its own turn has to make up for
        // that. Its world direction is what gets checked below.
        runtime.scene().add<Stickman>(waiting).figure = figure;
        figures.push_back(figure);
    }
    auto expectFacing = [&](const char* when) {
        for (size_t index = 0; index < figures.size(); ++index) {
            SCOPED_TRACE(testing::Message() << when << ", yaw " << cases[index].levelYaw);
            Vec3 toCamera = eye.position() - figures[index].position();
            // Only the heading counts: the camera is high above, and a figure tilted up towards it
            // would fail the upright check.
            toCamera.y = 0.0f;
            Vec3 front = figures[index].forward();
            EXPECT_NEAR(front.y, 0.0f, 1e-4f) << "stands upright";
            // Rounding can push the dot product of two unit vectors just past 1, where acos gives
            // NaN; the clamp prevents that.
            const float degreesOff = glm::degrees(std::acos(std::clamp(
                glm::dot(glm::normalize(toCamera), glm::normalize(front)), -1.0f, 1.0f)));
            EXPECT_LT(degreesOff, 30.0f) << "the front, or a three-quarter view of it";
        }
    };
    runtime.frame(kFrame);
    expectFacing("first frame");
    // The turn is kept while nothing moves; a camera gone round to the other side turns them.
    runtime.frame(kFrame);
    // The camera goes from z = -12, in front of the figures, to z = 16, behind them. The direction
    // to it swings by more than 130 degrees for each one, so a figure that kept its old turn would
    // miss the 30-degree limit by far.
    eye.setPosition({1.0f, 14.0f, 16.0f});
    runtime.frame(kFrame);
    expectFacing("camera moved");
}

}  // namespace
}  // namespace dw
