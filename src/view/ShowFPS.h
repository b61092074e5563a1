#pragma once

#include <string>

#include "platform/scene/Behaviour.h"

namespace dw {

// Writes a smoothed frame rate into the label on its object: "FPS: " and the rate raised to
// the next whole number.
class ShowFPS : public Behaviour {
public:
    void update() override;

    // "FPS: " followed by the rate in its shortest form ("FPS: 50", "FPS: 1e+07").
    static std::string readout(float rate);
    float smoothedDeltaTime() const { return deltaTime; }

private:
    static constexpr float kSmoothing = 0.1f;

    float deltaTime = 0.0f;
    bool shownOnce = false;
    float lastRate = 0.0f;
};

}  // namespace dw
