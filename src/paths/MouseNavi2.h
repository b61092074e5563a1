#pragma once

#include <cstdint>
#include <vector>

#include "paths/DrawingController.h"

namespace dw {

// The drawing controller of slot 2. Its path state is class-wide and belongs to slot 2 alone;
// only this class writes it.
class MouseNavi2 : public DrawingController {
public:
    MouseNavi2();

    static const std::vector<SceneObject>& path2() { return state_.path; }
    static bool isDone() { return state_.isDone; }
    static Vec3 direction2() { return state_.direction; }
    static std::int32_t index() { return state_.index; }
    static const SlotPathState& pathState() { return state_; }
    // A fresh program run's state, for tests that must not inherit an earlier scene's.
    static void resetClassState() { state_ = SlotPathState{}; }

private:
    static inline SlotPathState state_;
};

}  // namespace dw
