#pragma once

#include "paths/SlotPathState.h"
#include "platform/scene/Behaviour.h"

namespace dw {

// Moves a leader toward its slot's current dot and turns it toward the slot's direction while
// the slot walks. It only reads the path state; the drawing controller decides arrivals.
class PathFollower : public Behaviour {
public:
    float speedMove = 2.0f;
    float speedRotation = 5.0f;

    void update() override;

protected:
    explicit PathFollower(const SlotPathState& state) : state_(state) {}

private:
    const SlotPathState& state_;
};

}  // namespace dw
