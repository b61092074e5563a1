/*
 * Works out an element's rectangle in screen pixels on each call, storing nothing. `screenRect`
 * climbs through parents that have a `UiElement` and starts from the whole screen where there is
 * none.
 */
#include "platform/ui/UiElement.h"

#include <algorithm>

#include "platform/scene/Camera.h"
#include "platform/scene/World.h"

namespace dw {

// The smaller ratio wins, so the reference area fits whole: 1080 x 2400 gives min(2, 2.5) = 2.
float UiElement::scale() const {
    const Vec2 screen = world().screenSize();
    return std::min(screen.x / kReferenceWidth, screen.y / kReferenceHeight);
}

ScreenRect UiElement::screenRect() const {
    const SceneObject up = object().parent();
    const UiElement* parentRect = up.alive() ? up.get<UiElement>() : nullptr;
    const ScreenRect area =
        parentRect ? parentRect->screenRect() : ScreenRect{Vec2{0.0f}, world().screenSize()};
    if (stretch) {
        return area;
    }
    const float k = scale();
    Vec2 anchorPoint = area.min + anchor * area.size();
    if (follow.alive()) {
        if (Camera* camera = world().mainCamera()) {
            const Vec3 projected = camera->worldToScreen(follow.position() + followOffset);
            anchorPoint = Vec2{projected.x, projected.y};
        }
    }
    // `offset` is in reference pixels and gets scaled; `nudge` is already in screen pixels.
    const Vec2 at = anchorPoint + offset * k + nudge;
    const Vec2 scaled = Vec2{fittedWidth > 0.0f ? fittedWidth : size.x, size.y} * k;
    return {at - pivot * scaled, at - pivot * scaled + scaled};
}

bool UiElement::visible() const {
    if (!follow.alive()) {
        return true;
    }
    Camera* camera = world().mainCamera();
    return !camera || camera->worldToScreen(follow.position() + followOffset).z > 0.0f;
}

}  // namespace dw
