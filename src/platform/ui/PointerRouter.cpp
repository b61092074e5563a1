/*
 * Turns the frame's pointer state into button clicks and presses on world objects, and answers
 * what lies under the pointer. A release and a press both look buttons up through `buttonAt`; a
 * press that finds none goes on to the ray cast in `worldUnder`, and may then be given to an
 * object found by its drawn outline in `withinReach`. The result in `hit_` is shared: `route`
 * writes its control and `worldUnder` its world part, so `hit` pairs the control last recorded
 * with a world hit brought up to date by the call.
 */
#include "platform/ui/PointerRouter.h"

#include <algorithm>
#include <limits>

#include "platform/scene/Behaviour.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/VolumeComponent.h"
#include "platform/ui/Button.h"
#include "platform/ui/PressReach.h"
#include "platform/ui/UiElement.h"

namespace dw {

namespace {

bool hasEnabledVolume(SceneObject object) {
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        const auto* volume = dynamic_cast<const VolumeComponent*>(object.componentAt(i));
        if (volume && volume->enabled()) {
            return true;
        }
    }
    return false;
}

// Starts inside out, so the first point added sets both corners and a box that got no point still
// reads as empty.
struct Outline {
    Vec2 min{std::numeric_limits<float>::max()};
    Vec2 max{std::numeric_limits<float>::lowest()};
    bool empty() const { return min.x > max.x; }
};

// Grows `outline` by the screen box of every mesh the object and its shown children draw.
void addDrawn(SceneObject object, const Camera& camera, Outline& outline) {
    if (const auto* renderer = object.get<MeshRenderer>(); renderer && renderer->enabled()) {
        const Bounds box = renderer->bounds();
        // The bits of `corner` pick max or min per axis: 5 is binary 101 and takes max x, min y,
        // max z.
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 at{(corner & 1) ? box.max.x : box.min.x,
                          (corner & 2) ? box.max.y : box.min.y,
                          (corner & 4) ? box.max.z : box.min.z};
            const Vec3 screen = camera.worldToScreen(at);
            if (screen.z > 0.0f) {
                outline.min = glm::min(outline.min, Vec2{screen.x, screen.y});
                outline.max = glm::max(outline.max, Vec2{screen.x, screen.y});
            }
        }
    }
    for (const SceneObject& child : object.children()) {
        if (child.active()) {
            addDrawn(child, camera, outline);
        }
    }
}

// Pixels from the point to the box, 0 inside it: with a box from 100 to 200 on both axes, (230,
// 240) clamps to (200, 200) and is 50 away. The outline must not be empty, as clamping needs min
// no greater than max.
float distanceOutside(const Outline& outline, Vec2 point) {
    const Vec2 nearest = glm::clamp(point, outline.min, outline.max);
    return glm::distance(nearest, point);
}

}  // namespace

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

// Searches from the last button added to the first, so where shown buttons overlap the later one
// wins.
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
        // Cleared before the click, so a handler that removes this button finds no press still
        // open.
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
    // Copied out of the shared hit, so the target stays the same if a behaviour called below asks
    // for a new cast.
    SceneObject target = under ? under->object : SceneObject{};
    if (!target.alive() || !target.get<PressReach>()) {
        if (const SceneObject near = withinReach(at); near.alive()) {
            target = near;
        }
    }
    if (!target.alive() || !target.active()) {
        return;
    }
    scene_.forEachBehaviourOf(target, [](Behaviour& behaviour) {
        if (behaviour.enabled()) {
            behaviour.onPointerDown();
        }
    });
}

SceneObject PointerRouter::withinReach(Vec2 screenPoint) {
    const Camera* camera = world_.pointerCamera();
    if (!camera) {
        return {};
    }
    const float perDp = world_.pixelsPerDp();
    SceneObject nearest;
    float nearestDistance = std::numeric_limits<float>::max();
    for (const SceneObject& object : scene_.objects()) {
        const auto* reach = object.get<PressReach>();
        if (!reach || !reach->enabled() || !object.active() || !hasEnabledVolume(object)) {
            continue;
        }
        Outline outline;
        addDrawn(object, *camera, outline);
        if (outline.empty()) {
            continue;
        }
        const float distance = distanceOutside(outline, screenPoint);
        // The reach is turned into pixels: 44 dp at 2 pixels per dp allows 88. On equal distances
        // the object earlier in the scene's list stays.
        if (distance <= reach->reachDp * perDp && distance < nearestDistance) {
            nearest = object;
            nearestDistance = distance;
        }
    }
    return nearest;
}

const PointerHit& PointerRouter::hit() {
    worldUnder(input_.pointerPosition);
    return hit_;
}

const std::optional<SceneRayHit>& PointerRouter::worldUnder(Vec2 screenPoint) {
    const std::optional<ScreenRay> ray = world_.pointerRay(screenPoint);
    if (!ray) {
        // Without a ray the old cast is dropped too, so the next ray is cast afresh even if it
        // equals the last one.
        castKept_ = false;
        hit_.world.reset();
        return hit_.world;
    }
    world_.syncVolumes();
    const bool sameRay = castRay_.origin == ray->origin && castRay_.direction == ray->direction;
    // Runs after the volumes are pushed, because the kept cast is judged against their present
    // state. A cast that found nothing is kept as well.
    if (!castKept_ || !sameRay || !world_.stillFinds(kept_)) {
        hit_.world = world_.castPushed(*ray, kept_);
        castKept_ = true;
        castRay_ = *ray;
        ++casts_;
    }
    return hit_.world;
}

}  // namespace dw
