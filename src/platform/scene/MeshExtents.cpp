/*
 * Keeps one box per mesh name; setting a name again replaces its box, and lookups return copies.
 */
#include "platform/scene/MeshExtents.h"

namespace dw {

void MeshExtents::set(const std::string& name, Bounds extent) {
    extents_[name] = extent;
}

Bounds MeshExtents::of(std::string_view name) const {
    const auto found = extents_.find(name);
    return found != extents_.end() ? found->second : Bounds{Vec3{-0.5f}, Vec3{0.5f}};
}

}  // namespace dw
