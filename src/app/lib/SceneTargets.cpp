/*
 * Finds scene objects by name and turns them, or points on the ground, into screen positions for
 * input. World points go through the main camera, while controls use their own screen rectangle.
 * An empty result means there is nothing to aim at.
 */
#include "app/lib/SceneTargets.h"

#include "platform/scene/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiElement.h"

namespace dw {

namespace {

// Searches depth first, testing a parent before its children. An inactive object ends the search
// of its whole branch, since nothing below it is shown.
SceneObject findShownByName(SceneObject root, const std::string& name) {
    if (!root.active()) {
        return {};
    }
    if (root.name() == name) {
        return root;
    }
    for (const SceneObject& child : root.children()) {
        if (SceneObject found = findShownByName(child, name); found.alive()) {
            return found;
        }
    }
    return {};
}

}  // namespace

SceneObject SceneTargets::find(const std::string& name) const {
    // A name with a slash is taken as a path and looked up directly, without the test for being
    // shown.
    if (name.find('/') != std::string::npos) {
        return runtime_.scene().find(name);
    }
    if (SceneObject level = probe_.shownLevelObject(); level.alive()) {
        if (SceneObject found = findShownByName(level, name); found.alive()) {
            return found;
        }
    }
    for (const SceneObject& root : runtime_.scene().roots()) {
        if (SceneObject found = findShownByName(root, name); found.alive()) {
            return found;
        }
    }
    return {};
}

std::optional<Vec2> SceneTargets::project(Vec3 world) const {
    Camera* camera = runtime_.mainCamera();
    if (!camera) {
        return std::nullopt;
    }
    const Vec3 screen = camera->worldToScreen(world);
    // A point at or behind the camera has no usable place on the screen.
    if (screen.z <= 0.0f) {
        return std::nullopt;
    }
    return Vec2{screen.x, screen.y};
}

std::optional<Vec2> SceneTargets::objectOnScreen(const std::string& name) {
    const SceneObject object = find(name);
    return object.alive() ? project(object.position()) : std::nullopt;
}

std::optional<Vec2> SceneTargets::groundOnScreen(float x, float z) {
    return project({x, 0.0f, z});
}

std::optional<Vec2> SceneTargets::controlOnScreen(const std::string& name) {
    const SceneObject object = find(name);
    const Button* button = object.alive() ? object.get<Button>() : nullptr;
    // An object without a Button is refused even when it is visible.
    if (!button || !button->shown()) {
        return std::nullopt;
    }
    return object.get<UiElement>()->screenRect().center();
}

}  // namespace dw
