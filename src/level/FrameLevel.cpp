#include "level/FrameLevel.h"

#include <algorithm>

#include "level/LevelStart.h"
#include "level/ManagerLevels.h"
#include "level/SlotTable.h"
#include "platform/scene/Camera.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/World.h"
#include "platform/ui/UiElement.h"

namespace dw {

namespace {

// What a player must see to play the level: the leaders, the houses, the stickmen waiting to
// be collected and the followers, which stand at the start of their column until they walk.
bool mustBeSeen(const std::string& tag) {
    for (const SlotTable& slot : slotTables()) {
        if (tag == slot.leaderTag || tag == slot.houseTag || tag == slot.stickmanTag ||
            tag == slot.followerTag) {
            return true;
        }
    }
    return false;
}

// The corners of everything drawn for the object (a figure stands on a child), each mesh's
// own box turned with its object: a house's eaves and roof reach past its floor.
void addCorners(SceneObject object, std::vector<Vec3>& corners) {
    if (const MeshRenderer* renderer = object.get<MeshRenderer>()) {
        const Mat4 world = object.worldMatrix();
        const Bounds box = renderer->localBounds();
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 local{corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y,
                             corner & 4 ? box.max.z : box.min.z};
            corners.push_back(Vec3{world * Vec4{local, 1.0f}});
        }
    }
    for (const SceneObject& child : object.children()) {
        addCorners(child, corners);
    }
}

}  // namespace

void FrameLevel::start() {
    manager_ = object().get<ManagerLevels>();
    if (Camera* camera = world().mainCamera()) {
        // Read before anything moves the camera: this is the set-up the levels were laid out
        // for.
        authored_ = {camera->object().position(), camera->object().rotation(), camera->fieldOfView,
                     camera->nearClip};
        haveCamera_ = true;
    }
}

SceneObject FrameLevel::shownLevel() const {
    if (!manager_) {
        return {};
    }
    const auto shown = std::find_if(manager_->levels.begin(), manager_->levels.end(),
                                    [](const SceneObject& level) { return level.active(); });
    return shown != manager_->levels.end() ? *shown : SceneObject{};
}

float FrameLevel::topBarBottom() const {
    const UiElement* element = topBar.alive() ? topBar.get<UiElement>() : nullptr;
    return element ? std::max(0.0f, element->screenRect().max.y) : 0.0f;
}

float FrameLevel::bottomPanelHeight(Vec2 screen) const {
    const UiElement* element = bottomPanel_.alive() ? bottomPanel_.get<UiElement>() : nullptr;
    return element ? std::max(0.0f, screen.y - element->screenRect().min.y) : 0.0f;
}

ScreenInsets FrameLevel::standInsets(Vec2 screen) const {
    const float edge = margin * screen.x;
    return {edge, edge, topBarBottom() + edge, bottomPanelHeight(screen) + edge};
}

ScreenInsets FrameLevel::figureInsets(Vec2 screen) const {
    const float side = figureMargin * screen.x;
    const float edge = margin * screen.x;
    return {side, side, topBarBottom() + edge, bottomPanelHeight(screen) + edge};
}

void FrameLevel::update() {
    if (!haveCamera_) {
        return;
    }
    const SceneObject level = shownLevel();
    if (!level.alive()) {
        return;
    }
    const Vec2 screen = world().screenSize();
    if (level == framedLevel_ && screen == framedScreen_) {
        return;
    }
    if (!(level == framedLevel_)) {
        framedLevel_ = level;
        kept_.clear();
        bottomPanel_ = {};
        for (const SceneObject& child : level.children()) {
            // A tutorial's window stands along the bottom until the walk begins: the field
            // stays clear of it all along, as the camera must not move under a finger.
            if (const LevelStart* board = child.get<LevelStart>(); board && board->tutorial) {
                bottomPanel_ = board->tutorialWindow;
            }
            if (mustBeSeen(child.tag())) {
                Kept kept{child.name(), child.position(), {}};
                addCorners(child, kept.corners);
                kept_.push_back(std::move(kept));
            }
        }
    }
    frame(screen);
}

void FrameLevel::frame(Vec2 screen) {
    framedScreen_ = screen;
    Camera* camera = world().mainCamera();
    if (!camera) {
        return;
    }
    const ScreenInsets stand = standInsets(screen);
    const ScreenInsets figure = figureInsets(screen);
    std::vector<ViewTarget> targets;
    for (const Kept& kept : kept_) {
        targets.push_back({kept.position, stand});
        for (const Vec3& corner : kept.corners) {
            targets.push_back({corner, figure});
        }
    }
    const Framing framing =
        frameView(authored_, screen, targets,
                  {.authoredScreen = {UiElement::kReferenceWidth, UiElement::kReferenceHeight},
                   .farthestBack = farthestBack,
                   .closerOnWider = closerOnWider});
    back_ = framing.back;

    // The authored set-up is left untouched, to the last bit, wherever it already fits.
    if (camera->object().position() != framing.position) {
        camera->object().setPosition(framing.position);
    }
    // Measured through the camera itself, as the player will see it.
    const auto inside = [&](Vec3 point, const ScreenInsets& insets) {
        const Vec3 at = camera->worldToScreen(point);
        return at.z > 0.0f && insets.contain(Vec2{at.x, at.y}, screen);
    };
    cut_.clear();
    for (const Kept& kept : kept_) {
        const bool whole = inside(kept.position, stand) &&
                           std::all_of(kept.corners.begin(), kept.corners.end(),
                                       [&](const Vec3& corner) { return inside(corner, figure); });
        if (!whole) {
            cut_.push_back(kept.name);
        }
    }
}

}  // namespace dw
