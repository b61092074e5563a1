#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/CachedPart.h"

namespace dw {

class MouseNaviEnemy;

// Moves a follower toward the dot its `MouseNaviEnemy` heads for, and turns it that way.
class NaviControlEnemy : public Behaviour {
public:
    float speedMove = 2.0f;
    float speedRotation = 5.0f;

    void update() override;

private:
    CachedPart<MouseNaviEnemy> follower_;
};

}  // namespace dw
