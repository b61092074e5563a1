#pragma once

#include "platform/math/Math.h"

namespace dw {

// Per-instance attributes of one mesh draw, as the vertex shaders read them.
struct MeshInstance {
    Mat4 model{1.0f};
    Vec4 color{1.0f};
    // walk phase, walk amount, receives shadow (0 or 1), unused
    Vec4 extra{0.0f};
};

// Attribute locations shared by every mesh shader.
enum MeshAttribute : unsigned {
    kPositionAttribute = 0,
    kNormalAttribute = 1,
    kPaintAttribute = 2,
    kBoneAttribute = 3,
    kModelAttribute = 4,  // four columns: 4 to 7
    kColorAttribute = 8,
    kExtraAttribute = 9,
};

}  // namespace dw
