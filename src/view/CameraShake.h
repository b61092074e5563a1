#pragma once

#include "platform/scene/Behaviour.h"

namespace dw {

// A short shake of the camera it sits on, with a flash panel shown for its first instant: what
// a crash feels like. `kick` starts (or restarts) it; the camera ends where it rested. With the
// saved reduce-motion setting on, `kick` does nothing.
class CameraShake : public Behaviour {
public:
    float strength = 0.25f;  // largest offset, in world units, fading to nothing
    float seconds = 0.35f;
    float flashSeconds = 0.1f;
    SceneObject flash;

    void kick();
    void update() override;
    bool shaking() const { return left_ > 0.0f; }

private:
    Vec3 rest_{0.0f};
    float left_ = 0.0f;
};

// Kicks the main camera's shake when its object appears (the crash effect).
class ShakeOnShow : public Behaviour {
public:
    void onCreate() override;
};

}  // namespace dw
