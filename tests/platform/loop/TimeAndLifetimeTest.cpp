/*
 * Checks how scaled time drives fixed steps and delayed calls, and when objects, handles and keys
 * stop being valid. Each test gets a fresh Clocked fixture, advances its runtime with frames of a
 * chosen length and reads the results from the counter or from captured locals.
 */
#include <gtest/gtest.h>

#include "platform/loop/Runtime.h"
#include "platform/scene/Behaviour.h"

namespace dw {
namespace {

class Counter : public Behaviour {
public:
    void fixedUpdate() override { ++fixedSteps; }
    void update() override { ++frames; }
    int fixedSteps = 0;
    int frames = 0;
};

// The member order matters: runtime is built first because the initialisers of object and counter
// use its scene. The counter is a reference to a component of the object, so tests that destroy
// the object must not read it afterwards.
struct Clocked : testing::Test {
    Runtime runtime;
    SceneObject object = runtime.scene().create("Clocked");
    Counter& counter = runtime.scene().add<Counter>(object);
};

TEST_F(Clocked, FixedStepsFollowScaledTime) {
    // 100 frames of 0.01 s make 1 s of scaled time, which at 0.02 s a fixed step gives the 50
    // steps expected.
    for (int i = 0; i < 100; ++i) {
        runtime.frame(0.01f);
    }
    EXPECT_EQ(counter.fixedSteps, 50);
    EXPECT_EQ(counter.frames, 100);
    runtime.setTimeScale(0.0f);
    for (int i = 0; i < 100; ++i) {
        runtime.frame(0.01f);
    }
    EXPECT_EQ(counter.fixedSteps, 50) << "time scale 0 holds the fixed steps";
    EXPECT_EQ(counter.frames, 200) << "frames go on while paused";
    EXPECT_FLOAT_EQ(runtime.deltaTime(), 0.0f);
}

TEST_F(Clocked, DelayedCallWaitsScaledSecondsAndRunsOnce) {
    int runs = 0;
    runtime.startDelayed(counter, 0.25f, [&] { ++runs; });
    // 24 frames reach 0.24 s, one frame short of the delay. The 500 paused frames add nothing, so
    // the single frame after them brings the wait to 0.25 s.
    for (int i = 0; i < 24; ++i) {
        runtime.frame(0.01f);
    }
    EXPECT_EQ(runs, 0);
    runtime.setTimeScale(0.0f);
    for (int i = 0; i < 500; ++i) {
        runtime.frame(0.01f);
    }
    EXPECT_EQ(runs, 0) << "a paused game holds its delayed calls";
    runtime.setTimeScale(1.0f);
    runtime.frame(0.01f);
    EXPECT_EQ(runs, 1);
    for (int i = 0; i < 100; ++i) {
        runtime.frame(0.01f);
    }
    EXPECT_EQ(runs, 1);
}

TEST_F(Clocked, DelayedCallsRunInStartOrderAndDieWithTheirObject) {
    std::vector<int> order;
    SceneObject doomed = runtime.scene().create("Doomed");
    Counter& doomedCounter = runtime.scene().add<Counter>(doomed);
    runtime.startDelayed(counter, 0.1f, [&] { order.push_back(1); });
    // This call would be due first, at 0.05 s, but its object is destroyed before any frame runs,
    // so 99 must not show up.
    runtime.startDelayed(doomedCounter, 0.05f, [&] { order.push_back(99); });
    runtime.startDelayed(counter, 0.1f, [&] { order.push_back(2); });
    runtime.destroy(doomed);
    for (int i = 0; i < 20; ++i) {
        runtime.frame(0.01f);
    }
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(Clocked, DestroyedHandleReadsDeadAfterTheFrame) {
    SceneObject child = runtime.scene().create("Child", object);
    const SceneObject copy = object;
    runtime.destroy(object);
    EXPECT_TRUE(copy.alive()) << "destroyed objects go at the end of the frame";
    runtime.frame(0.01f);
    EXPECT_FALSE(copy.alive());
    EXPECT_FALSE(child.alive()) << "children go with their parent";
    EXPECT_EQ(copy.get<Counter>(), nullptr);
    EXPECT_EQ(copy.name(), "");
    // The slot is reused; the old handle still reads as dead.
    SceneObject reused = runtime.scene().create("Reused");
    // Object and child both gave up their slots, and the test does not fix which of the two is
    // handed out first.
    EXPECT_EQ(reused.index() == copy.index() || reused.index() == child.index(), true);
    EXPECT_FALSE(copy.alive());
    EXPECT_FALSE(child.alive());
    SceneObject dead = copy;
    dead.setPosition({1, 2, 3});  // harmless on a dead handle
    EXPECT_EQ(reused.position(), Vec3(0.0f));
}

TEST_F(Clocked, KeyLeadsBackToTheObjectOnlyWhileItLives) {
    const std::uint64_t key = object.key();
    EXPECT_EQ(SceneObject::fromKey(runtime.scene(), key), object);
    runtime.destroy(object);
    runtime.frame(0.01f);
    // The slot is reused with a new generation: the old key must not find the new object.
    const SceneObject reused = runtime.scene().create("Reused");
    // The upper 32 bits of a key hold the slot index. This must match first, or the lookup below
    // would not be testing a reused slot.
    ASSERT_EQ(reused.index(), static_cast<std::uint32_t>(key >> 32));
    EXPECT_FALSE(SceneObject::fromKey(runtime.scene(), key).alive());
    EXPECT_EQ(SceneObject::fromKey(runtime.scene(), reused.key()), reused);
    EXPECT_FALSE(SceneObject::fromKey(runtime.scene(), 0).alive()) << "no object has key 0";
}

TEST_F(Clocked, HiddenObjectsGetNoCalls) {
    object.setActive(false);
    for (int i = 0; i < 10; ++i) {
        runtime.frame(0.02f);
    }
    EXPECT_EQ(counter.frames, 0);
    EXPECT_EQ(counter.fixedSteps, 0);
    object.setActive(true);
    // One frame after ten hidden ones counts as one update: missed frames are not made up for.
    runtime.frame(0.02f);
    EXPECT_EQ(counter.frames, 1);
}

}  // namespace
}  // namespace dw
