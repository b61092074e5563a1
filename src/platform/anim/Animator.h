#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Behaviour.h"

namespace dw {

// One motion of a figure's limb rig, played while its boolean parameter is on. A looping clip
// swings the limbs at `strideRate` radians of walk phase per second by `swing` (1 is the full
// swing); a clip with a `length` plays once from the frame its parameter is seen on, lifting the
// figure by up to `hop` along a parabola.
struct AnimationClip {
    std::string parameter;
    float strideRate = 9.0f;
    float swing = 1.0f;
    float hop = 0.0f;
    float length = 0.0f;
};

// An animation controller with named boolean parameters. Without clips of its own a boned
// mesh walks while "walk", "Walk" or "Run" is on; with clips, the last looping clip whose parameter
// is on plays, and a one-shot clip plays over it.
class Animator : public Behaviour {
public:
    // Parameters by name, as the scene file gives their defaults.
    using Parameters = std::map<std::string, bool, std::less<>>;
    // A parameter's place in this animator, found once by name with `parameter`: a caller that
    // reads or sets it every frame then skips looking the name up.
    struct ParameterId {
        std::size_t index = 0;
    };

    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    // The place of `name`, made (and not yet set) the first time it is asked for.
    ParameterId parameter(std::string_view name);
    void setBool(ParameterId id, bool value);
    bool getBool(ParameterId id) const {
        const Parameter& known = parameters_[id.index];
        return known.set ? known.value : preset(known.name);
    }
    // The parameters set so far, by name.
    Parameters parameters() const;

    bool walking() const { return getBool("walk") || getBool("Walk") || getBool("Run"); }
    // The same as `setBool("walk", walking)`, as the walkers' steps give it every frame.
    void setWalk(bool walking);

    std::vector<AnimationClip> clips;
    // What a parameter reads as until something sets it, as the scene file gives it.
    Parameters defaults;

    // Advanced every frame of game time, so the limbs (and whatever follows them, such as
    // feet that leave prints) move the same in a window and headless.
    void update() override;
    void advance(float dt);
    float walkPhase = 0.0f;
    // The sine and cosine of `walkPhase`, worked out once for all the limbs that ask each
    // frame (both legs of a figure swing on the one phase).
    Vec2 walkPhaseSinCos() const {
        if (!phaseWaveKnown_ || !sameBits(phaseWaveOf_, walkPhase)) {
            phaseWaveOf_ = walkPhase;
            phaseWave_ = Vec2{std::sin(walkPhase), std::cos(walkPhase)};
            phaseWaveKnown_ = true;
        }
        return phaseWave_;
    }
    float walkAmount = 0.0f;
    // Height the figure is lifted by this frame.
    float lift = 0.0f;

private:
    struct Parameter {
        std::string name;
        bool value = false;
        // Until it is set, a parameter reads as its default.
        bool set = false;
    };
    // Finds the names the frame reads, the walk names and each clip's parameter, unless they
    // are found already (every frame but the first).
    void resolveParameters() {
        if (!walkNamesFound_ || clipParameters_.size() != clips.size()) {
            findParameters();
        }
    }
    void findParameters();
    bool preset(std::string_view name) const;

    // In the order they were first asked for; an animator has a handful.
    std::vector<Parameter> parameters_;
    // "walk", "Walk" and "Run", once found.
    std::array<ParameterId, 3> walkNames_{};
    bool walkNamesFound_ = false;
    // Each clip's parameter, found again if the clips change in number.
    std::vector<ParameterId> clipParameters_;
    mutable float phaseWaveOf_ = 0.0f;
    mutable Vec2 phaseWave_{0.0f, 1.0f};
    mutable bool phaseWaveKnown_ = false;
    int oneShot_ = -1;
    float oneShotTime_ = 0.0f;
    float strideRate_ = 9.0f;
};

}  // namespace dw
