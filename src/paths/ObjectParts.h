#pragma once

#include "platform/anim/Animator.h"
#include "platform/scene/AudioSource.h"
#include "platform/scene/SceneObject.h"

namespace dw {

// The handful of component touches the behaviours make on objects named by the scene data.
// A part the scene left out is simply skipped.

template <class Volume>
void setVolumeEnabled(Volume* volume, bool enabled) {
    if (volume) {
        volume->setEnabled(enabled);
    }
}

template <class Volume>
void setVolumeEnabled(SceneObject object, bool enabled) {
    setVolumeEnabled(object.get<Volume>(), enabled);
}

inline void setWalkAnimation(Animator* animator, bool walking) {
    if (animator) {
        animator->setWalk(walking);
    }
}

inline void setWalkAnimation(SceneObject animated, bool walking) {
    setWalkAnimation(animated.get<Animator>(), walking);
}

inline void playSound(SceneObject object) {
    if (auto* source = object.get<AudioSource>()) {
        source->play();
    }
}

}  // namespace dw
