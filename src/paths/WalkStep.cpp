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

DotAim aimAtDot(Vec3 from, Vec3 dot) {
    constexpr float kAimThreshold = 0.00001f;
    const Vec3 toDot = dot - from;
    const float length = glm::length(toDot);
    return {length > kAimThreshold ? toDot / length : Vec3{0.0f}, length};
}

}  // namespace dw
