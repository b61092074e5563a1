#pragma once

#include <functional>
#include <vector>

#include "platform/input/InputState.h"
#include "platform/loop/Runtime.h"

namespace dw::test_support {

// A finger for tests: presses, drags and lifts over points of the world, which it turns into
// screen points through the main camera. What is queued happens at the start of the next frame.
class ScriptedPointer : public InputSource {
public:
    explicit ScriptedPointer(Runtime& runtime) : runtime_(runtime) {}

    void press(Vec3 world);
    // A press at a point of the screen, in pixels from its top left.
    void pressAt(Vec2 screen);
    void moveTo(Vec3 world);
    void lift();

    void poll(InputState& state) override;

private:
    Vec2 toScreen(Vec3 world);

    Runtime& runtime_;
    std::vector<std::function<void(InputState&)>> queued_;
    Vec2 last_{0.0f};
};

}  // namespace dw::test_support
