#include "paths/GhostFinger.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/World.h"

namespace dw {

namespace {

// How far the finger dips while it presses, and how high it lifts before starting over.
constexpr float kPressDip = 0.25f;
constexpr float kLift = 0.6f;

float smoothstep(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

Vec3 GhostFinger::pointAt(float seconds) const {
    const Vec3 from = leader.alive() ? leader.position() : object().position();
    const Vec3 to = house.alive() ? house.position() : from;
    const float loop = std::max(loopSeconds(), 0.001f);
    const float t = std::fmod(std::max(seconds, 0.0f), loop);
    const Vec3 start{from.x, height, from.z};
    const Vec3 end{to.x, height, to.z};
    if (t < holdSeconds) {
        // Comes down onto the leader: the press.
        const float press = smoothstep(t / std::max(holdSeconds, 0.001f));
        return start + Vec3{0.0f, kLift * (1.0f - press) - kPressDip * press, 0.0f};
    }
    if (t < holdSeconds + traceSeconds) {
        const float along = smoothstep((t - holdSeconds) / std::max(traceSeconds, 0.001f));
        return start + (end - start) * along + Vec3{0.0f, -kPressDip, 0.0f};
    }
    // Lifts off inside the house: the release.
    const float lift = smoothstep((t - holdSeconds - traceSeconds) / std::max(holdSeconds, 0.001f));
    return end + Vec3{0.0f, -kPressDip + (kLift + kPressDip) * lift, 0.0f};
}

void GhostFinger::update() {
    time_ += world().deltaTime();
    object().setPosition(pointAt(time_));
}

}  // namespace dw
