#pragma once

#include <vector>

#include "platform/scene/Behaviour.h"

namespace dw {

// A ghost finger that shows how a trail is drawn: it comes down on the leader, drags along
// the level's own trail into the house and lifts, over and over, or once for a hint and then
// goes away. Who shows it, and when, is up to the tutorial and the level's guide.
class GhostFinger : public Behaviour {
public:
    SceneObject leader;
    SceneObject house;
    // The ground points (x, z) it drags along; straight from the leader to the house when
    // empty.
    std::vector<Vec2> trail;
    float height = 0.4f;        // over the ground while it drags
    float traceSeconds = 1.8f;  // from the leader to the house, at the least
    float dragSpeed = 6.5f;     // units a second at the most, so a long trail takes longer
    float holdSeconds = 0.5f;   // resting at each end

    void update() override;
    // From the press again, along `points` (ground x, z) from `from`'s leader: over and over,
    // or, with `once`, one time and then hidden.
    void trace(SceneObject from, std::vector<Vec2> points, bool once);
    // Where the finger is `seconds` into the loop; the leader's spot when either end is gone.
    Vec3 pointAt(float seconds) const;
    float loopSeconds() const { return holdSeconds * 2.0f + dragSeconds(); }
    float dragSeconds() const;
    bool tracingOnce() const { return once_; }

private:
    // The drag in the air, at `height`: the trail's points, or the leader and the house.
    std::vector<Vec3> route() const;
    static float length(const std::vector<Vec3>& route);
    static Vec3 along(const std::vector<Vec3>& route, float distance);

    float time_ = 0.0f;
    bool once_ = false;
};

}  // namespace dw
