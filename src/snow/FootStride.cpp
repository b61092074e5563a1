#include "snow/FootStride.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Animator.h"

namespace dw {

void FootStride::update() {
    const Animator* animator = animator_.get(object().parent());
    if (!animator) {
        return;
    }
    const float amount = animator->walkAmount;
    const Vec2 wave = animator->walkPhaseSinCos();
    const float angle = amount * swing * wave.x;
    object().setLocalPosition(hip +
                              Vec3{0.0f, -reach.x * std::cos(angle), -reach.y * std::sin(angle)});
    if (probe.alive()) {
        // The foot is in the air while it swings forward: while its swing angle grows toward
        // the front.
        const float forward = std::copysign(1.0f, swing) * -wave.y;
        const float height = lift * amount * std::max(0.0f, forward);
        probe.setLocalPosition(Vec3{hip.x, height, 0.0f});
    }
}

}  // namespace dw
