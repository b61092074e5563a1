#include "platform/loop/Clock.h"

namespace dw {

int Clock::beginFrame(float realSeconds) {
    unscaledDeltaTime_ = realSeconds < 0.0f ? 0.0f : realSeconds;
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    time_ += deltaTime_;
    ++frameCount_;
    fixedAccumulator_ += deltaTime_;
    int steps = 0;
    // A little slack so that frames of exactly 0.01 s give a step every second frame despite
    // rounding in the accumulator.
    while (fixedAccumulator_ + 1e-7 >= kFixedStep && steps < kMostStepsPerFrame) {
        fixedAccumulator_ -= kFixedStep;
        ++steps;
    }
    if (steps == kMostStepsPerFrame && fixedAccumulator_ >= kFixedStep) {
        fixedAccumulator_ = 0.0;
    }
    return steps;
}

}  // namespace dw
