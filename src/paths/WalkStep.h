#pragma once

#include "platform/math/Math.h"
#include "platform/scene/SceneObject.h"

namespace dw {

// One frame of walking toward a dot: the position slides straight at the dot by at most
// `moveStep`, and the facing vector moves toward `direction` by at most `turnStep`.
void walkTowardDot(SceneObject walker, Vec3 dot, Vec3 direction, float moveStep, float turnStep);

}  // namespace dw
