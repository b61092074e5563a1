#include "platform/anim/Animator.h"

#include <algorithm>

#include "platform/scene/World.h"

namespace dw {

namespace {

// How quickly the limbs settle into a new clip's swing, per second.
constexpr float kSwingEase = 6.0f;

}  // namespace

void Animator::setBool(std::string_view name, bool value) {
    // Only a parameter's first setting stores its name.
    if (auto found = parameters_.find(name); found != parameters_.end()) {
        found->second = value;
    } else {
        parameters_.emplace(name, value);
    }
}

bool Animator::getBool(std::string_view name) const {
    if (auto found = parameters_.find(name); found != parameters_.end()) {
        return found->second;
    }
    auto preset = defaults.find(name);
    return preset != defaults.end() && preset->second;
}

void Animator::update() {
    advance(world().deltaTime());
}

void Animator::advance(float dt) {
    float goal = 0.0f;
    if (clips.empty()) {
        goal = walking() ? 1.0f : 0.0f;
    } else {
        for (std::size_t i = 0; i < clips.size(); ++i) {
            const AnimationClip& clip = clips[i];
            if (!getBool(clip.parameter)) {
                continue;
            }
            if (clip.length > 0.0f) {
                if (oneShot_ != static_cast<int>(i)) {
                    oneShot_ = static_cast<int>(i);
                    oneShotTime_ = 0.0f;
                }
            } else {
                goal = clip.swing;
                strideRate_ = clip.strideRate;
            }
        }
    }
    lift = 0.0f;
    if (oneShot_ >= 0 && static_cast<std::size_t>(oneShot_) < clips.size()) {
        const AnimationClip& clip = clips[static_cast<std::size_t>(oneShot_)];
        oneShotTime_ += dt;
        const float t = oneShotTime_ / clip.length;
        if (t >= 1.0f) {
            oneShot_ = -1;
        } else {
            lift = clip.hop * 4.0f * t * (1.0f - t);
            goal = clip.swing;
            strideRate_ = clip.strideRate;
        }
    }
    // The limbs swing out and settle back smoothly as a clip starts and stops.
    walkAmount += (goal - walkAmount) * std::min(1.0f, dt * kSwingEase);
    walkPhase += dt * strideRate_ * std::min(1.0f, walkAmount);
}

}  // namespace dw
