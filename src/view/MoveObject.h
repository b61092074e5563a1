#pragma once

#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"

namespace dw {

class RigidBody;

// Walks its object's rigid body over the ground by the "Horizontal" and "Vertical" axes, as
// the main camera sees it, or round a circle by itself with `autoMove`. Shift runs.
class MoveObject : public Behaviour {
public:
    bool autoMove = false;

    void start() override;
    void update() override;
    void fixedUpdate() override;

    Vec3 direction() const { return moveDirection; }
    RigidBody* body() const { return rb; }

private:
    // Radius of the automatic circle at the base speed (its heading turns 1 radian a second).
    static constexpr float kCircleScale = 1.5f;
    static constexpr float kRunBonus = 2.0f;

    float moveSpeed = 2.0f;
    float angle = 0.0f;
    Vec3 moveDirection{0.0f};
    float horizontal = 0.0f;
    float vertical = 0.0f;
    RigidBody* rb = nullptr;
    bool shifted = false;
};

}  // namespace dw
