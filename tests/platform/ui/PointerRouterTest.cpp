/*
 * Checks which object the pointer is over and how many ray casts it takes to find out. A press is
 * offered to shown controls before the world, while the world hit is still reported beneath a
 * control. Within a frame, the press and the readers share one hit, which is renewed when the
 * pointer moves or a volume changes what lies on the ray. The readers log what they saw in update
 * order, and the cast counter shows the cost.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/loop/Runtime.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Camera.h"
#include "platform/scene/VolumeComponent.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiElement.h"

namespace dw {
namespace {

// The pointer held at one point from the first frame on, moved when a test says so.
class HeldFinger : public InputSource {
public:
    // The first poll presses, because nothing is held yet; later polls only move the pointer. No
    // release is ever sent, so a test has to set its point before the first frame if the press is
    // to land there.
    void poll(InputState& state) override {
        if (!state.pointerHeld) {
            state.pressPointer(at);
        } else {
            state.movePointer(at);
        }
    }
    Vec2 at{270, 480};
};

// In its update, runs what the test asks (moving volumes about), then reads the frame's
// pointer hit, as a drawing controller does.
class Reader : public Behaviour {
public:
    void update() override {
        // The hook runs before this reader looks at the hit, so a change it makes falls between
        // the previous reader's look and this one's.
        if (before) {
            before();
        }
        const PointerHit& hit = world().pointerHit();
        seen.push_back(hit.world ? hit.world->object.name() : "nothing");
    }
    void onPointerDown() override { ++presses; }
    std::function<void()> before;
    std::vector<std::string> seen;
    int presses = 0;
};

// A camera looking straight down at a ball in the middle of the screen; a crate off to the
// side; three readers, updated in order; a button that can be shown over the middle.
struct PointerScene {
    Runtime runtime;
    HeldFinger finger;
    SceneObject ball;
    SceneObject crate;
    SceneObject control;
    std::vector<Reader*> readers;
    int clicks = 0;

    PointerScene() {
        Scene& scene = runtime.scene();
        SceneObject camera = scene.create("Camera");
        scene.add<Camera>(camera);
        camera.setPosition({0, 10, 0});
        camera.setRotation(rotationFromEuler({90, 0, 0}));
        ball = scene.create("Ball");
        scene.add<SphereTrigger>(ball).radius = 1.0f;
        crate = scene.create("Crate");
        crate.setPosition({4, 0, 0});
        scene.add<BoxTrigger>(crate).size = Vec3{1.0f};
        // Creation order is the update order that the tests rely on when they speak of a reader
        // before or after a change.
        for (const char* name : {"First", "Second", "Third"}) {
            readers.push_back(&scene.add<Reader>(scene.create(name)));
        }
        // The ball carries a fourth reader that is not in the list. It receives the world press
        // and also reads the hit, so it counts towards the readers sharing a cast.
        scene.add<Reader>(ball);
        SceneObject canvas = scene.create("Canvas");
        scene.add<UiElement>(canvas).stretch = true;
        control = scene.create("Button", canvas);
        scene.add<UiElement>(control).size = {200, 100};
        scene.add<Button>(control).onClick.invoke = [this] { ++clicks; };
        // The button starts hidden, so presses reach the ball unless a test shows it.
        control.setActive(false);
        runtime.setInputSource(&finger);
    }
    Reader& ballReader() { return *ball.get<Reader>(); }
    // Casts made by the frame.
    std::uint64_t frameCasts() {
        // The counter runs on across frames, so the difference is taken to isolate the casts of
        // this one.
        const std::uint64_t before = runtime.pointer().casts();
        runtime.frame(0.02f);
        return runtime.pointer().casts() - before;
    }
};

// Inheriting the scene gives these tests its members directly. The table test builds a fresh scene
// per case instead, so that no press carries over to the next.
struct PointerRouting : PointerScene, testing::Test {};

TEST(PointerRouter, APressGoesToAShownControlFirstAndOnlyOverNoneToTheWorld) {
    struct Case {
        std::string what;
        bool controlShown = false;
        Vec2 press;
        bool controlTakesIt = false;
        int worldPresses = 0;
    };
    const Case cases[] = {
        {.what = "a control over the ball",
         .controlShown = true,
         .press = {270, 480},
         .controlTakesIt = true},
        {.what = "the control hidden", .press = {270, 480}, .worldPresses = 1},
        {.what = "the control shown elsewhere",
         .controlShown = true,
         .press = {270, 800},
         .worldPresses = 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PointerScene scene;
        scene.control.setActive(c.controlShown);
        scene.finger.at = c.press;
        scene.runtime.frame(0.02f);
        const PointerHit& hit = scene.runtime.pointerHit();
        EXPECT_EQ(hit.control == scene.control, c.controlTakesIt);
        EXPECT_EQ(scene.control.get<Button>()->pressed, c.controlTakesIt);
        EXPECT_EQ(scene.ballReader().presses, c.worldPresses);
        // The world under the pointer is there either way: a drag over a control still draws.
        EXPECT_EQ(hit.world.has_value(), c.press == Vec2(270, 480));
    }
}

TEST_F(PointerRouting, ThePressAndEveryReaderOfAFrameShareOneCast) {
    EXPECT_EQ(frameCasts(), 1u) << "the press frame: the press and four readers";
    EXPECT_EQ(ballReader().presses, 1);
    for (const Reader* reader : readers) {
        // Comparing the whole list also proves that the reader updated exactly once in the frame.
        EXPECT_EQ(reader->seen, std::vector<std::string>{"Ball"});
    }
    EXPECT_EQ(frameCasts(), 0u) << "held still over a still world: the hit holds";
    finger.at = {280, 480};
    EXPECT_EQ(frameCasts(), 1u) << "a moved pointer is a new ray";
    // The unit crate goes from spanning x 3.5 to 4.5 to spanning 2.5 to 3.5, still well clear of a
    // pointer near the middle.
    crate.setPosition({3, 0, 0});
    EXPECT_EQ(frameCasts(), 0u) << "a volume that moves off the ray changes nothing";
}

TEST_F(PointerRouting, AVolumeMovedOntoTheRayBetweenTwoReadersIsSeenByTheSecond) {
    runtime.frame(0.02f);
    // At height 2 the crate spans 1.5 to 2.5, above the ball's top at 1, so it is nearer to the
    // camera and hides the ball.
    readers[1]->before = [this] { crate.setPosition({0, 2, 0}); };
    EXPECT_EQ(frameCasts(), 1u) << "the first reader's cast; the crate moves after it";
    EXPECT_EQ(readers[0]->seen.back(), "Ball");
    EXPECT_EQ(readers[1]->seen.back(), "Crate");
    EXPECT_EQ(readers[2]->seen.back(), "Crate");
    // Replacing the hook also stops the crate from being put back on the ray; from here on it is
    // hidden in place.
    readers[1]->before = [this] { crate.setActive(false); };
    EXPECT_EQ(frameCasts(), 1u) << "the crate kept from before goes before the second reader";
    EXPECT_EQ(readers[0]->seen.back(), "Crate");
    EXPECT_EQ(readers[1]->seen.back(), "Ball");
}

}  // namespace
}  // namespace dw
