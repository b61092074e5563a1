/*
 * Finds the two opposite corners of the axis-aligned box around a mesh by scanning all vertices on
 * every call, giving zero corners for an empty mesh.
 */
#include "platform/gpu/MeshData.h"

#include <limits>

namespace dw {

Vec3 MeshData::boundsMin() const {
    Vec3 low{std::numeric_limits<float>::max()};
    for (const MeshVertex& vertex : vertices) {
        low = glm::min(low, vertex.position);
    }
    return vertices.empty() ? Vec3{0.0f} : low;
}

Vec3 MeshData::boundsMax() const {
    // For floats, min() is the smallest positive normal value, which would be wrong for a mesh
    // lying wholly below zero.
    Vec3 high{std::numeric_limits<float>::lowest()};
    for (const MeshVertex& vertex : vertices) {
        high = glm::max(high, vertex.position);
    }
    return vertices.empty() ? Vec3{0.0f} : high;
}

}  // namespace dw
