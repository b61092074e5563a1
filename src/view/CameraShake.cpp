#include "view/CameraShake.h"

#include "level/PlayerPrefsManager.h"
#include "platform/scene/Camera.h"
#include "platform/scene/World.h"

namespace dw {

void CameraShake::kick() {
    // A player who asked for less motion gets neither: a flash and a jolt are what some find
    // hard to look at, and the crash still shows in its sparks and the loss window.
    if (PlayerPrefsManager::reduceMotion == 1) {
        return;
    }
    if (!shaking()) {
        rest_ = object().position();
    }
    left_ = seconds;
    flash.setActive(true);
}

void CameraShake::update() {
    if (!shaking()) {
        return;
    }
    // Real time would do as well; scaled time keeps a paused crash still.
    left_ -= world().deltaTime();
    if (left_ <= 0.0f) {
        left_ = 0.0f;
        object().setPosition(rest_);
        flash.setActive(false);
        return;
    }
    if (seconds - left_ >= flashSeconds) {
        flash.setActive(false);
    }
    // Half way through the default 0.35 seconds, 0.25 * 0.175 / 0.35 leaves 0.125 units per axis.
    const float reach = strength * left_ / seconds;
    Random& random = world().random();
    object().setPosition(rest_ + Vec3{random.range(-reach, reach), random.range(-reach, reach),
                                      random.range(-reach, reach)});
}

void ShakeOnShow::onCreate() {
    if (Camera* camera = world().mainCamera()) {
        if (auto* shake = camera->object().get<CameraShake>()) {
            shake->kick();
        }
    }
}

}  // namespace dw
