/*
 * Keeps its object at a fixed height over a living leader, following x and z.
 */
#include "paths/Arrow.h"

namespace dw {

namespace {
constexpr float kHoverHeight = 1.5f;
}  // namespace

void Arrow::update() {
    if (!player.alive()) {
        return;
    }
    const Vec3 leader = player.position();
    object().setPosition({leader.x, kHoverHeight, leader.z});
}

}  // namespace dw
