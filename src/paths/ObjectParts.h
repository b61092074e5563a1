#pragma once

#include "platform/anim/Animator.h"
#include "platform/scene/AudioSource.h"
#include "platform/scene/SceneObject.h"

namespace dw {

// The handful of component touches the behaviours make on objects named by the scene data.
// A part the scene left out is simply skipped.

template <class Volume>
void setVolumeEnabled(SceneObject object, bool enabled) {
    if (auto* volume = object.get<Volume>()) {
        volume->setEnabled(enabled);
    }
}

inline void setWalkAnimation(SceneObject animated, bool walking) {
    if (auto* animator = animated.get<Animator>()) {
        animator->setBool("walk", walking);
    }
}

inline void playSound(SceneObject object) {
    if (auto* source = object.get<AudioSource>()) {
        source->play();
    }
}

}  // namespace dw
