#pragma once

namespace dw {
class TypeRegistry;
// The snow behaviours as scene files name them.
void registerSnowTypes(TypeRegistry& types);
}  // namespace dw
