#include "snow/PosInfo.h"

namespace dw {

namespace {

// At age 0 a print has its full size; by its melt time it is down to this share of it.
constexpr float kMeltedShare = 0.4f;

}  // namespace

void PosInfo::genVertices(Vec2 scale, float fixScale) {
    localScale_ = Vec3{scale.x * fixScale, scale.y * fixScale, 0.0f};
    timeScale_ = Vec3{scale.x, scale.y, 0.0f};
    // World +x runs toward smaller u and world +z toward smaller v.
    baseScale = Vec3{0.5f - scale.x * pos.x, 0.5f - scale.y * pos.z, 0.0f};
    updateVertices();
}

void PosInfo::updateTime(float deltaTime, float duration) {
    time += step * deltaTime;
    const float shrink = (1.0f - time / duration) * (1.0f - kMeltedShare) + kMeltedShare;
    timeScale_ = localScale_ * shrink;
    updateVertices();
}

void PosInfo::updateVertices() {
    const float bx = baseScale.x;
    const float by = baseScale.y;
    const float bz = baseScale.z;
    const float tx = timeScale_.x;
    const float ty = timeScale_.y;
    verts[0] = Vec3{bx + tx, by + ty, bz};
    verts[1] = Vec3{bx - tx, by + ty, bz};
    verts[2] = Vec3{bx - tx, by - ty, bz};
    verts[3] = Vec3{bx + tx, by - ty, bz};
}

}  // namespace dw
