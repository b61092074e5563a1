#pragma once

#include <array>

#include "platform/gpu/MeshData.h"

namespace dw {

// The stickman: feet on y = 0, one unit tall, facing +z. Legs and arms are separate limbs bound
// to bones, so the vertex shader can swing them about the hips and shoulders as it walks.
class StickmanModel {
public:
    static MeshData build(Detail detail);

    // Hip and shoulder pivots, in Bone order (LeftLeg, RightLeg, LeftArm, RightArm).
    static std::array<Vec3, 4> pivots();
    // The largest swing of each limb in radians at walkAmount 1; opposite signs make the
    // legs scissor and each arm move against its leg.
    static std::array<float, 4> swings();
};

}  // namespace dw
