#pragma once

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Component.h"

namespace dw {

// Moves its object by velocity (and gravity) in the fixed step.
class RigidBody : public Component {
public:
    ~RigidBody() override;

    void setVelocity(Vec3 velocity);
    Vec3 velocity() const;
    void setRotation(Quat rotation);
    void setUseGravity(bool use);
    bool useGravity() const { return useGravity_; }
    void setRotationLocked(bool locked);
    bool rotationLocked() const { return rotationLocked_; }

    // Fixed step: before the world steps, and after it.
    void pushTransform();
    void pullTransform();

protected:
    void onAttach() override;

private:
    BodyId body_ = 0;
    bool useGravity_ = true;
    bool rotationLocked_ = false;
};

}  // namespace dw
