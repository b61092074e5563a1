#include "snow/PosInfo.h"

namespace dw {

void PosInfo::genVertices(Vec2 scale, float fixScale) {
    localScale_ = Vec2{scale.x * fixScale, scale.y * fixScale};
    timeScale_ = scale;
    // World +x runs toward smaller u and world +z toward smaller v.
    baseScale = Vec3{0.5f - scale.x * pos.x, 0.5f - scale.y * pos.z, 0.0f};
}

}  // namespace dw
