/*
 * Hands one registry in turn to the registration functions of the level, paths, crowd, snow and
 * view modules.
 */
#include "app/lib/GameTypes.h"

#include "crowd/CrowdTypes.h"
#include "level/LevelTypes.h"
#include "paths/PathsTypes.h"
#include "snow/SnowTypes.h"
#include "view/ViewTypes.h"

namespace dw {

void registerGameTypes(TypeRegistry& types) {
    registerLevelTypes(types);
    registerPathsTypes(types);
    registerCrowdTypes(types);
    registerSnowTypes(types);
    registerViewTypes(types);
}

}  // namespace dw
