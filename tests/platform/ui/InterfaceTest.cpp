/*
 * Runs pointer input through whole frames and checks who receives it: a button on a canvas, or a
 * clickable sphere in the level behind it. Scripted input sources feed presses and releases to the
 * runtime, which passes them to the button's handler or to the behaviour on the sphere. The
 * fixture places both under the screen's middle, so one tap position can reach either, depending
 * on whether the button is active. Sound on click and screen placement are checked on the same
 * button.
 */
#include <gtest/gtest.h>

#include "platform/loop/Runtime.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Camera.h"
#include "platform/scene/VolumeComponent.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiElement.h"

namespace dw {
namespace {

class Pressed : public Behaviour {
public:
    void onPointerDown() override { ++presses; }
    int presses = 0;
};

class Finger : public InputSource {
public:
    // At most one event is handed over per poll, the press before the release. A press and release
    // set together therefore arrive in two successive frames.
    void poll(InputState& state) override {
        if (down) {
            state.pressPointer(*down);
            down.reset();
        } else if (up) {
            state.releasePointer(*up);
            up.reset();
        }
    }
    std::optional<Vec2> down;
    std::optional<Vec2> up;
};

// A leader-like sphere in the middle of the screen, and a button over the middle too.
struct Interface : testing::Test {
    Runtime runtime;
    Finger finger;
    SceneObject target;
    SceneObject control;
    int clicks = 0;

    Interface() {
        Scene& scene = runtime.scene();
        SceneObject camera = scene.create("Camera");
        scene.add<Camera>(camera);
        camera.setPosition({0, 10, 0});
        // Turned 90 degrees about x, the camera at height 10 looks straight down, which puts the
        // sphere at the origin under the screen's middle, {270, 480}.
        camera.setRotation(rotationFromEuler({90, 0, 0}));
        target = scene.create("Target");
        scene.add<SphereTrigger>(target).radius = 1.0f;
        scene.add<Pressed>(target);
        SceneObject canvas = scene.create("Canvas");
        scene.add<UiElement>(canvas).stretch = true;
        control = scene.create("Button", canvas);
        auto& rect = scene.add<UiElement>(control);
        rect.size = {200, 100};
        // The handler captures the fixture and adds to its counter; a test that assigns another
        // handler stops the counting.
        scene.add<Button>(control).onClick.invoke = [this] { ++clicks; };
        runtime.setInputSource(&finger);
    }
    void tap(Vec2 down, Vec2 up) {
        finger.down = down;
        finger.up = up;
        // Two frames are needed because the finger gives its release on the second poll. With one,
        // the click would not be complete.
        runtime.frame(0.02f);
        runtime.frame(0.02f);
    }
};

TEST_F(Interface, ButtonsOverTheLevelTakeThePress) {
    tap({270, 480}, {270, 480});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(target.get<Pressed>()->presses, 0) << "the press stops at the control";
}

TEST_F(Interface, AClickIsAPressAndAReleaseOverTheSameControl) {
    tap({270, 480}, {500, 900});
    EXPECT_EQ(clicks, 0) << "released elsewhere";
    control.setActive(false);
    tap({270, 480}, {270, 480});
    EXPECT_EQ(clicks, 0) << "a hidden control is not there";
    // The first tap landed on the button and left this count at 0, so the single press comes from
    // the second tap.
    EXPECT_EQ(target.get<Pressed>()->presses, 1) << "so the level gets the press";
}

// A trackpad tap or a slow frame: the press and its release arrive in one poll.
class QuickTap : public InputSource {
public:
    void poll(InputState& state) override {
        if (at) {
            state.pressPointer(*at);
            state.releasePointer(*at);
            at.reset();
        }
    }
    std::optional<Vec2> at;
};

TEST_F(Interface, APressAndItsReleaseInOneFrameArriveInTheOrderTheyHappened) {
    QuickTap quick;
    // This takes the place of the fixture's finger, so tap() would have no effect in this test;
    // positions are set on the quick source directly.
    runtime.setInputSource(&quick);
    quick.at = Vec2{270, 480};
    runtime.frame(0.02f);
    EXPECT_TRUE(runtime.input().pointerDown);
    EXPECT_FALSE(runtime.input().pointerUp) << "the release waits for the next frame";
    EXPECT_TRUE(control.get<Button>()->pressed);
    runtime.frame(0.02f);
    EXPECT_TRUE(runtime.input().pointerUp);
    EXPECT_FALSE(runtime.input().pointerHeld);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(control.get<Button>()->pressed) << "the button is not left drawn pressed";

    control.setActive(false);
    quick.at = Vec2{270, 480};
    runtime.frame(0.02f);
    runtime.frame(0.02f);
    EXPECT_EQ(target.get<Pressed>()->presses, 1) << "a quick tap reaches the level as well";
    EXPECT_FALSE(runtime.input().pointerHeld);
}

TEST_F(Interface, AClickPlaysTheButtonsSoundAfterItsHandler) {
    Button& button = *control.get<Button>();
    button.sound = "click";
    button.soundGroup = "pickup";
    // The handler mutes the sound's own group. The play recorded at -80 decibels shows that the
    // handler had already run when the sound started; in the other order it would carry the
    // earlier volume.
    button.onClick.invoke = [this] { runtime.audio().setGroupVolume("pickup", -80.0f); };
    tap({270, 480}, {270, 480});
    ASSERT_EQ(runtime.offline().plays.size(), 1u);
    EXPECT_EQ(runtime.offline().plays[0].sound, "click");
    EXPECT_EQ(runtime.offline().plays[0].decibels, -80.0f) << "a switch to silence is silent";
}

TEST_F(Interface, PlacementScalesWithTheScreenAndFollowsWorldPoints) {
    runtime.setScreenSize({1080, 1920});
    const ScreenRect rect = control.get<UiElement>()->screenRect();
    // The scale is 1080 / 540 = 2, so the 200 by 100 button becomes 400 by 200 about {540, 960}: x
    // from 540 - 200 = 340 and y from 960 - 100 = 860.
    EXPECT_EQ(rect.min, Vec2(340, 860)) << "twice the reference size, centred";
    EXPECT_EQ(rect.max, Vec2(740, 1060));
    auto* element = control.get<UiElement>();
    element->follow = target;
    target.setPosition({0, 0, 0});
    EXPECT_NEAR(element->screenRect().center().x, 540.0f, 0.5f);
    EXPECT_NEAR(element->screenRect().center().y, 960.0f, 0.5f);
    EXPECT_TRUE(element->visible());
    // The camera looks down from height 10, so a target at 20 is behind it and has no place on the
    // screen.
    target.setPosition({0, 20, 0});
    EXPECT_FALSE(element->visible()) << "behind the camera";
}

}  // namespace
}  // namespace dw
