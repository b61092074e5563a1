/*
 * Ties the crowd behaviours to the type and field names of scene files, pairing each name with a
 * member pointer; the strings stand apart from the C++ names, so renaming a member must leave its
 * string as it is.
 */
#include "crowd/CrowdTypes.h"

#include "crowd/MouseNaviEnemy.h"
#include "crowd/NaviControlEnemy.h"
#include "crowd/Stickman.h"
#include "platform/scene/TypeRegistry.h"

namespace dw {

void registerCrowdTypes(TypeRegistry& types) {
    // timeSpawn is a starting delay that the behaviour counts down in place; player, path and
    // isDone are overwritten by onCreate.
    types.add<MouseNaviEnemy>("MouseNaviEnemy")
        .field("path", &MouseNaviEnemy::path)
        .field("isDone", &MouseNaviEnemy::isDone)
        .field("player", &MouseNaviEnemy::player)
        .field("stickman", &MouseNaviEnemy::stickman)
        .field("stickmanAnimator", &MouseNaviEnemy::stickmanAnimator)
        .field("levelStart", &MouseNaviEnemy::levelStart)
        .field("playerObject", &MouseNaviEnemy::playerObject)
        .field("timeSpawn", &MouseNaviEnemy::timeSpawn)
        .field("onStickman", &MouseNaviEnemy::onStickman)
        .field("effectTeleport", &MouseNaviEnemy::effectTeleport)
        .field("effectDestroy", &MouseNaviEnemy::effectDestroy);
    types.add<NaviControlEnemy>("NaviControlEnemy")
        .field("speedMove", &NaviControlEnemy::speedMove)
        .field("speedRotation", &NaviControlEnemy::speedRotation);
    types.add<Stickman>("Stickman")
        .field("levelStart", &Stickman::levelStart)
        .field("stickman", &Stickman::stickman)
        .field("figure", &Stickman::figure)
        .field("turnFromCamera", &Stickman::turnFromCamera);
}

}  // namespace dw
