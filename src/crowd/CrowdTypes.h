#pragma once

namespace dw {
class TypeRegistry;
// The crowd behaviours as scene files name them.
void registerCrowdTypes(TypeRegistry& types);
}  // namespace dw
