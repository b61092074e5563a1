#pragma once

#include "platform/scene/Behaviour.h"

namespace dw {

// Bobs a marker's figure up and down about where the scene placed it, so the eye finds the
// leader still waiting for a trail. It moves only its own object (the arrow's icon), never the
// marker that carries it.
class MarkerBob : public Behaviour {
public:
    float amplitude = 0.18f;
    float period = 0.9f;  // seconds per bob

    void start() override;
    void update() override;

private:
    Vec3 rest_{0.0f};
    float time_ = 0.0f;
};

}  // namespace dw
