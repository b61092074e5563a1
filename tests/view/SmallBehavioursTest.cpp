/*
 * Drives the icon turner and the frame rate counter through a simulated scene and checks what each
 * leaves behind: a rotation read back as Euler angles, and a label's text. Number formatting is
 * checked directly through a static call, while the smoothing tests advance frames and then read
 * the label. Those tests share a small fixture holding the counter's object and its two
 * components. Smoothing carries state from frame to frame, so every case that needs a known start
 * builds its own scene.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/Label.h"
#include "support/ViewFixture.h"
#include "view/RotateIcon.h"
#include "view/ShowFPS.h"

namespace dw {
namespace {

using namespace test_support;

TEST(RotateIcon, TurnsHalfADegreeBackAboutItsOwnZEveryPhysicsStep) {
    struct Case {
        float frameDt;
        int frames;
        float roll;  // Euler z after those frames
    };
    // The angle follows elapsed time, not frame count: ten frames of 0.04 s make twenty 0.02 s
    // steps, so 360 - 20 * 0.5 = 350.
    const Case cases[] = {
        {.frameDt = 0.02f, .frames = 1, .roll = 359.5f},
        {.frameDt = 0.02f, .frames = 10, .roll = 355.0f},
        {.frameDt = 0.02f, .frames = 100, .roll = 310.0f},
        {.frameDt = 0.04f, .frames = 10, .roll = 350.0f},  // two steps a frame
        {.frameDt = 0.01f, .frames = 10, .roll = 357.5f},  // a step every second frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frames << " frames of " << c.frameDt);
        ViewScene scene;
        SceneObject icon = scene.make("Icon");
        // The x and y tilt makes a turn about the object's own z distinguishable from one about
        // the world's z, which would disturb the other two angles.
        icon.setRotation(rotationFromEuler({20.0f, 40.0f, 0.0f}));
        scene.add<RotateIcon>(icon);
        scene.frames(c.frames, c.frameDt);
        const Vec3 euler = eulerFromRotation(icon.rotation());
        EXPECT_NEAR(euler.z, c.roll, 1e-2f);
        EXPECT_NEAR(euler.x, 20.0f, 1e-2f) << "no turn about x";
        EXPECT_NEAR(euler.y, 40.0f, 1e-2f) << "no turn about y";
    }
}

TEST(ShowFPSReadout, IsPlainDigitsBelowTenMillionAndTheShortestScientificFormFromThere) {
    // The digits are the fewest that still identify the float. 16777216 needs all eight, since
    // 16777220 is a different float, while 71201193984 shortens to 7.120119e+10 because floats
    // there lie 8192 apart.
    const std::pair<float, const char*> cases[] = {
        {50.0f, "FPS: 50"},
        {1.0f, "FPS: 1"},
        {600.0f, "FPS: 600"},
        {100000.0f, "FPS: 100000"},
        {200000.0f, "FPS: 200000"},
        {9999999.0f, "FPS: 9999999"},
        {1234567.0f, "FPS: 1234567"},
        {10000000.0f, "FPS: 1e+07"},
        {16777216.0f, "FPS: 1.6777216e+07"},
        {71201193984.0f, "FPS: 7.120119e+10"},
        {0.5f, "FPS: 0.5"},
        {0.0001f, "FPS: 0.0001"},
        {123456.7f, "FPS: 123456.7"},
        {3.4028235e38f, "FPS: 3.4028235e+38"},
    };
    for (const auto& [rate, text] : cases) {
        EXPECT_EQ(ShowFPS::readout(rate), text);
    }
}

// Members initialise in declaration order, so counter must stay ahead of the two components added
// to it.
struct Readout : ViewScene {
    SceneObject counter = make("FPS");
    Label& label = add<Label>(counter);
    ShowFPS& fps = add<ShowFPS>(counter);
};

TEST(ShowFPSReadout, RoundsTheSmoothedRateUp) {
    struct Case {
        float frameDt;
        const char* text;
    };
    // Steady frame times; whole rates are left out, as the settled smoothed time sits a
    // rounding step off the frame time and may read one higher.
    const Case cases[] = {
        {.frameDt = 1.0f / 49.2f, .text = "FPS: 50"},
        {.frameDt = 1.0f / 59.9f, .text = "FPS: 60"},
        {.frameDt = 1.0f / 9.5f, .text = "FPS: 10"},
        {.frameDt = 0.3f, .text = "FPS: 4"},
        {.frameDt = 1.0f / 120.4f, .text = "FPS: 121"},
    };
    for (const Case& c : cases) {
        Readout scene;
        // Each frame keeps nine tenths of the remaining error, so after 400 frames the starting
        // value of 0 has no visible effect.
        scene.frames(400, c.frameDt);  // settled
        EXPECT_EQ(scene.label.text, c.text) << c.frameDt;
    }
}

TEST(ShowFPSReadout, FirstFramesReadAboutTenTimesTooHigh) {
    Readout scene;
    // The smoothed time starts at 0 and moves a tenth of the way to 0.02 each frame.
    const char* expected[] = {"FPS: 500", "FPS: 264", "FPS: 185", "FPS: 146", "FPS: 123"};
    for (const char* text : expected) {
        scene.frames(1);
        EXPECT_EQ(scene.label.text, text);
    }
}

TEST(ShowFPSReadout, WhilePausedItClimbsByANinthAFrameAndNeverShowsInfinity) {
    Readout scene;
    const float frameDt = 1.0f / 49.2f;
    scene.frames(400, frameDt);
    ASSERT_EQ(scene.label.text, "FPS: 50");
    scene.runtime.setTimeScale(0.0f);
    float previous = 50.0f;
    for (int frame = 0; frame < 5; ++frame) {
        scene.frames(1, frameDt);
        const float rate = std::stof(scene.label.text.substr(5));
        // The tolerance absorbs the rounding up: 49.2 / 0.9 is 54.7, shown as 55, and 55 / 50 is
        // 1.1 rather than 1.111.
        EXPECT_NEAR(rate / previous, 10.0f / 9.0f, 0.02f) << frame;
        previous = rate;
    }
    // Long enough for the smoothed time to sink below anything whose inverse a float holds.
    std::string last;
    // Shrinking by a tenth a frame, the time takes roughly 800 frames to fall from 0.02 to about
    // 2.9e-39, where its inverse overflows.
    for (int frame = 0; frame < 2000; ++frame) {
        scene.frames(1, frameDt);
        ASSERT_EQ(scene.label.text.find("inf"), std::string::npos) << frame;
        ASSERT_TRUE(std::isfinite(std::stof(scene.label.text.substr(5)))) << scene.label.text;
        last = scene.label.text;
    }
    EXPECT_LT(scene.fps.smoothedDeltaTime(), 1e-38f);
    scene.frames(10, frameDt);
    EXPECT_EQ(scene.label.text, last) << "the last finite rate stays";
    scene.runtime.setTimeScale(1.0f);
    scene.frames(400, frameDt);
    EXPECT_EQ(scene.label.text, "FPS: 50") << "and it settles again once play resumes";
}

TEST(ShowFPSReadout, PausedFromTheFirstFrameLeavesTheLabelAlone) {
    Readout scene;
    scene.label.text = "FPS";
    // With no time passing, the smoothed time stays at its initial 0, which has no finite inverse,
    // so the text set above must survive.
    scene.runtime.setTimeScale(0.0f);
    scene.frames(3);
    EXPECT_EQ(scene.label.text, "FPS") << "no rate has existed yet";
}

}  // namespace
}  // namespace dw
