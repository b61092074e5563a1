#pragma once

#include "platform/scene/Behaviour.h"

namespace dw {

class Animator;

// Sets the walker's animation parameters from the keys: "Walk" while W, A, S or D is held,
// "Run" when the Shift state changes, "Jump" on the frame Space goes down.
class PenquinAnim : public Behaviour {
public:
    void start() override;
    void update() override;

private:
    Animator* animator = nullptr;
    bool shifted = false;
    bool prevShifted = false;
    bool jump = false;
    bool move = false;
};

}  // namespace dw
