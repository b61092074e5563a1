/*
 * Each frame, walks and turns the object toward the dot at its `MouseNaviEnemy`'s current index,
 * and does so only while that follower's `isDone` is set.
 */
#include "crowd/NaviControlEnemy.h"

#include "crowd/MouseNaviEnemy.h"
#include "paths/WalkStep.h"
#include "platform/scene/World.h"

namespace dw {

void NaviControlEnemy::update() {
    const MouseNaviEnemy* follower = follower_.get(object());
    if (!follower || !follower->isDone) {
        return;
    }
    const std::int32_t index = follower->index();
    // An empty path stops here even at index 0, since 0 >= 0.
    if (index < 0 || index >= static_cast<std::int64_t>(follower->path.size())) {
        return;
    }
    // A spent entry holds no dot; the follower's own step moves past it.
    const SceneObject dot = follower->path[static_cast<std::size_t>(index)];
    if (!dot.alive()) {
        return;
    }
    const float frameTime = world().deltaTime();
    walkTowardDot(object(), dot.position(), follower->direction(), speedMove * frameTime,
                  speedRotation * frameTime);
}

}  // namespace dw
