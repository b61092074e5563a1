#pragma once

namespace dw {
class TypeRegistry;
// The level behaviours as scene files name them.
void registerLevelTypes(TypeRegistry& types);
}  // namespace dw
