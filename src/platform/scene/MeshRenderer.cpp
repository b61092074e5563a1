#include "platform/scene/MeshRenderer.h"

#include <cmath>

#include "platform/scene/ComponentLinks.h"

namespace dw {

Bounds MeshRenderer::localBounds() const {
    const Bounds extent = links().meshExtents().of(mesh);
    // A negative size mirrors the mesh, which swaps the ends of its box along that axis.
    return {glm::min(extent.min * size, extent.max * size),
            glm::max(extent.min * size, extent.max * size)};
}

Bounds MeshRenderer::bounds() const {
    const Mat4 world = object().worldMatrix();
    const Bounds box = localBounds();
    Bounds result{Vec3{1e30f}, Vec3{-1e30f}};
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 local{corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y,
                         corner & 4 ? box.max.z : box.min.z};
        const Vec3 point{world * Vec4{local, 1.0f}};
        result.min = glm::min(result.min, point);
        result.max = glm::max(result.max, point);
    }
    return result;
}

}  // namespace dw
