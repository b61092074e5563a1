#pragma once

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
    // Parameters are looked up by name every frame; the transparent comparison finds a name
    // given as text without making a string of it.
    using Parameters = std::map<std::string, bool, std::less<>>;

    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    const Parameters& parameters() const { return parameters_; }

    bool walking() const { return getBool("walk") || getBool("Walk") || getBool("Run"); }

    std::vector<AnimationClip> clips;
    // What a parameter reads as until something sets it, as the scene file gives it.
    Parameters defaults;

    // Advanced every frame of game time, so the limbs (and whatever follows them, such as
    // feet that leave prints) move the same in a window and headless.
    void update() override;
    void advance(float dt);
    float walkPhase = 0.0f;
    float walkAmount = 0.0f;
    // Height the figure is lifted by this frame.
    float lift = 0.0f;

private:
    Parameters parameters_;
    int oneShot_ = -1;
    float oneShotTime_ = 0.0f;
    float strideRate_ = 9.0f;
};

}  // namespace dw
