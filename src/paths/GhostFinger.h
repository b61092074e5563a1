#pragma once

#include "platform/scene/Behaviour.h"

namespace dw {

// The tutorial's hint: a ghost finger that rests on the leader, drags across to the house and
// lifts, over and over. The drawing controller hides it at the player's first press.
class GhostFinger : public Behaviour {
public:
    SceneObject leader;
    SceneObject house;
    float height = 0.4f;        // over the ground while it drags
    float traceSeconds = 1.8f;  // from the leader to the house
    float holdSeconds = 0.5f;   // resting at each end

    void update() override;
    // Where the finger is `seconds` into the loop; the leader's spot when either end is gone.
    Vec3 pointAt(float seconds) const;
    float loopSeconds() const { return holdSeconds * 2.0f + traceSeconds; }

private:
    float time_ = 0.0f;
};

}  // namespace dw
