/*
 * Each frame switches the stickman's trigger off while its slot's leader is at kDragArmed and on
 * otherwise. Without a slot, board or leader controller the trigger is left as it was.
 */
#include "crowd/Stickman.h"

#include "level/LevelStart.h"
#include "level/SlotTable.h"
#include "paths/DrawingController.h"
#include "paths/ObjectParts.h"
#include "platform/scene/VolumeComponent.h"

namespace dw {

const DrawingController* Stickman::controller(SceneObject leader, const SlotTable& slot) {
    // A null controller_ is looked up again on each call, so one added to the leader later is
    // still found.
    if (!(leader == leader_) || &slot != leaderSlot_ || controller_ == nullptr) {
        leader_ = leader;
        leaderSlot_ = &slot;
        controller_ = leader.alive() ? controllerOf(leader, slot) : nullptr;
        return controller_;
    }
    // Components go with their object only.
    return leader.alive() ? controller_ : nullptr;
}

void Stickman::update() {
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
