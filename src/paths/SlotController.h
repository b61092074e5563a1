#pragma once

#include <cstdint>

#include "level/SlotTable.h"
#include "paths/DrawingController.h"

namespace dw {

// The drawing controller of one slot. Each slot's class has its own class-wide path state,
// which lives for the whole run of the program; only that class writes it. One copy per
// thread: a game runs on one thread, and the solver plays many games at once, each on its own
// thread, which must not walk each other's leaders.
template <std::int32_t Slot>
class SlotController : public DrawingController {
public:
    SlotController() : DrawingController(*slotNumbered(Slot), state_) {}

    static bool isDone() { return state_.isDone; }
    static std::int32_t index() { return state_.index; }
    static const SlotPathState& pathState() { return state_; }
    // A fresh program run's state, for tests that must not inherit an earlier scene's.
    static void resetClassState() { state_ = SlotPathState{}; }

protected:
    static inline thread_local SlotPathState state_;
};

}  // namespace dw
