#pragma once

#include <cstdint>
#include <vector>

#include "paths/DrawingController.h"

namespace dw {

// The drawing controller of slot 1. Its path state is class-wide and belongs to slot 1 alone;
// only this class writes it.
class MouseNavi : public DrawingController {
public:
    MouseNavi();

    static const std::vector<SceneObject>& path() { return state_.path; }
    static bool isDone() { return state_.isDone; }
    static Vec3 direction() { return state_.direction; }
    static std::int32_t index() { return state_.index; }
    static const SlotPathState& pathState() { return state_; }
    // A fresh program run's state, for tests that must not inherit an earlier scene's.
    static void resetClassState() { state_ = SlotPathState{}; }

private:
    static inline SlotPathState state_;
};

}  // namespace dw
