/*
 * Shows a crash object and watches the camera over the following frames. The object is made hidden
 * and then switched on, which is what ShakeOnShow reacts to; CameraShake moves the camera about
 * its resting place, lights the flash for a moment and ends on the exact start position. The saved
 * reduce motion value decides whether any of this happens.
 */
#include <gtest/gtest.h>

#include "level/PlayerPrefsManager.h"
#include "platform/loop/Runtime.h"
#include "platform/scene/Camera.h"
#include "view/CameraShake.h"

namespace dw {
namespace {

TEST(CameraShake, ACrashShakesTheCameraBrieflyFlashesAndPutsItBack) {
    Runtime runtime;
    Scene& scene = runtime.scene();
    SceneObject camera = scene.create("Main Camera");
    camera.setTag("MainCamera");
    scene.add<Camera>(camera);
    camera.setPosition({0.0f, 17.5f, -10.5f});
    auto& shake = scene.add<CameraShake>(camera);
    shake.flash = scene.create("Flash");
    shake.flash.setActive(false);
    runtime.frame(0.02f);

    SceneObject crash = scene.create("Crash");
    crash.setActive(false);
    scene.add<ShakeOnShow>(crash);
    crash.setActive(true);  // as the crash effect appears
    runtime.frame(0.02f);
    EXPECT_TRUE(shake.shaking());
    EXPECT_TRUE(shake.flash.activeSelf());
    bool moved = false;
    for (int frame = 0; frame < 10; ++frame) {
        runtime.frame(0.02f);
        // Some frame has to be off the rest position, while the distance bound below holds in each
        // of them.
        moved = moved || camera.position() != Vec3{0.0f, 17.5f, -10.5f};
        EXPECT_LT(glm::distance(camera.position(), Vec3{0.0f, 17.5f, -10.5f}), 0.5f);
    }
    EXPECT_TRUE(moved);
    EXPECT_FALSE(shake.flash.activeSelf()) << "the flash is only an instant";
    // By the end of this loop 21 frames have run since the crash, so the shake may last 0.42
    // seconds at most.
    for (int frame = 0; frame < 10; ++frame) {
        runtime.frame(0.02f);
    }
    EXPECT_FALSE(shake.shaking());
    EXPECT_EQ(camera.position(), (Vec3{0.0f, 17.5f, -10.5f}));
}

struct MotionCase {
    std::int32_t reduceMotion;
    bool still;
};

// Only 1 is on, as for every saved switch.
TEST(CameraShake, WithReduceMotionOnACrashNeitherShakesTheCameraNorFlashes) {
    const MotionCase cases[] = {{.reduceMotion = 1, .still = true},
                                {.reduceMotion = 0, .still = false},
                                {.reduceMotion = 2, .still = false}};
    for (const MotionCase& motion : cases) {
        // This static value outlives each Runtime, so it is set before the scene is built. The
        // last case leaves 2 behind, which counts as off.
        PlayerPrefsManager::reduceMotion = motion.reduceMotion;
        Runtime runtime;
        Scene& scene = runtime.scene();
        SceneObject camera = scene.create("Main Camera");
        camera.setTag("MainCamera");
        scene.add<Camera>(camera);
        const Vec3 rest{0.0f, 17.5f, -10.5f};
        camera.setPosition(rest);
        auto& shake = scene.add<CameraShake>(camera);
        shake.flash = scene.create("Flash");
        shake.flash.setActive(false);
        runtime.frame(0.02f);

        SceneObject crash = scene.create("Crash");
        crash.setActive(false);
        scene.add<ShakeOnShow>(crash);
        crash.setActive(true);
        bool moved = false;
        bool flashed = false;
        // 25 frames are half a second, past the 0.42 seconds allowed above, so a shaken camera
        // must be back at rest by the end.
        for (int frame = 0; frame < 25; ++frame) {
            runtime.frame(0.02f);
            moved = moved || camera.position() != rest;
            flashed = flashed || shake.flash.activeSelf();
        }
        EXPECT_EQ(moved, !motion.still) << "reduce motion " << motion.reduceMotion;
        EXPECT_EQ(flashed, !motion.still) << "reduce motion " << motion.reduceMotion;
        EXPECT_EQ(camera.position(), rest);
    }
}

}  // namespace
}  // namespace dw
