#pragma once

#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"

namespace dw {

class Camera;

// Keeps the camera on its object trained on a target from a far or a near set-up. C switches
// between them and the camera glides from one to the other; Q and E turn both set-ups about
// the vertical. Keys only: without a keyboard it stays far and just follows.
class MoveCamera : public Behaviour {
public:
    SceneObject targetObject;
    Ref<Toggle> uiToggle;
    float speed = 10.0f;
    Vec3 rotationFar{30.0f, 215.0f, 0.0f};
    Vec3 offsetFar{0.0f};
    float distanceFar = 20.0f;
    Vec3 rotationNear{30.0f, 215.0f, 0.0f};
    Vec3 offsetNear{0.0f};
    float distanceNear = 8.0f;

    void start() override;
    void update() override;
    void fixedUpdate() override;

    bool nearChosen() const { return camNear; }
    float currentDistance() const { return currDistance; }

private:
    // Turn of both set-ups while Q or E is held, degrees per second.
    static constexpr float kTurnRate = 50.0f;

    void turn(Quat& rotation, float sign, Vec3 step) const;

    Camera* cam = nullptr;
    float currDistance = 20.0f;
    bool qPressed = false;
    bool ePressed = false;
    bool camNear = false;
};

}  // namespace dw
