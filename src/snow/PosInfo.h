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
    // The centre.
    Vec3 baseScale{0.0f};

    // Centre and size from `pos`. The half-size is `scale` until the first ageing, which
    // brings in `fixScale`.
    void genVertices(Vec2 scale, float fixScale);
    // Ages by `deltaTime` seconds and shrinks linearly from the full half-size at age 0 to
    // 0.4 of it at age `duration` (which must be positive).
    void updateTime(float deltaTime, float duration);
    // Corners (+u +v), (-u +v), (-u -v), (+u -v) about the centre. Worked out when asked (the
    // redraw asks once a frame), so that ageing touches only the age and the half-size.
    std::array<Vec3, 4> verts() const;
    // The same quad as its centre and half-size (u, v).
    Vec2 centre() const { return Vec2{baseScale.x, baseScale.y}; }
    Vec2 halfSize() const { return timeScale_; }
    // The half-size at age 0 once it ages (`scale` times `fixScale`).
    Vec2 fullHalfSize() const { return localScale_; }
    // The share of the full half-size left at `age` (melt units) for a melt time `duration`.
    // The ageing of one stamp and that of a whole ring share it, so both give the same bits.
    static float shrinkAt(float age, float duration) {
        return (1.0f - age / duration) * (1.0f - kMeltedShare) + kMeltedShare;
    }

private:
    friend class StampRing;
    // At age 0 a print has its full size; by its melt time it is down to this share of it.
    static constexpr float kMeltedShare = 0.4f;

    Vec2 localScale_{0.0f};
    // The half-size now.
    Vec2 timeScale_{0.0f};
};

// Both run for every stamp of every tracker each frame, so they are inline.
inline void PosInfo::updateTime(float deltaTime, float duration) {
    time += step * deltaTime;
    timeScale_ = localScale_ * shrinkAt(time, duration);
}

inline std::array<Vec3, 4> PosInfo::verts() const {
    const float bx = baseScale.x;
    const float by = baseScale.y;
    const float bz = baseScale.z;
    const float tx = timeScale_.x;
    const float ty = timeScale_.y;
    return {Vec3{bx + tx, by + ty, bz}, Vec3{bx - tx, by + ty, bz}, Vec3{bx - tx, by - ty, bz},
            Vec3{bx + tx, by - ty, bz}};
}

}  // namespace dw
