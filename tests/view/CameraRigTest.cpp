/*
 * Checks how MoveCamera places the camera between a far and a near set-up, each with its own
 * distance, rotation and offset. The fixture puts the rig on the main camera and gives it a
 * target; a test then changes the rig's fields, sends keys, steps frames of 0.02 seconds and reads
 * the camera's transform back. A key seen in one frame acts on the physics step of the next, so
 * the frame that delivers a key is counted apart from the motion.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/Button.h"
#include "support/ViewFixture.h"
#include "view/MoveCamera.h"

namespace dw {
namespace {

using namespace test_support;

// A yaw in [0, 360) compared the short way round.
float angleGap(float a, float b) {
    // 330 against 20 leaves 310, and 360 - 310 gives the gap of 50; the result lies between 0 and
    // 180.
    const float gap = std::fmod(std::fabs(a - b), 360.0f);
    return std::min(gap, 360.0f - gap);
}

void expectNear(Vec3 got, Vec3 want, float tolerance, const std::string& what) {
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(got[axis], want[axis], tolerance) << what << " axis " << axis;
    }
}

// The base has loaded its scene before these members are set, and `rig` refers to the component
// living there. With `withTarget` false the target object is still made, but the rig is not told
// of it.
struct CameraRig : ViewScene {
    SceneObject target = make("Target", {1.0f, 0.0f, 2.0f});
    MoveCamera& rig;

    explicit CameraRig(bool withTarget = true) : rig(add<MoveCamera>(camera)) {
        if (withTarget) {
            rig.targetObject = target;
        }
    }
    void press(Key key) {
        // Both events arrive in the same poll, so no key stays held afterwards.
        keys.down(key);
        keys.up(key);
        frames(1);
    }
    Vec3 euler() const { return eulerFromRotation(camera.rotation()); }
};

TEST(CameraRigDefaults, LookDownThirtyDegreesAtYaw215FromTwentyBackAlongTheView) {
    CameraRig scene;
    scene.frames(1);
    const Vec3 euler = scene.euler();
    EXPECT_NEAR(euler.x, 30.0f, 1e-3f);
    EXPECT_NEAR(euler.y, 215.0f, 1e-3f);
    // A roll just under zero may read as almost 360, so it is compared the short way round.
    EXPECT_NEAR(angleGap(euler.z, 0.0f), 0.0f, 1e-3f);
    const Vec3 back = scene.target.position() - scene.camera.position();
    EXPECT_NEAR(glm::length(back), 20.0f, 1e-4f);
    expectNear(glm::normalize(back), scene.camera.forward(), 1e-5f, "looks at the target");
    EXPECT_FALSE(scene.rig.nearChosen());
}

TEST(CameraRigGlide, FromTwentyToEightInOnePointTwoSecondsBlendingInProportion) {
    CameraRig scene;
    // The set-ups differ in pitch and offset but share the yaw, so the first two must blend while
    // the yaw holds still.
    scene.rig.rotationNear = {60.0f, 215.0f, 0.0f};
    scene.rig.offsetNear = {0.0f, 2.0f, 0.0f};
    scene.rig.offsetFar = {0.0f, 0.0f, 4.0f};
    scene.frames(1);
    scene.press(Key::C);  // the glide starts on the next physics step
    struct Case {
        int steps;  // since the press
        float distance;
        float pitch;  // blended from 60 (near) to 30 (far)
        Vec3 offset;
    };
    // The distance falls by 0.2 a step. After 15 steps it is 20 - 3 = 17, a far share of (17 - 8)
    // / 12 = 0.75, so the pitch is 0.75 * 30 + 0.25 * 60 = 37.5 and the offset {0, 0.5, 3}.
    const Case cases[] = {
        {.steps = 15, .distance = 17.0f, .pitch = 37.5f, .offset = {0.0f, 0.5f, 3.0f}},
        {.steps = 30, .distance = 14.0f, .pitch = 45.0f, .offset = {0.0f, 1.0f, 2.0f}},
        {.steps = 45, .distance = 11.0f, .pitch = 52.5f, .offset = {0.0f, 1.5f, 1.0f}},
        {.steps = 59, .distance = 8.2f, .pitch = 59.5f, .offset = {0.0f, 1.9667f, 0.0667f}},
        {.steps = 60, .distance = 8.0f, .pitch = 60.0f, .offset = {0.0f, 2.0f, 0.0f}},
        {.steps = 90, .distance = 8.0f, .pitch = 60.0f, .offset = {0.0f, 2.0f, 0.0f}},
    };
    int done = 0;
    for (const Case& c : cases) {
        // Steps count from the press, so only the difference to the previous row is run.
        scene.frames(c.steps - done);
        done = c.steps;
        SCOPED_TRACE(testing::Message() << "after " << c.steps << " steps");
        EXPECT_NEAR(scene.rig.currentDistance(), c.distance, 1e-4f);
        // The nlerp of two pitches about one yaw only bends the pace, never the ends.
        EXPECT_NEAR(scene.euler().x, c.pitch, 0.4f);
        EXPECT_NEAR(scene.euler().y, 215.0f, 1e-3f);
        const Vec3 offset = scene.camera.position() -
                            (scene.target.position() - scene.camera.forward() * c.distance);
        expectNear(offset, c.offset, 1e-3f, "offset");
    }
    EXPECT_EQ(scene.rig.currentDistance(), 8.0f) << "stops exactly on the near distance";
    EXPECT_TRUE(scene.rig.nearChosen());
}

TEST(CameraRigGlide, StopsExactlyAtEitherEndWhateverTheStep) {
    CameraRig scene;
    scene.rig.speed = 7.0f;  // 0.14 a step: 12 is no whole number of steps
    scene.frames(1);
    scene.press(Key::C);
    // 85 steps cover 11.9 and the 86th would pass the end at 12.04, so 100 frames run well into
    // the stop.
    scene.frames(100);
    EXPECT_EQ(scene.rig.currentDistance(), 8.0f);
    scene.press(Key::C);
    scene.frames(100);
    EXPECT_EQ(scene.rig.currentDistance(), 20.0f);
}

TEST(CameraRigGlide, PressingCMidGlideReversesFromWhereItIs) {
    CameraRig scene;
    scene.frames(1);
    scene.press(Key::C);
    scene.frames(30);
    EXPECT_NEAR(scene.rig.currentDistance(), 14.0f, 1e-4f);
    scene.press(Key::C);  // this frame's step still glides in; then it turns back
    // From 14 the late step goes on to 13.8, and ten steps back out make 15.8.
    scene.frames(10);
    EXPECT_NEAR(scene.rig.currentDistance(), 15.8f, 1e-4f);
    EXPECT_FALSE(scene.rig.nearChosen());
}

TEST(CameraRigTurn, HeldKeysTurnBothSetUpsFiftyDegreesASecondWrappedIntoARound) {
    struct Case {
        std::vector<Key> held;
        float startYaw;
        float endYaw;
    };
    const Case cases[] = {
        {.held = {Key::Q}, .startYaw = 215.0f, .endYaw = 265.0f},
        {.held = {Key::Q}, .startYaw = 330.0f, .endYaw = 20.0f},
        {.held = {Key::E}, .startYaw = 215.0f, .endYaw = 165.0f},
        {.held = {Key::E}, .startYaw = 10.0f, .endYaw = 320.0f},
        {.held = {Key::Q, Key::E}, .startYaw = 215.0f, .endYaw = 215.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << testing::PrintToString(c.held) << " from " << c.startYaw);
        CameraRig scene;
        scene.rig.rotationFar = {30.0f, c.startYaw, 0.0f};
        // The near yaw runs 10 degrees ahead, so the two wrap at different moments: from 330 with
        // Q, far ends at 20 and near at 30.
        scene.rig.rotationNear = {50.0f, c.startYaw + 10.0f, 0.0f};
        scene.frames(1);
        for (Key key : c.held) {
            scene.keys.down(key);
        }
        scene.frames(1);  // held from the next physics step on
        // 50 steps of 0.02 seconds are one second, hence 50 degrees.
        scene.frames(50);
        EXPECT_NEAR(angleGap(scene.rig.rotationFar.y, c.endYaw), 0.0f, 0.01f);
        EXPECT_NEAR(angleGap(scene.rig.rotationNear.y, c.endYaw + 10.0f), 0.0f, 0.01f);
        // angleGap would also accept 380 for 20, so the range is checked on its own.
        for (float yaw : {scene.rig.rotationFar.y, scene.rig.rotationNear.y}) {
            EXPECT_GE(yaw, 0.0f);
            EXPECT_LT(yaw, 360.0f);
        }
        EXPECT_NEAR(scene.rig.rotationFar.x, 30.0f, 0.01f) << "the pitch stays";
        EXPECT_NEAR(scene.euler().y, scene.rig.rotationFar.y, 0.01f) << "the view turns along";
        for (Key key : c.held) {
            scene.keys.up(key);
        }
        // The physics step in this frame can still turn the rig, so the resting yaw is read after
        // it.
        scene.frames(1);
        const float stopped = scene.rig.rotationFar.y;
        scene.frames(20);
        // Only the rounding of the Euler round trip each step is left.
        EXPECT_NEAR(scene.rig.rotationFar.y, stopped, 1e-3f) << "letting go stops the turn";
    }
}

TEST(CameraRigEdges, EqualDistancesHoldTheNearSetUpInsteadOfDividingByZero) {
    CameraRig scene;
    // The near distance is 8 by default as well, which leaves no range to blend over.
    scene.rig.distanceFar = 8.0f;
    scene.rig.rotationNear = {50.0f, 100.0f, 0.0f};
    scene.rig.offsetNear = {0.0f, 1.0f, 0.0f};
    scene.frames(3);
    EXPECT_NEAR(scene.euler().x, 50.0f, 1e-3f);
    EXPECT_NEAR(scene.euler().y, 100.0f, 1e-3f);
    const Vec3 expected =
        scene.target.position() - scene.camera.forward() * 8.0f + Vec3{0.0f, 1.0f, 0.0f};
    expectNear(scene.camera.position(), expected, 1e-4f, "near set-up");
}

TEST(CameraRigEdges, WithoutATargetOnlyTheToggleFollowsTheChoice) {
    CameraRig scene(false);
    SceneObject toggleObject = scene.make("Toggle");
    scene.add<Toggle>(toggleObject);
    scene.rig.uiToggle.object = toggleObject;
    scene.camera.setPosition({5.0f, 5.0f, 5.0f});
    scene.frames(1);
    EXPECT_FALSE(toggleObject.get<Toggle>()->isOn);
    scene.press(Key::C);
    scene.frames(1);
    EXPECT_TRUE(toggleObject.get<Toggle>()->isOn);
    // Compared exactly, since without a target the rig must leave the camera's transform alone.
    EXPECT_EQ(scene.camera.position(), (Vec3{5.0f, 5.0f, 5.0f}));
    EXPECT_EQ(scene.camera.rotation(), identityRotation());
}

}  // namespace
}  // namespace dw
