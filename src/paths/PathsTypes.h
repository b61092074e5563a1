#pragma once

namespace dw {
class TypeRegistry;
// The leader-path behaviours as scene files name them.
void registerPathsTypes(TypeRegistry& types);
}  // namespace dw
