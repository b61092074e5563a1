/*
 * Queues pointer actions as closures and applies them in order when polled. World points are
 * projected only then, through the main camera of that moment, which must exist by that time.
 */
#include "support/ScriptedPointer.h"

#include "platform/scene/Camera.h"

namespace dw::test_support {

Vec2 ScriptedPointer::toScreen(Vec3 world) {
    const Vec3 screen = runtime_.mainCamera()->worldToScreen(world);
    last_ = {screen.x, screen.y};
    return last_;
}

void ScriptedPointer::press(Vec3 world) {
    queued_.push_back([this, world](InputState& state) { state.pressPointer(toScreen(world)); });
}

void ScriptedPointer::pressAt(Vec2 screen) {
    queued_.push_back([this, screen](InputState& state) {
        last_ = screen;
        state.pressPointer(screen);
    });
}

void ScriptedPointer::moveTo(Vec3 world) {
    queued_.push_back([this, world](InputState& state) { state.movePointer(toScreen(world)); });
}

void ScriptedPointer::lift() {
    // Releases at the last pressed or moved-to point, read when the lift is applied.
    queued_.push_back([this](InputState& state) { state.releasePointer(last_); });
}

void ScriptedPointer::poll(InputState& state) {
    // Emptying the queue first leaves anything queued during the loop for the next poll.
    auto due = std::move(queued_);
    queued_.clear();
    for (auto& apply : due) {
        apply(state);
    }
}

}  // namespace dw::test_support
