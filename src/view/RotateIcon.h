#pragma once

#include "platform/scene/Behaviour.h"

namespace dw {

// Spins its object about its own z axis by a fixed turn every physics step, so the pace
// follows the physics rate (25 degrees a second at 50 steps).
class RotateIcon : public Behaviour {
public:
    static constexpr float kDegreesPerStep = -0.5f;

    void fixedUpdate() override;
};

}  // namespace dw
