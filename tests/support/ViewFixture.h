/*
 * Lets a test drive a runtime frame by frame with scripted keys. Events queued with down and up
 * wait until the runtime polls the key source, which hands them to the input state. Derived
 * fixtures add their objects in member initializers, which works because this base has loaded the
 * scene by then.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/loop/Runtime.h"
#include "platform/scene/Camera.h"
#include "support/FrameTime.h"

namespace dw::test_support {

// Keys for the next frame, as a keyboard would give them.
class KeyBoard : public InputSource {
public:
    void down(Key key) { next_.push_back({true, key}); }
    void up(Key key) { next_.push_back({false, key}); }
    void poll(InputState& state) override {
        // Queue order is kept, so an up followed by a down makes a fresh press of a held key.
        for (const auto& [pressed, key] : next_) {
            pressed ? state.pressKey(key) : state.releaseKey(key);
        }
        // Events are delivered once; a key stays down until an up is queued.
        next_.clear();
    }

private:
    std::vector<std::pair<bool, Key>> next_;
};

// An empty scene with a main camera; objects and behaviours are added by each test.
struct ViewScene {
    Runtime runtime;
    KeyBoard keys;
    SceneObject camera;

    ViewScene() {
        runtime.addScene("View", [this](Runtime& rt) {
            camera = rt.scene().create("Main Camera");
            camera.setTag("MainCamera");
            rt.scene().add<Camera>(camera);
        });
        runtime.loadScene("View");
        runtime.setInputSource(&keys);
    }
    SceneObject make(const std::string& name, Vec3 at = Vec3{0.0f}) {
        SceneObject made = runtime.scene().create(name);
        made.setPosition(at);
        return made;
    }
    template <class T>
    T& add(SceneObject object) {
        return runtime.scene().add<T>(object);
    }
    void frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) {
            runtime.frame(dt);
        }
    }
};

}  // namespace dw::test_support
