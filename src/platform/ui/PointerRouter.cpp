#include "platform/ui/PointerRouter.h"

#include <algorithm>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiElement.h"

namespace dw {

PointerRouter::PointerRouter(Scene& scene, const InputState& input, PointerWorld& world)
    : scene_(scene), input_(input), world_(world) {}

void PointerRouter::addButton(Button* button) {
    buttons_.push_back(button);
}

void PointerRouter::removeButton(Button* button) {
    if (pressed_ == button) {
        forgetPress();
    }
    buttons_.erase(std::remove(buttons_.begin(), buttons_.end(), button), buttons_.end());
}

Button* PointerRouter::buttonAt(Vec2 screenPoint) const {
    for (auto it = buttons_.rbegin(); it != buttons_.rend(); ++it) {
        Button* button = *it;
        if (button->shown() &&
            button->object().get<UiElement>()->screenRect().contains(screenPoint)) {
            return button;
        }
    }
    return nullptr;
}

void PointerRouter::route() {
    const Vec2 at = input_.pointerPosition;
    if (input_.pointerUp && pressed_) {
        Button* pressed = pressed_;
        pressed_ = nullptr;
        pressed->pressed = false;
        if (buttonAt(at) == pressed) {
            pressed->click();
        }
    }
    if (input_.pointerDown) {
        press(at);
    }
    hit_.control = pressed_ ? pressed_->object() : SceneObject{};
}

void PointerRouter::press(Vec2 at) {
    // The interface sits over the world: a press on a control does not reach the level.
    if (Button* button = buttonAt(at)) {
        pressed_ = button;
        button->pressed = true;
        return;
    }
    const std::optional<SceneRayHit>& under = worldUnder(at);
    if (!under || !under->object.active()) {
        return;
    }
    scene_.forEachBehaviourOf(under->object, [](Behaviour& behaviour) {
        if (behaviour.enabled()) {
            behaviour.onPointerDown();
        }
    });
}

const PointerHit& PointerRouter::hit() {
    worldUnder(input_.pointerPosition);
    return hit_;
}

const std::optional<SceneRayHit>& PointerRouter::worldUnder(Vec2 screenPoint) {
    const std::optional<ScreenRay> ray = world_.pointerRay(screenPoint);
    if (!ray) {
        castKept_ = false;
        hit_.world.reset();
        return hit_.world;
    }
    world_.syncVolumes();
    const bool sameRay = castRay_.origin == ray->origin && castRay_.direction == ray->direction;
    if (!castKept_ || !sameRay || !world_.stillFinds(kept_)) {
        hit_.world = world_.castPushed(*ray, kept_);
        castKept_ = true;
        castRay_ = *ray;
        ++casts_;
    }
    return hit_.world;
}

}  // namespace dw
