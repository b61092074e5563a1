/*
 * Reads the keys once an update and hands them to the animator that start() looked up; without
 * one, the key state is still kept.
 */
#include "view/PenquinAnim.h"

#include "platform/anim/Animator.h"
#include "platform/scene/World.h"

namespace dw {

void PenquinAnim::start() {
    animator = object().get<Animator>();
}

void PenquinAnim::update() {
    const InputState& input = world().input();
    move = input.key(Key::W) || input.key(Key::A) || input.key(Key::S) || input.key(Key::D);
    shifted = input.key(Key::LeftShift) || input.key(Key::RightShift);
    jump = input.keyDown(Key::Space);
    if (!animator) {
        return;
    }
    animator->setBool("Walk", move);
    // Since prevShifted starts false, "Run" is first written when Shift is first held.
    if (shifted != prevShifted) {
        animator->setBool("Run", shifted);
        prevShifted = shifted;
    }
    animator->setBool("Jump", jump);
}

}  // namespace dw
