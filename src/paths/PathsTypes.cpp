#include "paths/PathsTypes.h"

#include "platform/scene/TypeRegistry.h"

namespace dw {

void registerPathsTypes(TypeRegistry&) {}

}  // namespace dw
