#include "paths/WalkStep.h"

namespace dw {

namespace {
// Below this the turned facing has no usable direction, so the walker keeps its old one.
constexpr float kShortestFacing = 1e-6f;
}  // namespace

void walkTowardDot(SceneObject walker, Vec3 dot, Vec3 direction, float moveStep, float turnStep) {
    // The facing is read before the move: a move leaves the turn as it was, and until then the
    // walker's world transform is still the one built for the last push, so it is not built
    // again only to be dirtied by the turn below.
    const Vec3 heading = glm::normalize(walker.forward());
    walker.setPosition(moveTowards(walker.position(), dot, moveStep));
    const Vec3 facing = moveTowards(heading, direction, turnStep);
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
