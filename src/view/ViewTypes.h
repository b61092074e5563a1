#pragma once

namespace dw {
class TypeRegistry;
// The camera rig, the demo walker and the small interface behaviours as scene files name them.
void registerViewTypes(TypeRegistry& types);
}  // namespace dw
