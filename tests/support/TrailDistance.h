#pragma once

// How far a ground point lies from a trail, for tests that follow a finger along one.

#include <algorithm>
#include <vector>

#include "platform/math/Math.h"

namespace dw::test_support {

// The distance from `point` to the polyline through `trail` (ground points x, z).
inline float offTrail(Vec2 point, const std::vector<Vec2>& trail) {
    float nearest = 1e9f;
    for (std::size_t i = 1; i < trail.size(); ++i) {
        const Vec2 a = trail[i - 1];
        const Vec2 b = trail[i];
        const float t = std::clamp(glm::dot(point - a, b - a) / glm::dot(b - a, b - a), 0.0f, 1.0f);
        nearest = std::min(nearest, glm::distance(point, a + (b - a) * t));
    }
    return nearest;
}

}  // namespace dw::test_support
