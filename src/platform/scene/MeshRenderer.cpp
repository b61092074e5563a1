/*
 * Finds a world box by transforming the eight corners of a box of `size` centred on the object's
 * origin.
 */
#include "platform/scene/MeshRenderer.h"

#include <cmath>

namespace dw {

Bounds MeshRenderer::bounds() const {
    const Mat4 world = object().worldMatrix();
    Bounds result{Vec3{1e30f}, Vec3{-1e30f}};
    for (int corner = 0; corner < 8; ++corner) {
        // The bits of `corner` pick the signs: 5 is +x, -y, +z.
        const Vec3 local{(corner & 1 ? 0.5f : -0.5f) * size.x, (corner & 2 ? 0.5f : -0.5f) * size.y,
                         (corner & 4 ? 0.5f : -0.5f) * size.z};
        const Vec3 point{world * Vec4{local, 1.0f}};
        result.min = glm::min(result.min, point);
        result.max = glm::max(result.max, point);
    }
    return result;
}

}  // namespace dw
