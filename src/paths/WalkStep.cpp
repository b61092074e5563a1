#include "paths/WalkStep.h"

namespace dw {

namespace {
// Below this the turned facing has no usable direction, so the walker keeps its old one.
constexpr float kShortestFacing = 1e-6f;
}  // namespace

void walkTowardDot(SceneObject walker, Vec3 dot, Vec3 direction, float moveStep, float turnStep) {
    walker.setPosition(moveTowards(walker.position(), dot, moveStep));
    const Vec3 facing = moveTowards(glm::normalize(walker.forward()), direction, turnStep);
    if (glm::length(facing) > kShortestFacing) {
        walker.setRotation(lookRotation(facing, kWorldUp));
    }
}

}  // namespace dw
