/*
 * Animates a finger over a closed loop of press, drag and lift. update advances a clock, pointAt
 * turns that clock into a position, and route supplies the ground line, rebuilt on each call so
 * that a leader or house that moves is followed. trace restarts the clock with a new leader and
 * trail.
 */
#include "paths/GhostFinger.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/World.h"

namespace dw {

namespace {

// How far the finger dips while it presses, and how high it lifts before starting over.
constexpr float kPressDip = 0.25f;
constexpr float kLift = 0.6f;

// Eases in and out: 0.25 gives about 0.16, 0.5 gives 0.5. The clamp keeps rounding at phase ends
// from overshooting.
float smoothstep(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

// Yields at least two points without a trail and one or more with it, so callers may use front()
// and back() unchecked.
std::vector<Vec3> GhostFinger::route() const {
    std::vector<Vec3> points;
    for (const Vec2& ground : trail) {
        points.push_back({ground.x, height, ground.y});
    }
    if (!points.empty()) {
        return points;
    }
    const Vec3 from = leader.alive() ? leader.position() : object().position();
    const Vec3 to = house.alive() ? house.position() : from;
    return {{from.x, height, from.z}, {to.x, height, to.z}};
}

float GhostFinger::length(const std::vector<Vec3>& route) {
    float total = 0.0f;
    for (std::size_t i = 1; i < route.size(); ++i) {
        total += glm::distance(route[i - 1], route[i]);
    }
    return total;
}

// Uses up the distance leg by leg: with legs of 3 and 4, a distance of 5 leaves 2, halfway along
// the second.
Vec3 GhostFinger::along(const std::vector<Vec3>& route, float distance) {
    for (std::size_t i = 1; i < route.size(); ++i) {
        const float leg = glm::distance(route[i - 1], route[i]);
        // Skipping zero-length legs avoids dividing by zero when points repeat.
        if (distance <= leg && leg > 0.0f) {
            return route[i - 1] + (route[i] - route[i - 1]) * (distance / leg);
        }
        distance -= leg;
    }
    return route.back();
}

float GhostFinger::dragSeconds() const {
    const float fastest = dragSpeed > 0.0f ? length(route()) / dragSpeed : 0.0f;
    return std::max(traceSeconds, fastest);
}

void GhostFinger::trace(SceneObject from, std::vector<Vec2> points, bool once) {
    leader = from;
    trail = std::move(points);
    once_ = once;
    time_ = 0.0f;
    object().setActive(true);
    // Placed at once, so it does not appear at its old spot before the next update.
    object().setPosition(pointAt(0.0f));
}

Vec3 GhostFinger::pointAt(float seconds) const {
    const std::vector<Vec3> path = route();
    const float drag = dragSeconds();
    // The floor keeps fmod from dividing by zero when all durations are 0.
    const float loop = std::max(holdSeconds * 2.0f + drag, 0.001f);
    const float t = std::fmod(std::max(seconds, 0.0f), loop);
    const Vec3 start = path.front();
    const Vec3 end = path.back();
    if (t < holdSeconds) {
        // Comes down onto the leader: the press.
        const float press = smoothstep(t / std::max(holdSeconds, 0.001f));
        return start + Vec3{0.0f, kLift * (1.0f - press) - kPressDip * press, 0.0f};
    }
    if (t < holdSeconds + drag) {
        const float share = smoothstep((t - holdSeconds) / std::max(drag, 0.001f));
        return along(path, share * length(path)) + Vec3{0.0f, -kPressDip, 0.0f};
    }
    // Lifts off inside the house: the release.
    const float lift = smoothstep((t - holdSeconds - drag) / std::max(holdSeconds, 0.001f));
    return end + Vec3{0.0f, -kPressDip + (kLift + kPressDip) * lift, 0.0f};
}

void GhostFinger::update() {
    time_ += world().deltaTime();
    // Tested before moving, because pointAt would wrap round to the press again.
    if (once_ && time_ >= loopSeconds()) {
        // A hint shows the way once; the player draws it.
        once_ = false;
        object().setActive(false);
        return;
    }
    object().setPosition(pointAt(time_));
}

}  // namespace dw
