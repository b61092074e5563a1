#pragma once

#include <array>

#include "platform/math/Math.h"

namespace dw {

// One footprint in the snow ground's path texture: a quad about where the tracked object
// stood, in path-texture coordinates (u, v, 0), shrinking as it ages toward its melt time.
class PosInfo {
public:
    // Age in melt units: grows by `step` a second.
    float time = 0.0f;
    float step = 0.0f;
    // Offset from the snow ground's origin in world units; only x and z count.
    Vec3 pos{0.0f};
    // Corners (+u +v), (-u +v), (-u -v), (+u -v) about the centre.
    std::array<Vec3, 4> verts{};
    // The centre.
    Vec3 baseScale{0.0f};

    // Centre and size from `pos`. The half-size is `scale` until the first ageing, which
    // brings in `fixScale`.
    void genVertices(Vec2 scale, float fixScale);
    // Ages by `deltaTime` seconds and shrinks linearly from the full half-size at age 0 to
    // 0.4 of it at age `duration` (which must be positive).
    void updateTime(float deltaTime, float duration);

private:
    // At age 0 a print has its full size; by its melt time it is down to this share of it.
    static constexpr float kMeltedShare = 0.4f;

    void updateVertices();

    Vec3 localScale_{0.0f};
    Vec3 timeScale_{0.0f};
};

// Both run for every stamp of every tracker each frame, so they are inline.
inline void PosInfo::updateTime(float deltaTime, float duration) {
    time += step * deltaTime;
    const float shrink = (1.0f - time / duration) * (1.0f - kMeltedShare) + kMeltedShare;
    timeScale_ = localScale_ * shrink;
    updateVertices();
}

inline void PosInfo::updateVertices() {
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
