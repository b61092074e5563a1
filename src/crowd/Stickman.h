#pragma once

#include <cstdint>

#include "platform/scene/Behaviour.h"

namespace dw {

// A stickman waiting to be collected by its slot's leader. It cannot be collected while its
// slot is ready to draw or drawing, only between the release and the end of the walk.
class Stickman : public Behaviour {
public:
    SceneObject levelStart;
    std::int32_t stickman = 0;

    void update() override;
};

}  // namespace dw
