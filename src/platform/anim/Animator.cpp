/*
 * Turns named boolean parameters into the pose values of a figure: swing amount, walk phase and
 * lift. Callers switch parameters by name or by a place looked up earlier; each frame advance()
 * reads them, picks the swing and stride rate to aim for, and eases the limbs toward them.
 */
#include "platform/anim/Animator.h"

#include <algorithm>

#include "platform/scene/World.h"

namespace dw {

namespace {

// How quickly the limbs settle into a new clip's swing, per second.
constexpr float kSwingEase = 6.0f;

}  // namespace

void Animator::setBool(std::string_view name, bool value) {
    setBool(parameter(name), value);
}

bool Animator::getBool(std::string_view name) const {
    for (const Parameter& known : parameters_) {
        if (known.set && known.name == name) {
            return known.value;
        }
    }
    return preset(name);
}

// Entries are only ever appended, so a place handed out stays valid even when the vector grows. A
// new entry is left unset, so it still reads as its default.
Animator::ParameterId Animator::parameter(std::string_view name) {
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].name == name) {
            return ParameterId{i};
        }
    }
    parameters_.push_back(Parameter{std::string{name}});
    return ParameterId{parameters_.size() - 1};
}

void Animator::setBool(ParameterId id, bool value) {
    Parameter& known = parameters_[id.index];
    known.value = value;
    known.set = true;
}

bool Animator::preset(std::string_view name) const {
    auto found = defaults.find(name);
    return found != defaults.end() && found->second;
}

Animator::Parameters Animator::parameters() const {
    Parameters set;
    for (const Parameter& known : parameters_) {
        if (known.set) {
            set.emplace(known.name, known.value);
        }
    }
    return set;
}

void Animator::setWalk(bool walking) {
    // Until the names are resolved, walkNames_ holds only zero indexes, which may point at another
    // parameter or at none.
    resolveParameters();
    setBool(walkNames_[0], walking);
}

void Animator::findParameters() {
    if (!walkNamesFound_) {
        // Room for the walk names and a few more, taken once.
        parameters_.reserve(parameters_.size() + 4);
        walkNames_ = {parameter("walk"), parameter("Walk"), parameter("Run")};
        walkNamesFound_ = true;
    }
    if (clipParameters_.size() != clips.size()) {
        clipParameters_.clear();
        for (const AnimationClip& clip : clips) {
            clipParameters_.push_back(parameter(clip.parameter));
        }
    }
}

void Animator::update() {
    advance(world().deltaTime());
}

void Animator::advance(float dt) {
    resolveParameters();
    float goal = 0.0f;
    if (clips.empty()) {
        const bool walks =
            getBool(walkNames_[0]) || getBool(walkNames_[1]) || getBool(walkNames_[2]);
        goal = walks ? 1.0f : 0.0f;
    } else {
        for (std::size_t i = 0; i < clips.size(); ++i) {
            const AnimationClip& clip = clips[i];
            if (!getBool(clipParameters_[i])) {
                continue;
            }
            if (clip.length > 0.0f) {
                // A one-shot already playing is not restarted by its parameter staying on, nor cut
                // short by it going off.
                if (oneShot_ != static_cast<int>(i)) {
                    oneShot_ = static_cast<int>(i);
                    oneShotTime_ = 0.0f;
                }
            } else {
                // Later clips overwrite earlier ones, so the last looping clip that is on wins.
                // With none on, the goal stays 0 and the old stride rate carries the limbs to
                // rest.
                goal = clip.swing;
                strideRate_ = clip.strideRate;
            }
        }
    }
    lift = 0.0f;
    // The size check covers a clip list that shrank while a one-shot was playing.
    if (oneShot_ >= 0 && static_cast<std::size_t>(oneShot_) < clips.size()) {
        const AnimationClip& clip = clips[static_cast<std::size_t>(oneShot_)];
        oneShotTime_ += dt;
        const float t = oneShotTime_ / clip.length;
        if (t >= 1.0f) {
            oneShot_ = -1;
        } else {
            // Zero at both ends and the full hop halfway: t = 0.25 gives 4 * 0.25 * 0.75 = 0.75 of
            // it, t = 0.5 gives all of it.
            lift = clip.hop * 4.0f * t * (1.0f - t);
            goal = clip.swing;
            strideRate_ = clip.strideRate;
        }
    }
    // The limbs swing out and settle back smoothly as a clip starts and stops.
    walkAmount += (goal - walkAmount) * std::min(1.0f, dt * kSwingEase);
    // The phase slows down with the swing and stops at zero, while a swing above 1 does not speed
    // it up. In the easing above, a frame of 1/60 s closes a tenth of the gap, and the cap at 1
    // keeps a long frame from overshooting.
    walkPhase += dt * strideRate_ * std::min(1.0f, walkAmount);
}

}  // namespace dw
