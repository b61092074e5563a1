/*
 * Steps the leader toward the slot's current dot while isDone is set, scaling both speeds by frame
 * time.
 */
#include "paths/PathFollower.h"

#include "paths/WalkStep.h"
#include "platform/scene/World.h"

namespace dw {

void PathFollower::update() {
    if (!state_.isDone) {
        return;
    }
    // The list and index change elsewhere, so an index outside the list means standing still.
    if (state_.index < 0 || state_.index >= static_cast<std::int64_t>(state_.path.size())) {
        return;
    }
    const SceneObject dot = state_.path[static_cast<std::size_t>(state_.index)];
    if (!dot.alive()) {
        return;
    }
    const float frameTime = world().deltaTime();
    walkTowardDot(object(), dot.position(), state_.direction, speedMove * frameTime,
                  speedRotation * frameTime);
}

}  // namespace dw
