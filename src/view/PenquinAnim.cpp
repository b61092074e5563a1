#include "view/PenquinAnim.h"

#include "platform/anim/Animator.h"
#include "platform/scene/World.h"

namespace dw {

void PenquinAnim::start() {
    animator = object().get<Animator>();
}

void PenquinAnim::update() {
    const InputState& input = world().input();
    move = input.key("W") || input.key("A") || input.key("S") || input.key("D");
    shifted = input.key("LeftShift") || input.key("RightShift");
    jump = input.keyDown("Space");
    if (!animator) {
        return;
    }
    animator->setBool("Walk", move);
    if (shifted != prevShifted) {
        animator->setBool("Run", shifted);
        prevShifted = shifted;
    }
    animator->setBool("Jump", jump);
}

}  // namespace dw
