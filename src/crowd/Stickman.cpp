#include "crowd/Stickman.h"

#include "level/LevelStart.h"
#include "level/SlotTable.h"
#include "paths/DrawingController.h"
#include "paths/ObjectParts.h"
#include "platform/scene/VolumeComponent.h"

namespace dw {

void Stickman::update() {
    const SlotTable* slot = slotNumbered(stickman);
    const LevelStart* board = levelStart.get<LevelStart>();
    if (!slot || !board) {
        return;
    }
    const DrawingController* leader = controllerOf(board->*slot->leaderObject, *slot);
    if (!leader) {
        return;
    }
    setVolumeEnabled<SphereTrigger>(object(), leader->block != DrawingController::kDragArmed);
}

}  // namespace dw
