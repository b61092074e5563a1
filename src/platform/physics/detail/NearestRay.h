// Inside the physics world: the nearest sphere or box along a ray.
#pragma once

#include <LinearMath/btVector3.h>

#include <algorithm>

#include "platform/physics/detail/VolumeShape.h"

namespace dw {

// Keeps the nearest hit among the volumes it is shown. Both shapes have exact closed forms;
// Bullet's own narrowphase casts (GJK) cost about a microsecond per candidate and round box
// edges by the margin.
class NearestRay {
public:
    NearestRay(const btVector3& from, const btVector3& to);

    // Whether a volume inside these bounds could still be the nearest or tie with it: the
    // cheap test that spares most volumes the exact one.
    bool mayHit(const VolumeBounds& bounds) const;
    void test(const VolumeShape& volume);

    // The nearest volume's packed entry, or null.
    const VolumeShape* volume() const { return volume_; }
    // Along the ray from `from`, in world units.
    btScalar distance() const { return distance_; }
    btVector3 point() const { return from_ + direction_ * distance_; }
    const btVector3& normal() const { return normal_; }
    // Whether another volume met lay nearly as near as the nearest: then a small change to
    // either may hand the hit to the other.
    bool nearTie() const { return volume_ != nullptr && nearlyAsNear(others_, distance_); }
    // Within the slack that calls two distances a tie: rounding alone must never hide one.
    static bool nearlyAsNear(btScalar distance, btScalar nearest);

private:
    bool hitSphere(const VolumeShape& sphere, btScalar& distance, btVector3& normal) const;
    // `canWin`: whether the box is entered no farther than `distance` (the nearest so far).
    bool hitBox(const VolumeShape& box, btScalar& distance, btVector3& normal, bool& canWin) const;

    btVector3 from_;
    btVector3 to_;
    btVector3 direction_;
    btVector3 inverse_;
    btScalar length_;
    const VolumeShape* volume_ = nullptr;
    btScalar distance_;
    // Past this, a hit can neither win nor tie with the nearest so far (nor with any nearer
    // one found later).
    btScalar reach_;
    btVector3 normal_{0.0f, 0.0f, 0.0f};
    // The nearest distance of every other volume the ray hit, the ones it beat included.
    btScalar others_ = BT_LARGE_FLOAT;
};

inline bool NearestRay::mayHit(const VolumeBounds& bounds) const {
    btScalar leave = reach_;
    btScalar enter = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        const btScalar first = (bounds.min[axis] - from_[axis]) * inverse_[axis];
        const btScalar second = (bounds.max[axis] - from_[axis]) * inverse_[axis];
        enter = std::max(enter, std::min(first, second));
        leave = std::min(leave, std::max(first, second));
    }
    return enter <= leave;
}

}  // namespace dw
