#pragma once

#include "platform/scene/Component.h"

namespace dw {

struct ScreenRay {
    Vec3 origin;
    Vec3 direction;
};

// A perspective camera looking along its object's forward axis. Screen points are pixels
// from the top left of the viewport.
class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;

    Vec2 viewportSize() const;
    Mat4 viewMatrix() const;
    Mat4 projectionMatrix() const;
    // x and y in pixels, z the distance in front of the camera (negative behind it).
    Vec3 worldToScreen(Vec3 world) const;
    ScreenRay screenPointToRay(Vec2 screen) const;
};

}  // namespace dw
