/*
 * Adds a sine offset to the resting position; at the defaults it peaks 0.18 up after 0.225
 * seconds.
 */
#include "paths/MarkerBob.h"

#include <cmath>

#include "platform/scene/World.h"

namespace dw {

namespace {
constexpr float kTau = 6.28318530718f;
}  // namespace

void MarkerBob::start() {
    rest_ = object().localPosition();
}

void MarkerBob::update() {
    time_ += world().deltaTime();
    // A period of 0 or less holds the figure still.
    const float phase = period > 0.0f ? std::fmod(time_, period) / period : 0.0f;
    object().setLocalPosition(rest_ + Vec3{0.0f, amplitude * std::sin(kTau * phase), 0.0f});
}

}  // namespace dw
