#include "crowd/CrowdTypes.h"

#include "platform/scene/TypeRegistry.h"

namespace dw {

void registerCrowdTypes(TypeRegistry&) {}

}  // namespace dw
