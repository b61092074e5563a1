/*
 * Plays a single frame of a two-object scene and compares the order of the resulting callbacks
 * with a fixed list. The Recorder behaviours append name-tagged entries to the shared journal,
 * while PressOnce supplies the one pointer press. The journal is emptied before the scene is built
 * and again after it loads, so creation and the frame itself are checked apart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/loop/Runtime.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Camera.h"
#include "platform/scene/VolumeComponent.h"

namespace dw {
namespace {

std::vector<std::string> journal;

class Recorder : public Behaviour {
public:
    explicit Recorder(std::string name) : name_(std::move(name)) {}
    void onCreate() override { journal.push_back(name_ + ".create"); }
    void start() override { journal.push_back(name_ + ".start"); }
    void update() override {
        journal.push_back(name_ + ".update");
        if (!delayedStarted_) {
            // Without the flag each update would start another call. The delay is zero, yet the
            // expected list has a.delayed after b.update: delayed calls wait until both updates
            // are done.
            delayedStarted_ = true;
            world().startDelayed(*this, 0.0f, [this] { journal.push_back(name_ + ".delayed"); });
        }
    }
    void fixedUpdate() override { journal.push_back(name_ + ".fixed"); }
    void onTriggerEnter(SceneObject other) override {
        journal.push_back(name_ + ".enter:" + other.name());
    }
    void onPointerDown() override { journal.push_back(name_ + ".press"); }

private:
    std::string name_;
    bool delayedStarted_ = false;
};

class PressOnce : public InputSource {
public:
    void poll(InputState& state) override {
        if (frame_++ == 0) {
            state.pressPointer({270.0f, 480.0f});
        }
    }

private:
    int frame_ = 0;
};

TEST(FrameOrder, RunsTheStepsOfAFrameInOrder) {
    journal.clear();
    Runtime runtime;
    PressOnce input;
    runtime.setInputSource(&input);
    runtime.addScene("Order", [](Runtime& rt) {
        Scene& scene = rt.scene();
        SceneObject camera = scene.create("Camera");
        scene.add<Camera>(camera);
        camera.setPosition({0, 0, -10});
        SceneObject a = scene.create("A");
        scene.add<SphereTrigger>(a).radius = 1.0f;
        scene.add<Recorder>(a, "a");
        SceneObject b = scene.create("B");
        // The centres are 0.5 apart and the radii add up to 2, so the spheres overlap from the
        // first fixed step and each side hears of the other.
        b.setPosition({0.5f, 0, 0});
        scene.add<SphereTrigger>(b).radius = 1.0f;
        scene.add<Recorder>(b, "b");
    });
    runtime.loadScene("Order");
    EXPECT_EQ(journal, (std::vector<std::string>{"a.create", "b.create"}));
    journal.clear();

    // 0.02 s holds exactly one fixed step.
    runtime.frame(0.02f);
    // Physics comes before input here, and input before update. A and B overlap, but a single
    // press is expected, on A.
    const std::vector<std::string> expected{"a.start",   "b.start",   "a.fixed",  "b.fixed",
                                            "a.enter:B", "b.enter:A", "a.press",  "a.update",
                                            "b.update",  "a.delayed", "b.delayed"};
    EXPECT_EQ(journal, expected);
}

}  // namespace
}  // namespace dw
