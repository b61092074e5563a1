/*
 * Blends a camera between two set-ups around a target. update turns key events into flags once a
 * frame, and fixedUpdate reads them to glide currDistance, turn both stored set-ups and place the
 * camera. The distance alone tells how far the blend has gone.
 */
#include "view/MoveCamera.h"

#include <algorithm>

#include "platform/scene/Camera.h"
#include "platform/scene/World.h"

namespace dw {

void MoveCamera::start() {
    cam = object().get<Camera>();
    if (!cam || !targetObject.alive()) {
        return;
    }
    object().setRotation(rotationFromEuler(rotationFar));
    currDistance = distanceFar;
}

void MoveCamera::update() {
    const InputState& input = world().input();
    // Holds from key down until key up; when both arrive in one frame the release wins.
    qPressed = (qPressed || input.keyDown(Key::Q)) && !input.keyUp(Key::Q);
    ePressed = (ePressed || input.keyDown(Key::E)) && !input.keyUp(Key::E);
    if (input.keyDown(Key::C)) {
        camNear = !camNear;
    }
}

void MoveCamera::turn(Quat& rotation, float sign, Vec3 step) const {
    rotation = rotationFromEuler(eulerFromRotation(rotation) + sign * step);
}

void MoveCamera::fixedUpdate() {
    if (Toggle* toggle = uiToggle.get()) {
        toggle->isOn = camNear;
    }
    if (!cam || !targetObject.alive()) {
        return;
    }
    const float dt = world().fixedDeltaTime();
    currDistance = camNear ? std::max(currDistance - speed * dt, distanceNear)
                           : std::min(currDistance + speed * dt, distanceFar);

    Quat far = rotationFromEuler(rotationFar);
    Quat near = rotationFromEuler(rotationNear);
    const Vec3 step = eulerFromRotation(rotationAbout(kWorldUp, kTurnRate * dt));
    if (qPressed) {
        turn(far, 1.0f, step);
        turn(near, 1.0f, step);
    }
    if (ePressed) {
        turn(far, -1.0f, step);
        turn(near, -1.0f, step);
    }
    // Stored back so that the turn adds up over steps and stays after the key is released.
    rotationFar = eulerFromRotation(far);
    rotationNear = eulerFromRotation(near);

    // Equal distances leave nothing to blend between: the near set-up holds.
    const float span = distanceFar - distanceNear;
    // With distances 20 and 8, a currDistance of 14 gives (14 - 8) / 12 = 0.5, halfway between the
    // set-ups.
    const float blend =
        span != 0.0f ? std::clamp((currDistance - distanceNear) / span, 0.0f, 1.0f) : 0.0f;
    object().setRotation(blendRotations(near, far, blend));

    // Read after setRotation, so the camera backs off along its new heading.
    Vec3 forward = object().forward();
    const float length = glm::length(forward);
    forward = length > 0.00001f ? forward / length : Vec3{0.0f};
    object().setPosition(targetObject.position() - forward * currDistance + offsetNear +
                         (offsetFar - offsetNear) * blend);
}

}  // namespace dw
