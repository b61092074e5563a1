/*
 * Multiplies a constant turn onto the right of the local rotation.
 */
#include "view/RotateIcon.h"

namespace dw {

void RotateIcon::fixedUpdate() {
    static const Quat kStep = rotationFromEuler({0.0f, 0.0f, kDegreesPerStep});
    object().setLocalRotation(object().localRotation() * kStep);
}

}  // namespace dw
