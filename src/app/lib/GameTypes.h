#pragma once

namespace dw {
class TypeRegistry;
// Every behaviour of the game, by the names scene files use.
void registerGameTypes(TypeRegistry& types);
}  // namespace dw
