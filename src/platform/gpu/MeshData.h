#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Math.h"

namespace dw {

// Which limb a vertex swings with in the walk cycle; the order matches the shader's pivot table.
enum class Bone : int { None = 0, LeftLeg, RightLeg, LeftArm, RightArm };

// The shadow pass draws coarser meshes: the map is soft and small, and every triangle costs.
enum class Detail { Full, Shadow };

struct MeshVertex {
    Vec3 position{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
    // rgb multiplies the draw colour where a = 1 and replaces it where a = 0 (a door, a window).
    Vec4 paint{1.0f};
    float bone = 0.0f;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;

    Vec3 boundsMin() const;
    Vec3 boundsMax() const;
};

}  // namespace dw
