#include "level/LevelTypes.h"

#include "platform/scene/TypeRegistry.h"

namespace dw {

void registerLevelTypes(TypeRegistry&) {}

}  // namespace dw
