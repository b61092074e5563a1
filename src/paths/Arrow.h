#pragma once

#include "platform/scene/Behaviour.h"

namespace dw {

// The arrow that hovers over a leader while the leader still needs a trail.
class Arrow : public Behaviour {
public:
    SceneObject player;

    void update() override;
};

}  // namespace dw
