#pragma once

#include "platform/math/Math.h"

namespace dw {

// The sun's orthographic view, fitted around every shadow caster of a frame.
class ShadowFit {
public:
    explicit ShadowFit(Vec3 lightDirection);

    // Widens the fit by a box given in its own space and placed by `model`.
    void include(const Mat4& model, Vec3 boundsMin, Vec3 boundsMax);
    bool empty() const { return empty_; }

    // World to clip space of the sun; receivers further from the sun than any caster still map
    // inside the depth range, so they compare against the casters in front of them.
    Mat4 viewProjection(int mapSize) const;
    // World units across the fitted window (valid when not empty).
    float extent() const;

private:
    Mat4 view_{1.0f};
    Vec3 low_{0.0f};
    Vec3 high_{0.0f};
    bool empty_ = true;
};

}  // namespace dw
