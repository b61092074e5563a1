#pragma once

#include "platform/scene/Behaviour.h"

namespace dw {

// Moves a follower toward the dot its `MouseNaviEnemy` heads for, and turns it that way.
class NaviControlEnemy : public Behaviour {
public:
    float speedMove = 2.0f;
    float speedRotation = 5.0f;

    void update() override;
};

}  // namespace dw
