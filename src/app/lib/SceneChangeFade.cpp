/*
 * Runs the held picture's clock: begin() starts the cover, and each advance() adds one frame's
 * time, moves on to the fade or to idle, and returns the opacity.
 */
#include "app/lib/SceneChangeFade.h"

#include <algorithm>

namespace dw {

void SceneChangeFade::begin() {
    phase_ = Phase::Covering;
    covered_ = 0.0f;
    faded_ = 0.0f;
}

void SceneChangeFade::stop() {
    phase_ = Phase::Idle;
}

float SceneChangeFade::advance(float seconds, bool levelShown) {
    switch (phase_) {
        case Phase::Idle:
            return 0.0f;
        case Phase::Covering:
            covered_ += seconds;
            if (levelShown || covered_ >= kLongestCover) {
                phase_ = Phase::Fading;
                faded_ = 0.0f;
            }
            // The frame that ends the cover still returns 1. A next frame of 0.1 s gives 1 - 0.1 /
            // 0.3, about 0.67.
            return 1.0f;
        case Phase::Fading:
            faded_ += seconds;
            if (faded_ >= kFadeSeconds) {
                phase_ = Phase::Idle;
                return 0.0f;
            }
            return std::clamp(1.0f - faded_ / kFadeSeconds, 0.0f, 1.0f);
    }
    return 0.0f;
}

}  // namespace dw
