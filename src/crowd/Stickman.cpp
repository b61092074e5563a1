/*
 * Each frame turns the drawn figure toward the main camera, then switches the stickman's trigger
 * on or off by the state of its slot's leader. The figure turns even when the slot, board or
 * controller is not found; the trigger then keeps its last setting. The turn and the controller
 * are both cached against the inputs they came from.
 */
#include "crowd/Stickman.h"

#include "level/LevelStart.h"
#include "level/SlotTable.h"
#include "paths/DrawingController.h"
#include "paths/ObjectParts.h"
#include "platform/scene/Camera.h"
#include "platform/scene/VolumeComponent.h"
#include "platform/scene/World.h"

namespace dw {

const DrawingController* Stickman::controller(SceneObject leader, const SlotTable& slot) {
    // A null controller is looked up again on every call, so one that appears on the leader later
    // is still found.
    if (!(leader == leader_) || &slot != leaderSlot_ || controller_ == nullptr) {
        leader_ = leader;
        leaderSlot_ = &slot;
        controller_ = leader.alive() ? controllerOf(leader, slot) : nullptr;
        return controller_;
    }
    // Components go with their object only.
    return leader.alive() ? controller_ : nullptr;
}

void Stickman::faceCamera() {
    Camera* camera = figure.alive() ? world().mainCamera() : nullptr;
    if (!camera) {
        return;
    }
    Vec3 toCamera = camera->object().position() - figure.position();
    // Without the height difference the figure turns about the vertical only and does not tilt
    // toward the camera.
    toCamera.y = 0.0f;
    if (glm::dot(toCamera, toCamera) < 1e-6f) {
        return;  // right under the camera: any way round shows the same
    }
    if (!facing_.known || !sameBits(facing_.toCamera, toCamera) ||
        !sameBits(facing_.turnFromCamera, turnFromCamera)) {
        facing_ = {toCamera, turnFromCamera,
                   rotationAbout(kWorldUp, turnFromCamera) * lookRotation(glm::normalize(toCamera)),
                   true};
    }
    figure.setRotation(facing_.rotation);
}

void Stickman::update() {
    faceCamera();
    const SlotTable* slot = slotNumbered(stickman);
    const LevelStart* board = board_.get(levelStart);
    if (!slot || !board) {
        return;
    }
    const DrawingController* leader = controller(board->*slot->leaderObject, *slot);
    if (!leader) {
        return;
    }
    setVolumeEnabled(trigger_.get(object()), leader->block != DrawingController::kDragArmed);
}

}  // namespace dw
