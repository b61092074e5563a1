#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/SceneObject.h"

namespace dw {

// The path of one player slot, kept class-wide by the slot's drawing controller and read by
// the slot's path follower. It outlives scene reloads, so a new controller starts a new list.
struct SlotPathState {
    std::vector<SceneObject> path;
    bool isDone = false;
    Vec3 direction{0.0f};
    std::int32_t index = 0;
};

}  // namespace dw
