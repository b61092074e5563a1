#pragma once

#include "platform/math/Math.h"
#include "platform/scene/SceneObject.h"

namespace dw {

// One frame of walking toward a dot: the position slides straight at the dot by at most
// `moveStep`, and the facing vector moves toward `direction` by at most `turnStep`.
void walkTowardDot(SceneObject walker, Vec3 dot, Vec3 direction, float moveStep, float turnStep);

struct DotAim {
    Vec3 direction;  // unit vector toward the dot, or zero when standing on it
    float distance;
};

// Where a walker at `from` sees the dot: directions shorter than 0.00001 count as none.
DotAim aimAtDot(Vec3 from, Vec3 dot);

}  // namespace dw
