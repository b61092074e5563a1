#include "view/MoveObject.h"

#include <cmath>

#include "platform/scene/Camera.h"
#include "platform/scene/RigidBody.h"
#include "platform/scene/World.h"

namespace dw {

void MoveObject::start() {
    rb = object().get<RigidBody>();
    if (!rb) {
        // A body made here has nothing else to keep it upright.
        rb = &world().add<RigidBody>(object());
        rb->setRotationLocked(true);
    }
    rb->setUseGravity(false);
}

void MoveObject::update() {
    const InputState& input = world().input();
    vertical = input.axis("Vertical");
    horizontal = input.axis("Horizontal");
    shifted = (shifted || input.keyDown(Key::LeftShift) || input.keyDown(Key::RightShift)) &&
              !input.keyUp(Key::LeftShift) && !input.keyUp(Key::RightShift);
    moveDirection = Vec3{0.0f};
    if (autoMove) {
        moveDirection = {kCircleScale * std::sin(angle), 0.0f, kCircleScale * std::cos(angle)};
        angle += world().deltaTime();
        return;
    }
    const Camera* camera = world().mainCamera();
    if (!camera) {
        return;
    }
    // Dividing by the full length before dropping the height makes a pitched camera's
    // forward input walk slower than its sideways input.
    const Vec3 wanted =
        vertical * camera->object().forward() + horizontal * camera->object().right();
    const float length = glm::length(wanted);
    if (length > 0.00001f) {
        moveDirection = {wanted.x / length, 0.0f, wanted.z / length};
    }
}

void MoveObject::fixedUpdate() {
    if (!rb) {
        return;
    }
    const float speed = shifted ? moveSpeed + kRunBonus : moveSpeed;
    rb->setVelocity(speed * moveDirection);
    if (glm::dot(moveDirection, moveDirection) >= 9.9999994e-11f) {
        rb->setRotation(lookRotation(moveDirection, kWorldUp));
    }
}

}  // namespace dw
