#pragma once

#include "platform/scene/Behaviour.h"

namespace dw {

// Wipes every saved value before its first frame: a scene that carries it starts the player
// from scratch.
class DeleteAll : public Behaviour {
public:
    void start() override;
};

}  // namespace dw
